// The browser's first language stands for the desktop's regional
// settings: its decimal sign is the candidate, the engine's rule decides.
export function browserDecimalCandidate() {
  const language = (navigator.languages && navigator.languages[0]) || navigator.language || 'en-US';
  let parts;
  try {
    parts = new Intl.NumberFormat(language).formatToParts(1.5);
  } catch {
    return '';
  }
  const decimal = parts.find((part) => part.type === 'decimal');
  return decimal ? decimal.value : '';
}
