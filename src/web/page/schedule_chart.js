// The table drawn: the balance from the principal down to 0.00 above,
// each payment's interest and principal below, over a time axis.  Drawn
// in CSS pixels at the width it is shown at, again when that changes, so
// that its text keeps its size on a phone.  The table in its packed form
// (schedule_packing.js), whose numbers only place pixels; every figure
// written out is the engine's text: the cells, the totals and the chart's
// scales.
import { columnIndex } from './schedule_columns.js';
import { nextTask } from './next_task.js';

const SVG = 'http://www.w3.org/2000/svg';
// The widest it is drawn; a wider box centres nothing, it leaves room.
const WIDEST_PX = 768;
const EDGE_PX = 4;
const LABEL_GAP_PX = 6;
const BALANCE_TOP = 28;
const BALANCE_HEIGHT = 120;
const PARTS_GAP = 40;
const PARTS_HEIGHT = 100;
const AXIS_TEXT_PX = 16;
const HEIGHT = BALANCE_TOP + BALANCE_HEIGHT + PARTS_GAP + PARTS_HEIGHT + 2 * AXIS_TEXT_PX + 8;

function element(name, attributes = {}, text) {
  const e = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) e.setAttribute(key, String(value));
  if (text !== undefined) e.textContent = text;
  return e;
}

// Where each column the chart draws stands.
function columnsOf(schedule) {
  const drawn = ['number', 'payment', 'interest', 'principal', 'balance'];
  return Object.fromEntries(drawn.map((name) => [name, columnIndex(schedule, name)]));
}

function describeSchedule(schedule) {
  const c = columnsOf(schedule);
  const first = schedule.rows.cells(0);
  const last = schedule.rows.cells(schedule.rows.length - 1);
  const head = schedule.columns;
  return `${head[c.balance]} at the start: ${schedule.chart.start}, after payment ${first[c.number]}: ${first[c.balance]}, ` +
    `after payment ${last[c.number]}: ${last[c.balance]}; total ${head[c.interest]}: ${schedule.total.interest}. ` +
    `Payment ${first[c.number]}: ${head[c.interest]} ${first[c.interest]}, ${head[c.principal]} ${first[c.principal]}; ` +
    `payment ${last[c.number]}: ${head[c.interest]} ${last[c.interest]}, ${head[c.principal]} ${last[c.principal]}.`;
}

// Each chart's table and the width it was last drawn at.
const chartsShown = new WeakMap();

export function drawScheduleChart(container, schedule) {
  clearScheduleChart(container);
  if (!schedule.rows.length) return;
  const shown = { schedule, width: 0, observer: null };
  chartsShown.set(container, shown);
  redrawChart(container, shown);
  shown.observer = new ResizeObserver(() => redrawChart(container, shown));
  shown.observer.observe(container);
}

export function clearScheduleChart(container) {
  const shown = chartsShown.get(container);
  if (shown) shown.observer.disconnect();
  chartsShown.delete(container);
  container.replaceChildren();
}

function redrawChart(container, shown) {
  const width = Math.min(Math.floor(container.clientWidth) || WIDEST_PX, WIDEST_PX);
  if (width === shown.width) return;
  shown.width = width;
  const { svg, drawBars } = chartOf(shown.schedule, width, container);
  container.replaceChildren(svg);
  // The bars, a thousand and more elements, in a task of their own: the
  // drawing's size is set, so nothing around it moves when they come.
  nextTask().then(() => {
    if (svg.isConnected) drawBars();
  });
}

// Text placed where it fits: measured once it is in the drawing.
function placedText(svg, attributes, text) {
  const e = element('text', attributes, text);
  svg.append(e);
  return { e, width: e.getComputedTextLength() };
}

// A line of text from `x` on, moved left where it would run out of the
// drawing, and pressed to its width where it is wider.
function textWithin(svg, x, y, text, width) {
  const placed = placedText(svg, { class: 'heading', x, y }, text);
  const room = width - 2 * EDGE_PX;
  if (placed.width > room) {
    placed.e.setAttribute('x', EDGE_PX);
    placed.e.setAttribute('textLength', room.toFixed(1));
    placed.e.setAttribute('lengthAdjust', 'spacingAndGlyphs');
    return { e: placed.e, width: room };
  }
  placed.e.setAttribute('x', Math.max(EDGE_PX, Math.min(x, width - EDGE_PX - placed.width)).toFixed(1));
  return placed;
}

// The scale's values as the engine wrote them, and the top of its axis:
// the greatest of them and `top`.
function scaleOf(texts, top) {
  return { texts, top: Math.max(top, ...texts.map(Number)) || 1 };
}

function chartOf(schedule, width, container) {
  const rows = schedule.rows;
  const c = columnsOf(schedule);
  const head = schedule.columns;
  const { chart } = schedule;
  const svg = element('svg', {
    width, height: HEIGHT, viewBox: `0 0 ${width} ${HEIGHT}`, role: 'img', 'aria-labelledby': 'chartTitle chartDesc',
  });
  svg.append(element('title', { id: 'chartTitle' },
    `${head[c.balance]}, ${head[c.interest]} and ${head[c.principal]} over ${rows.length} payments`));
  svg.append(element('desc', { id: 'chartDesc' }, describeSchedule(schedule)));
  // Measuring needs the drawing in the page.
  container.replaceChildren(svg);

  const balanceScale = scaleOf(chart.balanceScale, Number(chart.start));
  const { plot } = schedule;
  const paymentScale = scaleOf(chart.paymentScale, plot.payment.reduce((top, v) => Math.max(top, v), 0));
  const labels = [...balanceScale.texts, ...paymentScale.texts].map((text) => placedText(svg, { class: 'scale', 'text-anchor': 'end' }, text));
  const left = Math.ceil(EDGE_PX + Math.max(...labels.map((l) => l.width)) + LABEL_GAP_PX);
  const right = width - EDGE_PX - LABEL_GAP_PX;
  const span = Math.max(right - left, 1);
  const payments = rows.length;
  const xOf = (paid) => left + (span * paid) / payments;

  const panels = [
    { scale: balanceScale, top: BALANCE_TOP, height: BALANCE_HEIGHT },
    { scale: paymentScale, top: BALANCE_TOP + BALANCE_HEIGHT + PARTS_GAP, height: PARTS_HEIGHT },
  ];
  panels.forEach((panel) => {
    panel.bottom = panel.top + panel.height;
    panel.yOf = (v) => panel.bottom - (panel.height * v) / panel.scale.top;
  });
  // The scales' labels beside their lines, in the order they were measured.
  let label = 0;
  for (const panel of panels) {
    for (const text of panel.scale.texts) {
      const y = panel.yOf(Number(text));
      const { e } = labels[label++];
      e.setAttribute('x', (left - LABEL_GAP_PX).toFixed(1));
      e.setAttribute('y', (y + 4).toFixed(1));
      svg.append(element('line', { class: 'grid', x1: left, y1: y.toFixed(1), x2: right, y2: y.toFixed(1) }));
    }
  }
  for (const mark of chart.timeScale) {
    const x = xOf(mark.payments).toFixed(1);
    for (const panel of panels) svg.append(element('line', { class: 'grid', x1: x, y1: panel.top, x2: x, y2: panel.bottom }));
  }

  const [balancePanel, partsPanel] = panels;
  const last = rows.cells(rows.length - 1);
  textWithin(svg, left, BALANCE_TOP - 12, `${head[c.balance]} from ${chart.start} to ${last[c.balance]}`, width);
  const points = [[0, Number(chart.start)]];
  const pointEvery = Math.max(1, Math.floor(payments / (2 * span)));
  for (let i = 0; i < payments; ++i) {
    if (i % pointEvery === 0 || i === payments - 1) points.push([plot.number[i], plot.balance[i]]);
  }
  svg.append(element('polyline', {
    class: 'balance', points: points.map(([paid, v]) => `${xOf(paid).toFixed(1)},${balancePanel.yOf(v).toFixed(1)}`).join(' '),
  }));

  drawLegend(svg, left, partsPanel.top - 12, [[head[c.interest], 'interest'], [head[c.principal], 'principal']]);
  const bars = element('g');
  svg.append(bars);

  for (const panel of panels) {
    svg.append(element('line', { class: 'axis', x1: left, y1: panel.bottom, x2: right, y2: panel.bottom }));
    svg.append(element('line', { class: 'axis', x1: left, y1: panel.top, x2: left, y2: panel.bottom }));
  }
  drawTimeAxis(svg, chart, xOf, partsPanel.bottom + AXIS_TEXT_PX, width, (left + right) / 2);
  return { svg, drawBars: () => drawBars(bars, plot, xOf, partsPanel, span) };
}

// A swatch and a word for each of `parts`, one after the other.
function drawLegend(svg, x, y, parts) {
  let at = x;
  for (const [word, className] of parts) {
    svg.append(element('rect', { class: `${className}-key`, x: at, y: y - 9, width: 10, height: 10 }));
    const { width } = placedText(svg, { class: 'heading', x: at + 14, y }, word);
    at += 14 + width + 12;
  }
}

// A bar a payment, or one for each run of payments where there are more
// than pixels: its interest stacked on its principal.
function drawBars(group, plot, xOf, panel, span) {
  const payments = plot.number.length;
  const bars = Math.min(payments, Math.max(1, Math.floor(span)));
  const perBar = payments / bars;
  const gap = bars * 3 <= span ? 1 : 0;
  const drawn = document.createDocumentFragment();
  for (let b = 0; b < bars; ++b) {
    const r = b === bars - 1 ? payments - 1 : Math.floor(b * perBar);
    const x = xOf(b * perBar);
    const barWidth = Math.max(xOf((b + 1) * perBar) - x - gap, 0.5);
    const principal = panel.bottom - panel.yOf(plot.principal[r]);
    const interest = panel.bottom - panel.yOf(plot.interest[r]);
    const box = { x: x.toFixed(2), width: barWidth.toFixed(2) };
    drawn.append(element('rect', { class: 'principal', ...box, y: (panel.bottom - principal).toFixed(2), height: principal.toFixed(2) }));
    drawn.append(element('rect', { class: 'interest', ...box, y: (panel.bottom - principal - interest).toFixed(2), height: interest.toFixed(2) }));
  }
  group.append(drawn);
}

// The marks' texts under their places, each moved in where it would
// stand out of the drawing and left out where it would run into the one
// before; the unit under them.
function drawTimeAxis(svg, chart, xOf, y, width, middle) {
  let lastRight = -Infinity;
  for (const mark of chart.timeScale) {
    const { e, width: w } = placedText(svg, { class: 'scale', 'text-anchor': 'middle', y }, mark.text);
    const x = Math.min(Math.max(xOf(mark.payments), EDGE_PX + w / 2), width - EDGE_PX - w / 2);
    if (x - w / 2 < lastRight + LABEL_GAP_PX) {
      e.remove();
      continue;
    }
    e.setAttribute('x', x.toFixed(1));
    lastRight = x + w / 2;
  }
  placedText(svg, { class: 'scale', 'text-anchor': 'middle', x: middle.toFixed(1), y: y + AXIS_TEXT_PX }, chart.timeUnit);
}
