// Texts as a field holds them, each in one entry of a loan that is
// otherwise WHOLE_TEXTS_LOAN: what the entries make of every code point.
// They trim codes 0 to 32, then read the text untrimmed; a lone surrogate
// is read as U+FFFD.
export const WHOLE_TEXTS_LOAN = { principal: '100000', rate: '6', term: '30', periodsPerYear: 12 };

const invalid = (entry) => `${entry} is invalid (enter digital value please).`;
const empty = (entry) => `Enter please nonzero value for ${entry}`;
const term = 'Term of Loan';
// [field, text, messages, the result's text]
export const WHOLE_TEXTS = [
  ['term', '\u0000063,175', [invalid(term)], ''],
  ['term', '\u0000', [empty(term)], ''],
  ['term', '30\u0000', [invalid(term)], ''],
  ['term', '3\u00000', [invalid(term)], ''],
  ['term', '', [empty(term)], ''],
  ['term', ' 30 ', [], '599.56'],
  ['term', '\u007f', [invalid(term)], ''],
  ['term', '\u00a030', [invalid(term)], ''],
  ['term', '\ufeff30', [invalid(term)], ''],
  ['term', '30\u{1f600}', [invalid(term)], ''],
  ['term', '\u{10ffff}', [invalid(term)], ''],
  // lone surrogates, as U+FFFD: a text that dropped them would read 30
  ['term', '30\ud800', [invalid(term)], ''],
  ['term', '\udc0030', [invalid(term)], ''],
  ['term', '\udc00\ud800', [invalid(term)], ''],
  ['principal', '\u0000100000', [invalid('Principal')], '0.00'],
  ['rate', '6\u0000', [invalid('Rate')], ''],
  ...Array.from({ length: 31 }, (_, i) => String.fromCharCode(i + 1)).flatMap((control) => [
    ['term', control, [empty(term)], ''],
    ['term', `${control}30`, [invalid(term)], ''],
  ]),
].map(([field, text, messages, result]) => ({ field, text, messages, result }));
