// The repayment table, built a few thousand rows at a time so that a
// 100,000-row table never holds the page up.  It stops once a newer table
// has taken over (`isCurrent()` says it has not).  Its rows are grids of
// columns as wide as their longest cell (the stylesheet's
// --schedule-columns), so that each row lays itself out and the rows out
// of view are skipped: a table laid out as a table has every row laid out
// again at each step.
import { footerLines } from './schedule_columns.js';
import { nextTask } from './next_task.js';

const ROWS_PER_STEP = 2000;
// Rows go into a hidden group and are shown a group at a time: rows added
// where they are seen have the whole table laid out again at every step.
const ROWS_PER_GROUP = 10000;
// A row's height as the stylesheet draws it, near enough for a scroll bar.
const ROW_HEIGHT_REM = 1.35;

// The roles a table has, given again: its parts are displayed as blocks
// and grids, which some browsers take as the end of the table.
function row(cells, cellTag, headTag) {
  const tr = document.createElement('tr');
  tr.setAttribute('role', 'row');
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

// Each column as wide as its longest text: the cells are digits, a
// separator and the column names, one character wide or less each.
function columnWidths(schedule, footer) {
  const longest = schedule.columns.map((title) => title.length);
  const measure = (cells) => cells.forEach((text, i) => { if (text.length > longest[i]) longest[i] = text.length; });
  schedule.rows.forEach(measure);
  footer.forEach(measure);
  return longest.map((n) => `calc(${n + 1}ch + 16px)`).join(' ');
}

// Resolves true once every row is in, false when a newer table took over.
export async function showScheduleTable(table, schedule, isCurrent) {
  table.replaceChildren();
  table.dataset.state = 'building';
  table.setAttribute('aria-busy', 'true');
  table.setAttribute('role', 'table');
  const footer = footerLines(schedule);
  table.style.setProperty('--schedule-columns', columnWidths(schedule, footer));
  const head = rowGroup('thead');
  const header = document.createElement('tr');
  header.setAttribute('role', 'row');
  for (const title of schedule.columns) {
    const th = document.createElement('th');
    th.scope = 'col';
    th.setAttribute('role', 'columnheader');
    th.textContent = title;
    header.append(th);
  }
  head.append(header);
  const foot = rowGroup('tfoot');
  for (const cells of footer) foot.append(row(cells, 'td', 'th'));
  table.append(head, foot);

  let body = null;
  for (let start = 0; start < schedule.rows.length; start += ROWS_PER_STEP) {
    if (start % ROWS_PER_GROUP === 0) {
      if (body) body.hidden = false;
      body = rowGroup('tbody');
      body.hidden = start > 0;
      table.insertBefore(body, foot);
    }
    const chunk = document.createDocumentFragment();
    for (const cells of schedule.rows.slice(start, start + ROWS_PER_STEP)) chunk.append(row(cells, 'td'));
    body.append(chunk);
    body.style.containIntrinsicSize = `auto ${body.rows.length * ROW_HEIGHT_REM}rem`;
    table.dataset.rowsShown = String(Math.min(start + ROWS_PER_STEP, schedule.rows.length));
    await nextTask();
    if (!isCurrent()) return false;
  }
  if (body) body.hidden = false;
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
}
