// What each press does: the view's entries to the engine, its answers
// back to the view.  The page's state is here alone: the newest press
// that shows or clears a table, which has the last word over every older
// one, and how many presses are still running.
import { nextTask } from './next_task.js';

// The entries a question is answered from, in the loan's order, without
// the one it asks for.
const GIVEN = { principal: ['rate', 'term'], rate: ['principal', 'term'], term: ['principal', 'rate'] };

export class PageController {
  constructor(client, view, decimalSeparator) {
    this.client = client;
    this.view = view;
    this.decimalSeparator = decimalSeparator;
    this.press = 0;
    this.running = 0;
    view.bindCalculate(this.tracked(() => this.calculate()));
    view.bindBorrow(this.tracked((instalment) => this.ask('principal', instalment)));
    view.bindRate(this.tracked((instalment) => this.ask('rate', instalment)));
    view.bindHowLong(this.tracked((payment) => this.howLong(payment)));
    view.bindExtra(this.tracked(() => this.showTermTable({ from: 'extra' })));
    view.bindDates(this.tracked(() => this.showTermTable({ from: 'firstPayment' })));
  }

  // Once the fonts are there.
  start() {
    this.view.fitToFonts((colours) => this.client.greyedText(colours));
    this.view.showReady();
  }

  // The page is busy while any press runs.  A press while a table is being
  // built is not dropped: it takes over, and the older table stops.
  tracked(action) {
    return async (...args) => {
      ++this.running;
      this.view.setBusy(true);
      try {
        await action(...args);
      } finally {
        if (--this.running === 0) this.view.setBusy(false);
      }
    };
  }

  // A press that shows or clears a table; whether it is still the newest.
  newPress() {
    const mine = ++this.press;
    return () => mine === this.press;
  }

  entries() {
    return { ...this.view.entries(), decimalSeparator: this.decimalSeparator };
  }

  // Calculate Instalment: its messages one after the other, then the
  // result, an empty field or the error report; a result brings its table.
  async calculate() {
    const entries = this.entries();
    const answer = this.client.calculate(entries);
    await this.view.showMessages(answer.messages);
    if (answer.outcome === 'result') {
      this.view.showResult(answer.text);
      // The result first, on its own: the table, chart and CSV of a long
      // loan take a while, and a newer press meanwhile has the last word.
      const isCurrent = this.newPress();
      await nextTask();
      if (isCurrent()) await this.showTermTable({ entries, messagesShown: answer.messages.length > 0 });
      return;
    }
    this.newPress();
    this.view.showResult('');
    this.view.clearSchedule();
    if (answer.outcome === 'error') await this.view.showError(answer.text);
  }

  // The term's table with the options below the window (an extra amount,
  // a first payment date).  Its entries' messages once: not again right
  // after the calculation that showed them, whose table is then refused.
  async showTermTable({ entries = this.entries(), messagesShown = false, from } = {}) {
    const options = this.view.tableOptions();
    const schedule = this.client.schedule({ ...entries, ...options, asked: from || '' });
    if (schedule.messages.length && !messagesShown) {
      await this.view.showMessages(schedule.messages, from);
      return false;
    }
    return this.view.showTermTable(schedule, entries, options, this.newPress());
  }

  // A question answered from the window's entries and its own amount; the
  // answer, or null where there is none.
  async ask(question, amount) {
    const entries = this.entries();
    const [first, second] = GIVEN[question].map((name) => entries[name]);
    const answer = this.client.solve({ ...entries, question, amount, first, second });
    this.view.showAnswer(question, null);
    await this.view.showMessages(answer.messages, question);
    if (answer.messages.length) return null;
    this.view.showAnswer(question, answer.answer, answer.reason || '');
    return answer.answer;
  }

  // How long at a payment: the answer, then the table of those payments.
  async howLong(payment) {
    if (!(await this.ask('term', payment))) return;
    const entries = this.entries();
    const { firstPayment } = this.view.tableOptions();
    const schedule = this.client.paymentSchedule({ ...entries, payment, firstPayment });
    if (schedule.messages.length) {
      await this.view.showMessages(schedule.messages, 'term');
      return;
    }
    await this.view.showPaymentTable(schedule, entries, payment, firstPayment, this.newPress());
  }
}
