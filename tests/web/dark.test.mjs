// The page in the system's dark and light schemes: dark colours where the
// system is dark, the window as a dark dialog, the greyed result legible
// by the engine's rule, the chart and the table legible on their ground;
// light as it was, and paper light whatever the screen.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { calculate, enterLoan, openPage, startBrowser, stopBrowser, withPage } from './page_fixture.mjs';
import { nodeEngine } from './engine_in_node.mjs';

before(startBrowser);
after(stopBrowser);

// WCAG 2's relative luminance and contrast ratio, of "rgb(r, g, b)".
const channels = (css) => css.match(/[\d.]+/g).slice(0, 3).map(Number);
function luminance(css) {
  const [r, g, b] = channels(css).map((c) => {
    const s = c / 255;
    return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}
const contrast = (a, b) => {
  const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
};
const hex = (css) => `#${channels(css).map((n) => Math.round(n).toString(16).padStart(2, '0')).join('')}`;

// The colours the page is drawn in, each ink with the ground it stands on.
const drawnColours = (page) => page.evaluate(() => {
  const style = (selector) => getComputedStyle(document.querySelector(selector));
  const colourOf = (selector, property = 'color') => style(selector)[property];
  const systemGrey = (() => {
    const probe = document.createElement('span');
    probe.style.color = 'var(--grey-text)';
    document.getElementById('clientArea').append(probe);
    const grey = getComputedStyle(probe).color;
    probe.remove();
    return grey;
  })();
  const chartText = document.querySelector('#chart svg text');
  return {
    scheme: getComputedStyle(document.documentElement).colorScheme,
    page: colourOf('html', 'backgroundColor'),
    pageInk: colourOf('html'),
    face: colourOf('#clientArea', 'backgroundColor'),
    label: colourOf('#Label1'),
    field: colourOf('#edPrincipal', 'backgroundColor'),
    fieldInk: colourOf('#edPrincipal'),
    result: colourOf('#edResult'),
    resultGround: colourOf('#edResult', 'backgroundColor'),
    systemGrey,
    title: colourOf('#windowCaption'),
    titleBar: colourOf('#windowCaption', 'backgroundColor'),
    button: colourOf('#btnCalculate'),
    buttonFace: colourOf('#btnCalculate', 'backgroundColor'),
    option: colourOf('#RadioButton1 + label'),
    paper: colourOf('#scheduleSection', 'backgroundColor'),
    paperInk: colourOf('#scheduleSection'),
    cell: colourOf('#schedule tbody td'),
    head: colourOf('#schedule thead', 'backgroundColor'),
    stripe: colourOf('#schedule tbody tr:nth-child(even)', 'backgroundColor'),
    chartText: getComputedStyle(chartText).fill,
    balance: getComputedStyle(document.querySelector('#chart .balance')).stroke,
    interest: getComputedStyle(document.querySelector('#chart rect.interest')).fill,
    principal: getComputedStyle(document.querySelector('#chart rect.principal')).fill,
    axis: getComputedStyle(document.querySelector('#chart .axis')).stroke,
  };
});

async function showLoan(page) {
  await enterLoan(page, { principal: '100000', rate: '6', term: '30', tag: 12 });
  assert.deepEqual(await calculate(page), []);
  await page.waitForSelector('#schedule[data-state="complete"]', { state: 'attached' });
}

// Text 4.5:1 on its ground, lines and areas of the chart 3:1.
function assertLegible(c) {
  const text = [['pageInk', 'page'], ['label', 'face'], ['fieldInk', 'field'], ['result', 'resultGround'], ['title', 'titleBar'],
    ['button', 'buttonFace'], ['option', 'face'], ['paperInk', 'paper'], ['cell', 'paper'], ['cell', 'head'], ['cell', 'stripe'],
    ['chartText', 'paper']];
  for (const [ink, ground] of text) {
    assert.ok(contrast(c[ink], c[ground]) >= 4.5, `${ink} ${c[ink]} on ${ground} ${c[ground]}: ${contrast(c[ink], c[ground]).toFixed(2)}`);
  }
  for (const mark of ['balance', 'interest', 'principal', 'axis']) {
    assert.ok(contrast(c[mark], c.paper) >= 3, `${mark} ${c[mark]} on ${c.paper}: ${contrast(c[mark], c.paper).toFixed(2)}`);
  }
}

describe('the system\'s scheme', () => {
  const cases = [
    { scheme: 'dark', dark: true },
    // as it was before there was a dark one
    { scheme: 'light', dark: false, colours: { page: '#dcdcdc', face: '#f0f0f0', field: '#ffffff', label: '#000000',
      result: '#6d6d6d', titleBar: '#000080', paper: '#ffffff' } },
  ];
  for (const c of cases) {
    test(`${c.scheme}: the page and the window ${c.scheme}, the greyed result legible by the engine's rule, the chart on its ground`,
      async () => {
        const { page, close } = await openPage({ colorScheme: c.scheme });
        try {
          const engine = await nodeEngine();
          await showLoan(page);
          const drawn = await drawnColours(page);
          assert.equal(drawn.scheme, c.scheme);
          for (const ground of ['page', 'face', 'field', 'paper']) {
            assert.equal(luminance(drawn[ground]) < 0.1, c.dark, `${ground} ${drawn[ground]}`);
          }
          assertLegible(drawn);
          // Greyed: the system's grey made legible, no darker or lighter than it takes.
          assert.equal(hex(drawn.result), engine.greyedText(hex(drawn.systemGrey), hex(drawn.resultGround)));
          assert.ok(contrast(drawn.result, drawn.resultGround) < contrast(drawn.fieldInk, drawn.field), 'greyed, not as an entry');
          for (const [name, value] of Object.entries(c.colours || {})) assert.equal(hex(drawn[name]), value, name);
        } finally {
          await close();
        }
      });
  }

  test('the scheme changed while the page is open: the result takes the other palette\'s legible grey', () =>
    withPage({}, async (page) => {
      const engine = await nodeEngine();
      await showLoan(page);
      for (const colorScheme of ['dark', 'light', 'dark']) {
        await page.emulateMedia({ colorScheme });
        const drawn = await drawnColours(page);
        assert.equal(drawn.scheme, colorScheme);
        assert.equal(hex(drawn.result), engine.greyedText(hex(drawn.systemGrey), hex(drawn.resultGround)), colorScheme);
      }
    }));

  test('printed from a dark screen: paper takes the light palette', () => withPage({}, async (page) => {
    await page.emulateMedia({ colorScheme: 'dark' });
    await showLoan(page);
    const screen = await drawnColours(page);
    await page.emulateMedia({ colorScheme: 'dark', media: 'print' });
    const paper = await drawnColours(page);
    assert.ok(luminance(screen.face) < 0.1);
    assert.ok(luminance(paper.face) > 0.5 && luminance(paper.paper) > 0.5, `${paper.face}, ${paper.paper}`);
    assertLegible(paper);
  }));
});
