// Figures, not tests: the page in headless Chromium, served from 127.0.0.1
// and as vermada.html from file://.  How soon after navigation the first
// result is on screen, and what a 360-row and a 99,645-row table cost:
// the engine's call, its JSON, the table built, the longest the main
// thread was held up meanwhile.  Medians of fresh browser contexts.
//   node web_page_bench.mjs WEB_DIR
// BENCH_PAGE_RUNS sets the contexts per figure (10 by default; the long
// table takes a third of them).
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { launchBrowser } from './browser.mjs';
import { serveDirectory } from './static_server.mjs';

const FIRST_RESULT_AIM_MS = 100;
const NO_FREEZE_AIM_MS = 50; // a long task, as Chromium counts them
const webDir = process.argv[2];
if (!webDir) throw new Error('usage: node web_page_bench.mjs WEB_DIR');
const runs = Number(process.env.BENCH_PAGE_RUNS || 10);

const LOANS = {
  monthly: { principal: '100000', rate: '6', term: '30', tag: 12, result: '599.56', rows: 360 },
  daily: { principal: '1000', rate: '5', term: '273', tag: 365, rows: 99645 },
};

// Before the page's own scripts: page-side timestamps (performance.now(),
// whose origin is the navigation's start) of what the bench waits for,
// the engine's calls and the JSON parsed from them, every long task and
// the frames while a table is built.
function instrument() {
  const bench = { marks: {}, calls: [], parses: [], longTasks: [], frameGaps: [] };
  window.__bench = bench;
  const mark = (name) => { if (!(name in bench.marks)) bench.marks[name] = performance.now(); };
  const nextFrameMark = (name) => requestAnimationFrame(() => mark(name));

  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) bench.longTasks.push({ start: e.startTime, duration: e.duration });
  }).observe({ type: 'longtask', buffered: true });

  new MutationObserver(() => {
    const body = document.body;
    if (body && body.dataset.ready === 'true' && !('ready' in bench.marks)) {
      mark('ready');
      nextFrameMark('readyFrame');
    }
    const table = document.getElementById('schedule');
    if (table && table.dataset.state === 'building') mark('tableBuilding');
    if (table && table.dataset.state === 'complete' && !('tableComplete' in bench.marks)) {
      mark('tableComplete');
      nextFrameMark('tableFrame');
    }
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-ready', 'data-state'] });

  const value = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value');
  Object.defineProperty(HTMLInputElement.prototype, 'value', {
    ...value,
    set(text) {
      value.set.call(this, text);
      if (this.id === 'edResult' && text && !('result' in bench.marks)) {
        mark('result');
        nextFrameMark('resultFrame');
      }
    },
  });

  // The press: the first listener to hear it, then every frame until the
  // table is complete.
  window.addEventListener('click', (event) => {
    if (event.target.id !== 'btnCalculate' || 'press' in bench.marks) return;
    mark('press');
    let last = performance.now();
    const frame = (now) => {
      bench.frameGaps.push(now - last);
      last = now;
      if (!('tableFrame' in bench.marks)) requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  }, true);

  const parse = JSON.parse;
  JSON.parse = function (text, ...rest) {
    const start = performance.now();
    const parsed = parse.call(this, text, ...rest);
    bench.parses.push({ chars: text.length, ms: performance.now() - start });
    return parsed;
  };

  // The engine's calls, timed as the page makes them.
  let factory;
  Object.defineProperty(globalThis, 'createVermadaEngine', {
    configurable: true,
    get: () => factory,
    set(made) {
      factory = async (...args) => {
        const engine = await made(...args);
        for (const name of ['calculate', 'schedule']) {
          const call = engine[name].bind(engine);
          engine[name] = (...callArgs) => {
            const start = performance.now();
            const answer = call(...callArgs);
            bench.calls.push({ name, ms: performance.now() - start, chars: answer.length });
            return answer;
          };
        }
        return engine;
      };
    },
  });
}

async function measure(browser, url, loan) {
  const context = await browser.newContext({ locale: 'en-US', viewport: { width: 1024, height: 900 } });
  try {
    const page = await context.newPage();
    await page.addInitScript(instrument);
    await page.goto(url);
    await page.waitForSelector('body[data-ready="true"]');
    for (const [id, text] of [['edPrincipal', loan.principal], ['edRate', loan.rate], ['edTerm', loan.term]]) {
      await page.fill(`#${id}`, text);
    }
    await page.check(`input[name="period"][value="${loan.tag}"]`);
    await page.click('#btnCalculate');
    await page.waitForFunction(() => 'tableFrame' in window.__bench.marks, null, { timeout: 300000, polling: 100 });
    const bench = await page.evaluate(() => window.__bench);
    const result = await page.inputValue('#edResult');
    const rows = await page.$$eval('#schedule tbody tr', (trs) => trs.length);
    if (loan.result && result !== loan.result) throw new Error(`the page showed ${result}, not ${loan.result}`);
    if (rows !== loan.rows) throw new Error(`the table has ${rows} rows, not ${loan.rows}`);
    return figuresOf(bench);
  } finally {
    await context.close();
  }
}

function figuresOf({ marks, calls, parses, longTasks, frameGaps }) {
  const schedule = calls.find((c) => c.name === 'schedule');
  const scheduleParse = parses.find((p) => p.chars === schedule.chars);
  const sincePress = longTasks.filter((t) => t.start + t.duration >= marks.press && t.start <= marks.tableFrame);
  return {
    ready: marks.ready,
    readyFrame: marks.readyFrame,
    pressToResult: marks.resultFrame - marks.press,
    navigationToResult: marks.resultFrame,
    ownShare: marks.readyFrame + (marks.resultFrame - marks.press),
    scheduleCall: schedule.ms,
    scheduleParse: scheduleParse ? scheduleParse.ms : NaN,
    jsonKiB: schedule.chars / 1024,
    pressToTableStart: marks.tableBuilding - marks.press,
    pressToTable: marks.tableFrame - marks.press,
    longestTask: Math.max(0, ...sincePress.map((t) => t.duration)),
    longTasks: sincePress.length,
    longestFrameGap: Math.max(0, ...frameGaps),
  };
}

// The served form on a return: the first visit left its files with its
// service worker, which answers the second navigation from its cache.
async function returnVisit(browser, url) {
  const context = await browser.newContext({ locale: 'en-US', viewport: { width: 1024, height: 900 } });
  try {
    const page = await context.newPage();
    await page.addInitScript(instrument);
    await page.goto(url);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
    await page.goto(url);
    await page.waitForFunction(() => 'readyFrame' in window.__bench.marks);
    const { marks } = await page.evaluate(() => window.__bench);
    return { ready: marks.ready, readyFrame: marks.readyFrame };
  } finally {
    await context.close();
  }
}

// What any page costs here: a fresh context's navigation to the first
// frame of an empty document.
const EMPTY_PAGE = 'data:text/html,<script>requestAnimationFrame(() => { window.__frame = performance.now(); })</script>';
async function emptyPageFrame(browser) {
  const context = await browser.newContext();
  try {
    const page = await context.newPage();
    await page.goto(EMPTY_PAGE);
    await page.waitForFunction(() => window.__frame !== undefined);
    return await page.evaluate(() => window.__frame);
  } finally {
    await context.close();
  }
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

async function series(browser, url, loan, count) {
  const all = [];
  for (let i = 0; i < count; i += 1) all.push(await measure(browser, url, loan));
  const out = {};
  for (const key of Object.keys(all[0])) out[key] = median(all.map((f) => f[key]));
  out.worstTask = Math.max(...all.map((f) => f.longestTask));
  return out;
}

const ms = (v) => (Number.isFinite(v) ? v.toFixed(1) : '-');
function printTable(title, lines, columns) {
  console.log(`${title.padEnd(52)}${columns.map((c) => c.padStart(10)).join('')}`);
  for (const [label, values] of lines) console.log(`  ${label.padEnd(50)}${values.map((v) => v.padStart(10)).join('')}`);
}

const browser = await launchBrowser();
const server = await serveDirectory(webDir);
try {
  const forms = { served: server.url, 'file://': pathToFileURL(join(webDir, 'vermada.html')).href };
  const names = Object.keys(forms);
  // What any page costs here, before the page's own figures.
  const floors = [];
  for (let i = 0; i < runs; i += 1) floors.push(await emptyPageFrame(browser));
  const first = {};
  const small = {};
  const large = {};
  for (const name of names) {
    first[name] = await series(browser, forms[name], LOANS.monthly, runs);
    small[name] = first[name];
    large[name] = await series(browser, forms[name], LOANS.daily, Math.max(1, Math.ceil(runs / 3)));
  }
  const row = (label, pick, format = ms) => [label, names.map((n) => format(pick(n)))];

  printTable(`the page in Chromium, ms (median of ${runs})`, [
    row('navigation -> ready', (n) => first[n].ready),
    row('navigation -> ready, on screen', (n) => first[n].readyFrame),
    row('press -> 599.56 on screen', (n) => first[n].pressToResult),
    row('navigation -> 599.56, entries typed by the driver', (n) => first[n].navigationToResult),
    row('ready on screen + press -> result (the page\'s own)', (n) => first[n].ownShare),
    ['an empty page: navigation -> first frame', [ms(median(floors)), '']],
  ], names);
  for (const n of names) {
    const within = first[n].ownShare <= FIRST_RESULT_AIM_MS;
    console.log(`  ${n}: first result ${ms(first[n].ownShare)} ms after navigation, ` +
      `${within ? 'within' : 'NOT within'} the aim of ${FIRST_RESULT_AIM_MS} ms`);
  }

  const returns = [];
  for (let i = 0; i < runs; i += 1) returns.push(await returnVisit(browser, forms.served));
  printTable(`served, a second visit from its service worker, ms (median of ${runs})`, [
    ['navigation -> ready', [ms(median(returns.map((r) => r.ready)))]],
    ['navigation -> ready, on screen', [ms(median(returns.map((r) => r.readyFrame)))]],
  ], ['served']);

  const tableLines = (label, f) => [
    row(`${label}: engine call`, (n) => f[n].scheduleCall),
    row(`${label}: JSON.parse`, (n) => f[n].scheduleParse),
    row(`${label}: JSON, KiB`, (n) => f[n].jsonKiB, (v) => v.toFixed(0)),
    row(`${label}: press -> result on screen`, (n) => f[n].pressToResult),
    row(`${label}: press -> first rows`, (n) => f[n].pressToTableStart),
    row(`${label}: press -> table complete on screen`, (n) => f[n].pressToTable),
    row(`${label}: longest task (median; 0: none over 50)`, (n) => f[n].longestTask),
    row(`${label}: longest task, worst run`, (n) => f[n].worstTask),
    row(`${label}: tasks over 50 ms`, (n) => f[n].longTasks, (v) => v.toFixed(0)),
    row(`${label}: longest gap between frames`, (n) => f[n].longestFrameGap),
  ];
  printTable(`tables, ms (median of ${runs}; 99,645 rows: ${Math.max(1, Math.ceil(runs / 3))})`, [
    ...tableLines('360 rows', small),
    ...tableLines('99,645 rows', large),
  ], names);
  for (const n of names) {
    const worst = Math.max(small[n].worstTask, large[n].worstTask);
    console.log(`  ${n}: longest task while a table is built ${ms(worst)} ms, ` +
      `${worst <= NO_FREEZE_AIM_MS ? 'no freeze' : `the page freezes (over ${NO_FREEZE_AIM_MS} ms)`}`);
  }
} finally {
  await browser.close();
  await server.close();
}
