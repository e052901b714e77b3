// The engine in its worker: what crosses to the page (one text of the
// rows, the chart's numbers, the CSV as a Blob) gives back every cell as
// the engine wrote it; the page keeps taking keys and presses while the
// worker makes a long table, and the newest press has the last word.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, describe, test } from 'node:test';
import { nodeEngine } from './engine_in_node.mjs';
import { calculate, enterLoan, openPage, resultText, startBrowser, stopBrowser, webDir } from './page_fixture.mjs';

const { engineClient } = await import(pathToFileURL(join(webDir, 'engine_client.js')).href);
const client = engineClient(await nodeEngine());
const packing = () => import(pathToFileURL(join(webDir, 'schedule_packing.js')).href);

const loan = { principal: '100000', rate: '6', term: '30', periodsPerYear: 12, decimalSeparator: '.', extra: '', firstPayment: '', asked: '' };

describe('a table as it crosses from the worker', () => {
  const cases = [
    ['monthly', () => client.schedule(loan)],
    ['dated, comma, extra', () => client.schedule({ ...loan, principal: '1000', rate: '12,5', term: '1', decimalSeparator: ',',
      extra: '100,5', firstPayment: '2026-01-31', asked: 'extra' })],
    ['at a payment', () => client.paymentSchedule({ ...loan, principal: '1000', rate: '12', periodsPerYear: 4, payment: '300' })],
    ['99,645 rows', () => client.schedule({ ...loan, principal: '1000', rate: '5', term: '273', periodsPerYear: 365 })],
    ['refused', () => client.schedule({ ...loan, firstPayment: '2024-02-30', asked: 'firstPayment' })],
  ];
  for (const [name, make] of cases) {
    test(`${name}: every cell, the widest texts, the chart's numbers and the CSV as the engine gave them`, async () => {
      const { packSchedule, unpackSchedule } = await packing();
      const schedule = make();
      const { packed, transfer } = packSchedule(schedule);
      const crossed = unpackSchedule(structuredClone(packed, { transfer }));
      const rows = schedule.rows || [];
      assert.equal(crossed.rows.length, rows.length);
      if (!rows.length) {
        assert.equal(crossed.refusal, schedule.refusal);
        return;
      }
      for (let i = 0; i < rows.length; ++i) assert.deepEqual(crossed.rows.cells(i), rows[i], `row ${i + 1}`);
      assert.deepEqual(crossed.widest, schedule.columns.map((c, i) => Math.max(...rows.map((cells) => cells[i].length))));
      for (const column of ['number', 'payment', 'interest', 'principal', 'balance']) {
        const c = schedule.columns.indexOf(column);
        assert.deepEqual([...crossed.plot[column]], rows.map((cells) => Number(cells[c])), column);
      }
      assert.equal(await crossed.csv.text(), schedule.csv);
      for (const key of ['columns', 'total', 'saved', 'chart', 'summary', 'messages']) assert.deepEqual(crossed[key], schedule[key], key);
    });
  }
});

// Before the page runs: each answer from the engine's worker noted by
// what its rows crossed as, and each key taken by how far the table was.
function watchTheWorker() {
  window.__answers = [];
  window.__keys = [];
  const listen = Worker.prototype.addEventListener;
  Worker.prototype.addEventListener = function (type, listener, ...rest) {
    if (type === 'message') {
      listen.call(this, type, ({ data }) => {
        if (data.answer && data.answer.rows) {
          const { rows } = data.answer;
          window.__answers.push({ text: typeof rows.text, starts: rows.starts && rows.starts.constructor.name, csv: data.answer.csv.constructor.name });
        }
      });
    }
    return listen.call(this, type, listener, ...rest);
  };
  window.addEventListener('keydown', () => {
    const table = document.getElementById('schedule');
    window.__keys.push({ state: table.dataset.state || '', rows: table.querySelectorAll('tbody tr').length });
  }, true);
}

describe('the page while the worker makes a 99,645-row table', () => {
  before(startBrowser);
  after(stopBrowser);
  for (const form of ['served', 'file']) {
    test(`${form}: a key typed after the press is taken before any row is in; a newer press has the last word`, async () => {
      const { page, log, close } = await openPage({ form, init: watchTheWorker });
      try {
        assert.equal(await page.evaluate(() => typeof globalThis.createVermadaEngine), 'undefined', 'no engine on the page');
        await enterLoan(page, { principal: '1000', rate: '5', term: '273', tag: 365 });
        await page.click('#btnCalculate');
        await page.focus('#borrowInstalment');
        await page.keyboard.type('7');
        const [key] = await page.evaluate(() => window.__keys);
        assert.deepEqual(key, { state: '', rows: 0 }, 'taken while the table is still being made');
        assert.equal(await page.inputValue('#borrowInstalment'), '7');
        await enterLoan(page, { principal: '100000', rate: '6', term: '30', tag: 12 });
        assert.deepEqual(await calculate(page), []);
        assert.equal(await resultText(page), '599.56');
        await page.waitForSelector('#schedule[data-state="complete"]', { state: 'attached' });
        assert.equal(await page.getAttribute('#schedule', 'data-rows-shown'), '360');
        assert.equal(await page.locator('#schedule tbody tr').count(), 360);
        const answers = await page.evaluate(() => window.__answers);
        assert.ok(answers.length >= 1);
        for (const answer of answers) assert.deepEqual(answer, { text: 'string', starts: 'Uint32Array', csv: 'Blob' });
        assert.deepEqual(log.pageErrors, []);
      } finally {
        await close();
      }
    });
  }
});
