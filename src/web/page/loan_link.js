// The loan as a link: the window's entries, its period and what the
// questions hold, in the URL's fragment, which a browser never sends.  A
// fragment is taken only exactly as linkOf writes it; any other is not
// the page's, and nothing of it is used.
const LINK_KEYS = ['principal', 'rate', 'term', 'period', 'borrow', 'howLong', 'whatRate', 'extra', 'firstPayment'];
// Typing puts none of these in a field.
// eslint-disable-next-line no-control-regex -- the control characters are what it looks for
const NEVER_TYPED = /[\u0000-\u001f\u007f-\u009f]/;

// A half of a surrogate pair alone, which no URL can carry.
const LONE_SURROGATE = /[\ud800-\udbff](?![\udc00-\udfff])|(?<![\ud800-\udbff])[\udc00-\udfff]/g;

// `values`: a text for each key; the empty ones are left out, but for the
// period, which is always one.  A lone surrogate is written as U+FFFD, as
// the engine reads it.
export function linkOf(values) {
  return LINK_KEYS.filter((key) => key === 'period' || values[key] !== '')
    .map((key) => `${key}=${encodeURIComponent(values[key].replace(LONE_SURROGATE, '\ufffd'))}`).join('&');
}

// The values of `fragment` (without its "#"), or null unless linkOf wrote
// it, of texts that `accepts(key, text)` takes as the page's fields would.
export function valuesOf(fragment, accepts) {
  const values = Object.fromEntries(LINK_KEYS.map((key) => [key, '']));
  for (const part of fragment.split('&')) {
    const at = part.indexOf('=');
    const key = part.slice(0, at);
    if (at < 0 || !LINK_KEYS.includes(key)) return null;
    let text;
    try {
      text = decodeURIComponent(part.slice(at + 1));
    } catch {
      return null; // a bad %-escape
    }
    if (NEVER_TYPED.test(text) || !accepts(key, text)) return null;
    values[key] = text;
  }
  return linkOf(values) === fragment ? values : null;
}
