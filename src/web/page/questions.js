// The questions below the window, each answered by the engine from the
// window's entries and one amount of its own.
export function wireQuestions({ root, client, calculator, dialog, view, tracked }) {
  const $ = (id) => root.getElementById(id);

  async function ask(question, input, output, firstAndSecond, present) {
    const e = calculator.entries();
    const [first, second] = firstAndSecond(e);
    const answer = client.solve({ ...e, question, amount: input.value, first, second });
    output.textContent = '';
    await dialog.showMessages(answer.messages, input);
    if (answer.messages.length) return null;
    output.textContent = answer.answer ? present(answer.answer) : answer.reason || '';
    return answer;
  }

  $('borrowAsk').addEventListener('click', tracked(() =>
    ask('principal', $('borrowInstalment'), $('borrowAnswer'), (e) => [e.rate, e.term], (a) => String(a.principal))));

  $('rateAsk').addEventListener('click', tracked(() =>
    ask('rate', $('rateInstalment'), $('rateAnswer'), (e) => [e.principal, e.term], (a) => `${a.rate} %`)));

  $('howLongAsk').addEventListener('click', tracked(async () => {
    const payment = $('howLongPayment');
    const answer = await ask('term', payment, $('howLongAnswer'), (e) => [e.principal, e.rate], (a) => `${a.payments} payments, the last ${a.last}`);
    if (!answer || !answer.answer) return;
    const e = calculator.entries();
    const { firstPayment } = calculator.tableOptions();
    const schedule = client.paymentSchedule({ ...e, payment: payment.value, firstPayment });
    if (schedule.messages.length) {
      await dialog.showMessages(schedule.messages, payment);
      return;
    }
    let caption = `${e.principal} at ${e.rate} %, paying ${payment.value} ${calculator.periodCaption(e.periodsPerYear)}`;
    if (firstPayment) caption += `, first payment ${firstPayment}`;
    await view.show(schedule, `${caption}.`);
  }));

  $('extraShow').addEventListener('click', tracked(() => calculator.showTable(undefined, { fallbackField: $('extraAmount') })));
  $('datesShow').addEventListener('click', tracked(() => calculator.showTable(undefined, { fallbackField: $('firstPayment') })));
}
