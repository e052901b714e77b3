// A repayment table as it crosses from the engine's worker to the page:
// its rows as one text (cells by tabs, rows by newlines) with where each
// row starts, the widest text of each column, the numbers the chart
// places its pixels by, and the CSV as a Blob; every figure shown is
// still the engine's text.  A structured clone of a few strings and
// arrays, where 100,000 rows of arrays would hold the page up.
import { columnIndex } from './schedule_columns.js';

// The columns the chart draws.
const PLOTTED = ['number', 'payment', 'interest', 'principal', 'balance'];

// `schedule` as the engine's JSON has it; the packed form and what to
// transfer with it.
export function packSchedule(schedule) {
  if (!Array.isArray(schedule.rows)) return { packed: schedule, transfer: [] };
  const { rows, columns } = schedule;
  const starts = new Uint32Array(rows.length + 1);
  const widest = columns.map(() => 0);
  const lines = [];
  let at = 0;
  rows.forEach((cells, i) => {
    starts[i] = at;
    const line = cells.join('\t');
    lines.push(line);
    at += line.length + 1;
    cells.forEach((text, c) => { if (text.length > widest[c]) widest[c] = text.length; });
  });
  starts[rows.length] = at;
  const plot = {};
  if (rows.length) {
    for (const name of PLOTTED) {
      const c = columnIndex(schedule, name);
      plot[name] = Float64Array.from(rows, (cells) => Number(cells[c]));
    }
  }
  const packed = { ...schedule, rows: { text: lines.join('\n'), starts }, widest, plot };
  if (typeof schedule.csv === 'string') packed.csv = new Blob([schedule.csv], { type: 'text/csv' });
  return { packed, transfer: [starts.buffer, ...Object.values(plot).map((values) => values.buffer)] };
}

// The rows of a packed table: how many, and each one's cells.
class PackedRows {
  constructor({ text, starts }) {
    this.text = text;
    this.starts = starts;
    this.length = starts.length - 1;
  }

  cells(i) {
    return this.text.slice(this.starts[i], this.starts[i + 1] - 1).split('\t');
  }
}

export function unpackSchedule(packed) {
  if (!packed.rows || !packed.rows.starts) return packed;
  return { ...packed, rows: new PackedRows(packed.rows) };
}
