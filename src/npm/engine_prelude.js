// Before the engine's ES module: Emscripten's loader reads __dirname under
// node, which an ES module does not have.  Every file of the engine is
// inside the module, so its folder is never used.
var __dirname = '.';
