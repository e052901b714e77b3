// Everything below the window that shows one repayment table: its
// caption, the table, the chart and the CSV behind the download link.
import { showScheduleTable, clearScheduleTable } from './schedule_table.js';
import { drawScheduleChart } from './schedule_chart.js';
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
    return showScheduleTable(this.table, schedule, isCurrent);
  }

  clearTable() {
    clearScheduleTable(this.table);
    this.chart.replaceChildren();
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
