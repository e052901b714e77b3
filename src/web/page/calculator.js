// One press of Calculate Instalment: the entries to the engine, its
// messages one after the other, then the result, an empty field or the
// error report; a result brings its table.
import { fitFontSize } from './fit_text.js';

export class Calculator {
  constructor({ client, form, elements, dialog, separator, view, announcer, tableOptions }) {
    this.client = client;
    this.form = form;
    this.elements = elements;
    this.dialog = dialog;
    this.separator = separator;
    this.view = view;
    this.announcer = announcer;
    this.tableOptions = tableOptions;
    this.presses = 0;
    this.result = elements.get('edResult');
    const resultLabel = form.controls.find((c) => c.labelFor === 'edResult');
    this.resultName = resultLabel ? resultLabel.caption : '';
    const options = form.controls.filter((c) => c.kind === 'radio');
    this.optionInputs = options.map((c) => elements.get(c.name));
    this.captionOfTag = new Map(options.map((c) => [String(c.tag), c.caption]));
  }

  entries() {
    const checked = this.optionInputs.find((input) => input.checked) || this.optionInputs[0];
    return {
      principal: this.elements.get('edPrincipal').value,
      rate: this.elements.get('edRate').value,
      term: this.elements.get('edTerm').value,
      periodsPerYear: Number(checked.value),
      decimalSeparator: this.separator,
    };
  }

  periodCaption(tag) {
    return this.captionOfTag.get(String(tag)) || '';
  }

  showResult(text) {
    this.result.value = text;
    // A result too wide for the field is still shown whole.
    fitFontSize(this.result, this.form.font.pixelHeight, () => this.result.scrollWidth <= this.result.clientWidth);
    this.announcer.textContent = text ? `${this.resultName} ${text}` : '';
  }

  async calculate() {
    const entries = this.entries();
    const answer = this.client.calculate(entries);
    await this.dialog.showMessages(answer.messages);
    if (answer.outcome === 'result') {
      this.showResult(answer.text);
      // The result first, on its own: the table, chart and CSV of a long
      // loan take a while, and a newer press meanwhile has the last word.
      const press = ++this.presses;
      await new Promise((resolve) => setTimeout(resolve, 0));
      if (press === this.presses) await this.showTable(entries, { messagesShown: answer.messages.length > 0 });
      return;
    }
    ++this.presses;
    this.showResult('');
    this.view.clear();
    if (answer.outcome === 'error') await this.dialog.showError(answer.text);
  }

  // The term's table with the options below the window (an extra amount,
  // a first payment date).  Its entries' messages once: not again right
  // after the calculation that showed them, whose table is then refused.
  async showTable(entries = this.entries(), { messagesShown = false, fallbackField = null } = {}) {
    const { extra, firstPayment } = this.tableOptions();
    const schedule = this.client.schedule({ ...entries, extra, firstPayment });
    if (schedule.messages.length && !messagesShown) {
      await this.dialog.showMessages(schedule.messages, fallbackField);
      return false;
    }
    let caption = `${entries.principal} at ${entries.rate} % for ${entries.term} years, ${this.periodCaption(entries.periodsPerYear)}`;
    if (extra) caption += `, ${extra} extra in each payment (the last line: what that saves)`;
    if (firstPayment) caption += `, first payment ${firstPayment}`;
    return this.view.show(schedule, `${caption}.`);
  }
}
