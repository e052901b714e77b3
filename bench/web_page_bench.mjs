// Figures, not tests: the page in headless Chromium, served from 127.0.0.1
// and as vermada.html from file://, against an empty page's first frame
// in the same run.  How soon after navigation the window is drawn, the
// engine ready and the first result on screen; what a 360-, a 10,948- and
// a 99,645-row table cost: the press to the table complete, every long
// task on the main thread meanwhile and how late a key typed during the
// build was taken.  Medians of fresh browser contexts.
//   node web_page_bench.mjs WEB_DIR
// BENCH_PAGE_RUNS sets the contexts per figure (5 by default; the long
// tables take fewer).
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { launchBrowser } from './browser.mjs';
import { serveDirectory } from './static_server.mjs';

const DRAWN_AIM_MS = 50; // after the empty page's first frame
const READY_AIM_MS = 200;
const PRESS_AIM_MS = 16;
const NO_FREEZE_AIM_MS = 50; // a long task, as Chromium counts them
const webDir = process.argv[2];
if (!webDir) throw new Error('usage: node web_page_bench.mjs WEB_DIR');
const runs = Number(process.env.BENCH_PAGE_RUNS || 5);
const longRuns = Math.max(1, Math.ceil(runs / 2));

const LOANS = {
  monthly: { principal: '100000', rate: '6', term: '30', tag: 12, result: '599.56', rows: 360 },
  daily30: { principal: '350000', rate: '4.5', term: '30', tag: 365, rows: 10948 },
  daily273: { principal: '1000', rate: '5', term: '273', tag: 365, rows: 99645 },
};

// Before the page's own scripts: page-side timestamps (performance.now(),
// whose origin is the navigation's start) of the frame the window's
// button is first laid out in, the page ready, the result and the table;
// every long task; each key's delay from its event to its handler.
function instrument() {
  const bench = { marks: {}, longTasks: [], frameGaps: [], keys: [] };
  window.__bench = bench;
  const mark = (name) => { if (!(name in bench.marks)) bench.marks[name] = performance.now(); };
  const nextFrameMark = (name) => requestAnimationFrame(() => mark(name));

  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) bench.longTasks.push({ start: e.startTime, duration: e.duration });
  }).observe({ type: 'longtask', buffered: true });

  const drawn = () => {
    const button = document.getElementById('btnCalculate');
    if (button && button.getBoundingClientRect().width > 0) mark('drawn');
    else requestAnimationFrame(drawn);
  };
  requestAnimationFrame(drawn);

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

  window.addEventListener('keydown', (event) => {
    if ('press' in bench.marks && !('tableComplete' in bench.marks)) bench.keys.push(performance.now() - event.timeStamp);
  }, true);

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
}

const KEY_EVERY_MS = 30;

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
    // Keys while the table is made, one every KEY_EVERY_MS from the press
    // on, sent without waiting for the page to take them: Shift, which
    // types nothing.
    const cdp = await context.newCDPSession(page);
    const key = (type) => cdp.send('Input.dispatchKeyEvent', { type, key: 'Shift', code: 'ShiftLeft', windowsVirtualKeyCode: 16 })
      .catch(() => {});
    const typing = setInterval(() => { key('rawKeyDown'); key('keyUp'); }, KEY_EVERY_MS);
    try {
      await page.click('#btnCalculate');
      await page.waitForFunction(() => 'tableFrame' in window.__bench.marks, null, { timeout: 300000, polling: 100 });
    } finally {
      clearInterval(typing);
    }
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

function figuresOf({ marks, longTasks, frameGaps, keys }) {
  const sincePress = longTasks.filter((t) => t.start + t.duration >= marks.press && t.start <= marks.tableFrame);
  return {
    drawn: marks.drawn,
    ready: marks.ready,
    readyFrame: marks.readyFrame,
    pressToResult: marks.resultFrame - marks.press,
    firstResult: marks.readyFrame + (marks.resultFrame - marks.press),
    pressToTableStart: marks.tableBuilding - marks.press,
    pressToTable: marks.tableFrame - marks.press,
    longestTask: Math.max(0, ...sincePress.map((t) => t.duration)),
    longTasks: sincePress.length,
    longestFrameGap: Math.max(0, ...frameGaps),
    keys: keys.length,
    worstKeyDelay: Math.max(0, ...keys),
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
// frame of an empty document, over http and from a disk.
const EMPTY_PAGE = '<!DOCTYPE html><script>requestAnimationFrame(() => { window.__frame = performance.now(); })</script>';
async function emptyPageFrame(browser, url) {
  const context = await browser.newContext();
  try {
    const page = await context.newPage();
    await page.goto(url);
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
  out.worstKey = Math.max(...all.map((f) => f.worstKeyDelay));
  return out;
}

const ms = (v) => (Number.isFinite(v) ? v.toFixed(1) : '-');
function printTable(title, lines, columns) {
  console.log(`${title.padEnd(56)}${columns.map((c) => c.padStart(10)).join('')}`);
  for (const [label, values] of lines) console.log(`  ${label.padEnd(54)}${values.map((v) => v.padStart(10)).join('')}`);
}

const { mkdtempSync, writeFileSync } = await import('node:fs');
const { tmpdir } = await import('node:os');
const emptyDir = mkdtempSync(join(tmpdir(), 'vermada-bench-'));
writeFileSync(join(emptyDir, 'index.html'), EMPTY_PAGE);
const browser = await launchBrowser();
const server = await serveDirectory(webDir);
const emptyServer = await serveDirectory(emptyDir);
try {
  const forms = { served: server.url, 'file://': pathToFileURL(join(webDir, 'vermada.html')).href };
  const empties = { served: emptyServer.url, 'file://': pathToFileURL(join(emptyDir, 'index.html')).href };
  const names = Object.keys(forms);
  const floor = {};
  const first = {};
  const tables = { daily30: {}, daily273: {} };
  for (const name of names) {
    const floors = [];
    for (let i = 0; i < runs; i += 1) floors.push(await emptyPageFrame(browser, empties[name]));
    floor[name] = median(floors);
    first[name] = await series(browser, forms[name], LOANS.monthly, runs);
    for (const loan of Object.keys(tables)) tables[loan][name] = await series(browser, forms[name], LOANS[loan], longRuns);
  }
  const row = (label, pick, format = ms) => [label, names.map((n) => format(pick(n)))];

  printTable(`the page in Chromium, ms (median of ${runs})`, [
    row('an empty page: navigation -> first frame', (n) => floor[n]),
    row('navigation -> window drawn', (n) => first[n].drawn),
    row('navigation -> engine ready', (n) => first[n].ready),
    row('navigation -> ready, on screen', (n) => first[n].readyFrame),
    row('press -> 599.56 on screen', (n) => first[n].pressToResult),
    row('ready on screen + press -> result (first result)', (n) => first[n].firstResult),
  ], names);
  for (const n of names) {
    const drawn = first[n].drawn - floor[n];
    const ready = first[n].ready - floor[n];
    console.log(`  ${n}: window drawn ${ms(drawn)} ms after the empty page's frame (aim ${DRAWN_AIM_MS}), ` +
      `engine ready ${ms(ready)} (aim ${READY_AIM_MS}), press -> result ${ms(first[n].pressToResult)} (aim ${PRESS_AIM_MS})`);
  }

  const returns = [];
  for (let i = 0; i < runs; i += 1) returns.push(await returnVisit(browser, forms.served));
  printTable(`served, a second visit from its service worker, ms (median of ${runs})`, [
    ['navigation -> ready', [ms(median(returns.map((r) => r.ready)))]],
    ['navigation -> ready, on screen', [ms(median(returns.map((r) => r.readyFrame)))]],
  ], ['served']);

  const tableLines = (label, f) => [
    row(`${label}: press -> result on screen`, (n) => f[n].pressToResult),
    row(`${label}: press -> first rows`, (n) => f[n].pressToTableStart),
    row(`${label}: press -> table complete on screen`, (n) => f[n].pressToTable),
    row(`${label}: longest task (median; 0: none over 50)`, (n) => f[n].longestTask),
    row(`${label}: longest task, worst run`, (n) => f[n].worstTask),
    row(`${label}: tasks over 50 ms`, (n) => f[n].longTasks, (v) => v.toFixed(0)),
    row(`${label}: longest gap between frames`, (n) => f[n].longestFrameGap),
    row(`${label}: keys typed during the build`, (n) => f[n].keys, (v) => v.toFixed(0)),
    row(`${label}: key -> handler, worst (median of runs)`, (n) => f[n].worstKeyDelay),
    row(`${label}: key -> handler, worst run`, (n) => f[n].worstKey),
  ];
  printTable(`tables, ms (360 rows: median of ${runs}; longer: of ${longRuns})`, [
    ...tableLines('360 rows', first),
    ...tableLines('10,948 rows', tables.daily30),
    ...tableLines('99,645 rows', tables.daily273),
  ], names);
  for (const n of names) {
    const worst = Math.max(first[n].worstTask, tables.daily30[n].worstTask, tables.daily273[n].worstTask);
    console.log(`  ${n}: longest main-thread task while a table is made ${ms(worst)} ms, ` +
      `${worst <= NO_FREEZE_AIM_MS ? 'no freeze' : `the page freezes (over ${NO_FREEZE_AIM_MS} ms)`}`);
  }
} finally {
  await browser.close();
  await server.close();
  await emptyServer.close();
}
