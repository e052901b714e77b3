// The engine's CSV as it is, byte for byte, behind the download link; the
// previous table's given back when another takes its place.
export class CsvDownload {
  constructor(link) {
    this.link = link;
    this.url = null;
  }

  // `csv` a text, or a Blob of it already.
  offer(csv) {
    this.withdraw();
    this.url = URL.createObjectURL(csv instanceof Blob ? csv : new Blob([csv], { type: 'text/csv' }));
    this.link.href = this.url;
    this.link.hidden = false;
  }

  withdraw() {
    if (this.url) URL.revokeObjectURL(this.url);
    this.url = null;
    this.link.removeAttribute('href');
    this.link.hidden = true;
  }
}
