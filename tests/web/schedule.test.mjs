// What the page shows below the window: the repayment table, its CSV, its
// chart and the questions, against the native vermada-calc.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { after, before, describe, test } from 'node:test';
import { calculate, enterLoan, pressAndReadDialogs, resultText, startBrowser, stopBrowser, withPage } from './page_fixture.mjs';
import { calcSkip, runCalc, textTableCells } from './vermada_calc.mjs';

before(startBrowser);
after(stopBrowser);

const waitForTable = (page) => page.waitForSelector('#schedule[data-state="complete"]', { state: 'attached', timeout: 120000 });

// Header, rows and the total (and savings) lines, each row's cells.
const tableCells = (page) => page.evaluate(() =>
  [...document.querySelectorAll('#schedule tr')].map((tr) => [...tr.cells].map((c) => c.textContent)));

// The text table leaves empty cells out; so does this.
const withoutEmpty = (rows) => rows.map((cells) => cells.filter((c) => c !== ''));

async function downloadedCsv(page) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#downloadCsv')]);
  assert.equal(download.suggestedFilename(), 'vermada-schedule.csv');
  return readFile(await download.path(), 'latin1');
}

const PERIOD_NAMES = { 1: 'yearly', 4: 'quarterly', 12: 'monthly', 52: 'weekly', 365: 'daily' };

describe('the repayment table and its CSV, as vermada-calc --schedule [--csv] has them', { skip: calcSkip }, () => {
  const cases = [
    { name: 'monthly', locale: 'en-US', loan: ['100000', '6', '30', 12], args: [] },
    { name: 'quarterly, comma', locale: 'de-DE', loan: ['1000', '12,5', '1', 4], args: ['--decimal-separator=,'] },
    { name: 'extra payments and their savings', locale: 'en-US', loan: ['1000', '12', '1', 4], extra: '100', args: ['--extra', '100'] },
    { name: 'dated, comma, extra', locale: 'de-DE', loan: ['1000', '12,5', '1', 12], extra: '100,5', first: '2026-01-31',
      args: ['--decimal-separator=,', '--extra', '100,5', '--first-payment', '2026-01-31'] },
    { name: 'dated weekly', locale: 'en-US', loan: ['5000', '7', '2', 52], first: '2024-02-29', args: ['--first-payment', '2024-02-29'] },
  ];
  for (const form of ['served', 'file']) {
    for (const c of cases) {
      test(`${form}: ${c.name}`, () => withPage({ form, locale: c.locale }, async (page) => {
        const [principal, rate, term, tag] = c.loan;
        if (c.extra) await page.fill('#extraAmount', c.extra);
        if (c.first) await page.fill('#firstPayment', c.first);
        await enterLoan(page, { principal, rate, term, tag });
        assert.deepEqual(await calculate(page), []);
        await waitForTable(page);
        const loanArgs = [...c.args, principal, rate, term, PERIOD_NAMES[tag]];
        const text = runCalc(['--schedule', ...loanArgs]);
        assert.deepEqual(withoutEmpty(await tableCells(page)), textTableCells(text));
        assert.equal(await downloadedCsv(page), runCalc(['--schedule', '--csv', ...loanArgs]), 'the CSV byte for byte');
      }));
    }
  }

  test('the table at a payment, from "How long will it take?"', () => withPage({}, async (page) => {
    await enterLoan(page, { principal: '1000', rate: '12', term: '', tag: 4 });
    await page.fill('#howLongPayment', '300');
    assert.deepEqual(await pressAndReadDialogs(page, '#howLongAsk', 'Enter'), []);
    assert.equal(await page.textContent('#howLongAnswer'), '4 payments (1 year), the last 170.42');
    await waitForTable(page);
    const args = ['--schedule', '--payment', '300', '1000', '12', 'quarterly'];
    assert.deepEqual(withoutEmpty(await tableCells(page)), textTableCells(runCalc(args)));
    assert.equal(await downloadedCsv(page), runCalc([...args.slice(0, 1), '--csv', ...args.slice(1)]));
  }));

  test('a 100,000-row table is shown whole, built while the page goes on answering', () => withPage({}, async (page) => {
    // 273 years of daily payments: 99,645 rows.
    await enterLoan(page, { principal: '1000', rate: '5', term: '273', tag: 365 });
    await page.click('#btnCalculate');
    // seen half-built: a table built in one go is never seen building
    const during = await (await page.waitForFunction(() => {
      const table = document.getElementById('schedule');
      return table.dataset.state === 'building' && { state: 'building', rows: table.querySelectorAll('tbody tr').length };
    })).jsonValue();
    const expected = textTableCells(runCalc(['--schedule', '1000', '5', '273', 'daily']));
    assert.equal(during.state, 'building');
    assert.ok(during.rows > 0 && during.rows < expected.length - 2, `${during.rows} rows in by then`);
    await waitForTable(page);
    const cells = await tableCells(page);
    assert.equal(cells.length, expected.length);
    assert.deepEqual(cells[cells.length - 2], expected[expected.length - 2], 'the last row');
    assert.deepEqual(cells.slice(0, 50), expected.slice(0, 50));
    assert.deepEqual(cells[cells.length - 1], expected[expected.length - 1].concat(''), 'the total line');
  }));

  test('a press while a long table is being built is answered, and its table replaces the other', () => withPage({}, async (page, { log }) => {
    await enterLoan(page, { principal: '1000', rate: '5', term: '273', tag: 365 });
    await page.click('#btnCalculate');
    await page.waitForSelector('#schedule[data-state="building"]', { state: 'attached' });
    await enterLoan(page, { principal: '100000', rate: '6', term: '30', tag: 12 });
    assert.deepEqual(await calculate(page), []);
    assert.equal(await resultText(page), '599.56');
    await waitForTable(page);
    // Steps enough for the older table to add rows and begin groups of
    // them, had it not stopped.
    await page.evaluate(() => new Promise((resolve) => {
      let steps = 0;
      const step = () => (++steps > 10 ? resolve() : setTimeout(step, 0));
      step();
    }));
    const cells = await tableCells(page);
    assert.equal(cells.length, 362, 'the header, 360 rows and the total line');
    assert.deepEqual(cells[1], ['1', '599.56', '500.00', '99.56', '99900.44']);
    assert.equal(await page.getAttribute('#schedule', 'data-rows-shown'), '360');
    assert.deepEqual(log.pageErrors, []);
  }));
});

describe('the table and its chart', () => {
  test('a refused table says why and offers no CSV', () => withPage({}, async (page) => {
    await page.fill('#extraAmount', 'lots');
    await enterLoan(page, { principal: '100000', rate: '6', term: '30', tag: 12 });
    assert.deepEqual(await calculate(page), []);
    await page.waitForSelector('#scheduleRefusal:not([hidden])');
    assert.match(await page.textContent('#scheduleRefusal'), /\S/);
    assert.equal(await page.isHidden('#downloadCsv'), true);
    assert.equal(await page.locator('#schedule tr').count(), 0);
    assert.equal(await page.locator('#chart svg').count(), 0);
  }));

  test('each table\'s caption names its loan as typed, the period by its caption and what it was asked with', () =>
    withPage({}, async (page) => {
      await enterLoan(page, { principal: '1000', rate: '12', term: '1', tag: 12 });
      await calculate(page);
      await waitForTable(page);
      assert.equal(await page.textContent('#scheduleCaption'), '1000 at 12 % for 1 years, monthly.');
      await page.fill('#extraAmount', '100');
      await page.fill('#firstPayment', '2024-01-31');
      assert.deepEqual(await pressAndReadDialogs(page, '#datesShow', 'Enter'), []);
      await waitForTable(page);
      assert.equal(await page.textContent('#scheduleCaption'),
        '1000 at 12 % for 1 years, monthly, 100 extra in each payment (the last line: what that saves), first payment 2024-01-31.');
      await page.check('input[name="period"][value="4"]');
      await page.fill('#howLongPayment', '300');
      assert.deepEqual(await pressAndReadDialogs(page, '#howLongAsk', 'Enter'), []);
      await waitForTable(page);
      assert.equal(await page.textContent('#scheduleCaption'), '1000 at 12 %, paying 300 quarterly, first payment 2024-01-31.');
    }));

  test('the page is busy while any press runs: a question answered while a long table is built leaves it busy', () =>
    withPage({}, async (page) => {
      await enterLoan(page, { principal: '1000', rate: '5', term: '273', tag: 365 });
      await page.click('#btnCalculate');
      await page.waitForSelector('#schedule[data-state="building"]', { state: 'attached' });
      await page.fill('#borrowInstalment', '10');
      await page.click('#borrowAsk');
      await page.waitForFunction(() => document.getElementById('borrowAnswer').textContent !== '');
      const during = await page.evaluate(() => ({
        busy: document.body.dataset.busy, table: document.getElementById('schedule').dataset.state,
      }));
      assert.deepEqual(during, { busy: 'true', table: 'building' });
      await waitForTable(page);
      await page.waitForFunction(() => document.body.dataset.busy === 'false');
    }));

  // Rows 1 and 12 of the table, with a date column between the number and
  // the amounts or without.
  for (const first of ['', '2024-01-31']) {
    test(`the chart${first ? ', dated' : ''}: the balance from the principal to 0.00 and a bar pair per payment, ` +
      'summarised in words from the engine\'s figures', () =>
      withPage({}, async (page) => {
        if (first) await page.fill('#firstPayment', first);
        await enterLoan(page, { principal: '1000', rate: '12', term: '1', tag: 12 });
        await calculate(page);
        await waitForTable(page);
        const chart = await page.evaluate(() => {
          const svg = document.querySelector('#chart svg');
          const names = (svg.getAttribute('aria-labelledby') || '').split(' ');
          const height = (selector) => Number(svg.querySelector(selector).getAttribute('height'));
          const points = svg.querySelector('polyline.balance').getAttribute('points').split(' ').map((p) => p.split(',').map(Number));
          const [bottom, side] = svg.querySelectorAll('line.axis');
          return {
            role: svg.getAttribute('role'),
            label: names.map((id) => document.getElementById(id).textContent).join(' '),
            points,
            interest: svg.querySelectorAll('rect.interest').length,
            principal: svg.querySelectorAll('rect.principal').length,
            firstBar: height('rect.interest') / height('rect.principal'),
            axis: { bottom: Number(bottom.getAttribute('y1')), top: Number(side.getAttribute('y1')), left: Number(side.getAttribute('x1')) },
          };
        });
        assert.equal(chart.role, 'img');
        assert.deepEqual([chart.points.length, chart.interest, chart.principal], [13, 12, 12], 'the start and each payment');
        assert.deepEqual(chart.points[0], [chart.axis.left, chart.axis.top], 'from the principal, the top of its scale');
        assert.equal(chart.points.at(-1)[1], chart.axis.bottom, 'the balance ends on the axis: 0.00');
        assert.ok(Math.abs(chart.firstBar - 10.00 / 78.85) < 0.01, `the first bar's interest to principal: ${chart.firstBar}`);
        for (const words of ['balance at the start: 1000.00', 'after payment 1: 921.15', 'after payment 12: 0.00',
          'total interest: 66.19', 'interest 10.00, principal 78.85', 'interest 0.88, principal 87.96']) {
          assert.ok(chart.label.includes(words), `"${words}" in "${chart.label}"`);
        }
      }));
  }

  // The scales the engine chose, each text inside the drawing, as large as
  // on a wide screen where the screen is a phone's.
  const chartCases = [
    { name: 'a mortgage, in years', loan: ['350000', '4.5', '25', 12],
      balance: ['0.00', '100000.00', '200000.00', '300000.00'], payment: ['0.00', '500.00', '1000.00', '1500.00'],
      time: ['0', '5', '10', '15', '20', '25'], unit: 'years', heading: 'balance from 350000.00 to 0.00' },
    { name: 'a year, in payments', loan: ['1000', '12', '1', 12],
      balance: ['0.00', '500.00', '1000.00'], payment: ['0.00', '50.00'], time: ['0', '5', '10'], unit: 'payments',
      heading: 'balance from 1000.00 to 0.00' },
    { name: 'amounts of sixteen digits', loan: ['9999999999999', '5', '30', 1],
      balance: ['0.00', '5000000000000.00'], payment: ['0.00', '200000000000.00', '400000000000.00', '600000000000.00'],
      time: ['0', '10', '20', '30'],
      unit: 'years', heading: 'balance from 9999999999999.00 to 0.00' },
  ];
  for (const width of [360, 1024]) {
    for (const c of chartCases) {
      test(`the chart at ${width} px, ${c.name}: the engine's scales and a time axis, every label whole and legible`, () =>
        withPage({ viewport: { width, height: 900 } }, async (page) => {
          const [principal, rate, term, tag] = c.loan;
          await enterLoan(page, { principal, rate, term, tag });
          await calculate(page);
          await waitForTable(page);
          const drawn = await page.evaluate(() => {
            const svg = document.querySelector('#chart svg');
            const box = svg.getBoundingClientRect();
            const perUnit = box.width / svg.viewBox.baseVal.width;
            const texts = [...svg.querySelectorAll('text')].map((t) => {
              const r = t.getBoundingClientRect();
              return { text: t.textContent, className: t.getAttribute('class'), x: Number(t.getAttribute('x')),
                inside: r.left >= box.left - 0.5 && r.right <= box.right + 0.5 && r.top >= box.top - 0.5 && r.bottom <= box.bottom + 0.5,
                size: parseFloat(getComputedStyle(t).fontSize) * perUnit };
            });
            return { texts, width: box.width };
          });
          const scale = drawn.texts.filter((t) => t.className === 'scale').map((t) => t.text);
          assert.deepEqual(scale, [...c.balance, ...c.payment, ...c.time, c.unit]);
          assert.ok(drawn.texts.some((t) => t.text === c.heading), `"${c.heading}" over the balance`);
          for (const t of drawn.texts) {
            assert.ok(t.inside, `"${t.text}" within the drawing`);
            assert.ok(t.size >= 12, `"${t.text}" at ${t.size} px`);
          }
          // The marks of the time axis from left to right.
          const marks = drawn.texts.filter((t) => c.time.includes(t.text) && t.className === 'scale').map((t) => t.x);
          assert.deepEqual(marks, [...marks].sort((a, b) => a - b));
        }));
    }
  }
});

describe('the questions', () => {
  const cases = [
    { name: 'how much can I borrow', loan: { rate: '6', term: '30', tag: 12 }, input: '#borrowInstalment', amount: '599.56',
      ask: '#borrowAsk', answer: '#borrowAnswer', expected: '100001' },
    { name: 'what rate', loan: { principal: '100000', term: '30', tag: 12 }, input: '#rateInstalment', amount: '599.56',
      ask: '#rateAsk', answer: '#rateAnswer', expected: '6 %' },
    { name: 'how long', loan: { principal: '1000', rate: '12', tag: 4 }, input: '#howLongPayment', amount: '300',
      ask: '#howLongAsk', answer: '#howLongAnswer', expected: '4 payments (1 year), the last 170.42' },
  ];
  for (const c of cases) {
    test(`${c.name}: answered by the engine`, () => withPage({}, async (page) => {
      await enterLoan(page, c.loan);
      await page.fill(c.input, c.amount);
      assert.deepEqual(await pressAndReadDialogs(page, c.ask, 'Enter'), []);
      assert.equal(await page.textContent(c.answer), c.expected);
    }));
  }

  test('a question\'s entry messages move the focus to the window\'s field', () => withPage({}, async (page) => {
    await enterLoan(page, { rate: '', term: '30', tag: 12 });
    await page.fill('#borrowInstalment', '599.56');
    const shown = await pressAndReadDialogs(page, '#borrowAsk', 'Enter');
    assert.deepEqual(shown.map((d) => [d.text, d.focusAfter]), [['Enter please nonzero value for Rate', 'edRate']]);
    assert.equal(await page.textContent('#borrowAnswer'), '');
  }));

  test('every question\'s input and answer has a visible label', () => withPage({}, async (page) => {
    const unlabelled = await page.evaluate(() => [...document.querySelectorAll('#questions input, #questions output')]
      .filter((e) => !e.labels || ![...e.labels].some((l) => l.textContent.trim() && l.checkVisibility()))
      .map((e) => e.id));
    assert.deepEqual(unlabelled, []);
  }));
});
