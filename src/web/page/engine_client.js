// The engine's answers as objects; every figure in them stays the
// engine's text.
export function engineClient(engine) {
  const json = (text) => JSON.parse(text);
  return {
    form: () => json(engine.form()),
    decimalSeparator: (candidate) => engine.decimalSeparator(candidate),
    calculate: (e) => json(engine.calculate(e.principal, e.rate, e.term, e.tag, e.separator)),
    greyedText: (text, background) => engine.greyedText(text, background),
    schedule: (e, extra, firstPayment) =>
      json(engine.schedule(e.principal, e.rate, e.term, e.tag, e.separator, extra, firstPayment)),
    paymentSchedule: (e, payment, firstPayment) =>
      json(engine.paymentSchedule(e.principal, e.rate, e.tag, e.separator, payment, firstPayment)),
    solve: (question, amount, first, second, tag, separator) =>
      json(engine.solve(question, amount, first, second, tag, separator)),
  };
}
