// The page on phones and zoomed in: where the window does not fit with
// room to spare it is drawn larger as a whole, in proportion, its text at
// least 14 CSS pixels and every control and option at least 24 x 24;
// nothing is wider than the screen or cut, and the focus ring leaves a
// field's text alone.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { calculate, enterLoan, startBrowser, stopBrowser, withPage } from './page_fixture.mjs';
import { nodeEngine } from './engine_in_node.mjs';

before(startBrowser);
after(stopBrowser);

const SCREENS = [
  { name: 'a 360 px phone', viewport: { width: 360, height: 740 }, scale: 1, larger: true },
  { name: 'a 412 px phone', viewport: { width: 412, height: 915 }, scale: 2.625, larger: true },
  { name: '200 % zoom of a 1280 x 800 screen', viewport: { width: 640, height: 400 }, scale: 2, larger: false },
  { name: 'a desktop', viewport: { width: 1024, height: 900 }, scale: 1, larger: false },
];

const MIN_TEXT_PX = 14;
const MIN_TARGET_PX = 24;

async function showLoan(page) {
  await enterLoan(page, { principal: '350000', rate: '4.5', term: '25', tag: 12 });
  assert.deepEqual(await calculate(page), []);
  await page.waitForSelector('#schedule[data-state="complete"]', { state: 'attached' });
}

// Each of the window's controls as drawn: its box against the client
// area's, its font and whether its text fits.
const drawnWindow = (page) => page.evaluate(() => {
  const client = document.getElementById('clientArea').getBoundingClientRect();
  const boxOf = (e) => {
    const r = e.getBoundingClientRect();
    return { left: r.left - client.left, top: r.top - client.top, width: r.width, height: r.height };
  };
  const controls = {};
  for (const e of document.querySelectorAll('#clientArea .control')) {
    const option = e.matches('.option');
    const text = option ? e.querySelector('label') : e;
    controls[e.dataset.control || e.id] = {
      box: boxOf(e),
      input: option ? boxOf(e.querySelector('input')) : null,
      caption: option ? boxOf(text) : null,
      fontPx: parseFloat(getComputedStyle(text).fontSize),
      fits: text.scrollWidth <= text.clientWidth && text.scrollHeight <= text.clientHeight,
    };
  }
  const title = document.getElementById('windowCaption');
  return {
    client: { width: client.width, height: client.height },
    frameRight: document.getElementById('windowFrame').getBoundingClientRect().right,
    controls,
    title: { fontPx: parseFloat(getComputedStyle(title).fontSize), fits: title.scrollWidth <= title.clientWidth },
    viewport: window.innerWidth,
    pageWidth: document.documentElement.scrollWidth,
  };
});

describe('the window in proportion', () => {
  for (const s of SCREENS) {
    test(`${s.name}: ${s.larger ? 'larger as a whole, its text and targets large enough' : 'at its design size'}`, () =>
      withPage({ viewport: s.viewport, scale: s.scale }, async (page) => {
        const form = JSON.parse((await nodeEngine()).form());
        await showLoan(page);
        const drawn = await drawnWindow(page);
        const scale = drawn.client.width / form.window.clientWidth;
        if (s.larger) assert.ok(scale >= MIN_TEXT_PX / form.font.pixelHeight, `drawn ${scale} times the design`);
        else assert.equal(scale, 1);
        assert.ok(Math.abs(drawn.client.height - form.window.clientHeight * scale) <= 0.5, 'the design\'s proportions');
        assert.ok(drawn.frameRight <= drawn.viewport, `the window ends at ${drawn.frameRight} of ${drawn.viewport}`);
        const near = (a, b, what) => assert.ok(Math.abs(a - b) <= 0.75, `${what}: ${a}, not ${b}`);
        for (const c of form.controls) {
          const d = drawn.controls[c.name];
          near(d.box.left, c.left * scale, `${c.name} left`);
          if (c.kind === 'radio') {
            // taller where a finger needs it, centred where it was
            near(d.box.top + d.box.height / 2, (c.top + c.height / 2) * scale, `${c.name} middle`);
            near(d.box.width, c.width * scale, `${c.name} width`);
          } else {
            near(d.box.top, c.top * scale, `${c.name} top`);
            if (c.kind !== 'label' || c.wraps) {
              near(d.box.width, c.width * scale, `${c.name} width`);
              near(d.box.height, c.height * scale, `${c.name} height`);
            }
          }
          assert.ok(d.fits, `${c.name}'s text is not cut`);
          if (!s.larger) continue;
          assert.ok(d.fontPx >= MIN_TEXT_PX, `${c.name}'s text at ${d.fontPx} px`);
          if (c.kind === 'label') continue;
          const targets = c.kind === 'radio' ? [d.box, d.input, d.caption] : [d.box];
          for (const t of targets) {
            assert.ok(t.width >= MIN_TARGET_PX && t.height >= MIN_TARGET_PX, `${c.name}: ${t.width} x ${t.height}`);
          }
        }
        assert.ok(drawn.title.fits, 'the title is not cut');
        if (s.larger) assert.ok(drawn.title.fontPx >= MIN_TEXT_PX, `the title at ${drawn.title.fontPx} px`);
      }));
  }

  test('a window turned from a desktop\'s to a phone\'s and back fits its text again at each size', () =>
    withPage({ viewport: { width: 1024, height: 900 } }, async (page) => {
      const fonts = async () => {
        // a frame for the resize to be seen
        await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
        const drawn = await drawnWindow(page);
        return Object.fromEntries(Object.entries(drawn.controls).map(([name, d]) => [name, { fontPx: d.fontPx, fits: d.fits }]));
      };
      const desktop = await fonts();
      await page.setViewportSize({ width: 360, height: 740 });
      const phone = await fonts();
      for (const [name, d] of Object.entries(phone)) {
        assert.ok(d.fits && d.fontPx >= MIN_TEXT_PX, `${name} at ${d.fontPx} px, ${d.fits ? 'whole' : 'cut'}`);
      }
      await page.setViewportSize({ width: 1024, height: 900 });
      assert.deepEqual(await fonts(), desktop);
    }));

  test('a phone\'s window keeps the tab order of the stops, and the questions below it match', () =>
    withPage({ viewport: { width: 360, height: 740 } }, async (page) => {
      await page.check('#RadioButton6');
      await page.focus('#edPrincipal');
      const order = [];
      for (let i = 0; i < 5; i += 1) {
        await page.keyboard.press('Tab');
        order.push(await page.evaluate(() => (document.activeElement.closest('#clientArea') ? document.activeElement.id : 'below')));
      }
      assert.deepEqual(order, ['edRate', 'edTerm', 'RadioButton6', 'btnCalculate', 'below']);
      const small = await page.evaluate(() => [...document.querySelectorAll('#questions input, #questions button')]
        .map((e) => ({ id: e.id, rect: e.getBoundingClientRect(), fontPx: parseFloat(getComputedStyle(e).fontSize) }))
        .filter((e) => e.rect.width < 24 || e.rect.height < 24 || e.fontPx < 14)
        .map((e) => `${e.id}: ${e.rect.width} x ${e.rect.height}, ${e.fontPx} px`));
      assert.deepEqual(small, []);
    }));

  test('a phone\'s message box is drawn as large as its window', () =>
    withPage({ viewport: { width: 360, height: 740 } }, async (page) => {
      await enterLoan(page, { principal: '', rate: '6', term: '30', tag: 12 });
      await page.click('#btnCalculate');
      await page.waitForSelector('#messageDialog[open]');
      const shown = await page.evaluate(() => {
        const box = document.getElementById('messageDialog').getBoundingClientRect();
        const ok = document.getElementById('messageOk').getBoundingClientRect();
        return { left: box.left, right: box.right, textPx: parseFloat(getComputedStyle(document.getElementById('messageText')).fontSize),
          ok: [ok.width, ok.height] };
      });
      assert.ok(shown.left >= 0 && shown.right <= 360, `from ${shown.left} to ${shown.right}`);
      assert.ok(shown.textPx >= MIN_TEXT_PX, `its text at ${shown.textPx} px`);
      assert.ok(shown.ok.every((n) => n >= MIN_TARGET_PX), `OK: ${shown.ok.join(' x ')}`);
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => !document.getElementById('messageDialog').open && document.body.dataset.busy !== 'true');
    }));
});

describe('nothing wider than the screen, nothing cut', () => {
  for (const s of SCREENS) {
    test(`${s.name}: no sideways scroll; the table's columns fit its box, each number whole and to the right`, () =>
      withPage({ viewport: s.viewport, scale: s.scale }, async (page) => {
        await showLoan(page);
        const seen = await page.evaluate(() => {
          const box = document.getElementById('scheduleBox');
          const rows = [...document.querySelectorAll('#schedule tr')];
          const cells = [...rows.slice(0, 40), ...rows.slice(-3)].flatMap((tr) => [...tr.cells]);
          // Its text within the cell, and against its right edge but for the padding.
          const whole = (cell) => {
            const range = document.createRange();
            range.selectNodeContents(cell);
            const text = range.getBoundingClientRect();
            const box = cell.getBoundingClientRect();
            const pad = parseFloat(getComputedStyle(cell).paddingRight);
            return text.left >= box.left - 0.5 && Math.abs(box.right - pad - text.right) <= 0.5;
          };
          return {
            pageWidth: document.documentElement.scrollWidth, viewport: window.innerWidth,
            box: [box.scrollWidth, box.clientWidth],
            cut: cells.filter((c) => c.textContent && !whole(c)).map((c) => c.textContent),
            tableRight: document.querySelector('#schedule tr').getBoundingClientRect().right,
            boxRight: box.getBoundingClientRect().right,
          };
        });
        assert.ok(seen.pageWidth <= seen.viewport, `the page ${seen.pageWidth} wide in ${seen.viewport}`);
        assert.ok(seen.box[0] <= seen.box[1], `the table ${seen.box[0]} wide in its box of ${seen.box[1]}`);
        assert.ok(seen.tableRight <= seen.boxRight, 'the rows end inside the box');
        assert.deepEqual(seen.cut, [], 'cells cut or not right-aligned');
      }));
  }
});

// A field's first digit as drawn with the focus elsewhere and in the field,
// its caret at the end: the same pixels.
describe('the focus ring', () => {
  for (const s of SCREENS.filter((x) => x.larger || x.scale > 1)) {
    test(`${s.name}: drawn around each field's text, never over it`, () =>
      withPage({ viewport: s.viewport, scale: s.scale }, async (page) => {
        await enterLoan(page, { principal: '100000', rate: '100000', term: '100000', tag: 1 });
        // Each field reached with the key from its neighbour in the tab order.
        for (const [id, from, key] of [['edPrincipal', 'edRate', 'Shift+Tab'], ['edRate', 'edPrincipal', 'Tab'], ['edTerm', 'edRate', 'Tab']]) {
          const region = await page.evaluate((id) => {
            const e = document.getElementById(id);
            const style = getComputedStyle(e);
            const r = e.getBoundingClientRect();
            const border = parseFloat(style.borderTopWidth);
            // a digit is about half as wide as the font is high
            return { x: r.left + parseFloat(style.borderLeftWidth) + parseFloat(style.paddingLeft), y: r.top + border,
              width: parseFloat(style.fontSize) * 0.5, height: r.height - 2 * border };
          }, id);
          const firstDigit = () => page.screenshot({ clip: region, animations: 'disabled', caret: 'hide' });
          await page.focus(`#${from}`);
          const away = await firstDigit();
          await page.keyboard.press(key);
          assert.equal(await page.evaluate(() => document.activeElement.id), id);
          // its text, which Tab selects, no longer highlighted
          await page.evaluate((id) => { const e = document.getElementById(id); e.setSelectionRange(e.value.length, e.value.length); }, id);
          const focused = await firstDigit();
          assert.ok(away.equals(focused), `${id}'s first digit drawn alike with the focus in it`);
        }
      }));
  }
});
