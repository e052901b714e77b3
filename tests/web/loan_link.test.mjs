// The loan in the page's link: what Calculate writes in the URL's
// fragment, the page opened from it again, and fragments the page did not
// write, of which nothing is used.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { calculate, enterLoan, idle, openPage, readDialogs, resultText, startBrowser, stopBrowser, withPage } from './page_fixture.mjs';

before(startBrowser);
after(stopBrowser);

const FIELDS = ['edPrincipal', 'edRate', 'edTerm', 'borrowInstalment', 'howLongPayment', 'rateInstalment', 'extraAmount', 'firstPayment'];

// Every field a link keeps, and the period checked.
const fieldsOf = (page) => page.evaluate((ids) => ({
  ...Object.fromEntries(ids.map((id) => [id, document.getElementById(id).value])),
  period: document.querySelector('input[name="period"]:checked').value,
}), FIELDS);

const untouched = { ...Object.fromEntries(FIELDS.map((id) => [id, ''])), period: '1' };

// What a page opened from a link shows.
const shown = async (page) => ({
  fields: await fieldsOf(page), result: await resultText(page), summary: await page.textContent('#summary'),
  extra: await page.textContent('#extraAnswer'),
});

async function fill(page, c) {
  await enterLoan(page, c.loan);
  for (const [id, text] of Object.entries(c.below || {})) await page.fill(`#${id}`, text);
}

describe('Calculate writes the link; the link opens the same page, calculated', () => {
  const cases = [
    { name: 'a loan with an extra amount', loan: { principal: '350000', rate: '4.5', term: '25', tag: 12 }, below: { extraAmount: '200' },
      fragment: 'principal=350000&rate=4.5&term=25&period=12&extra=200' },
    { name: 'a year of 1000 at 10 %, paid yearly', loan: { principal: '1000', rate: '10', term: '1', tag: 1 },
      fragment: 'principal=1000&rate=10&term=1&period=1', result: '1100.01' },
    { name: 'every field, with texts to escape', locale: 'de-DE',
      loan: { principal: ' 1e3 ', rate: '6,5', term: '30', tag: 365 },
      below: { borrowInstalment: '1 000 & more', howLongPayment: '100=%#', rateInstalment: 'ä€😀?/', extraAmount: '12.34',
        firstPayment: '2024-02-29' },
      fragment: 'principal=%201e3%20&rate=6%2C5&term=30&period=365&borrow=1%20000%20%26%20more&howLong=100%3D%25%23' +
        '&whatRate=%C3%A4%E2%82%AC%F0%9F%98%80%3F%2F&extra=12.34&firstPayment=2024-02-29' },
    // a link keeps what was typed, a message and all
    { name: 'an entry with a message', loan: { principal: '', rate: '6', term: '30', tag: 12 },
      fragment: 'rate=6&term=30&period=12', messages: ['Enter please nonzero value for Principal'] },
  ];
  for (const form of ['served', 'file']) {
    for (const c of cases) {
      test(`${form}: ${c.name}`, async () => {
        let written;
        let before;
        await withPage({ form, locale: c.locale }, async (page) => {
          await fill(page, c);
          const history = await page.evaluate(() => history.length);
          assert.deepEqual((await calculate(page)).map((d) => d.text), c.messages || []);
          await calculate(page);
          const url = new URL(page.url());
          written = url.hash.slice(1);
          assert.equal(written, c.fragment);
          assert.equal(await page.evaluate(() => history.length), history, 'no entry added to the history');
          if (c.result) assert.equal(await resultText(page), c.result);
          before = await shown(page);
        });
        const { page, log, close } = await openPage({ form, locale: c.locale, fragment: written });
        try {
          assert.deepEqual((await readDialogs(page)).map((d) => d.text), c.messages || []);
          assert.deepEqual(await shown(page), before);
          assert.deepEqual(log.pageErrors, []);
        } finally {
          await close();
        }
      });
    }
  }

  test('a link put in the address bar of the open page is calculated too; another fragment changes nothing', () =>
    withPage({}, async (page) => {
      await page.evaluate(() => { location.hash = 'principal=1000&rate=10&term=1&period=1'; });
      await page.waitForFunction(() => document.getElementById('edResult').value !== '');
      await idle(page);
      assert.equal(await resultText(page), '1100.01');
      const opened = await shown(page);
      await page.evaluate(() => { location.hash = 'principal=2000&rate=10&term=1&period=1&colour=red'; });
      await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 100)));
      await idle(page);
      assert.deepEqual(await shown(page), opened);
    }));
});

describe('a fragment not exactly as the page writes it is left alone: no message, nothing filled in', () => {
  const cases = [
    ['a bad %-escape', 'principal=100%2&period=1'],
    ['a %-escape cut short', 'principal=1000&rate=6%&period=1'],
    ['an escape of no UTF-8', 'principal=%FF000&period=1'],
    ['an unknown key', 'principal=1000&colour=red&period=1'],
    ['a key without "="', 'principal=1000&rate&period=1'],
    ['a line break', 'principal=1000%0A&period=1'],
    ['a tab', 'principal=1000%09&period=1'],
    ['a NUL', 'principal=10%0000&period=1'],
    ['a DEL', 'principal=1000&rate=6%7F&period=1'],
    ['a C1 control', 'principal=1000&rate=6%C2%85&period=1'],
    ['a period no option has', 'principal=1000&period=7'],
    ['a period by its name', 'principal=1000&period=monthly'],
    ['a date no date field holds', 'principal=1000&period=1&firstPayment=2024-02-30'],
    ['a date as another language writes it', 'principal=1000&period=1&firstPayment=31.01.2024'],
    ['keys out of order', 'rate=6&principal=1000&period=1'],
    ['a key twice', 'principal=1000&principal=2000&period=1'],
    ['an empty text written out', 'principal=1000&rate=&period=1'],
    ['no period', 'principal=1000&rate=6&term=1'],
    ['an escape the page does not write', 'principal=%31000&period=1'],
    ['a lower-case escape', 'principal=1000&rate=6%2c5&period=1'],
    ['"+" for a space', 'principal=1+000&period=1'],
    ['a trailing "&"', 'principal=1000&period=1&'],
    ['a query', '?principal=1000&period=1'],
    ['a key alone', 'period'],
  ];
  for (const [name, fragment] of cases) {
    test(`${name}: #${fragment}`, async () => {
      const { page, log, close } = await openPage({ fragment });
      try {
        assert.deepEqual(await readDialogs(page), [], 'no message');
        assert.deepEqual(await fieldsOf(page), untouched);
        assert.equal(await resultText(page), '');
        assert.equal(await page.isHidden('#scheduleSection'), true);
        assert.deepEqual(log.pageErrors, []);
        assert.equal(new URL(page.url()).hash, `#${fragment}`, 'the link as it was');
      } finally {
        await close();
      }
    });
  }
});
