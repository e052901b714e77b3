// The calculator's window built from the engine's form table: the same
// controls in creation order (a screen reader's order, which is also the
// tab order of the stops), places and sizes in the design's pixels.  One
// of those is the stylesheet's --u: a CSS pixel, or more on a phone, where
// the window is drawn larger as a whole.
import { fitFontSize, contentFitsBox, designPx } from './fit_text.js';

function place(element, control, originLeft = 0, originTop = 0) {
  element.style.left = designPx(control.left - originLeft);
  element.style.top = designPx(control.top - originTop);
  element.style.width = designPx(control.width);
  element.style.height = designPx(control.height);
}

function makeLabel(control) {
  const label = document.createElement(control.labelFor ? 'label' : 'span');
  label.id = control.name;
  label.className = 'control label';
  if (control.labelFor) label.htmlFor = control.labelFor;
  label.textContent = control.caption;
  if (control.wraps) {
    label.classList.add('wraps');
    place(label, control);
  } else {
    label.style.left = designPx(control.left);
    label.style.top = designPx(control.top);
    label.style.height = designPx(control.height);
  }
  return label;
}

function makeEdit(control) {
  const input = document.createElement('input');
  input.type = 'text';
  input.id = control.name;
  input.className = 'control edit';
  input.autocomplete = 'off';
  input.spellcheck = false;
  if (!control.enabled) {
    // Greyed and out of the tab order like the desktop's disabled field,
    // but read-only rather than disabled: its text stays selectable.
    input.readOnly = true;
    input.tabIndex = -1;
    input.classList.add('greyed');
    input.setAttribute('aria-disabled', 'true');
  }
  place(input, control);
  return input;
}

function makeOption(control, checkedName, origin) {
  const box = document.createElement('div');
  box.className = 'control option';
  box.dataset.control = control.name;
  place(box, control, origin.left, origin.top);
  const input = document.createElement('input');
  input.type = 'radio';
  input.name = 'period';
  input.id = control.name;
  input.value = String(control.tag);
  input.checked = control.name === checkedName;
  const caption = document.createElement('label');
  caption.htmlFor = control.name;
  caption.textContent = control.caption;
  box.append(input, caption);
  return box;
}

function makeButton(control) {
  const button = document.createElement('button');
  button.type = 'button';
  button.id = control.name;
  button.className = 'control button';
  button.textContent = control.caption;
  place(button, control);
  return button;
}

// Descriptions as hidden texts, one per distinct text, for aria-describedby.
function describe(element, description, descriptions, parent) {
  if (!description) return;
  let id = descriptions.get(description);
  if (!id) {
    id = `description${descriptions.size + 1}`;
    const text = document.createElement('span');
    text.id = id;
    text.hidden = true;
    text.textContent = description;
    parent.append(text);
    descriptions.set(description, id);
  }
  element.setAttribute('aria-describedby', id);
}

function boundsOf(controls) {
  const left = Math.min(...controls.map((c) => c.left));
  const top = Math.min(...controls.map((c) => c.top));
  const right = Math.max(...controls.map((c) => c.left + c.width));
  const bottom = Math.max(...controls.map((c) => c.top + c.height));
  return { left, top, width: right - left, height: bottom - top };
}

// Builds the window into `client`; returns the controls' elements by name.
export function buildWindow(client, form) {
  const { controls } = form;
  client.style.width = designPx(form.window.clientWidth);
  client.style.height = designPx(form.window.clientHeight);
  client.style.fontSize = designPx(form.font.pixelHeight);
  client.style.lineHeight = designPx(form.font.lineHeight);
  client.style.setProperty('--design-face', `"${form.font.face}"`);
  document.documentElement.style.setProperty('--design-face', `"${form.font.face}"`);

  const options = controls.filter((c) => c.kind === 'radio');
  const groupBox = boundsOf(options);
  const group = document.createElement('div');
  group.className = 'group';
  group.setAttribute('role', 'radiogroup');
  place(group, groupBox);
  const byCaption = controls.find((c) => c.kind === 'label' && c.caption === options[0].description);
  if (byCaption) group.setAttribute('aria-labelledby', byCaption.name);

  const elements = new Map();
  const descriptions = new Map();
  for (const control of controls) {
    let element;
    if (control.kind === 'label') {
      element = makeLabel(control);
      client.append(element);
    } else if (control.kind === 'edit') {
      element = makeEdit(control);
      client.append(element);
    } else if (control.kind === 'radio') {
      const box = makeOption(control, form.checkedOption, groupBox);
      if (!group.isConnected) client.append(group);
      group.append(box);
      element = box.querySelector('input');
    } else if (control.kind === 'button') {
      element = makeButton(control);
      client.append(element);
    } else {
      continue;
    }
    describe(element, control.description, descriptions, client);
    elements.set(control.name, element);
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
