// Everything below the window that shows one repayment table: its
// caption, the table, the chart and the CSV behind the download link.
import { showScheduleTable, clearScheduleTable } from './schedule_table.js';
import { drawScheduleChart, clearScheduleChart } from './schedule_chart.js';
import { CsvDownload } from './csv_download.js';

export class ScheduleView {
  constructor(root) {
    this.section = root.getElementById('scheduleSection');
    this.caption = root.getElementById('scheduleCaption');
    this.refusal = root.getElementById('scheduleRefusal');
    this.table = root.getElementById('schedule');
    this.chart = root.getElementById('chart');
    this.csv = new CsvDownload(root.getElementById('downloadCsv'));
    this.box = root.getElementById('scheduleBox');
    this.heading = root.getElementById('scheduleHeading');
  }

  // `schedule` as the engine gave it, with no messages left to show;
  // resolves as showScheduleTable does.
  show(schedule, caption, isCurrent) {
    this.section.hidden = false;
    this.caption.textContent = caption;
    if (schedule.refusal) {
      this.clearTable();
      this.refusal.textContent = schedule.refusal;
      this.refusal.hidden = false;
      return Promise.resolve(false);
    }
    this.refusal.hidden = true;
    this.refusal.textContent = '';
    this.box.hidden = false;
    drawScheduleChart(this.chart, schedule);
    this.csv.offer(schedule.csv);
    // Named as the section is, with the loan it is of: "Repayment table:
    // 350000 at 4.5 % for 25 years, monthly".
    const name = `${this.heading.textContent}: ${caption.replace(/\.$/, '')}`;
    return showScheduleTable(this.table, schedule, name, isCurrent);
  }

  clearTable() {
    clearScheduleTable(this.table);
    clearScheduleChart(this.chart);
    this.csv.withdraw();
    this.box.hidden = true;
  }

  // No table belongs to the entries any more.
  clear() {
    this.clearTable();
    this.refusal.hidden = true;
    this.caption.textContent = '';
    this.section.hidden = true;
  }
}
