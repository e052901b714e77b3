// The engine's calls under the names the page uses, every text converted
// to and from UTF-8 on the way.  Runs inside the module's factory, where
// Module and cwrap are in scope.  Plain ES5: the optimiser of this
// Emscripten mangles destructuring.
(function () {
    var s = 'string', n = 'number';
    var calls = {
        form: ['vermada_form', []],
        decimalSeparator: ['vermada_decimal_separator', [s]],
        calculate: ['vermada_calculate', [s, s, s, n, s]],
        greyedText: ['vermada_greyed_text', [s, s]],
        schedule: ['vermada_schedule', [s, s, s, n, s, s, s]],
        paymentSchedule: ['vermada_payment_schedule', [s, s, n, s, s, s]],
        solve: ['vermada_solve', [s, s, s, s, n, s]]
    };
    Object.keys(calls).forEach(function (name) {
        Module[name] = cwrap(calls[name][0], s, calls[name][1]);
    });
})();
