// The engine's calls under the names the page uses, as the module lists
// them (page_call_list.h).  Each text goes in as its UTF-8 bytes with
// their count, written into the module's memory, so that a NUL or any
// other code point reaches the entries whole (a lone surrogate as U+FFFD,
// as TextEncoder and the Windows window write it); the answer comes back
// the same way.  Module.calls keeps the list for the page's client.  Runs
// inside the module's factory, where Module, HEAPU8 and the exports are
// in scope; the list is read once the module is running, before the
// factory's promise resolves.
// Plain ES5: the optimiser of this Emscripten mangles destructuring.
(function () {
    var encoder = new TextEncoder();
    var decoder = new TextDecoder();
    // "vermada_calculate calculate json text(principal), ..., number(periodsPerYear), ..."
    function parse(line) {
        var words = line.split(' ');
        var params = (line.match(/\w+\(\w+\)/g) || []).map(function (param) {
            var parts = /(\w+)\((\w+)\)/.exec(param);
            return { type: parts[1], name: parts[2] };
        });
        return { name: words[1], exported: words[0], answer: words[2], params: params };
    }
    function wrap(call) {
        var exported = Module['_' + call.exported];
        return function () {
            var args = [];
            var blocks = [];
            try {
                for (var i = 0; i < call.params.length; ++i) {
                    if (call.params[i].type !== 'text') {
                        args.push(arguments[i]);
                        continue;
                    }
                    var bytes = encoder.encode(arguments[i]);
                    var block = _malloc(bytes.length || 1);
                    if (!block) throw new RangeError('no memory for a text of ' + bytes.length + ' bytes');
                    blocks.push(block);
                    HEAPU8.set(bytes, block);
                    args.push(block, bytes.length);
                }
                var answer = exported.apply(null, args);
                return decoder.decode(HEAPU8.subarray(answer, answer + _vermada_answer_size()));
            } finally {
                blocks.forEach(function (block) { _free(block); });
            }
        };
    }
    addOnInit(function () {
        var calls = UTF8ToString(_vermada_calls()).split('\n').filter(Boolean).map(parse);
        calls.forEach(function (call) {
            Module[call.name] = wrap(call);
        });
        Module.calls = calls;
    });
})();
