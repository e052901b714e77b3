// The questions below the window, each answered by the engine from the
// window's entries and one amount of its own.
export function wireQuestions({ root, client, calculator, dialog, view, tracked }) {
  const $ = (id) => root.getElementById(id);

  async function ask(question, input, output, firstAndSecond, present) {
    const e = calculator.entries();
    const [first, second] = firstAndSecond(e);
    const answer = client.solve(question, input.value, first, second, e.tag, e.separator);
    output.textContent = '';
    await dialog.showMessages(answer.messages, input);
    if (answer.messages.length) return null;
    output.textContent = answer.answer !== null && answer.answer !== undefined ? present(answer.answer) : answer.reason || '';
    return answer;
  }

  $('borrowAsk').addEventListener('click', tracked(() =>
    ask('principal', $('borrowInstalment'), $('borrowAnswer'), (e) => [e.rate, e.term], (a) => a)));

  $('rateAsk').addEventListener('click', tracked(() =>
    ask('rate', $('rateInstalment'), $('rateAnswer'), (e) => [e.principal, e.term], (a) => `${a} %`)));

  $('howLongAsk').addEventListener('click', tracked(async () => {
    const payment = $('howLongPayment');
    const answer = await ask('term', payment, $('howLongAnswer'), (e) => [e.principal, e.rate], (a) => {
      const [count, last] = a.split('\t');
      return `${count} payments, the last ${last}`;
    });
    if (!answer || answer.answer === null || answer.answer === undefined) return;
    const e = calculator.entries();
    const { firstPayment } = calculator.tableOptions();
    const schedule = client.paymentSchedule(e, payment.value, firstPayment);
    if (schedule.messages.length) {
      await dialog.showMessages(schedule.messages, payment);
      return;
    }
    let caption = `${e.principal} at ${e.rate} %, paying ${payment.value} ${calculator.periodCaption(e.tag)}`;
    if (firstPayment) caption += `, first payment ${firstPayment}`;
    await view.show(schedule, `${caption}.`, e.separator);
  }));

  $('extraShow').addEventListener('click', tracked(() => calculator.showTable(undefined, { fallbackField: $('extraAmount') })));
  $('datesShow').addEventListener('click', tracked(() => calculator.showTable(undefined, { fallbackField: $('firstPayment') })));
}
