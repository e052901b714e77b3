// The page as it is seen: the window the build drew from the engine's
// form table, taken over as it is, the questions below it, the message dialog, the repayment table and the
// link in the address bar.  It finds its elements once, tells its handlers
// of each press (bind...) and shows what it is given, each answer where it
// was asked; it keeps no state of the page's own.
import { windowElements, fitLabels } from './window_form.js';
import { fitFontSize } from './fit_text.js';
import { MessageDialog, focusAndSelect } from './message_dialog.js';
import { ScheduleView } from './schedule_view.js';

// Each question's answer as its element shows it.
const ANSWER_TEXT = {
  principal: (answer) => String(answer.principal),
  rate: (answer) => `${answer.rate} %`,
  term: (answer) => answer.words,
};

export class PageView {
  constructor(root, form) {
    const byId = (id) => root.getElementById(id);
    this.form = form;
    this.body = root.body;
    this.controls = windowElements(root, form);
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
    this.summary = byId('summary');
    // Below the window, by what each asks for: its input, its button and
    // its answer, which its label names.
    const ask = (input, button, answer) => {
      const element = byId(answer);
      return { input: byId(input), button: byId(button), answer: element, label: element.labels[0].textContent };
    };
    this.below = {
      principal: ask('borrowInstalment', 'borrowAsk', 'borrowAnswer'),
      rate: ask('rateInstalment', 'rateAsk', 'rateAnswer'),
      term: ask('howLongPayment', 'howLongAsk', 'howLongAnswer'),
      extra: ask('extraAmount', 'extraShow', 'extraAnswer'),
      firstPayment: ask('firstPayment', 'datesShow', 'datesAnswer'),
    };
    this.dialog = new MessageDialog(byId('messageDialog'), form.applicationTitle, this.controls);
    this.schedule = new ScheduleView(root);
    this.browserWindow = root.defaultView;
    // What a date field holds of a text: the text itself, or nothing.
    this.dateProbe = root.createElement('input');
    this.dateProbe.type = 'date';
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

  // handler(fragment) when another fragment is put in the address bar.
  bindLinkOpened(handler) {
    this.browserWindow.addEventListener('hashchange', () => handler(this.linkFragment()));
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

  // Once the fonts are there: labels shrink rather than be cut.  The
  // window is then as it stays.
  fitToFonts() {
    fitLabels(this.form, this.controls);
    if (this.nothingFocused()) focusAndSelect(this.principal);
    this.body.dataset.window = 'drawn';
  }

  // The focus where it starts, unless the page was used before it was
  // ready.
  showReady() {
    this.loading.hidden = true;
    this.questions.hidden = false;
    if (this.nothingFocused()) focusAndSelect(this.principal);
    this.body.dataset.ready = 'true';
  }

  nothingFocused() {
    const focused = this.body.ownerDocument.activeElement;
    return !focused || focused === this.body;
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
  }

  // Said once, by the page's one live region.
  announce(text) {
    this.announcer.textContent = text;
  }

  // Scrolled into view, only as far as it takes.
  reveal(element) {
    element.scrollIntoView({ block: 'nearest', inline: 'nearest' });
  }

  // An answer's paragraph, with its label.
  revealAnswer(asked) {
    this.reveal(this.below[asked].answer.parentElement);
  }

  // The text beside `asked`'s input, which is no longer refused.
  setAnswer(asked, text) {
    const { input, answer } = this.below[asked];
    answer.textContent = text;
    input.removeAttribute('aria-invalid');
    input.removeAttribute('aria-describedby');
  }

  // Why `asked`'s text is refused, beside its input, which it describes:
  // an element of its own, as a labelled output would give its label.
  showRefusal(asked, reason) {
    const { input, answer } = this.below[asked];
    const why = answer.ownerDocument.createElement('span');
    why.id = `${answer.id}Reason`;
    why.className = 'refusal';
    why.textContent = reason;
    answer.replaceChildren(why);
    input.setAttribute('aria-invalid', 'true');
    input.setAttribute('aria-describedby', why.id);
  }

  // The refused input, to be typed again; its description says why as
  // it takes the focus.
  focusRefused(asked) {
    focusAndSelect(this.below[asked].input);
    this.revealAnswer(asked);
  }

  // The engine's answer to a question, announced with its label.
  showAnswer(question, answer) {
    const text = ANSWER_TEXT[question](answer);
    this.setAnswer(question, text);
    this.announce(`${this.below[question].label} ${text}`);
    this.revealAnswer(question);
  }

  // Why a question has no answer.
  refuseQuestion(question, reason) {
    this.showRefusal(question, reason);
    this.announce('');
    this.focusRefused(question);
  }

  // The words about the table shown: its summary, and beside the questions
  // what paying more saves (where the table is `withExtra`'s) and the dated
  // table's; a refused one's reason beside the input it is refused for.
  showTableWords(schedule, { withExtra, dated }, refused) {
    this.summary.textContent = schedule.summary || '';
    if (withExtra) this.setAnswer('extra', schedule.extraSummary || '');
    this.setAnswer('firstPayment', dated && schedule.summary ? schedule.summary : '');
    if (refused) this.showRefusal(refused, schedule.refusal);
  }

  // Calculate's answer: the result, then what the table comes to.
  answerCalculate(result, schedule) {
    this.announce(schedule.summary ? `${this.resultName} ${result} · ${schedule.summary}` : `${this.resultName} ${result}`);
    this.reveal(schedule.summary ? this.summary : this.result);
  }

  // A table asked for below the window: what it says beside `asked`, or
  // why there is none.
  answerTable(asked, schedule, refused) {
    if (refused) {
      this.announce('');
      this.focusRefused(refused);
      return;
    }
    if (schedule.refusal) this.setAnswer(asked, schedule.refusal);
    this.announce(this.below[asked].answer.textContent);
    this.revealAnswer(asked);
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

  // No table belongs to the entries any more, nor any words about one.
  clearSchedule() {
    this.schedule.clear();
    this.showTableWords({}, { withExtra: true, dated: false });
  }

  // The texts a link keeps, by the names loan_link.js gives them.
  linkValues() {
    const { principal, rate, term, periodsPerYear } = this.entries();
    const below = (asked) => this.below[asked].input.value;
    return {
      principal, rate, term, period: String(periodsPerYear),
      borrow: below('principal'), howLong: below('term'), whatRate: below('rate'),
      extra: below('extra'), firstPayment: below('firstPayment'),
    };
  }

  // Whether the field of a link's `key` would hold `text` as it is.
  accepts(key, text) {
    if (key === 'period') return this.options.some((input) => input.value === text);
    if (key !== 'firstPayment' || text === '') return true;
    this.dateProbe.value = text;
    return this.dateProbe.value === text;
  }

  fillLink(values) {
    this.principal.value = values.principal;
    this.rate.value = values.rate;
    this.term.value = values.term;
    this.options.find((input) => input.value === values.period).checked = true;
    const fill = (asked, text) => { this.below[asked].input.value = text; };
    fill('principal', values.borrow);
    fill('term', values.howLong);
    fill('rate', values.whatRate);
    fill('extra', values.extra);
    fill('firstPayment', values.firstPayment);
  }

  linkFragment() {
    return this.browserWindow.location.hash.slice(1);
  }

  // In place of the page's address, not after it: a press adds no entry
  // to the history.
  writeLink(fragment) {
    const { location, history } = this.browserWindow;
    if (location.hash !== `#${fragment}`) history.replaceState(history.state, '', `#${fragment}`);
  }
}
