// The repayment table as it is read and printed: its name, every row in
// the browser's accessibility tree wherever the table is scrolled to, its
// headings above the rows that scroll under them, and on paper every row
// with the headings on each page.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { calculate, enterLoan, pressAndReadDialogs, startBrowser, stopBrowser, withPage } from './page_fixture.mjs';

before(startBrowser);
after(stopBrowser);

const pdftotext = process.env.VERMADA_PDFTOTEXT || '';
const pdfSkip = pdftotext ? false : 'VERMADA_PDFTOTEXT names no pdftotext (poppler-utils): the printed rows are not read';

const waitForTable = (page) => page.waitForSelector('#schedule[data-state="complete"]', { state: 'attached', timeout: 120000 });

// The header, the rows and the lines below them, each row's cells.
const tableCells = (page) => page.evaluate(() =>
  [...document.querySelectorAll('#schedule tr')].map((tr) => [...tr.cells].map((c) => c.textContent)));

// What the questions below the window ask with, and the button that shows
// the table; none for Calculate.
async function showTable(page, { loan, extra = '', first = '', payment = '' }) {
  const [principal, rate, term, tag] = loan;
  await enterLoan(page, { principal, rate, term, tag });
  if (extra) await page.fill('#extraAmount', extra);
  if (first) await page.fill('#firstPayment', first);
  assert.deepEqual(await calculate(page), []);
  await waitForTable(page);
  if (payment) {
    await page.fill('#howLongPayment', payment);
    assert.deepEqual(await pressAndReadDialogs(page, '#howLongAsk', 'Enter'), []);
    await waitForTable(page);
  }
}

const cases = [
  { name: 'a mortgage', loan: ['350000', '4.5', '25', 12], rows: 300, lines: 1,
    caption: 'Repayment table: 350000 at 4.5 % for 25 years, monthly' },
  // named as the section is, with what the caption above it says
  { name: 'paying extra, with dates', loan: ['100000', '6', '30', 12], extra: '100', first: '2027-01-31', rows: 252, lines: 2 },
  { name: 'how long at a payment', loan: ['1000', '12', '1', 4], payment: '300', rows: 4, lines: 1 },
];

const captionOf = async (page, c) => c.caption
  || `Repayment table: ${(await page.textContent('#scheduleCaption')).replace(/\.$/, '')}`;

describe('the table in the accessibility tree', () => {
  for (const c of cases) {
    test(`${c.name}: named by its caption, every row there with the table out of view, each where it stands`, () =>
      withPage({ viewport: { width: 1024, height: 500 } }, async (page) => {
        await showTable(page, c);
        const caption = await captionOf(page, c);
        assert.match(caption, new RegExp(`^Repayment table: ${c.loan[0]} at ${c.loan[1]} %`));
        await page.evaluate(() => window.scrollTo(0, 0));
        const out = await page.evaluate(() => document.getElementById('scheduleBox').getBoundingClientRect().top > window.innerHeight);
        assert.ok(out, 'the table is below the screen');
        const cdp = await page.context().newCDPSession(page);
        await cdp.send('Accessibility.enable');
        const { nodes } = await cdp.send('Accessibility.getFullAXTree');
        const shown = nodes.filter((n) => !n.ignored && n.role);
        const tables = shown.filter((n) => n.role.value === 'table');
        assert.deepEqual(tables.map((n) => n.name.value), [caption]);
        const total = 1 + c.rows + c.lines;
        assert.equal(shown.filter((n) => n.role.value === 'row').length, total, 'the header, every row and the lines below');
        const places = await page.evaluate(() => {
          const table = document.getElementById('schedule');
          return { count: table.getAttribute('aria-rowcount'), caption: table.caption && table.caption.textContent,
            indexes: [...table.querySelectorAll('tr')].map((tr) => Number(tr.getAttribute('aria-rowindex'))) };
        });
        assert.equal(places.caption, caption);
        assert.equal(places.count, String(total));
        assert.deepEqual(places.indexes, Array.from({ length: total }, (_, i) => i + 1));
      }));
  }

  test('a table being built counts the rows it will have', () => withPage({}, async (page) => {
    // 273 years of daily payments: 99,645 rows and the total
    await enterLoan(page, { principal: '1000', rate: '5', term: '273', tag: 365 });
    await page.click('#btnCalculate');
    await page.waitForSelector('#schedule[data-state="building"]', { state: 'attached' });
    assert.equal(await page.getAttribute('#schedule', 'aria-rowcount'), String(1 + 99645 + 1));
    assert.equal(await page.getAttribute('#schedule', 'aria-busy'), 'true');
    await waitForTable(page);
    assert.equal(await page.getAttribute('#schedule', 'aria-busy'), null);
  }));
});

describe('the table on the screen', () => {
  // 1,560 rows: the headings at the top of the box with rows under them.
  test('the headings stay in view, drawn over the rows that scroll under them', () => withPage({}, async (page) => {
    await showTable(page, { loan: ['100000', '6', '30', 52] });
    for (const scrolled of [0, 0.5, 1]) {
      const seen = await page.evaluate(async (scrolled) => {
        const box = document.getElementById('scheduleBox');
        box.scrollIntoView();
        box.scrollTop = (box.scrollHeight - box.clientHeight) * scrolled;
        await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
        const top = box.getBoundingClientRect().top;
        return [...document.querySelectorAll('#schedule thead th')].map((th) => {
          const r = th.getBoundingClientRect();
          const at = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
          return { text: th.textContent, onTop: at === th || th.contains(at), atTop: Math.abs(r.top - top) <= 1.5 };
        });
      }, scrolled);
      for (const heading of seen) {
        assert.ok(heading.atTop, `"${heading.text}" at the top of the box, scrolled ${scrolled}`);
        assert.ok(heading.onTop, `"${heading.text}" drawn over the rows, scrolled ${scrolled}`);
      }
    }
  }));
});

// The printed text, page by page, each line trimmed.
function printedPages(pdf) {
  const dir = mkdtempSync(join(tmpdir(), 'vermada-print-'));
  try {
    writeFileSync(join(dir, 'page.pdf'), pdf);
    const text = execFileSync(pdftotext, ['-layout', join(dir, 'page.pdf'), '-'], { encoding: 'utf8' });
    return text.split('\f').filter((p) => p.trim()).map((p) => p.split('\n').map((line) => line.trim()).filter(Boolean));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

describe('printed', { skip: pdfSkip }, () => {
  for (const c of cases) {
    test(`${c.name}: the window, its result, the chart and every row, the headings on each page; no question, no button`, () =>
      withPage({}, async (page) => {
        await showTable(page, c);
        const cells = await tableCells(page);
        const shown = await page.evaluate(() => ({
          result: document.getElementById('edResult').value,
          chartHeading: [...document.querySelectorAll('#chart svg text')].map((t) => t.textContent).find((t) => t.includes(' from ')),
          summary: document.getElementById('summary') ? document.getElementById('summary').textContent : '',
        }));
        const pages = printedPages(await page.pdf({ format: 'A4', margin: { top: '12mm', bottom: '12mm', left: '12mm', right: '12mm' } }));
        const heading = cells[0].join(' ');
        const printed = pages.map((lines) => lines.map((line) => line.split(/\s+/).join(' ')));
        // Every row and line below, in order, once.
        const wanted = cells.slice(1).map((row) => row.filter((cell) => cell !== '').join(' '));
        const rows = printed.flat().filter((line) => wanted.includes(line));
        assert.deepEqual(rows, wanted, 'every row, in order');
        // Each page with rows on it starts them with the headings.
        for (const [i, lines] of printed.entries()) {
          const first = lines.findIndex((line) => wanted.includes(line));
          if (first < 0) continue;
          assert.equal(lines[first - 1], heading, `the headings above the rows of page ${i + 1}`);
        }
        const text = printed.flat().join(' ');
        for (const words of [`Principal ${c.loan[0]}`, `Instalment ${shown.result}`, shown.chartHeading, 'Instalment Period']) {
          assert.ok(text.includes(words), `"${words}" printed`);
        }
        if (shown.summary) assert.ok(text.includes(shown.summary.replace(/\s+/g, ' ')), `the summary "${shown.summary}" printed`);
        for (const words of ['Calculate Instalment', 'How much can I borrow', 'How long will it take', 'What rate', 'Paying extra',
          'Download CSV']) {
          assert.ok(!text.includes(words), `"${words}" not printed`);
        }
      }));
  }
});
