// The npm package under node: nanoseconds per instalment through its calls
// (texts in, the result's text out; numbers in, cents out; arrays in one
// call), the best of five timed runs over the loans of engine_loop_bench.
//   node npm_bench.mjs PACKAGE_FOLDER [SECONDS]
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const [folder, secondsText = '0.2'] = process.argv.slice(2);
const seconds = Number(secondsText);
if (!folder || !(seconds > 0)) {
  console.error('usage: node npm_bench.mjs PACKAGE_FOLDER [SECONDS]');
  process.exit(2);
}
const { default: createVermada } = await import(pathToFileURL(join(resolve(folder), 'index.js')).href);
const v = await createVermada();

// [principal, rate in percent, term in years, instalments a year]
const loans = [
  [100000, '6', 30, 12], [100000, '6', 30, 365], [250000, '3.75', 25, 26], [1000, '12', 1, 1],
  [1000, '10', 1, 365], [300, '0.5', 0.5, 2], [1000, '12', 1.5, 1], [2147483647, '10', 1, 1],
  [123456789012, '3.75', 25, 26], [50000, '8.99', 7, 4], [8000, '21.5', 3, 52], [640000, '4.25', 40, 24],
  [15000, '1.99', 5, 12], [99999, '0.01', 10, 6], [4200, '30', 2, 3], [700000, '5.1', 2.5 + 1 / 7, 12],
];
const texts = loans.map(([p, r, t, n]) => [String(p), r, String(t), n]);
const numbers = loans.map(([p, r, t, n]) => [p, Number(r), t, n]);
const copies = 256;
const columns = [0, 1, 2, 3].map((i) => Array.from({ length: copies }, () => numbers.map((l) => l[i])).flat());

let sink = 0;
const rounds = {
  calculate: () => { for (const l of texts) sink += v.calculate(l[0], l[1], l[2], l[3], '.').length; return texts.length; },
  instalment: () => { for (const l of numbers) sink += Number(v.instalment(l[0], l[1], l[2], l[3])); return numbers.length; },
  instalments: () => { sink += v.instalments(...columns).hasResult.length; return columns[0].length; },
};

function best(round) {
  let fastest = Infinity;
  for (let run = 0; run < 5; ++run) {
    let count = 0;
    const start = process.hrtime.bigint();
    let elapsed;
    do {
      for (let i = 0; i < 16; ++i) count += round();
      elapsed = Number(process.hrtime.bigint() - start);
    } while (elapsed < seconds * 1e9);
    fastest = Math.min(fastest, elapsed / count);
  }
  return fastest;
}

// An untimed start: the optimising compilers take hot code after a while.
for (let i = 0; i < 200; ++i) Object.values(rounds).forEach((round) => round());
for (const [name, round] of Object.entries(rounds)) console.log(`ns_per_${name} ${best(round).toFixed(1)}`);
if (sink === 0) console.log('no instalments');
