// The engine's CSV as it is, byte for byte, behind the download link.
let currentUrl = null;

export function offerCsv(link, csv) {
  withdrawCsv(link);
  currentUrl = URL.createObjectURL(new Blob([csv], { type: 'text/csv' }));
  link.href = currentUrl;
  link.hidden = false;
}

export function withdrawCsv(link) {
  if (currentUrl) URL.revokeObjectURL(currentUrl);
  currentUrl = null;
  link.removeAttribute('href');
  link.hidden = true;
}
