// The calculator's window built from the engine's form table: the same
// controls in creation order (a screen reader's order, which is also the
// tab order of the stops), places and sizes in CSS pixels.
import { fitFontSize, contentFitsBox } from './fit_text.js';

const px = (n) => `${n}px`;

function place(element, control, originLeft = 0, originTop = 0) {
  element.style.left = px(control.left - originLeft);
  element.style.top = px(control.top - originTop);
  element.style.width = px(control.width);
  element.style.height = px(control.height);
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
    label.style.left = px(control.left);
    label.style.top = px(control.top);
    label.style.height = px(control.height);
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
  client.style.width = px(form.window.clientWidth);
  client.style.height = px(form.window.clientHeight);
  client.style.fontSize = px(form.font.pixelHeight);
  client.style.lineHeight = px(form.font.lineHeight);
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
// control to its right.  Done once the fonts are there.
export function fitLabels(form, elements) {
  const full = form.font.pixelHeight;
  for (const control of form.controls) {
    const element = elements.get(control.name);
    if (!element) continue;
    if (control.kind === 'label') {
      if (control.wraps) {
        fitFontSize(element, full, () => contentFitsBox(element));
      } else {
        const room = control.rightEdge - control.left;
        fitFontSize(element, full, () => element.getBoundingClientRect().width <= room);
      }
    } else if (control.kind === 'button') {
      fitFontSize(element, full, () => contentFitsBox(element));
    } else if (control.kind === 'radio') {
      const caption = element.nextElementSibling;
      fitFontSize(caption, full, () => contentFitsBox(caption));
    }
  }
}
