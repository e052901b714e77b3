// The table drawn: the balance over the term above, each payment's
// interest and principal below.  Cell texts become numbers only to place
// pixels; every figure written out is a cell's own text.
import { columnIndex } from './schedule_columns.js';

const SVG = 'http://www.w3.org/2000/svg';
const WIDTH = 640;
const HEIGHT = 320;
const LEFT = 56;
const RIGHT = WIDTH - 12;
const BALANCE_TOP = 28;
const BALANCE_BOTTOM = 140;
const PARTS_TOP = 178;
const PARTS_BOTTOM = 290;
const MOST_BARS = 320;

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

export function describeSchedule(schedule) {
  const c = columnsOf(schedule);
  const first = schedule.rows[0];
  const last = schedule.rows[schedule.rows.length - 1];
  const head = schedule.columns;
  return `${head[c.balance]} after payment ${first[c.number]}: ${first[c.balance]}, ` +
    `after payment ${last[c.number]}: ${last[c.balance]}. ` +
    `Payment ${first[c.number]}: ${head[c.interest]} ${first[c.interest]}, ${head[c.principal]} ${first[c.principal]}; ` +
    `payment ${last[c.number]}: ${head[c.interest]} ${last[c.interest]}, ${head[c.principal]} ${last[c.principal]}.`;
}

export function drawScheduleChart(container, schedule) {
  container.replaceChildren();
  const rows = schedule.rows;
  if (!rows.length) return;
  const c = columnsOf(schedule);
  const head = schedule.columns;
  const svg = element('svg', {
    viewBox: `0 0 ${WIDTH} ${HEIGHT}`, role: 'img', 'aria-labelledby': 'chartTitle chartDesc',
  });
  svg.append(element('title', { id: 'chartTitle' }, `${head[c.balance]}, ${head[c.interest]} and ${head[c.principal]} over ${rows.length} payments`));
  svg.append(element('desc', { id: 'chartDesc' }, describeSchedule(schedule)));

  const bars = Math.min(rows.length, MOST_BARS);
  const sample = Array.from({ length: bars }, (_, i) => rows[Math.floor((i * rows.length) / bars)]);
  sample[bars - 1] = rows[rows.length - 1];
  const span = RIGHT - LEFT;
  const xOf = (i) => LEFT + (span * i) / Math.max(bars - 1, 1);

  // The engine writes every amount with a full stop, whatever the entries'
  // separator.
  const balances = sample.map((r) => Number(r[c.balance]));
  const topBalance = Math.max(...balances) || 1;
  const yBalance = (v) => BALANCE_BOTTOM - ((BALANCE_BOTTOM - BALANCE_TOP) * v) / topBalance;
  svg.append(element('text', { x: LEFT, y: BALANCE_TOP - 10 }, head[c.balance]));
  svg.append(element('line', { class: 'axis', x1: LEFT, y1: BALANCE_BOTTOM, x2: RIGHT, y2: BALANCE_BOTTOM }));
  svg.append(element('line', { class: 'axis', x1: LEFT, y1: BALANCE_TOP, x2: LEFT, y2: BALANCE_BOTTOM }));
  svg.append(element('text', { x: LEFT - 4, y: BALANCE_TOP + 4, 'text-anchor': 'end' }, rows[0][c.balance]));
  svg.append(element('polyline', {
    class: 'balance', points: balances.map((v, i) => `${xOf(i).toFixed(1)},${yBalance(v).toFixed(1)}`).join(' '),
  }));

  const payments = sample.map((r) => Number(r[c.payment]));
  const topPayment = Math.max(...payments) || 1;
  const yPart = (v) => ((PARTS_BOTTOM - PARTS_TOP) * v) / topPayment;
  const barWidth = Math.max(span / bars - (bars > 60 ? 0 : 2), 0.5);
  svg.append(element('text', { x: LEFT, y: PARTS_TOP - 10 }, `${head[c.interest]} (orange) and ${head[c.principal]} (green) of each payment`));
  sample.forEach((r, i) => {
    const x = LEFT + (span * i) / bars;
    const interest = yPart(Number(r[c.interest]));
    const principal = yPart(Number(r[c.principal]));
    svg.append(element('rect', { class: 'principal', x: x.toFixed(2), y: (PARTS_BOTTOM - principal).toFixed(2), width: barWidth.toFixed(2), height: principal.toFixed(2) }));
    svg.append(element('rect', { class: 'interest', x: x.toFixed(2), y: (PARTS_BOTTOM - principal - interest).toFixed(2), width: barWidth.toFixed(2), height: interest.toFixed(2) }));
  });
  svg.append(element('line', { class: 'axis', x1: LEFT, y1: PARTS_BOTTOM, x2: RIGHT, y2: PARTS_BOTTOM }));
  svg.append(element('text', { x: LEFT, y: HEIGHT - 10 }, `${rows[0][c.number]}`));
  svg.append(element('text', { x: RIGHT, y: HEIGHT - 10, 'text-anchor': 'end' }, `${rows[rows.length - 1][c.number]}`));
  container.append(svg);
}
