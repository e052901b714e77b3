// The calculator's window from the engine's form table: the same
// controls in creation order (a screen reader's order, which is also the
// tab order of the stops), places and sizes in the design's pixels.  One
// of those is the stylesheet's --u: a CSS pixel, or more on a phone, where
// the window is drawn larger as a whole.  Written as HTML and CSS when the
// page is built (windowMarkup, under node), so that the window is drawn
// before any script runs; the page then takes it over (windowElements).
import { fitFontSize, contentFitsBox, designPx } from './fit_text.js';

// An element as the markup writes it: no DOM, so that node can build it.
function node(tag, attributes = {}, text = '') {
  return { tag, attributes, text, children: [] };
}

const VOID_TAGS = new Set(['input']);
const escapeText = (text) => String(text).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
const escapeAttribute = (text) => escapeText(text).replace(/"/g, '&quot;');

function html(element) {
  const attributes = Object.entries(element.attributes)
    .filter(([, value]) => value !== false)
    .map(([name, value]) => (value === true ? ` ${name}` : ` ${name}="${escapeAttribute(value)}"`)).join('');
  if (VOID_TAGS.has(element.tag)) return `<${element.tag}${attributes}>`;
  return `<${element.tag}${attributes}>${escapeText(element.text)}${element.children.map(html).join('')}</${element.tag}>`;
}

// A CSS rule of `selector` from a map of properties.
function rule(selector, properties) {
  return `${selector} { ${Object.entries(properties).map(([name, value]) => `${name}: ${value};`).join(' ')} }`;
}

function box(control, originLeft = 0, originTop = 0) {
  return {
    left: designPx(control.left - originLeft),
    top: designPx(control.top - originTop),
    width: designPx(control.width),
    height: designPx(control.height),
  };
}

const cssString = (text) => `"${String(text).replace(/["\\]/g, '\\$&')}"`;

function makeLabel(control, rules) {
  const label = node(control.labelFor ? 'label' : 'span', {
    id: control.name,
    class: control.wraps ? 'control label wraps' : 'control label',
    for: control.labelFor || false,
  }, control.caption);
  const { left, top, width, height } = box(control);
  rules.push(rule(`#${control.name}`, control.wraps ? { left, top, width, height } : { left, top, height }));
  return label;
}

function makeEdit(control, rules) {
  // Greyed and out of the tab order like the desktop's disabled field,
  // but read-only rather than disabled: its text stays selectable.
  const greyed = !control.enabled;
  const input = node('input', {
    type: 'text',
    id: control.name,
    class: greyed ? 'control edit greyed' : 'control edit',
    autocomplete: 'off',
    spellcheck: 'false',
    readonly: greyed,
    tabindex: greyed ? '-1' : false,
    'aria-disabled': greyed ? 'true' : false,
  });
  rules.push(rule(`#${control.name}`, box(control)));
  return input;
}

function makeOption(control, checkedName, origin, rules) {
  const option = node('div', { class: 'control option', 'data-control': control.name });
  rules.push(rule(`.option[data-control="${control.name}"]`, box(control, origin.left, origin.top)));
  option.children.push(
    node('input', { type: 'radio', name: 'period', id: control.name, value: String(control.tag), checked: control.name === checkedName }),
    node('label', { for: control.name }, control.caption),
  );
  return option;
}

function makeButton(control, rules) {
  rules.push(rule(`#${control.name}`, box(control)));
  return node('button', { type: 'button', id: control.name, class: 'control button' }, control.caption);
}

// Descriptions as hidden texts, one per distinct text, for aria-describedby.
function describe(element, description, descriptions, parent) {
  if (!description) return;
  let id = descriptions.get(description);
  if (!id) {
    id = `description${descriptions.size + 1}`;
    parent.children.push(node('span', { id, hidden: true }, description));
    descriptions.set(description, id);
  }
  element.attributes['aria-describedby'] = id;
}

function boundsOf(controls) {
  const left = Math.min(...controls.map((c) => c.left));
  const top = Math.min(...controls.map((c) => c.top));
  const right = Math.max(...controls.map((c) => c.left + c.width));
  const bottom = Math.max(...controls.map((c) => c.top + c.height));
  return { left, top, width: right - left, height: bottom - top };
}

// The window as the page's HTML holds it: `clientArea` the client area's
// contents, `css` the places and sizes (rules, not style attributes,
// which the page's policy refuses).
export function windowMarkup(form) {
  const { controls } = form;
  const face = cssString(form.font.face);
  const rules = [
    rule(':root', { '--design-face': face }),
    rule('#clientArea', {
      width: designPx(form.window.clientWidth),
      height: designPx(form.window.clientHeight),
      'font-size': designPx(form.font.pixelHeight),
      'line-height': designPx(form.font.lineHeight),
      '--design-face': face,
    }),
  ];
  const client = node('div');
  const options = controls.filter((c) => c.kind === 'radio');
  const groupBox = boundsOf(options);
  const byCaption = controls.find((c) => c.kind === 'label' && c.caption === options[0].description);
  const group = node('div', { class: 'group', role: 'radiogroup', 'aria-labelledby': byCaption ? byCaption.name : false });
  rules.push(rule('#clientArea > .group', box(groupBox)));
  let groupIn = false;

  const descriptions = new Map();
  for (const control of controls) {
    let element;
    if (control.kind === 'label') {
      element = makeLabel(control, rules);
      client.children.push(element);
    } else if (control.kind === 'edit') {
      element = makeEdit(control, rules);
      client.children.push(element);
    } else if (control.kind === 'radio') {
      const option = makeOption(control, form.checkedOption, groupBox, rules);
      if (!groupIn) client.children.push(group);
      groupIn = true;
      group.children.push(option);
      element = option.children[0];
    } else if (control.kind === 'button') {
      element = makeButton(control, rules);
      client.children.push(element);
    } else {
      continue;
    }
    describe(element, control.description, descriptions, client);
  }
  return {
    title: escapeText(form.window.caption),
    clientArea: client.children.map(html).join(''),
    css: rules.join('\n'),
  };
}

// The drawn window's controls by name.
export function windowElements(root, form) {
  const elements = new Map();
  for (const control of form.controls) {
    const element = root.getElementById(control.name);
    if (element) elements.set(control.name, element);
  }
  return elements;
}

// Labels that would be cut shrink their font instead: a wrapping label's
// text within its box at word boundaries, an auto-sized one's before the
// control to its right; a greyed field's text too, which is shown whole.
// Done once the fonts are there, and again whenever the window is drawn
// at another size: text does not grow exactly in proportion.
export function fitLabels(form, elements) {
  const client = elements.get(form.controls[0].name).closest('.client-area');
  fitAtScale(form, elements, client);
  if (windowsRefitted.has(client)) return;
  windowsRefitted.add(client);
  let width = client.getBoundingClientRect().width;
  new ResizeObserver(() => {
    const now = client.getBoundingClientRect().width;
    if (now === width) return;
    width = now;
    fitAtScale(form, elements, client);
  }).observe(client);
}

const windowsRefitted = new WeakSet();

// Drawn larger, a font shrinks by a quarter of a design pixel at a time:
// a whole one would take the text further below the size it is drawn
// larger for.
const FINE_FIT_STEP = 0.25;

function fitAtScale(form, elements, client) {
  const full = form.font.pixelHeight;
  // CSS pixels a design pixel.
  const scale = client.getBoundingClientRect().width / form.window.clientWidth;
  const step = scale > 1 ? FINE_FIT_STEP : 1;
  const fit = (element, fits) => fitFontSize(element, full, fits, step);
  for (const control of form.controls) {
    const element = elements.get(control.name);
    if (!element) continue;
    if (control.kind === 'label') {
      if (control.wraps) {
        fit(element, () => contentFitsBox(element));
      } else {
        const room = (control.rightEdge - control.left) * scale;
        fit(element, () => element.getBoundingClientRect().width <= room);
      }
    } else if (control.kind === 'button') {
      fit(element, () => contentFitsBox(element));
    } else if (control.kind === 'radio') {
      const caption = element.nextElementSibling;
      fit(caption, () => contentFitsBox(caption));
    } else if (control.kind === 'edit' && !control.enabled && element.value) {
      fit(element, () => element.scrollWidth <= element.clientWidth);
    }
  }
}
