// The repayment table, built a step at a time so that a 100,000-row
// table never holds the page up.  It stops once a newer table has taken
// over (`isCurrent()` says it has not).  Its rows are grids of columns as
// wide as their widest cell (the stylesheet's --schedule-columns), so that
// each row lays itself out.  Every row is laid out as soon as it is in,
// so that each is in the accessibility tree wherever it is scrolled to: a
// row whose rendering is skipped is not.  The rows stand in groups each
// contained in itself (the stylesheet), so that a frame of the build does
// not walk the groups before.  aria-rowcount and aria-rowindex say where
// a row stands.
import { footerLines } from './schedule_columns.js';
import { nextTask } from './next_task.js';

// Each step lays out the rows it adds before it ends, and takes about
// this long: as many rows as the previous step's time says fit.
const STEP_MS = 20;
const FIRST_STEP_ROWS = 50;
const FEWEST_STEP_ROWS = 50;
const MOST_STEP_ROWS = 1000;
// Rows stand in groups of this many (an even number keeps the stripes
// in step); a step adds to one group only.
const ROWS_PER_GROUP = 1000;
// Room a column keeps beyond its measured text, in em: the digits of a
// longer number than the one measured are no wider (tabular figures).
const COLUMN_SLACK_EM = 0.1;

// The roles a table has, given again: its parts are displayed as blocks
// and grids, which some browsers take as the end of the table.
function row(cells, cellTag, headTag, index) {
  const tr = document.createElement('tr');
  tr.setAttribute('role', 'row');
  tr.setAttribute('aria-rowindex', String(index));
  cells.forEach((text, i) => {
    const head = i === 0 && headTag;
    const cell = document.createElement(head ? headTag : cellTag);
    cell.setAttribute('role', head ? 'rowheader' : 'cell');
    if (head) cell.scope = 'row';
    cell.textContent = text;
    tr.append(cell);
  });
  return tr;
}

function rowGroup(tag) {
  const group = document.createElement(tag);
  group.setAttribute('role', 'rowgroup');
  return group;
}

// Widths in em of texts as the table draws them, each [text, bold]: all
// put in at once and read after one layout, not one layout a text.
function widthsOf(table, texts) {
  const probes = document.createElement('span');
  probes.setAttribute('aria-hidden', 'true');
  Object.assign(probes.style, { position: 'absolute', visibility: 'hidden', whiteSpace: 'nowrap', fontSize: '100px' });
  for (const [text, bold] of texts) {
    const probe = document.createElement('span');
    probe.style.fontWeight = bold ? 'bold' : 'normal';
    probe.style.display = 'inline-block';
    probe.textContent = text;
    probes.append(probe);
  }
  table.append(probes);
  try {
    return [...probes.children].map((probe) => probe.getBoundingClientRect().width / 100);
  } finally {
    probes.remove();
  }
}

// Each column as wide as its widest text: the headings and the lines
// below the rows as measured, the rows' cells, which are digits, a
// separator, "-" or a date, by their count of characters (the packed
// table's `widest`) at the widest digit's width.
function columnWidthsEm(table, schedule, footer) {
  const texts = [['0', false], ['0', true]];
  schedule.columns.forEach((title, i) => {
    texts.push([title, true], ...footer.map((cells) => [cells[i], true]));
  });
  const widths = widthsOf(table, texts);
  const digit = Math.max(widths[0], widths[1]);
  const perColumn = 1 + footer.length;
  return schedule.columns.map((title, i) => Math.max(
    ...widths.slice(2 + i * perColumn, 2 + (i + 1) * perColumn),
    schedule.widest[i] * digit,
  ) + COLUMN_SLACK_EM);
}

// The columns' widths, and their sum, from which the stylesheet sizes the
// text so that the table fits its box where it can.
function setColumns(table, widths) {
  table.style.setProperty('--schedule-columns',
    widths.map((em) => `calc(${em.toFixed(3)}em + 2 * var(--cell-pad))`).join(' '));
  table.style.setProperty('--schedule-width-em', widths.reduce((a, b) => a + b, 0).toFixed(3));
  table.style.setProperty('--schedule-column-count', String(widths.length));
}

// Resolves true once every row is in, false when a newer table took over.
// `schedule` in its packed form (schedule_packing.js); `caption` names the
// table.
export async function showScheduleTable(table, schedule, caption, isCurrent) {
  table.replaceChildren();
  table.dataset.state = 'building';
  table.setAttribute('aria-busy', 'true');
  table.setAttribute('role', 'table');
  const footer = footerLines(schedule);
  // The header, the rows and the lines below them.
  table.setAttribute('aria-rowcount', String(1 + schedule.rows.length + footer.length));
  const name = document.createElement('caption');
  name.textContent = caption;
  table.append(name);
  setColumns(table, columnWidthsEm(table, schedule, footer));
  const head = rowGroup('thead');
  const header = document.createElement('tr');
  header.setAttribute('role', 'row');
  header.setAttribute('aria-rowindex', '1');
  for (const title of schedule.columns) {
    const th = document.createElement('th');
    th.scope = 'col';
    th.setAttribute('role', 'columnheader');
    th.textContent = title;
    header.append(th);
  }
  head.append(header);
  const foot = rowGroup('tfoot');
  footer.forEach((cells, i) => foot.append(row(cells, 'td', 'th', 2 + schedule.rows.length + i)));
  table.append(head, foot);

  let body = null;
  let stepRows = FIRST_STEP_ROWS;
  for (let start = 0; start < schedule.rows.length;) {
    const began = performance.now();
    if (start % ROWS_PER_GROUP === 0) {
      body = rowGroup('tbody');
      table.insertBefore(body, foot);
    }
    // A step within one group.
    const end = Math.min(start + stepRows, start - (start % ROWS_PER_GROUP) + ROWS_PER_GROUP, schedule.rows.length);
    const chunk = document.createDocumentFragment();
    for (let i = start; i < end; ++i) chunk.append(row(schedule.rows.cells(i), 'td', null, 2 + i));
    body.append(chunk);
    // Laid out now, within the step it is measured by.
    void table.offsetHeight;
    const took = performance.now() - began;
    const rowsPerStep = Math.round(((end - start) * STEP_MS) / Math.max(took, 1));
    stepRows = Math.min(MOST_STEP_ROWS, Math.max(FEWEST_STEP_ROWS, rowsPerStep));
    start = end;
    table.dataset.rowsShown = String(end);
    await nextTask();
    if (!isCurrent()) return false;
  }
  table.dataset.rowsShown = String(schedule.rows.length);
  table.dataset.state = 'complete';
  table.removeAttribute('aria-busy');
  return true;
}

export function clearScheduleTable(table) {
  table.replaceChildren();
  table.dataset.state = 'empty';
  table.dataset.rowsShown = '0';
  table.removeAttribute('aria-busy');
  table.removeAttribute('aria-rowcount');
}
