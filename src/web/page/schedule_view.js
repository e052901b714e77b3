// Everything below the window that shows one repayment table: its
// caption, the table, the chart and the CSV behind the download link.
import { showScheduleTable, clearScheduleTable } from './schedule_table.js';
import { drawScheduleChart } from './schedule_chart.js';
import { offerCsv, withdrawCsv } from './csv_download.js';

export class ScheduleView {
  constructor(root) {
    this.section = root.getElementById('scheduleSection');
    this.caption = root.getElementById('scheduleCaption');
    this.refusal = root.getElementById('scheduleRefusal');
    this.table = root.getElementById('schedule');
    this.chart = root.getElementById('chart');
    this.csvLink = root.getElementById('downloadCsv');
    this.box = root.getElementById('scheduleBox');
  }

  // `schedule` as the engine gave it, with no messages left to show.
  show(schedule, caption) {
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
    offerCsv(this.csvLink, schedule.csv);
    return showScheduleTable(this.table, schedule);
  }

  clearTable() {
    clearScheduleTable(this.table);
    this.chart.replaceChildren();
    withdrawCsv(this.csvLink);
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
