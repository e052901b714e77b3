// A table's cells found by the names of its columns, never by where they
// stand: a date column, for one, stands between the number and the amounts.
export function columnIndex(schedule, name) {
  const index = schedule.columns.indexOf(name);
  if (index < 0) throw new Error(`the repayment table has no "${name}" column`);
  return index;
}

// The lines below the rows, as the command line writes them: the total,
// then what paying more saves, labelled so that no one takes it for a
// payment; each figure under its column, the other cells empty.
export function footerLines(schedule) {
  const line = (cells) => schedule.columns.map((name) => (name in cells ? cells[name] : ''));
  const lines = [];
  const { total, saved } = schedule;
  if (total) lines.push(line({ number: 'total', payment: total.payment, interest: total.interest, principal: total.principal }));
  if (saved) lines.push(line({ number: 'saved', payment: saved.paymentsText, interest: saved.interest }));
  return lines;
}
