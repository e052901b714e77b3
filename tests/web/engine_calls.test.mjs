// The engine's calls as the page's client makes them, by name, in the
// engine the page loads, under node: each argument reaches the parameter
// of its name, and one that is missing or of the wrong kind is refused
// before the engine sees it.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { spawnSync } from 'node:child_process';
import { describe, test } from 'node:test';
import { nodeEngine } from './engine_in_node.mjs';
import { webDir } from './page_fixture.mjs';
import { calcPath, calcSkip } from './vermada_calc.mjs';
import { WHOLE_TEXTS, WHOLE_TEXTS_LOAN } from './whole_texts.mjs';

const { engineClient } = await import(pathToFileURL(join(webDir, 'engine_client.js')).href);
const engine = await nodeEngine();
const client = engineClient(engine);

const loan = { ...WHOLE_TEXTS_LOAN, decimalSeparator: '.' };

describe('every call the engine lists, by name', () => {
  // Each with arguments whose order matters: exchanged, they would give
  // another answer or none.
  const cases = [
    ['form', {}, (a) => a.window.caption, 'Zorvan Loan Repayment Calculator'],
    ['decimalSeparator', { candidate: ',' }, (a) => a, ','],
    ['calculate', loan, (a) => a.text, '599.56'],
    ['calculate', { ...loan, rate: '30', term: '6' }, (a) => a.text, '3008.42'],
    ['greyedText', { foreground: '#a0a0a0', background: '#f0f0f0' }, (a) => a, '#6d6d6d'],
    ['greyedText', { foreground: '#a0a0a0', background: '#202020' }, (a) => a, '#a0a0a0'],
    ['schedule', { ...loan, extra: '100', firstPayment: '2024-01-31', asked: 'extra' },
      (a) => [a.columns[1], a.total.payments, a.saved.payments], ['date', 252, 108]],
    ['schedule', { ...loan, extra: '', firstPayment: '2024-02-30', asked: 'firstPayment' }, (a) => a.refused, 'firstPayment'],
    ['paymentSchedule', { ...loan, payment: '1000', firstPayment: '' }, (a) => [a.total.payments, a.rows.at(-1)[1]],
      [139, '975.73']],
    ['solve', { ...loan, question: 'principal', amount: '599.56', first: '6', second: '30' }, (a) => a.answer, { principal: 100001 }],
    ['solve', { ...loan, question: 'term', amount: '700', first: '100000', second: '6' }, (a) => a.answer,
      { payments: 252, last: '125.15', words: '252 payments (21 years), the last 125.15' }],
  ];
  for (const [name, args, pick, expected] of cases) {
    test(`${name} ${JSON.stringify(args)}`, () => assert.deepEqual(pick(client[name](args)), expected));
  }

  test('the client has a method for each call and no other; the module keeps them by position', () => {
    assert.deepEqual(Object.keys(client), engine.calls.map((call) => call.name));
    assert.deepEqual(Object.keys(client).sort(),
      ['calculate', 'decimalSeparator', 'form', 'greyedText', 'paymentSchedule', 'schedule', 'solve']);
    assert.equal(JSON.parse(engine.calculate('100000', '6', '30', 12, '.')).text, '599.56');
  });
});

describe('arguments the engine cannot take', () => {
  const cases = [
    ['a missing text', { ...loan, rate: undefined }, /calculate takes rate as a text, not undefined/],
    ['a number for a text', { ...loan, principal: 100000 }, /calculate takes principal as a text, not number/],
    ['a text for a number', { ...loan, periodsPerYear: '12' }, /calculate takes periodsPerYear as a number, not string/],
    ['no arguments at all', undefined, /calculate takes principal as a text, not undefined/],
  ];
  for (const [name, args, message] of cases) {
    test(`${name} is refused before the engine is called`, () => {
      let called = false;
      const watched = engineClient({ calls: engine.calls, calculate: () => { called = true; return '{}'; } });
      assert.throws(() => watched.calculate(args), { name: 'TypeError', message });
      assert.equal(called, false);
    });
  }
});

// Texts as a field holds them: each reaches the entries whole, as the
// native page calls take them (page_calls_test.cpp) and vermada-calc reads
// them from a line.  The entries trim codes 0 to 32, then read the text
// untrimmed.
describe('every code point of a text reaches the entries', () => {
  const cases = WHOLE_TEXTS.map(({ field, text, messages, result }) => ({ loan: { ...loan, [field]: text }, text, messages, result }));
  const answers = cases.map(({ loan: asked }) => client.calculate(asked));

  test('the messages and result of each', () => {
    cases.forEach(({ text, messages, result }, i) => {
      assert.deepEqual([answers[i].messages.map((m) => m.text), answers[i].text], [messages, result],
        JSON.stringify(text));
    });
  });

  // vermada-calc reads lines of TAB-separated fields: no TAB, LF or CR.
  test('as vermada-calc --batch answers them', { skip: calcSkip }, () => {
    const asked = cases.filter(({ text }) => !/[\t\n\r]/.test(text));
    const lines = asked.map(({ loan: l }) => `${l.principal}\t${l.rate}\t${l.term}\t${l.periodsPerYear}\n`).join('');
    const run = spawnSync(calcPath, ['--batch'], { input: Buffer.from(lines, 'utf8'), encoding: 'utf8' });
    const batch = run.stdout.split('\n').slice(0, -1);
    assert.equal(batch.length, asked.length, run.stderr);
    asked.forEach(({ loan: l, text }, i) => {
      const answer = client.calculate(l);
      const outcome = answer.outcome === 'result' ? answer.text : '';
      const messages = answer.messages.map((m) => `\t${m.text}`).join('');
      assert.equal(`${outcome}${messages}`, batch[i], JSON.stringify(text));
    });
  });
});
