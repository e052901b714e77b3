// The repayment table, built a few thousand rows at a time so that a
// 100,000-row table never holds the page up.  A newer table stops an
// older one still being built.
const ROWS_PER_STEP = 2000;
let generation = 0;

function row(cells, cellTag, headTag) {
  const tr = document.createElement('tr');
  cells.forEach((text, i) => {
    const cell = document.createElement(i === 0 && headTag ? headTag : cellTag);
    if (i === 0 && headTag) cell.scope = 'row';
    cell.textContent = text;
    tr.append(cell);
  });
  return tr;
}

const nextStep = () => new Promise((resolve) => setTimeout(resolve, 0));

// Resolves true once every row is in, false when a newer table took over.
export async function showScheduleTable(table, schedule) {
  const mine = ++generation;
  table.replaceChildren();
  table.dataset.state = 'building';
  table.setAttribute('aria-busy', 'true');
  const head = document.createElement('thead');
  const header = document.createElement('tr');
  for (const title of schedule.columns) {
    const th = document.createElement('th');
    th.scope = 'col';
    th.textContent = title;
    header.append(th);
  }
  head.append(header);
  const body = document.createElement('tbody');
  // The total lines from the start: added last, they would change the
  // columns' widths and have every row laid out anew at the end.
  const foot = document.createElement('tfoot');
  if (schedule.total) foot.append(row(schedule.total, 'td', 'th'));
  if (schedule.saved) foot.append(row(schedule.saved, 'td', 'th'));
  table.append(head, body, foot);

  for (let start = 0; start < schedule.rows.length; start += ROWS_PER_STEP) {
    const chunk = document.createDocumentFragment();
    for (const cells of schedule.rows.slice(start, start + ROWS_PER_STEP)) chunk.append(row(cells, 'td'));
    body.append(chunk);
    table.dataset.rowsShown = String(Math.min(start + ROWS_PER_STEP, schedule.rows.length));
    await nextStep();
    if (mine !== generation) return false;
  }
  table.dataset.rowsShown = String(schedule.rows.length);
  table.dataset.state = 'complete';
  table.removeAttribute('aria-busy');
  return true;
}

export function clearScheduleTable(table) {
  ++generation;
  table.replaceChildren();
  table.dataset.state = 'empty';
  table.dataset.rowsShown = '0';
  table.removeAttribute('aria-busy');
}
