// vermada-calc of a native build, for the figures the page must show.
import { execFileSync } from 'node:child_process';

export const calcPath = process.env.VERMADA_CALC || '';
export const calcSkip = calcPath ? false : 'VERMADA_CALC names no native vermada-calc: its tables are not compared';

export function runCalc(args) {
  return execFileSync(calcPath, args, { encoding: 'latin1', maxBuffer: 256 * 1024 * 1024 });
}

// The text table's cells, line by line: no cell holds a blank but the
// savings line's "N payments".
export function textTableCells(text) {
  return text.split('\n').filter((line) => line.trim()).map((line) => {
    const cells = line.trim().split(/\s+/);
    return cells[0] === 'saved' ? [cells[0], `${cells[1]} ${cells[2]}`, ...cells.slice(3)] : cells;
  });
}
