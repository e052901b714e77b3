// The engine's calls under the names the page uses, as the module lists
// them (page_call_list.h), every text converted to and from UTF-8 on the
// way; Module.calls keeps the list for the page's client.  Runs inside the
// module's factory, where Module and cwrap are in scope; the list is read
// once the module is running, before the factory's promise resolves.
// Plain ES5: the optimiser of this Emscripten mangles destructuring.
(function () {
    var types = { text: 'string', number: 'number' };
    // "vermada_calculate calculate json text(principal), ..., number(periodsPerYear), ..."
    function parse(line) {
        var words = line.split(' ');
        var params = (line.match(/\w+\(\w+\)/g) || []).map(function (param) {
            var parts = /(\w+)\((\w+)\)/.exec(param);
            return { type: parts[1], name: parts[2] };
        });
        return { name: words[1], exported: words[0], answer: words[2], params: params };
    }
    addOnInit(function () {
        var calls = cwrap('vermada_calls', 'string', [])().split('\n').filter(Boolean).map(parse);
        calls.forEach(function (call) {
            Module[call.name] = cwrap(call.exported, 'string', call.params.map(function (param) {
                return types[param.type];
            }));
        });
        Module.calls = calls;
    });
})();
