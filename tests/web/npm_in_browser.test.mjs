// The npm package in Debian's Chromium, as a bundler's output or a plain
// page loads it: its ES module imported from a page, its WebAssembly from
// inside it, nothing else fetched.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { launchBrowser } from './browser.mjs';

const packageDir = join(process.env.VERMADA_WEB_DIR || '', 'npm', 'vermada');
const origin = 'http://vermada.test';
let browser = null;

before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  if (browser) await browser.close();
});

test('imported from a page, it answers as under node', async () => {
  const page = await browser.newPage();
  const asked = [];
  await page.route('**/*', (route) => {
    const { pathname, origin: from } = new URL(route.request().url());
    asked.push(pathname);
    if (from !== origin) return route.abort();
    if (pathname === '/') {
      return route.fulfill({ contentType: 'text/html', body: '<!doctype html><title>npm</title>' });
    }
    try {
      return route.fulfill({ contentType: 'text/javascript', body: readFileSync(join(packageDir, pathname)) });
    } catch {
      return route.fulfill({ status: 404 });
    }
  });
  await page.goto(`${origin}/`);
  const answers = await page.evaluate(async () => {
    const { default: createVermada, Refused } = await import('/index.js');
    const v = await createVermada();
    let refused = null;
    try {
      v.solveRate('1', '100000', '30', 12);
    } catch (e) {
      refused = e instanceof Refused ? e.reason : String(e);
    }
    return {
      calculate: v.calculate('100000', '6', '30', 12, '.'),
      nul: v.calculateRun('100000', '6', '\u0000063,175', 12).messages,
      term: String(v.solveTerm('700', '100000', '6', 12).payments),
      rows: v.table('100000', '6', '30', 12).rows.length,
      refused,
    };
  });
  assert.deepEqual(answers, {
    calculate: '599.56',
    nul: ['Term of Loan is invalid (enter digital value please).'],
    term: '252',
    rows: 360,
    refused: '360 instalments of 1.00 pay back only 360.00 of 100000',
  });
  assert.deepEqual(asked.sort(), ['/', '/index.js', '/vermada-engine.mjs']);
  await page.close();
});
