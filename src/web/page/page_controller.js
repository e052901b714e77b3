// What each press does: the view's entries to the engine, its answers
// back to the view.  The engine answers in its worker, in the order it is
// asked; a press waits for its answers, and others are taken meanwhile.
// The page's state is here alone: the newest press that shows or clears a
// table, which has the last word over every older one, and how many
// presses are still running.
import { nextTask } from './next_task.js';
import { linkOf, valuesOf } from './loan_link.js';

// The entries a question is answered from, in the loan's order, without
// the one it asks for.
const GIVEN = { principal: ['rate', 'term'], rate: ['principal', 'term'], term: ['principal', 'rate'] };

// The input below the window that a refused table is refused for, by the
// engine's name of its text.
const REFUSED_INPUT = { extra: 'extra', firstPayment: 'firstPayment', payment: 'term' };

export class PageController {
  // `decimalSeparator`: the engine's answer for it, to come.
  constructor(client, view, decimalSeparator) {
    this.client = client;
    this.view = view;
    this.decimalSeparator = decimalSeparator;
    this.pressed = 0;
    this.press = 0;
    this.running = 0;
    view.bindCalculate(this.tracked((press) => this.calculate(press)));
    view.bindBorrow(this.tracked((press, instalment) => this.ask('principal', instalment)));
    view.bindRate(this.tracked((press, instalment) => this.ask('rate', instalment)));
    view.bindHowLong(this.tracked((press, payment) => this.howLong(press, payment)));
    view.bindExtra(this.tracked((press) => this.showTermTable({ press, from: 'extra' })));
    view.bindDates(this.tracked((press) => this.showTermTable({ press, from: 'firstPayment' })));
    view.bindLinkOpened(this.tracked((press, fragment) => this.openLink(press, fragment)));
  }

  // Once the engine is ready; a link of the page's own is calculated.
  async start() {
    await this.decimalSeparator;
    this.view.showReady();
    return this.tracked((press) => this.openLink(press, this.view.linkFragment()))();
  }

  // The page is busy while any press runs.  A press while a table is being
  // built is not dropped: it takes over, and the older table stops.  Each
  // action is given its press's place in the order they came.
  tracked(action) {
    return async (...args) => {
      const press = ++this.pressed;
      ++this.running;
      this.view.setBusy(true);
      try {
        await action(press, ...args);
      } catch (error) {
        // A press never ends in silence: an engine that could not start,
        // or a fault of the page's own, is said as an error report is.
        console.error(error);
        await this.view.showError(error && error.message ? error.message : String(error));
      } finally {
        if (--this.running === 0) this.view.setBusy(false);
      }
    };
  }

  // `press` showing or clearing a table; whether it is still the newest.
  // A press that comes to it after a later one did has no say.
  newPress(press) {
    if (press < this.press) return () => false;
    this.press = press;
    return () => press === this.press;
  }

  async entries() {
    return { ...this.view.entries(), decimalSeparator: await this.decimalSeparator };
  }

  // A link as the page writes it fills the fields and calculates, as a
  // press of Calculate would; of any other fragment nothing is used.
  async openLink(press, fragment) {
    const values = valuesOf(fragment, (key, text) => this.view.accepts(key, text));
    if (!values) return;
    this.view.fillLink(values);
    await this.calculate(press);
  }

  // Calculate Instalment: the link to what it was pressed with, its
  // messages one after the other, then the result, an empty field or the
  // error report; a result brings its table.
  async calculate(press) {
    this.view.writeLink(linkOf(this.view.linkValues()));
    const entries = await this.entries();
    const answer = await this.client.calculate(entries);
    await this.view.showMessages(answer.messages);
    if (answer.outcome === 'result') {
      // The result first, on its own: the table, chart and CSV of a long
      // loan take a while, and a newer press meanwhile has the last word.
      const isCurrent = this.newPress(press);
      if (!isCurrent()) return;
      this.view.showResult(answer.text);
      await nextTask();
      if (isCurrent()) {
        await this.showTermTable({ press, entries, messagesShown: answer.messages.length > 0, result: answer.text });
      }
      return;
    }
    if (!this.newPress(press)()) return;
    this.view.showResult('');
    this.view.announce('');
    this.view.clearSchedule();
    if (answer.outcome === 'error') await this.view.showError(answer.text);
  }

  // The term's table with the options below the window (an extra amount,
  // a first payment date), `from` the one it is asked for, if any; else
  // Calculate's, which gave `result`.  Its entries' messages once: not
  // again right after the calculation that showed them, whose table is
  // then refused.
  async showTermTable({ press, entries, messagesShown = false, from, result }) {
    const given = entries || await this.entries();
    const options = this.view.tableOptions();
    const schedule = await this.client.schedule({ ...given, ...options, asked: from || '' });
    if (schedule.messages.length && !messagesShown) {
      await this.view.showMessages(schedule.messages, from);
      return false;
    }
    const isCurrent = this.newPress(press);
    if (!isCurrent()) return false;
    const shown = this.view.showTermTable(schedule, given, options, isCurrent);
    const refused = REFUSED_INPUT[schedule.refused];
    this.view.showTableWords(schedule, { withExtra: true, dated: options.firstPayment !== '' }, refused);
    if (from) this.view.answerTable(from, schedule, refused);
    else this.view.answerCalculate(result, schedule);
    return shown;
  }

  // A question answered from the window's entries and its own amount; the
  // answer, or null where there is none.
  async ask(question, amount) {
    const entries = await this.entries();
    const [first, second] = GIVEN[question].map((name) => entries[name]);
    const answer = await this.client.solve({ ...entries, question, amount, first, second });
    this.view.setAnswer(question, '');
    await this.view.showMessages(answer.messages, question);
    if (answer.messages.length) return null;
    if (answer.answer) this.view.showAnswer(question, answer.answer);
    else this.view.refuseQuestion(question, answer.reason || '');
    return answer.answer;
  }

  // How long at a payment: the answer, then the table of those payments,
  // the answer again in view once the table above it has moved it.
  async howLong(press, payment) {
    if (!(await this.ask('term', payment))) return;
    const entries = await this.entries();
    const { firstPayment } = this.view.tableOptions();
    const schedule = await this.client.paymentSchedule({ ...entries, payment, firstPayment });
    if (schedule.messages.length) {
      await this.view.showMessages(schedule.messages, 'term');
      return;
    }
    const isCurrent = this.newPress(press);
    if (!isCurrent()) return;
    const shown = this.view.showPaymentTable(schedule, entries, payment, firstPayment, isCurrent);
    const refused = REFUSED_INPUT[schedule.refused];
    this.view.showTableWords(schedule, { withExtra: false, dated: firstPayment !== '' }, refused);
    if (refused) this.view.focusRefused(refused);
    else this.view.revealAnswer('term');
    await shown;
  }
}
