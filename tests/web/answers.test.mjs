// Each answer where it was asked: the words after each button against the
// native vermada-calc, where the focus goes and what is scrolled into view,
// a refused text's field as a screen reader is given it, and the buttons'
// names.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { accessibleNode, accessibleNodes } from './accessibility_tree.mjs';
import { calculate, enterLoan, pressAndReadDialogs, startBrowser, stopBrowser, withPage } from './page_fixture.mjs';
import { calcSkip, runCalc, textTableCells } from './vermada_calc.mjs';

before(startBrowser);
after(stopBrowser);

const PERIOD_NAMES = { 1: 'yearly', 4: 'quarterly', 12: 'monthly', 24: 'twice monthly', 26: 'fortnightly', 52: 'weekly', 365: 'daily' };
const LOAN = { principal: '350000', rate: '4.5', term: '25', tag: 12 };
const loanArgs = ({ principal, rate, term, tag }) => [principal, rate, term, PERIOD_NAMES[tag]];

// A text table's figures, each found by its column's name.
function tableFigures(text) {
  const lines = textTableCells(text);
  const [header] = lines;
  const rows = lines.slice(1).filter((cells) => cells[0] !== 'total' && cells[0] !== 'saved');
  const total = lines.find((cells) => cells[0] === 'total');
  const saved = lines.find((cells) => cells[0] === 'saved');
  const payment = header.indexOf('payment');
  const date = header.indexOf('date');
  return {
    count: rows.length, first: rows[0][payment], last: rows.at(-1)[payment],
    firstDate: date < 0 ? '' : rows[0][date], lastDate: date < 0 ? '' : rows.at(-1)[date],
    paid: total[1], interest: total[2],
    saved: saved && { payments: saved[1].split(' ')[0], interest: saved[2] },
  };
}

// The words a table's figures read as.
const summaryOf = (f) => `${f.count} payments of ${f.first}${f.last === f.first ? '' : `, the last ${f.last}`}` +
  ` · total paid ${f.paid} · total interest ${f.interest}${f.firstDate ? ` · from ${f.firstDate} to ${f.lastDate}` : ''}`;
const savingOf = (f, extra) => `With ${extra} more in each payment: ${f.count} payments, ` +
  `the last ${f.firstDate ? `on ${f.lastDate}` : f.last}: ${f.saved.payments} fewer payments and ${f.saved.interest} less interest`;

// How long payments of `payment` take, in the period's units.
const DURATIONS = [
  { loan: ['350000', '4.5', 12], payment: '2500', duration: '16 years 7 months' },
  { loan: ['100000', '6', 12], payment: '700', duration: '21 years' },
  { loan: ['5000', '7', 52], payment: '40', duration: '2 years 33 weeks' },
  { loan: ['5000', '7', 52], payment: '150', duration: '35 weeks' },
  { loan: ['5000', '7', 26], payment: '100', duration: '2 years 4 weeks' },
  { loan: ['5000', '7', 365], payment: '5', duration: '3 years 16 days' },
  { loan: ['5000', '7', 24], payment: '120', duration: '1 year 10 months and a half' },
  { loan: ['10000', '5', 4], payment: '2000', duration: '1 year 6 months' },
];

// Each press with what it fills in first, and what it answers where, from
// vermada-calc's figures.
const WORDS = [
  {
    name: 'Calculate: the result, then what the table comes to',
    loan: LOAN, press: '#btnCalculate',
    expected() {
      const summary = summaryOf(tableFigures(runCalc(['--schedule', ...loanArgs(LOAN)])));
      return { answers: { '#summary': summary }, announced: `Instalment ${runCalc(loanArgs(LOAN)).trim()} · ${summary}` };
    },
  },
  {
    name: 'Calculate with a first payment: from its date to the last',
    loan: LOAN, fill: { '#firstPayment': '2027-01-31' }, press: '#btnCalculate',
    expected() {
      const summary = summaryOf(tableFigures(runCalc(['--schedule', '--first-payment', '2027-01-31', ...loanArgs(LOAN)])));
      return {
        answers: { '#summary': summary, '#datesAnswer': summary },
        announced: `Instalment ${runCalc(loanArgs(LOAN)).trim()} · ${summary}`,
      };
    },
  },
  {
    name: 'Show the table with extra: what it saves, beside the amount',
    loan: LOAN, fill: { '#extraAmount': '200' }, press: '#extraShow',
    expected() {
      const figures = tableFigures(runCalc(['--schedule', '--extra', '200', ...loanArgs(LOAN)]));
      const saving = savingOf(figures, '200.00');
      return { answers: { '#extraAnswer': saving, '#summary': summaryOf(figures) }, announced: saving };
    },
  },
  {
    name: 'Show the table with extra, de-DE, the amount typed with "." and dated: the last payment\'s date',
    locale: 'de-DE', loan: { ...LOAN, rate: '4,5' }, fill: { '#extraAmount': '200.50', '#firstPayment': '2023-03-31' },
    press: '#extraShow',
    expected() {
      const figures = tableFigures(runCalc(['--decimal-separator=,', '--schedule', '--extra', '200,50', '--first-payment',
        '2023-03-31', ...loanArgs({ ...LOAN, rate: '4,5' })]));
      const saving = savingOf(figures, '200.50');
      return { answers: { '#extraAnswer': saving, '#summary': summaryOf(figures), '#datesAnswer': summaryOf(figures) }, announced: saving };
    },
  },
  {
    name: 'Show the dated table: its words beside the date',
    loan: { ...LOAN, tag: 52 }, fill: { '#firstPayment': '2024-02-29' }, press: '#datesShow',
    expected() {
      const summary = summaryOf(tableFigures(runCalc(['--schedule', '--first-payment', '2024-02-29', ...loanArgs({ ...LOAN, tag: 52 })])));
      return { answers: { '#datesAnswer': summary, '#summary': summary }, announced: summary };
    },
  },
  {
    name: 'How much can I borrow?',
    loan: { rate: '4.5', term: '25', tag: 12 }, fill: { '#borrowInstalment': '1945.42' }, press: '#borrowAsk',
    expected() {
      const principal = runCalc(['--solve', 'principal', '--instalment', '1945.42', '4.5', '25', 'monthly']).trim();
      return { answers: { '#borrowAnswer': principal }, announced: `Principal ${principal}` };
    },
  },
  {
    name: 'What rate?, de-DE, the instalment pasted as a result is written',
    locale: 'de-DE', loan: { principal: '350000', term: '25', tag: 12 }, fill: { '#rateInstalment': '1945.42' }, press: '#rateAsk',
    expected() {
      const rate = runCalc(['--decimal-separator=,', '--solve', 'rate', '--instalment', '1945,42', '350000', '25', 'monthly']).trim();
      return { answers: { '#rateAnswer': `${rate} %` }, announced: `Rate ${rate} %` };
    },
  },
  ...DURATIONS.map(({ loan: [principal, rate, tag], payment, duration }) => ({
    name: `How long? ${payment} ${PERIOD_NAMES[tag]}: ${duration}, then the table of those payments`,
    loan: { principal, rate, term: '', tag }, fill: { '#howLongPayment': payment }, press: '#howLongAsk',
    expected() {
      const [count, last] = runCalc(['--solve', 'term', '--instalment', payment, principal, rate, PERIOD_NAMES[tag]]).trim().split('\t');
      const words = `${count} payments (${duration}), the last ${last}`;
      const table = runCalc(['--schedule', '--payment', payment, principal, rate, PERIOD_NAMES[tag]]);
      return { answers: { '#howLongAnswer': words, '#summary': summaryOf(tableFigures(table)) }, announced: `Takes ${words}` };
    },
  })),
];

async function fillAndPress(page, { loan, fill = {}, press }) {
  for (const [selector, text] of Object.entries(fill)) await page.fill(selector, text);
  await enterLoan(page, loan);
  return pressAndReadDialogs(page, press, 'Enter');
}

describe('each answer in words where it was asked, announced once, as vermada-calc has the figures', { skip: calcSkip }, () => {
  for (const c of WORDS) {
    test(c.name, () => withPage({ locale: c.locale }, async (page) => {
      assert.deepEqual(await fillAndPress(page, c), [], 'no message');
      const { answers, announced } = c.expected();
      for (const [selector, words] of Object.entries(answers)) assert.equal(await page.textContent(selector), words, selector);
      assert.equal(await page.textContent('#resultAnnouncement'), announced);
    }));
  }

  test('the one live region: no answer announces itself as well', () => withPage({}, async (page) => {
    const live = await page.evaluate(() => [...document.querySelectorAll('body *')].filter((e) => {
      const said = e.getAttribute('aria-live');
      if (said) return said !== 'off';
      return e.matches('output, [role="status"], [role="alert"], [role="log"]');
    }).map((e) => e.id));
    assert.deepEqual(live, ['resultAnnouncement']);
  }));
});

describe('after each button: where the focus is, and its answer in view', () => {
  const cases = [
    { name: 'Calculate', loan: LOAN, press: '#btnCalculate', answer: '#summary', focus: 'btnCalculate' },
    { name: 'How much can I borrow?', loan: LOAN, fill: { '#borrowInstalment': '1945.42' }, press: '#borrowAsk',
      answer: '#borrowAnswer', focus: 'borrowAsk' },
    // the table it brings comes above, and moves it
    { name: 'How long?', loan: LOAN, fill: { '#howLongPayment': '2500' }, press: '#howLongAsk', answer: '#howLongAnswer',
      focus: 'howLongAsk' },
    { name: 'What rate?', loan: LOAN, fill: { '#rateInstalment': '1945.42' }, press: '#rateAsk', answer: '#rateAnswer',
      focus: 'rateAsk' },
    { name: 'Show the table with extra', loan: LOAN, fill: { '#extraAmount': '200' }, press: '#extraShow',
      answer: '#extraAnswer', focus: 'extraShow' },
    { name: 'Show the dated table', loan: LOAN, fill: { '#firstPayment': '2027-01-31' }, press: '#datesShow',
      answer: '#datesAnswer', focus: 'datesShow' },
    { name: 'a refused amount', loan: LOAN, fill: { '#rateInstalment': '12.345' }, press: '#rateAsk', answer: '#rateAnswer',
      focus: 'rateInstalment', selected: '12.345' },
    { name: 'a refused date', loan: LOAN, fill: { '#firstPayment': '1800-01-01' }, press: '#datesShow', answer: '#datesAnswer',
      focus: 'firstPayment' },
    { name: 'a dated table refused for its extra amount', loan: LOAN, fill: { '#extraAmount': '1,234.00', '#firstPayment': '2027-01-31' },
      press: '#datesShow', answer: '#extraAnswer', focus: 'extraAmount', selected: '1,234.00' },
  ];
  for (const c of cases) {
    test(c.name, () => withPage({ viewport: { width: 800, height: 480 } }, async (page) => {
      for (const [selector, text] of Object.entries(c.fill || {})) await page.fill(selector, text);
      await enterLoan(page, c.loan);
      // the button at the foot of the screen: what comes below it is out of view
      await page.focus(c.press);
      await page.evaluate((selector) => document.querySelector(selector).scrollIntoView({ block: 'end' }), c.press);
      assert.deepEqual(await pressAndReadDialogs(page, null, 'Enter'), []);
      const seen = await page.evaluate((selector) => {
        const box = document.querySelector(selector).getBoundingClientRect();
        return { ...window.__focusState(), top: box.top, bottom: box.bottom, height: innerHeight, text: document.querySelector(selector).textContent };
      }, c.answer);
      assert.notEqual(seen.text, '', `${c.answer} answers`);
      assert.equal(seen.focus, c.focus);
      if (c.selected) assert.equal(seen.selected, c.selected, 'its text selected');
      assert.ok(seen.top >= 0 && seen.bottom <= seen.height, `${c.answer} from ${seen.top} to ${seen.bottom}, the screen ${seen.height} high`);
    }));
  }
});

describe('a refused text: its field focused and marked, the reason beside it and its description, until a good one', () => {
  const amount = (what) => `the ${what} is not an amount: type the amount as digits, with at most two decimals, ` +
    'for example 1500 or 1500.00 (no thousands separators or currency signs)';
  const notADate = 'the first payment\'s date is not a date from 1900-01-01 to 9999-12-31';
  const cases = [
    { input: '#borrowInstalment', press: '#borrowAsk', answer: '#borrowAnswer', bad: '12.345', reason: amount('instalment'), good: '1945.42' },
    { input: '#rateInstalment', press: '#rateAsk', answer: '#rateAnswer', bad: '1 945.42', reason: amount('instalment'), good: '1945.42' },
    { input: '#howLongPayment', press: '#howLongAsk', answer: '#howLongAnswer', bad: '1',
      reason: 'a payment of 1.00 never clears the loan: the interest alone is 1312.50 per instalment', good: '2500' },
    { input: '#extraAmount', press: '#extraShow', answer: '#extraAnswer', bad: 'lots', reason: amount('extra payment'), good: '200' },
    // asked for, it must be there
    { input: '#extraAmount', press: '#extraShow', answer: '#extraAnswer', bad: '', reason: amount('extra payment'), good: '200' },
    { input: '#firstPayment', press: '#datesShow', answer: '#datesAnswer', bad: '1800-01-01', reason: notADate, good: '2027-01-31' },
    { input: '#firstPayment', press: '#datesShow', answer: '#datesAnswer', bad: '', reason: notADate, good: '2027-01-31' },
    { input: '#firstPayment', press: '#datesShow', answer: '#datesAnswer', bad: '9999-06-30',
      reason: 'payment 300 would fall after 9999-12-31', good: '2027-01-31' },
  ];
  for (const c of cases) {
    test(`${c.press} with "${c.bad}"`, () => withPage({}, async (page) => {
      await enterLoan(page, LOAN);
      await page.fill(c.input, c.bad);
      assert.deepEqual(await pressAndReadDialogs(page, c.press, 'Enter'), []);
      const field = await page.evaluate((selector) => ({ ...window.__focusState(), invalid: document.querySelector(selector).getAttribute('aria-invalid') }), c.input);
      assert.equal(field.focus, c.input.slice(1), 'the field has the focus');
      if (c.input !== '#firstPayment') assert.equal(field.selected, c.bad, 'with its text selected');
      assert.equal(field.invalid, 'true');
      assert.equal(await page.textContent(c.answer), c.reason, 'the reason beside it');
      const refused = await accessibleNode(page, c.input);
      assert.deepEqual([refused.invalid, refused.description], ['true', c.reason], 'as a screen reader has it');

      await page.fill(c.input, c.good);
      assert.deepEqual(await pressAndReadDialogs(page, c.press, 'Enter'), []);
      assert.equal(await page.getAttribute(c.input, 'aria-invalid'), null);
      const answered = await accessibleNode(page, c.input);
      assert.deepEqual([answered.invalid, answered.description], ['false', '']);
      const answer = await page.textContent(c.answer);
      assert.ok(answer !== '' && answer !== c.reason, `answered: ${answer}`);
    }));
  }
});

describe('the buttons\' names', () => {
  test('no two buttons share one; each question\'s says what it does', () => withPage({}, async (page) => {
    await enterLoan(page, LOAN);
    await calculate(page);
    const names = (await accessibleNodes(page)).filter((node) => node.role === 'button').map((node) => node.name);
    assert.deepEqual(names.filter((name, i) => names.indexOf(name) !== i), [], `buttons: ${names.join(' | ')}`);
    const expected = [
      ['#btnCalculate', 'Calculate Instalment'], ['#borrowAsk', 'How much can I borrow?'], ['#howLongAsk', 'How long?'],
      ['#rateAsk', 'What rate?'], ['#extraShow', 'Show the table with extra'], ['#datesShow', 'Show the dated table'],
    ];
    for (const [selector, name] of expected) {
      const node = await accessibleNode(page, selector);
      assert.deepEqual([node.role, node.name], ['button', name], selector);
    }
  }));
});
