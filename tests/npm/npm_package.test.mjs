// The npm package as a program gets it: its tarball installed into an
// empty project, offline, and imported by name from there under node.  Its
// answers against known cases and, with VERMADA_CALC, against the native
// vermada-calc on generated loans; its refusals; its declarations against
// what it exports.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, describe, test } from 'node:test';

const tarball = process.env.VERMADA_NPM_TARBALL;
const npm = process.env.VERMADA_NPM || 'npm';
const calcPath = process.env.VERMADA_CALC || '';
const calcSkip = calcPath ? false : 'VERMADA_CALC names no native vermada-calc';
const tsc = process.env.VERMADA_TSC || '';
if (!tarball) throw new Error('VERMADA_NPM_TARBALL must name the package, vermada-<version>.tgz');

const project = mkdtempSync(join(tmpdir(), 'vermada-npm-'));
after(() => rmSync(project, { recursive: true, force: true }));
writeFileSync(join(project, 'package.json'), JSON.stringify({ name: 'consumer', private: true, type: 'module' }));
// No registry: the tarball has no dependencies, and a cache of the test's own.
execFileSync(npm, ['install', '--offline', '--no-audit', '--no-fund', '--ignore-scripts',
  '--cache', join(project, '.npm-cache'), tarball], { cwd: project, stdio: ['ignore', 'ignore', 'inherit'] });
// The consumer's own module, so that 'vermada' is resolved as a program's import is.
writeFileSync(join(project, 'consumer.mjs'), "export * from 'vermada';\nexport { default } from 'vermada';\n");
const listeners = ['uncaughtException', 'unhandledRejection'].map((event) => process.listenerCount(event));
const vermada = await import(pathToFileURL(join(project, 'consumer.mjs')).href);
const v = await vermada.default();
const installed = join(project, 'node_modules', 'vermada');

function runCalc(args, input) {
  return spawnSync(calcPath, args, { input, encoding: 'utf8', maxBuffer: 256 * 1024 * 1024 });
}

describe('the package installed and imported by name', () => {
  test('its version is the project\'s, and it leaves the process\'s handlers alone', () => {
    const { version } = JSON.parse(readFileSync(join(installed, 'package.json'), 'utf8'));
    assert.equal(v.version, version);
    assert.match(tarball, new RegExp(`vermada-${version.replace(/\./g, '\\.')}\\.tgz$`));
    assert.deepEqual(['uncaughtException', 'unhandledRejection'].map((event) => process.listenerCount(event)),
      listeners);
  });

  test('createVermada is the default export and a named one; each call has an engine of its own', async () => {
    assert.equal(vermada.createVermada, vermada.default);
    const other = await vermada.createVermada();
    assert.notEqual(other, v);
    assert.equal(other.calculate('100000', '6', '30', 12, '.'), '599.56');
  });
});

describe('calculate, as the window reads its entries', () => {
  // [principal, rate, term, periods a year, separator, result, messages]
  const cases = [
    ['100000', '6', '30', 12, '.', '599.56', []],
    ['100000', '30', '6', 12, '.', '3008.42', []],
    ['100000', '6,5', '30', 12, ',', '632.07', []],
    ['1000', '10', '1', 365, '.', '2.88', []],
    ['100000', '0', '30', 12, '.', null, []],
    ['', '12', '1', 12, '.', '0.00', ['Enter please nonzero value for Principal']],
    ['1000', '12', '-1', 1, '.', '-1000.00', ['Enter please positive value for Term of Loan']],
    ['100000', '6', '\u0000063,175', 12, '.', null, ['Term of Loan is invalid (enter digital value please).']],
    ['100000', '6', '30\ud800', 12, '.', null, ['Term of Loan is invalid (enter digital value please).']],
  ];
  for (const [principal, rate, term, perYear, separator, result, messages] of cases) {
    test(JSON.stringify([principal, rate, term, perYear, separator]), () => {
      assert.equal(v.calculate(principal, rate, term, perYear, separator), result);
      const run = v.calculateRun(principal, rate, term, perYear, separator);
      assert.deepEqual([run.result, run.messages], [result, messages]);
      assert.equal(run.cents === null ? null : v.formatAmount(run.cents), result);
    });
  }

  test('amounts written as the engine writes results, and read as vermada-calc reads them', () => {
    const cases = [[0n, '0.00'], [5n, '0.05'], [-44n, '-0.44'], [59956n, '599.56'], [-100000n, '-1000.00'],
      [9223372036854775807n, '92233720368547758.07'], [-9223372036854775808n, '-92233720368547758.08']];
    for (const [cents, text] of cases) assert.equal(v.formatAmount(cents), text);
    assert.throws(() => v.formatAmount(2n ** 63n), RangeError);
    assert.deepEqual([v.parseAmount('599.56'), v.parseAmount('0,5', ','), v.parseAmount('0.5', ','), v.parseAmount('5.123'),
      v.parseAmount('1e3')], [59956n, 50n, 50n, null, null]);
  });

  test('the error report, and the entries each message moves the focus to', () => {
    assert.deepEqual(v.calculateRun('1e400', 'abc', '', 1), {
      result: null, cents: null, messages: [], focus: [], errorReport: 'Floating point overflow.',
    });
    assert.deepEqual(v.calculateRun('', 'x', '', 12).focus, ['principal', 'rate', 'term']);
  });

  test('an argument it cannot take is refused, not read as something else', () => {
    assert.throws(() => v.calculate('100000', '6', '30', 12, ';'), RangeError);
    assert.throws(() => v.calculate('100000', '6', '30', 13), { name: 'RangeError', message: /13/ });
    assert.throws(() => v.calculate(100000, '6', '30', 12), TypeError);
    // what WebAssembly would cut or wrap to 12
    for (const period of [12.5, 2 ** 32 + 12, '12']) {
      assert.throws(() => v.calculate('100000', '6', '30', period), { name: 'RangeError', message: /periodsPerYear/ });
      assert.throws(() => v.instalment(100000, 6, 30, period), RangeError);
    }
    assert.throws(() => v.instalment('100000', 6, 30, 12), TypeError);
  });
});

describe('the instalment from numbers', () => {
  test('as calculate gives it for texts that read as the same numbers', () => {
    const loans = [[100000, 6, 30, 12], [1000, 10, 1, 365], [250000.5, 4.125, 25, 26], [5e5, 0, 10, 12],
      [-5, 6, 30, 12], [1e15, 5, 30, 12]];
    for (const [principal, rate, term, perYear] of loans) {
      const text = v.calculateRun(String(principal), String(rate), String(term), perYear);
      assert.equal(v.instalment(principal, rate, term, perYear), text.cents, String([principal, rate, term]));
    }
    const { cents, hasResult } = v.instalments(loans.map((l) => l[0]), loans.map((l) => l[1]),
      loans.map((l) => l[2]), 12);
    assert.deepEqual([...hasResult], loans.map((l) => (v.instalment(l[0], l[1], l[2], 12) === null ? 0 : 1)));
    assert.deepEqual([...cents], loans.map((l) => v.instalment(l[0], l[1], l[2], 12) ?? 0n));
  });

  test('a wrong argument gives that loan no result; arrays of other lengths are refused', () => {
    const { cents, hasResult } = v.instalments([100000, NaN, 100000, 100000, 100000], 6, 30, [12, 12, 7, 12.5, 2 ** 32 + 12]);
    assert.deepEqual([[...cents], [...hasResult]], [[59956n, 0n, 0n, 0n, 0n], [1, 0, 0, 0, 0]]);
    assert.throws(() => v.instalments('100000', 6, 30, 12), TypeError);
    assert.throws(() => v.instalment(NaN, 6, 30, 12), { name: 'RangeError', message: /NaN/ });
    assert.throws(() => v.instalments([1, 2], [1], 30, 12), RangeError);
  });
});

describe('the three questions', () => {
  test('their answers, with the instalment as text or cents', () => {
    assert.equal(v.solvePrincipal('599.56', '6', '30', 12), 100001n);
    assert.equal(v.solveRate(59956n, '100000', '30', 12), '6');
    assert.equal(v.solveRate('632,07', '100000', '30', 12, ','), '6,5');
    assert.deepEqual(v.solveTerm('700', '100000', '6', 12), { payments: 252n, last: '125.15', lastCents: 12515n });
  });

  test('a question without an answer, an entry with a message, an amount that does not read', () => {
    assert.throws(() => v.solveRate('1', '100000', '30', 12),
      { name: 'Refused', reason: '360 instalments of 1.00 pay back only 360.00 of 100000', messages: [] });
    assert.throws(() => v.solvePrincipal('599.56', 'x', '30', 12),
      (e) => e instanceof vermada.Refused && e.messages[0] === 'Rate is invalid (enter digital value please).');
    assert.throws(() => v.solveTerm('7,00', '100000', '6', 12), { name: 'Refused', message: /not an amount/ });
    // read up to the NUL, "30\0" would be answered as 30
    assert.throws(() => v.solvePrincipal('599.56', '6', '30\u0000', 12), { name: 'RangeError', message: /NUL/ });
    assert.throws(() => v.solveRate(599.56, '100000', '30', 12), TypeError);
  });

  test('as vermada-calc --solve answers them', { skip: calcSkip }, () => {
    const questions = [
      ['principal', '599.56', '6', '30', 12], ['principal', '1000', '3.5', '15', 52],
      ['rate', '599.56', '100000', '30', 12], ['rate', '2000', '150000', '10', 4], ['rate', '1', '100000', '30', 12],
      ['term', '700', '100000', '6', 12], ['term', '150', '10000', '12.5', 26], ['term', '1', '100000', '6', 12],
    ];
    const ask = { principal: 'solvePrincipal', rate: 'solveRate', term: 'solveTerm' };
    for (const [question, amount, first, second, perYear] of questions) {
      const run = runCalc(['--solve', question, '--instalment', amount, first, second, String(perYear)]);
      let answer;
      try {
        const got = v[ask[question]](amount, first, second, perYear);
        answer = question === 'term' ? `${got.payments}\t${got.last}\n` : `${got}\n`;
      } catch (e) {
        if (!(e instanceof vermada.Refused)) throw e;
        answer = `vermada-calc: ${e.reason}\n`;
      }
      assert.equal(answer, run.status === 0 ? run.stdout : run.stderr, `${question} ${amount} ${first} ${second}`);
    }
  });
});

describe('the repayment table', () => {
  const table = v.table('100000', '6', '30', 12, '.', { extra: '100', firstPayment: '2024-01-31' });

  test('rows, totals and saving in cents', () => {
    assert.equal(table.rows.length, 252);
    assert.deepEqual(table.rows[0],
      { number: 1, date: '2024-01-31', payment: 69956n, interest: 50000n, principal: 19956n, balance: 9980044n });
    assert.equal(table.rows.at(-1).balance, 0n);
    assert.equal(table.hasDates, true);
    assert.deepEqual(table.totals, { rows: 252, payment: 17593560n, interest: 7593560n, principal: 10000000n });
    assert.equal(table.saving.rows, 108);
    assert.equal(table.rows.reduce((sum, row) => sum + row.interest, 0n), table.totals.interest);
  });

  test('at a payment, and without dates', () => {
    const paid = v.tableAtPayment('1000', '100000', '6', 12);
    assert.deepEqual([paid.totals.rows, paid.rows.at(-1).payment, paid.hasDates, paid.saving, paid.rows[0].date],
      [139, 97573n, false, null, null]);
  });

  test('refused with its reason', () => {
    assert.throws(() => v.table('100000', '0', '30', 12), vermada.Refused);
    assert.throws(() => v.tableAtPayment('100', '100000', '6', 12), { name: 'Refused', reason: /interest/ });
    assert.throws(() => v.table('100000', '6', '30', 12, '.', { firstPayment: '2024-02-30' }),
      { name: 'RangeError', message: /2024-02-30/ });
    assert.throws(() => table.text('xml'), RangeError);
  });

  test('its text and CSV as vermada-calc --schedule writes them', { skip: calcSkip }, () => {
    const loans = [
      [['100000', '6', '30', 12, '.', { extra: '100', firstPayment: '2024-01-31' }],
        ['--extra', '100', '--first-payment', '2024-01-31', '100000', '6', '30', '12']],
      [['250000', '4,25', '25', 26, ',', {}], ['--decimal-separator=,', '250000', '4,25', '25', '26']],
      [['5000', '19.9', '3', 365, '.', { firstPayment: '2031-12-31' }],
        ['--first-payment', '2031-12-31', '5000', '19.9', '3', '365']],
    ];
    for (const [args, calcArgs] of loans) {
      const made = v.table(...args);
      assert.equal(made.text(), runCalc(['--schedule', ...calcArgs]).stdout);
      assert.equal(made.text('csv'), runCalc(['--schedule', '--csv=rfc4180', ...calcArgs]).stdout);
      const csv = runCalc(['--schedule', '--csv', ...calcArgs]).stdout;
      assert.equal(made.text(args[4] === ',' ? 'csv-decimal-comma' : 'csv'), csv);
      // each row's cells, from the cents
      const lines = made.text('csv').split('\r\n').slice(1, made.rows.length + 1);
      made.rows.forEach((row, i) => {
        const cells = [row.number, row.date, row.payment, row.interest, row.principal, row.balance]
          .filter((cell) => cell !== null).map((cell) => (typeof cell === 'bigint' ? v.formatAmount(cell) : cell));
        assert.equal(cells.join(','), lines[i]);
      });
    }
  });
});

// Loans drawn from a fixed seed, texts of every kind the entries meet.
function generatedLoans(count, separator) {
  let seed = 20260;
  const next = (n) => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed % n;
  };
  const decimal = (whole, decimals) => {
    const digits = String(next(10 ** decimals)).padStart(decimals, '0');
    return decimals ? `${whole}${separator}${digits}` : String(whole);
  };
  const odd = ['', '-5', 'abc', '1e400', ' 12', '\u00a012', '0', `1${separator}5e3`, '\u000012', '12\u0000'];
  const text = (make) => (next(12) === 0 ? odd[next(odd.length)] : make());
  return Array.from({ length: count }, () => [
    text(() => String(1 + next(10 ** (1 + next(9))))),
    text(() => decimal(next(40), next(4))),
    text(() => decimal(next(45), next(3))),
    [1, 2, 3, 4, 6, 12, 24, 26, 52, 365][next(10)],
  ]);
}

describe('against vermada-calc --batch', { skip: calcSkip }, () => {
  for (const separator of ['.', ',']) {
    test(`400 generated loans with "${separator}"`, () => {
      const loans = generatedLoans(400, separator);
      const run = runCalc([`--decimal-separator=${separator}`, '--batch'], loans.map((l) => `${l.join('\t')}\n`).join(''));
      const lines = run.stdout.split('\n').slice(0, -1);
      assert.equal(lines.length, loans.length, run.stderr);
      loans.forEach(([principal, rate, term, perYear], i) => {
        const got = v.calculateRun(principal, rate, term, perYear, separator);
        const said = [...got.messages, ...(got.errorReport ? [got.errorReport] : [])].map((m) => `\t${m}`).join('');
        // a line with neither result nor message gives the reason instead
        const expected = lines[i].startsWith('\tno result:') ? '' : lines[i];
        assert.equal(`${got.result ?? ''}${said}`, expected, JSON.stringify(loans[i]));
      });
    });
  }
});

describe('the declarations', () => {
  const declarations = readFileSync(join(installed, 'index.d.ts'), 'utf8');
  const declared = (pattern) => [...declarations.matchAll(pattern)].map((m) => m[1]).sort();

  test('name every export of the module and nothing else', () => {
    const exported = declared(/^export declare (?:const|class|function) (\w+)/gm);
    if (/^export default \w+;/m.test(declarations)) exported.push('default');
    assert.deepEqual(exported.sort(), Object.keys(vermada).sort());
  });

  test('name every method and property of the engine', () => {
    const body = /export interface Vermada \{([\s\S]*?)\n\}/.exec(declarations)[1];
    const members = [...body.matchAll(/^ {2}(?:readonly )?(\w+)[(:]/gm)].map((m) => m[1]).sort();
    const methods = Object.getOwnPropertyNames(Object.getPrototypeOf(v)).filter((name) => name !== 'constructor');
    assert.deepEqual(members, [...methods, ...Object.keys(v)].sort());
  });

  // A program of TypeScript against the installed package: one that uses
  // every call as declared compiles, one that takes a result for what it
  // is not does not.
  test('type-check a program that uses them', { skip: tsc ? false : 'no tsc' }, () => {
    const program = `import createVermada, { Refused, PERIODS_PER_YEAR, type Table } from 'vermada';
const v = await createVermada();
const text: string | null = v.calculate('100000', '6', '30', 12, '.');
const run = v.calculateRun('', '6', '30', PERIODS_PER_YEAR[5]);
const focus: ('principal' | 'rate' | 'term')[] = run.focus;
const cents: bigint | null = v.instalment(100000, 6, 30, 12);
const many: BigInt64Array = v.instalments([1, 2], 6, 30, 12).cents;
const units: bigint = v.solvePrincipal(59956n, '6', '30', 12);
const rate: string = v.solveRate('599.56', '100000', '30', 12, ',');
const term: bigint = v.solveTerm('700', '100000', '6', 12).payments;
const table: Table = v.table('100000', '6', '30', 12, '.', { extra: 100n, firstPayment: '2024-01-31' });
const interest: bigint = table.rows[0].interest + table.totals.interest;
const csv: string = v.tableAtPayment('1000', '100000', '6', 12).text('csv-decimal-comma');
const number: number | null = v.readNumber('1,5', ',');
const reason: string = new Refused('why').reason + v.formatAmount(v.parseAmount('1') ?? 0n) + v.version;
console.log(text, focus, cents, many, units, rate, term, interest, csv, number, reason);
`;
    const compile = (name, source) => {
      writeFileSync(join(project, name), source);
      return spawnSync(tsc, ['--noEmit', '--strict', '--target', 'es2022', '--module', 'nodenext',
        '--moduleResolution', 'nodenext', name], { cwd: project, encoding: 'utf8' });
    };
    const good = compile('program.mts', program);
    assert.equal(good.status, 0, good.stdout + good.stderr);
    const wrong = compile('wrong.mts', program.replace("const text: string | null", 'const text: number | null')
      .replace("text('csv-decimal-comma')", "text('xml')"));
    assert.match(wrong.stdout, /wrong\.mts\(3,7\).*not assignable/);
    assert.match(wrong.stdout, /'"xml"' is not assignable/);
  });

  test('are those package.json points to', () => {
    const manifest = JSON.parse(readFileSync(join(installed, 'package.json'), 'utf8'));
    assert.deepEqual([manifest.types, manifest.exports['.'].types, manifest.type], ['./index.d.ts', './index.d.ts', 'module']);
  });
});
