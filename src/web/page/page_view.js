// The page as it is seen: the window built from the engine's form table,
// the questions below it, the message dialog and the repayment table.  It
// finds its elements once, tells its handlers of each press (bind...)
// and shows what it is given; it keeps no state of the page's own.
import { buildWindow, fitLabels } from './window_form.js';
import { fitFontSize } from './fit_text.js';
import { keepGreyedTextLegible } from './greyed_text.js';
import { MessageDialog, focusAndSelect } from './message_dialog.js';
import { ScheduleView } from './schedule_view.js';

// Each question's answer in words.
const ANSWER_TEXT = {
  principal: (answer) => String(answer.principal),
  rate: (answer) => `${answer.rate} %`,
  term: (answer) => `${answer.payments} payments, the last ${answer.last}`,
};

export class PageView {
  constructor(root, form) {
    const byId = (id) => root.getElementById(id);
    this.form = form;
    this.body = root.body;
    root.title = form.window.caption;
    byId('windowCaption').textContent = form.window.caption;
    const clientArea = byId('clientArea');
    clientArea.setAttribute('aria-labelledby', 'windowCaption');
    clientArea.setAttribute('role', 'group');
    this.controls = buildWindow(clientArea, form);
    this.principal = this.controls.get('edPrincipal');
    this.rate = this.controls.get('edRate');
    this.term = this.controls.get('edTerm');
    this.result = this.controls.get('edResult');
    this.calculateButton = this.controls.get('btnCalculate');
    const options = form.controls.filter((c) => c.kind === 'radio');
    this.options = options.map((c) => this.controls.get(c.name));
    this.periodCaptions = new Map(options.map((c) => [c.tag, c.caption]));
    const resultLabel = form.controls.find((c) => c.labelFor === 'edResult');
    this.resultName = resultLabel ? resultLabel.caption : '';
    this.announcer = byId('resultAnnouncement');
    this.loading = byId('loading');
    this.questions = byId('questions');
    // Below the window, by what each asks for: its input, its button and
    // a question's answer.
    const ask = (input, button, answer) => ({ input: byId(input), button: byId(button), answer: answer && byId(answer) });
    this.below = {
      principal: ask('borrowInstalment', 'borrowAsk', 'borrowAnswer'),
      rate: ask('rateInstalment', 'rateAsk', 'rateAnswer'),
      term: ask('howLongPayment', 'howLongAsk', 'howLongAnswer'),
      extra: ask('extraAmount', 'extraShow'),
      firstPayment: ask('firstPayment', 'datesShow'),
    };
    this.dialog = new MessageDialog(byId('messageDialog'), form.applicationTitle, this.controls);
    this.schedule = new ScheduleView(root);
  }

  bindCalculate(handler) {
    this.calculateButton.addEventListener('click', () => handler());
  }

  // Each handler(text) below the window is given what its input holds.
  bindBorrow(handler) {
    this.bindBelow('principal', handler);
  }

  bindRate(handler) {
    this.bindBelow('rate', handler);
  }

  bindHowLong(handler) {
    this.bindBelow('term', handler);
  }

  bindExtra(handler) {
    this.bindBelow('extra', handler);
  }

  bindDates(handler) {
    this.bindBelow('firstPayment', handler);
  }

  bindBelow(asked, handler) {
    const { input, button } = this.below[asked];
    button.addEventListener('click', () => handler(input.value));
  }

  // The window's entries and its checked period.
  entries() {
    const checked = this.options.find((input) => input.checked) || this.options[0];
    return {
      principal: this.principal.value,
      rate: this.rate.value,
      term: this.term.value,
      periodsPerYear: Number(checked.value),
    };
  }

  // What the term's table is asked with below the window.
  tableOptions() {
    return { extra: this.below.extra.input.value, firstPayment: this.below.firstPayment.input.value };
  }

  // Once the fonts are there: labels shrink rather than be cut, and the
  // greyed result takes the colour that keeps it legible.
  fitToFonts(legibleColour) {
    fitLabels(this.form, this.controls);
    keepGreyedTextLegible(this.result, legibleColour);
  }

  showReady() {
    this.loading.hidden = true;
    this.questions.hidden = false;
    focusAndSelect(this.principal);
    this.body.dataset.ready = 'true';
  }

  // Whether a press is still running: its messages open, its table being
  // built.
  setBusy(busy) {
    this.body.dataset.busy = busy ? 'true' : 'false';
  }

  // Each message in turn; one that names no field leaves the focus in the
  // input below the window that `from` names, if any.
  showMessages(messages, from) {
    return this.dialog.showMessages(messages, from && this.below[from].input);
  }

  showError(text) {
    return this.dialog.showError(text);
  }

  showResult(text) {
    this.result.value = text;
    // A result too wide for the field is still shown whole.
    fitFontSize(this.result, this.form.font.pixelHeight, () => this.result.scrollWidth <= this.result.clientWidth);
    this.announcer.textContent = text ? `${this.resultName} ${text}` : '';
  }

  // The engine's answer to a question, or why it has none.
  showAnswer(question, answer, reason = '') {
    this.below[question].answer.textContent = answer ? ANSWER_TEXT[question](answer) : reason;
  }

  periodCaption(periodsPerYear) {
    return this.periodCaptions.get(periodsPerYear) || '';
  }

  // The table over the loan's term, with the options it was asked with;
  // resolves true once it is shown whole, false when refused or when
  // `isCurrent()` turned false first.
  showTermTable(schedule, entries, { extra, firstPayment }, isCurrent) {
    let caption = `${entries.principal} at ${entries.rate} % for ${entries.term} years, ${this.periodCaption(entries.periodsPerYear)}`;
    if (extra) caption += `, ${extra} extra in each payment (the last line: what that saves)`;
    if (firstPayment) caption += `, first payment ${firstPayment}`;
    return this.schedule.show(schedule, `${caption}.`, isCurrent);
  }

  // The table at a payment, as showTermTable.
  showPaymentTable(schedule, entries, payment, firstPayment, isCurrent) {
    let caption = `${entries.principal} at ${entries.rate} %, paying ${payment} ${this.periodCaption(entries.periodsPerYear)}`;
    if (firstPayment) caption += `, first payment ${firstPayment}`;
    return this.schedule.show(schedule, `${caption}.`, isCurrent);
  }

  // No table belongs to the entries any more.
  clearSchedule() {
    this.schedule.clear();
  }
}
