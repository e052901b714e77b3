// The calculator window in a real browser, with real key presses, in the
// served form and from file://.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { calculate, enterLoan, pressAndReadDialogs, resultText, startBrowser, stopBrowser, withPage } from './page_fixture.mjs';
import { nodeEngine } from './engine_in_node.mjs';
import { calcPath, calcSkip } from './vermada_calc.mjs';
import { spawnSync } from 'node:child_process';
import { WHOLE_TEXTS, WHOLE_TEXTS_LOAN } from './whole_texts.mjs';

before(startBrowser);
after(stopBrowser);

const FORMS = ['served', 'file'];

const nonzero = (label) => `Enter please nonzero value for ${label}`;
const invalid = (label) => `${label} is invalid (enter digital value please).`;
const positive = (label) => `Enter please positive value for ${label}`;

describe('entry messages: in order, each closed with OK, the focus and a selection in its field; then the outcome', () => {
  const cases = [
    { name: 'all empty', loan: {}, result: '', messages: [
      [nonzero('Principal'), 'edPrincipal'], [nonzero('Rate'), 'edRate'], [nonzero('Term of Loan'), 'edTerm']] },
    { name: 'blanks count as empty', loan: { principal: '1000', rate: '   ', term: '1' }, result: '',
      messages: [[nonzero('Rate'), 'edRate']] },
    // A message does not stop the calculation: what the entries were read as goes on.
    { name: 'empty principal', loan: { principal: '', rate: '6', term: '30' }, result: '0.00',
      messages: [[nonzero('Principal'), 'edPrincipal']] },
    { name: 'letters', loan: { principal: 'abc', rate: 'abc', term: 'abc' }, result: '', messages: [
      [invalid('Principal'), 'edPrincipal'], [invalid('Rate'), 'edRate'], [invalid('Term of Loan'), 'edTerm']] },
    { name: 'negative', loan: { principal: '-1000', rate: '-5', term: '-1' }, result: '1000.00', messages: [
      [positive('Principal'), 'edPrincipal'], [positive('Rate'), 'edRate'], [positive('Term of Loan'), 'edTerm']] },
    { name: 'one of each', loan: { principal: '', rate: 'x1', term: '-2' }, result: '', messages: [
      [nonzero('Principal'), 'edPrincipal'], [invalid('Rate'), 'edRate'], [positive('Term of Loan'), 'edTerm']] },
  ];
  for (const form of FORMS) {
    for (const c of cases) {
      test(`${form}: ${c.name}`, () => withPage({ form }, async (page) => {
        await enterLoan(page, c.loan);
        const shown = await calculate(page);
        assert.deepEqual(shown.map((d) => [d.text, d.focusAfter]), c.messages);
        for (const d of shown) {
          assert.equal(d.focusOnOpen, 'messageOk', `OK has the focus while "${d.text}" is shown`);
          assert.equal(d.stop, false);
          const typed = { edPrincipal: c.loan.principal, edRate: c.loan.rate, edTerm: c.loan.term }[d.focusAfter] || '';
          assert.equal(d.selectedAfter, typed, `the text of ${d.focusAfter} is selected`);
        }
        assert.equal(await resultText(page), c.result);
        if (c.result) assert.equal(await page.textContent('#scheduleRefusal'), 'an entry has a message');
      }));
    }
  }
});

describe('results', () => {
  // From vermada-calc of a native build.
  const cases = [
    ['100000', '6', '30', 1, '7264.90'],
    ['100000', '6', '30', 2, '3613.30'],
    ['100000', '6', '30', 3, '2404.61'],
    ['100000', '6', '30', 4, '1801.86'],
    ['100000', '6', '30', 6, '1200.17'],
    ['100000', '6', '30', 12, '599.56'],
    ['100000', '6', '30', 24, '299.65'],
    ['100000', '6', '30', 26, '276.59'],
    ['100000', '6', '30', 52, '138.27'],
    ['100000', '6', '30', 365, '19.70'],
    ['1000', '10', '1', 365, '2.88'],
    ['1000', '12', '1', 1, '1120.00'],
  ];
  for (const form of FORMS) {
    test(`${form}: the ten periods and more`, () => withPage({ form }, async (page) => {
      for (const [principal, rate, term, tag, expected] of cases) {
        await enterLoan(page, { principal, rate, term, tag });
        assert.deepEqual(await calculate(page), [], `no message for ${principal} ${rate} ${term} ${tag}`);
        assert.equal(await resultText(page), expected, `${principal} ${rate} ${term} ${tag}`);
        // with what the table comes to, in one announcement
        const summary = await page.textContent('#summary');
        assert.match(summary, /^\d+ payments? of /);
        assert.equal(await page.textContent('#resultAnnouncement'), `Instalment ${expected} · ${summary}`);
      }
    }));
  }

  // Seeded loans of every kind the entries take, typed with the locale's
  // separator, against vermada-calc --batch with the same separator.
  function randomLoans(seed, count, separator) {
    let state = seed >>> 0;
    const next = () => {
      state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
      return state / 2 ** 32;
    };
    const pick = (list) => list[Math.floor(next() * list.length)];
    const digits = (n) => Array.from({ length: n }, () => String(Math.floor(next() * 10))).join('');
    const decimal = (whole, places) => (places ? `${whole}${separator}${digits(places)}` : String(whole));
    const loans = [];
    for (let i = 0; i < count; ++i) {
      const principal = decimal(1 + Math.floor(next() * 10 ** (1 + Math.floor(next() * 7))), pick([0, 0, 0, 2]));
      const rate = decimal(Math.floor(next() * 25), pick([0, 1, 2, 3, 4]));
      const term = decimal(1 + Math.floor(next() * 30), pick([0, 0, 1, 2]));
      loans.push({ principal, rate, term, tag: pick([1, 2, 3, 4, 6, 12, 24, 26, 52, 365]) });
    }
    return loans;
  }

  for (const { locale, separator } of [{ locale: 'en-US', separator: '.' }, { locale: 'de-DE', separator: ',' }]) {
    test(`${locale}: seeded loans give vermada-calc's results`, { skip: calcSkip }, () =>
      withPage({ locale }, async (page) => {
        const loans = randomLoans(locale === 'en-US' ? 20261217 : 17122026, 120, separator);
        const input = loans.map((l) => [l.principal, l.rate, l.term, l.tag].join('\t')).join('\n') + '\n';
        // its exit status says whether every line had a result: not asked here
        const lines = spawnSync(calcPath, [`--decimal-separator=${separator}`, '--batch'], { input, encoding: 'utf8' })
          .stdout.split('\n');
        for (const [i, loan] of loans.entries()) {
          const [expected, ...messages] = lines[i].split('\t');
          await enterLoan(page, loan);
          const shown = (await calculate(page)).map((d) => d.text);
          const said = `${loan.principal} ${loan.rate} ${loan.term} ${loan.tag}`;
          assert.deepEqual(shown, messages.filter((m) => !m.startsWith('no result')), said);
          assert.equal(await resultText(page), expected, said);
        }
      }));
  }

  test('the error report after the messages, in the same dialog with its stop sign; no result', () =>
    withPage({}, async (page) => {
      await enterLoan(page, { principal: '100000', rate: '6', term: '30', tag: 12 });
      await calculate(page);
      await enterLoan(page, { principal: '1e400', rate: '6', term: '30', tag: 12 });
      const shown = await calculate(page);
      assert.deepEqual(shown.map((d) => [d.text, d.stop]), [['Floating point overflow.', true]]);
      assert.equal(shown[0].focusAfter, 'btnCalculate', 'the focus given back');
      assert.equal(await resultText(page), '');
      assert.equal(await page.isHidden('#scheduleSection'), true);
    }));

  test('an entry without a result empties the field an earlier result left', () => withPage({}, async (page) => {
    await enterLoan(page, { principal: '100000', rate: '6', term: '30', tag: 12 });
    await calculate(page);
    assert.equal(await resultText(page), '599.56');
    await page.fill('#edRate', '0');
    assert.deepEqual(await calculate(page), []);
    assert.equal(await resultText(page), '');
    assert.equal(await page.textContent('#resultAnnouncement'), '');
  }));
});

// In the window's fields, every code point reaches the entries as the
// field holds it: a NUL or a control is not the end of the text, a lone
// surrogate (which a field can hold, put there by a script) is U+FFFD.
// A text field cannot hold LF or CR, which the browser drops.
describe('texts in the fields reach the engine whole', () => {
  const held = WHOLE_TEXTS.filter(({ text }) => !/[\n\r]/.test(text));
  const ids = { principal: 'edPrincipal', rate: 'edRate', term: 'edTerm' };
  for (const form of FORMS) {
    test(`${form}: the messages and result of each`, () => withPage({ form }, async (page) => {
      const { principal, rate, term, periodsPerYear: tag } = WHOLE_TEXTS_LOAN;
      for (const { field, text, messages, result } of held) {
        await enterLoan(page, { principal, rate, term, tag });
        const kept = await page.evaluate(([id, value]) => {
          const input = document.getElementById(id);
          input.value = value;
          return input.value === value;
        }, [ids[field], text]);
        assert.ok(kept, `the field holds ${JSON.stringify(text)}`);
        const shown = (await calculate(page)).map((dialog) => dialog.text);
        assert.deepEqual([shown, await resultText(page)], [messages, result], JSON.stringify(text));
      }
    }));
  }
});

describe('the decimal separator follows the browser\'s first language', () => {
  const cases = [
    { locale: 'de-DE', rate: '6,5', messages: [], result: '632.07' },
    { locale: 'de-DE', rate: '6.5', messages: [invalid('Rate')], result: '' },
    { locale: 'en-US', rate: '6.5', messages: [], result: '632.07' },
    { locale: 'en-US', rate: '6,5', messages: [invalid('Rate')], result: '' },
  ];
  for (const form of FORMS) {
    for (const c of cases) {
      test(`${form}: ${c.locale} "${c.rate}"`, () => withPage({ form, locale: c.locale }, async (page) => {
        assert.equal(await page.evaluate(() => navigator.languages[0]), c.locale);
        await enterLoan(page, { principal: '100000', rate: c.rate, term: '30', tag: 12 });
        assert.deepEqual((await calculate(page)).map((d) => d.text), c.messages);
        assert.equal(await resultText(page), c.result);
      }));
    }
  }
});

describe('keys', () => {
  test('Tab goes edPrincipal, edRate, edTerm, the checked option, the button; Shift+Tab back', () =>
    withPage({}, async (page) => {
      const focused = () => page.evaluate(() => document.activeElement.id);
      assert.equal(await focused(), 'edPrincipal', 'the focus starts in edPrincipal');
      await page.check('#RadioButton6');
      await page.focus('#edPrincipal');
      const forward = [];
      for (let i = 0; i < 4; i += 1) {
        await page.keyboard.press('Tab');
        forward.push(await focused());
      }
      assert.deepEqual(forward, ['edRate', 'edTerm', 'RadioButton6', 'btnCalculate']);
      const back = [];
      for (let i = 0; i < 4; i += 1) {
        await page.keyboard.press('Shift+Tab');
        back.push(await focused());
      }
      assert.deepEqual(back, ['RadioButton6', 'edTerm', 'edRate', 'edPrincipal']);
    }));

  test('the arrows move the choice through the options in order, wrapping', () => withPage({}, async (page) => {
    assert.equal(await page.isChecked('#RadioButton1'), true, 'yearly at start');
    await page.focus('#RadioButton1');
    const seen = [];
    for (const key of ['ArrowDown', 'ArrowDown', 'ArrowRight', 'ArrowUp', 'ArrowLeft', 'ArrowLeft']) {
      await page.keyboard.press(key);
      seen.push(await page.evaluate(() => [document.activeElement.id, document.querySelector('input[name="period"]:checked').id]));
    }
    assert.deepEqual(seen, [
      ['RadioButton2', 'RadioButton2'], ['RadioButton3', 'RadioButton3'], ['RadioButton4', 'RadioButton4'],
      ['RadioButton3', 'RadioButton3'], ['RadioButton2', 'RadioButton2'], ['RadioButton1', 'RadioButton1']]);
    await page.keyboard.press('ArrowUp');
    assert.equal(await page.isChecked('#RadioButton10'), true, 'up from the first is the last');
  }));

  test('Enter in a field does nothing', () => withPage({}, async (page) => {
    await enterLoan(page, { principal: '100000', rate: '6', term: '30', tag: 12 });
    const url = page.url();
    for (const id of ['edPrincipal', 'edRate', 'edTerm', 'RadioButton6']) {
      assert.deepEqual(await pressAndReadDialogs(page, `#${id}`, 'Enter'), [], `no message from Enter in ${id}`);
      assert.equal(await resultText(page), '', `no result from Enter in ${id}`);
      assert.equal(page.url(), url);
    }
  }));

  for (const key of ['Enter', 'Space']) {
    test(`${key} on the button presses it`, () => withPage({}, async (page) => {
      await enterLoan(page, { principal: '100000', rate: '6', term: '30', tag: 12 });
      assert.deepEqual(await calculate(page, key), []);
      assert.equal(await resultText(page), '599.56');
      await page.fill('#edPrincipal', '');
      assert.deepEqual((await calculate(page, key)).map((d) => [d.text, d.focusAfter]), [[nonzero('Principal'), 'edPrincipal']]);
    }));
  }
});

describe('the window as its form table has it', () => {
  test('every control at its place and size in CSS pixels, the client area 252 x 380', () => withPage({}, async (page) => {
    const form = JSON.parse((await nodeEngine()).form());
    const drawn = await page.evaluate(() => {
      const client = document.getElementById('clientArea').getBoundingClientRect();
      const boxOf = (e) => {
        const r = e.getBoundingClientRect();
        return { left: r.left - client.left, top: r.top - client.top, width: r.width, height: r.height };
      };
      const controls = {};
      for (const e of document.querySelectorAll('#clientArea .control')) controls[e.dataset.control || e.id] = boxOf(e);
      return { client: { width: client.width, height: client.height }, controls, title: document.title };
    });
    assert.deepEqual(drawn.client, { width: form.window.clientWidth, height: form.window.clientHeight });
    assert.equal(drawn.title, form.window.caption);
    assert.deepEqual(Object.keys(drawn.controls), form.controls.map((c) => c.name), 'the controls in creation order');
    for (const c of form.controls) {
      const box = drawn.controls[c.name];
      assert.equal(box.left, c.left, `${c.name} left`);
      assert.equal(box.top, c.top, `${c.name} top`);
      if (c.kind !== 'label' || c.wraps) {
        assert.deepEqual([box.width, box.height], [c.width, c.height], `${c.name} size`);
      }
    }
  }));

  test('captions, names and descriptions from the table', () => withPage({}, async (page) => {
    const form = JSON.parse((await nodeEngine()).form());
    const seen = await page.evaluate(() => {
      const describedBy = (e) => (e.getAttribute('aria-describedby') || '').split(' ').filter(Boolean)
        .map((id) => document.getElementById(id).textContent).join(' ');
      const out = {};
      for (const e of document.querySelectorAll('#clientArea .control')) {
        const own = e.matches('.option') ? e.querySelector('input') : e;
        const caption = e.matches('.option') ? e.querySelector('label').textContent : e.matches('input') ? '' : e.textContent;
        const labels = own.labels ? [...own.labels].map((l) => l.textContent) : [];
        out[own.id] = { caption, labels, description: describedBy(own), tag: own.type === 'radio' ? Number(own.value) : 0 };
      }
      const group = document.querySelector('[role="radiogroup"]');
      return { out, groupName: document.getElementById(group.getAttribute('aria-labelledby')).textContent,
        radiosInGroup: group.querySelectorAll('input[type="radio"][name="period"]').length };
    });
    for (const c of form.controls) {
      const s = seen.out[c.name];
      assert.equal(s.caption, c.caption, `${c.name} caption`);
      assert.equal(s.description, c.description, `${c.name} description`);
      assert.equal(s.tag, c.tag, `${c.name} tag`);
      if (c.kind === 'edit') assert.deepEqual(s.labels, [c.accessibleName], `${c.name} named by its label`);
    }
    assert.equal(seen.groupName, 'Instalment Period');
    assert.equal(seen.radiosInGroup, 10);
  }));

  test('labels are never cut: the wrapping one breaks at words within its box, the others end before their neighbour',
    () => withPage({}, async (page) => {
      const form = JSON.parse((await nodeEngine()).form());
      const labels = await page.evaluate(() => [...document.querySelectorAll('#clientArea .label')].map((e) => {
        const client = document.getElementById('clientArea').getBoundingClientRect();
        const r = e.getBoundingClientRect();
        const range = document.createRange();
        range.selectNodeContents(e);
        const lines = new Set([...range.getClientRects()].map((q) => Math.round(q.top)));
        return { name: e.id, right: r.right - client.left, scrollWidth: e.scrollWidth, clientWidth: e.clientWidth,
          scrollHeight: e.scrollHeight, clientHeight: e.clientHeight, lines: lines.size,
          fontSize: parseFloat(getComputedStyle(e).fontSize) };
      }));
      for (const label of labels) {
        const c = form.controls.find((x) => x.name === label.name);
        if (c.wraps) {
          assert.ok(label.scrollWidth <= label.clientWidth && label.scrollHeight <= label.clientHeight, `${c.name} fits its box`);
          assert.ok(label.lines >= 2, `${c.name} wraps`);
        } else {
          const neighbours = form.controls.filter((x) => x !== c && x.left > c.left &&
            x.top < c.top + c.height && c.top < x.top + x.height);
          const edge = Math.min(form.window.clientWidth, ...neighbours.map((x) => x.left));
          assert.ok(label.right <= edge, `${c.name} ends at ${label.right}, by ${edge}`);
          assert.equal(label.lines, 1, `${c.name} in one line`);
        }
        assert.ok(label.fontSize >= 1 && label.fontSize <= form.font.pixelHeight);
      }
      const wrapping = await page.evaluate(() => {
        const e = document.getElementById('Label2');
        const range = document.createRange();
        const text = e.firstChild;
        // The first character of each line.
        const starts = [];
        let lastTop = null;
        for (let i = 0; i < text.length; i += 1) {
          range.setStart(text, i);
          range.setEnd(text, i + 1);
          const top = Math.round(range.getBoundingClientRect().top);
          if (text.data[i] !== ' ' && top !== lastTop) { starts.push(i); lastTop = top; }
        }
        return starts.map((i) => text.data[i - 1] ?? ' ');
      });
      assert.ok(wrapping.every((before) => before === ' '), 'each line of Label2 starts a word');
    }));

  test('the result: read-only, greyed in the engine\'s legible colour, out of the tab order, selectable; a long one shrinks to fit',
    () => withPage({}, async (page) => {
      const engine = await nodeEngine();
      const field = await page.evaluate(() => {
        const e = document.getElementById('edResult');
        const style = getComputedStyle(e);
        // the system's grey, as the stylesheet has it
        const probe = document.createElement('span');
        probe.style.color = 'var(--grey-text)';
        e.after(probe);
        const grey = getComputedStyle(probe).color;
        probe.remove();
        return { readOnly: e.readOnly, disabled: e.disabled, tabIndex: e.tabIndex, color: style.color, grey,
          background: style.backgroundColor, ariaDisabled: e.getAttribute('aria-disabled') };
      });
      const hex = (css) => `#${css.match(/\d+/g).slice(0, 3).map((n) => Number(n).toString(16).padStart(2, '0')).join('')}`;
      assert.deepEqual([field.readOnly, field.disabled, field.tabIndex, field.ariaDisabled], [true, false, -1, 'true']);
      assert.equal(hex(field.color), engine.greyedText(hex(field.grey), hex(field.background)));
      assert.notEqual(hex(field.color), hex(field.grey), 'the system grey alone is not legible on the face');

      const cases = [
        ['100000', '6', '30', 12, '599.56'],
        ['9999999999999999', '6', '1', 1, '10599999999999999.99'],
      ];
      for (const [principal, rate, term, tag, expected] of cases) {
        await enterLoan(page, { principal, rate, term, tag });
        await calculate(page);
        const shown = await page.evaluate(() => {
          const e = document.getElementById('edResult');
          e.focus();
          e.select();
          return { value: e.value, selected: String(window.getSelection()) || e.value.slice(e.selectionStart, e.selectionEnd),
            fits: e.scrollWidth <= e.clientWidth, fontSize: parseFloat(getComputedStyle(e).fontSize) };
        });
        assert.equal(shown.value, expected);
        assert.equal(shown.selected, expected, 'its text can be selected');
        assert.ok(shown.fits, `${expected} shown whole`);
        if (expected.length > 12) assert.ok(shown.fontSize < 11, `${expected} in a smaller font`);
        else assert.equal(shown.fontSize, 11);
      }
    }));
});
