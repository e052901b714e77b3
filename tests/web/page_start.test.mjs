// The page before its engine: the window in the page's HTML, drawn with
// no script run and with the engine's files refused; taken over when the
// engine is ready with nothing on screen changed; a press meanwhile
// answered once it is.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { nodeEngine } from './engine_in_node.mjs';
import { calculate, enterLoan, openPage, resultText, startBrowser, stopBrowser } from './page_fixture.mjs';

before(startBrowser);
after(stopBrowser);

const form = JSON.parse((await nodeEngine()).form());

// Each control's box in the client area, its text, and what else shows.
const drawnWindow = (page) => page.evaluate(() => {
  const client = document.getElementById('clientArea').getBoundingClientRect();
  const controls = {};
  for (const e of document.querySelectorAll('#clientArea .control')) {
    const r = e.getBoundingClientRect();
    controls[e.dataset.control || e.id] = {
      box: [r.left - client.left, r.top - client.top, r.width, r.height],
      text: e.textContent,
      visible: r.width > 0 && r.height > 0 && getComputedStyle(e).visibility === 'visible',
    };
  }
  return {
    caption: document.getElementById('windowCaption').textContent,
    client: [client.width, client.height],
    controls,
    checked: [...document.querySelectorAll('input[name="period"]:checked')].map((e) => e.id),
  };
});

function assertDrawnAsTheTable(drawn) {
  assert.equal(drawn.caption, form.window.caption);
  assert.deepEqual(drawn.client, [form.window.clientWidth, form.window.clientHeight]);
  assert.deepEqual(Object.keys(drawn.controls), form.controls.map((c) => c.name), 'every control, in creation order');
  for (const c of form.controls) {
    const shown = drawn.controls[c.name];
    assert.ok(shown.visible, `${c.name} visible`);
    assert.deepEqual(shown.box.slice(0, 2), [c.left, c.top], `${c.name} at its place`);
    if (c.kind === 'button' || (c.kind === 'label' && !c.wraps)) assert.equal(shown.text, c.caption, `${c.name} caption`);
  }
  assert.deepEqual(drawn.checked, [form.checkedOption]);
}

// Before the page runs: the engine's worker started only once the test
// lets it (every message to it held until then).
function holdTheEngine() {
  const held = [];
  let release = null;
  const send = Worker.prototype.postMessage;
  Worker.prototype.postMessage = function (...message) {
    if (release) send.apply(this, message);
    else held.push([this, message]);
  };
  window.__releaseEngine = () => {
    release = true;
    for (const [worker, message] of held) send.apply(worker, message);
  };
}

// The window as the eye and a screen reader have it: its markup, each
// element's computed style, and its pixels.
async function windowLook(page) {
  const markup = await page.evaluate(() => {
    const frame = document.getElementById('windowFrame');
    const styles = [frame, ...frame.querySelectorAll('*')].map((e) => {
      const style = getComputedStyle(e);
      return [e.id || e.className, [...style].map((name) => `${name}:${style.getPropertyValue(name)}`).join(';')];
    });
    return { html: frame.outerHTML, styles, focus: document.activeElement.id };
  });
  // A screenshot leaves an empty style attribute on the fields it hid the
  // caret of.
  markup.html = markup.html.replace(/ style=""/g, '');
  return { ...markup, pixels: (await page.locator('#windowFrame').screenshot()).toString('base64') };
}

describe('the window before the engine', () => {
  const cases = [
    { name: 'no script run at all', options: { javaScriptEnabled: false } },
    { name: 'the engine\'s files refused', refuse: true },
  ];
  for (const form of ['served', 'file']) {
    for (const c of cases) {
      if (c.refuse && form === 'file') continue; // nothing to refuse: it is one file
      test(`${form}: ${c.name}: caption, labels, fields, options and the button at their places`, async () => {
        const { page, log, close } = await openPage({ form, ready: false, ...c.options, before: c.refuse && ((context) =>
          context.route(/\/vermada-engine[^/]*\.(js|wasm)$/, (route) => route.abort())) });
        try {
          await page.waitForLoadState('load');
          if (c.refuse) {
            await page.waitForFunction(() => /could not start/.test(document.getElementById('loading').textContent));
            assert.ok(log.requests.some((url) => /vermada-engine-worker\.js$/.test(url)), log.requests.join(', '));
          }
          assertDrawnAsTheTable(await drawnWindow(page));
          if (c.refuse) {
            // and a press says why it has no answer
            await enterLoan(page, { principal: '100000', rate: '6', term: '30', tag: 12 });
            assert.deepEqual((await calculate(page)).map((dialog) => dialog.text), ['the engine could not be loaded']);
          }
        } finally {
          await close();
        }
      });
    }
  }

  for (const form of ['served', 'file']) {
    test(`${form}: taken over by the engine with nothing changed: markup, styles, focus and pixels`, async () => {
      const { page, close } = await openPage({ form, ready: false, init: holdTheEngine });
      try {
        await page.waitForSelector('body[data-window="drawn"]');
        const held = await windowLook(page);
        assert.equal(await page.getAttribute('body', 'data-ready'), null, 'the engine held back');
        assert.equal(held.focus, 'edPrincipal');
        await page.evaluate(() => window.__releaseEngine());
        await page.waitForSelector('body[data-ready="true"]');
        const ready = await windowLook(page);
        assert.equal(ready.html, held.html);
        assert.deepEqual(ready.styles, held.styles);
        assert.equal(ready.focus, held.focus);
        assert.ok(ready.pixels === held.pixels, 'the same pixels');
      } finally {
        await close();
      }
    });
  }

  for (const form of ['served', 'file']) {
    test(`${form}: Calculate pressed before the engine is ready is answered once it is`, async () => {
      const { page, close } = await openPage({ form, ready: false, init: holdTheEngine });
      try {
        await page.waitForSelector('body[data-window="drawn"]');
        await enterLoan(page, { principal: '100000', rate: '6', term: '30', tag: 12 });
        await page.click('#btnCalculate');
        await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 100)));
        assert.equal(await resultText(page), '', 'no answer without the engine');
        assert.equal(await page.getAttribute('body', 'data-busy'), 'true', 'the press is waiting');
        await page.evaluate(() => window.__releaseEngine());
        await page.waitForSelector('#schedule[data-state="complete"]', { state: 'attached' });
        assert.equal(await resultText(page), '599.56');
        assert.equal(await page.getAttribute('#schedule', 'data-rows-shown'), '360');
        assert.match(await page.evaluate(() => location.hash), /^#.*100000/);
      } finally {
        await close();
      }
    });
  }
});

test('the served form preloads what its first result needs', async () => {
  const { page, close } = await openPage({});
  try {
    const links = await page.evaluate(() => [...document.querySelectorAll('link[rel="preload"], link[rel="modulepreload"]')]
      .map((l) => `${l.rel} ${l.getAttribute('href')}`));
    assert.ok(links.includes('preload vermada-engine.wasm'), links.join(', '));
    assert.ok(links.includes('modulepreload worker_engine.js'), links.join(', '));
    // The preloaded .wasm is the one the page compiles: fetched once.
    const served = await page.evaluate(() => performance.getEntriesByType('resource').map((e) => e.name)
      .filter((name) => name.endsWith('.wasm')));
    assert.equal(served.length, 1, served.join(', '));
  } finally {
    await close();
  }
});
