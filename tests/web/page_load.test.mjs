// The page as a whole: what it loads and asks for, what it logs, its
// policy, and a small screen.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { calculate, enterLoan, openPage, startBrowser, stopBrowser } from './page_fixture.mjs';

before(startBrowser);
after(stopBrowser);

// Its own files, and the single file's worker from its inlined script,
// whose engine reads its inlined .wasm.
const OWN_FILES = {
  served: (url) => url.startsWith('http://127.0.0.1:'),
  file: (url) => url.startsWith('file://') || url.startsWith('blob:null/') ||
    url.startsWith('data:application/octet-stream;base64,'),
};

async function useThePage(page) {
  await enterLoan(page, { principal: '100000', rate: '6', term: '30', tag: 12 });
  await calculate(page);
  await page.waitForSelector('#schedule[data-state="complete"]', { state: 'attached' });
  await page.click('#downloadCsv');
  await page.fill('#borrowInstalment', '599.56');
  await page.click('#borrowAsk');
  await page.fill('#edPrincipal', '');
  await calculate(page);
}

describe('loading and running it', () => {
  for (const form of ['served', 'file']) {
    test(`${form}: its own files only, then no request at all; nothing logged as an error; nothing kept`, async () => {
      const { page, log, close } = await openPage({ form });
      try {
        assert.ok(log.requests.every(OWN_FILES[form]), `requested: ${log.requests.join(', ')}`);
        await useThePage(page);
        const later = log.requests.slice(log.loaded).filter((url) => !url.startsWith('blob:'));
        assert.deepEqual(later, [], 'no request after load');
        assert.deepEqual(log.consoleErrors, []);
        assert.deepEqual(log.pageErrors, []);
        const kept = await page.evaluate(() => ({
          cookies: document.cookie, local: localStorage.length, session: sessionStorage.length,
        }));
        assert.deepEqual(kept, { cookies: '', local: 0, session: 0 });
        assert.deepEqual(await page.context().cookies(), []);
      } finally {
        await close();
      }
    });
  }

  test('the single file holds everything: no script, style or engine file beside it', async () => {
    const { page, log, close } = await openPage({ form: 'file' });
    try {
      const fileRequests = log.requests.filter((url) => url.startsWith('file://'));
      assert.equal(fileRequests.length, 1, fileRequests.join(', '));
      assert.match(fileRequests[0], /\/vermada\.html$/);
      assert.equal(await page.evaluate(() => document.querySelectorAll('script[src], link[rel="stylesheet"]').length), 0);
    } finally {
      await close();
    }
  });

  test('index.html from a disk says within 3 s why it cannot start there, and names vermada.html', async () => {
    const { page, close } = await openPage({ form: 'fileIndex', ready: false });
    try {
      const said = await (await page.waitForFunction(() => {
        const loading = document.getElementById('loading');
        return /vermada\.html/.test(loading.textContent) &&
          { text: loading.textContent, role: loading.getAttribute('role'), since: performance.now() };
      }, null, { timeout: 3000 })).jsonValue();
      assert.ok(said.since < 3000, `said ${said.since} ms after the page was asked for`);
      assert.match(said.text, /cannot start from index\.html opened from a disk/);
      assert.equal(said.role, 'alert', 'said as it changes');
      assert.equal(await page.isVisible('#loading'), true);
    } finally {
      await close();
    }
  });

  const directives = (policy) => Object.fromEntries(policy.split(';').map((d) => d.trim()).filter(Boolean)
    .map((d) => { const [name, ...values] = d.split(/\s+/); return [name, values]; }));
  for (const form of ['served', 'file']) {
    test(`${form}: the content security policy allows no more than the page needs`, async () => {
      const { page, close } = await openPage({ form });
      try {
        const policy = directives(await page.getAttribute('meta[http-equiv="Content-Security-Policy"]', 'content'));
        assert.deepEqual(policy['default-src'], ["'none'"]);
        assert.deepEqual(policy['form-action'], ["'none'"]);
        assert.deepEqual(policy['base-uri'], ["'none'"]);
        assert.ok(policy['script-src'].includes("'wasm-unsafe-eval'"));
        assert.ok(!policy['script-src'].some((v) => /unsafe-inline|unsafe-eval'$|\*|https?:/.test(v) && v !== "'wasm-unsafe-eval'"));
        if (form === 'served') {
          assert.deepEqual(policy['script-src'], ["'self'", "'wasm-unsafe-eval'"]);
          assert.deepEqual(policy['style-src'], ["'self'"]);
          assert.deepEqual(policy['connect-src'], ["'self'"]);
          assert.deepEqual(policy['worker-src'], ["'self'"]);
        } else {
          // A hash for each script the page runs inline, and no more.
          const inline = await page.evaluate(() => document.querySelectorAll('script:not([src]):not([type^="text/plain"]):not([type="application/json"])').length);
          assert.equal(policy['script-src'].filter((v) => v.startsWith("'sha256-")).length, inline);
          assert.equal(policy['style-src'].length, 1);
          assert.match(policy['style-src'][0], /^'sha256-/);
          assert.deepEqual(policy['connect-src'], ['data:']);
          assert.deepEqual(policy['worker-src'], ['blob:']);
        }
        // A worker from a Blob: the single file's own way, refused to the
        // served form.
        const blobWorker = await page.evaluate(() => new Promise((resolve) => {
          try {
            const worker = new Worker(URL.createObjectURL(new Blob(['postMessage(1)'], { type: 'text/javascript' })));
            worker.onmessage = () => resolve('ran');
            worker.onerror = () => resolve('refused');
          } catch {
            resolve('refused');
          }
        }));
        assert.equal(blobWorker, form === 'served' ? 'refused' : 'ran');
        // An injected script is refused.
        const ran = await page.evaluate(() => new Promise((resolve) => {
          window.__injected = false;
          const s = document.createElement('script');
          s.textContent = 'window.__injected = true';
          document.head.append(s);
          setTimeout(() => resolve(window.__injected), 0);
        }));
        assert.equal(ran, false);
      } finally {
        await close();
      }
    });
  }
});

describe('small screens', () => {
  const cases = [
    { name: 'a 360 px wide phone', viewport: { width: 360, height: 740 } },
    { name: '200 % zoom of a 1280 x 800 screen', viewport: { width: 640, height: 400 }, scale: 2 },
  ];
  for (const c of cases) {
    test(`${c.name}: the window uncut, the table scrolling in its own box`, async () => {
      const { page, close } = await openPage({ viewport: c.viewport, scale: c.scale });
      try {
        await enterLoan(page, { principal: '100000', rate: '6', term: '30', tag: 12 });
        await calculate(page);
        await page.waitForSelector('#schedule[data-state="complete"]', { state: 'attached' });
        const seen = await page.evaluate(() => {
          const frame = document.getElementById('windowFrame').getBoundingClientRect();
          const box = document.getElementById('scheduleBox');
          return {
            frameLeft: frame.left, frameRight: frame.right,
            pageWidth: document.documentElement.scrollWidth, viewport: window.innerWidth,
            boxScrolls: box.scrollHeight > box.clientHeight && getComputedStyle(box).overflowY === 'auto',
            boxRight: box.getBoundingClientRect().right,
          };
        });
        assert.ok(seen.frameLeft >= 0 && seen.frameRight <= seen.viewport, `window from ${seen.frameLeft} to ${seen.frameRight}`);
        assert.equal(seen.pageWidth, seen.viewport, 'nothing wider than the screen');
        assert.ok(seen.boxRight <= seen.viewport);
        assert.ok(seen.boxScrolls);
      } finally {
        await close();
      }
    });
  }
});
