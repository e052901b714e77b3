// ESLint over the page's JavaScript and the scripts around it, at
// eslint:recommended's level.  Patterns are relative to the folder ESLint
// runs in, the source tree: the web_lint test (tests/web/browser_tests.cmake)
// runs it there with --config on this file's copy beside its node_modules.
// By hand: npm ci --prefix tests/web, then from the source tree
//   node tests/web/node_modules/eslint/bin/eslint.js --config tests/web/eslint.config.mjs
import js from '@eslint/js';
import globals from 'globals';

export default [
  // Build folders, with their Emscripten output, are not the project's.
  { ignores: ['build*/', '**/node_modules/'] },
  {
    files: ['src/web/page/*.js', 'src/web/*.mjs', 'src/web/engine_calls.js', 'src/web/service_worker.js',
      'tests/web/*.mjs', 'bench/*.mjs', 'src/npm/index.js', 'tests/npm/*.mjs'],
  },
  js.configs.recommended,
  {
    linterOptions: { reportUnusedDisableDirectives: 'error' },
  },
  // The page: ES modules in the browser.
  {
    files: ['src/web/page/*.js'],
    languageOptions: { ecmaVersion: 'latest', sourceType: 'module', globals: globals.browser },
  },
  // The served form's service worker, which the build completes.
  {
    files: ['src/web/service_worker.js'],
    languageOptions: { ecmaVersion: 'latest', sourceType: 'script', globals: globals.serviceworker },
  },
  // The build's own steps under node.
  {
    files: ['src/web/*.mjs'],
    languageOptions: { ecmaVersion: 'latest', sourceType: 'module', globals: globals.node },
  },
  // Emscripten's --post-js: plain ES5 inside the module's factory, where
  // Module, the runtime's hooks (addOnInit), its memory, string helpers and
  // exports are in scope.
  {
    files: ['src/web/engine_calls.js'],
    languageOptions: {
      ecmaVersion: 5,
      sourceType: 'script',
      globals: {
        Module: 'readonly', addOnInit: 'readonly', HEAPU8: 'readonly', UTF8ToString: 'readonly',
        _malloc: 'readonly', _free: 'readonly', _vermada_answer_size: 'readonly', _vermada_calls: 'readonly',
        TextEncoder: 'readonly', TextDecoder: 'readonly',
      },
    },
  },
  // The npm package's layer: an ES module for node and browsers alike.
  {
    files: ['src/npm/index.js'],
    languageOptions: {
      ecmaVersion: 'latest',
      sourceType: 'module',
      globals: { TextEncoder: 'readonly', TextDecoder: 'readonly' },
    },
  },
  // Its test under node.
  {
    files: ['tests/npm/*.mjs'],
    languageOptions: { ecmaVersion: 'latest', sourceType: 'module', globals: globals.node },
  },
  // The tests and the page's bench under node, and the functions they hand
  // to the page (page.evaluate) that run in the browser.
  {
    files: ['tests/web/*.mjs', 'bench/*.mjs'],
    languageOptions: {
      ecmaVersion: 'latest',
      sourceType: 'module',
      globals: { ...globals.node, ...globals.browser },
    },
  },
];
