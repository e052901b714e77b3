// The page in a fresh browser context, served or from file://, with what
// it logged and asked for kept for the tests to look at.
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { launchBrowser } from './browser.mjs';
import { serveDirectory } from './static_server.mjs';

export const webDir = process.env.VERMADA_WEB_DIR;
if (!webDir || !existsSync(join(webDir, 'index.html')) || !existsSync(join(webDir, 'vermada.html'))) {
  throw new Error('VERMADA_WEB_DIR must name the web build folder with index.html and vermada.html');
}

let browser = null;
let server = null;

export async function startBrowser() {
  browser = await launchBrowser();
  server = await serveDirectory(webDir);
  return { browser, server };
}

export async function stopBrowser() {
  if (browser) await browser.close();
  if (server) await server.close();
  browser = null;
  server = null;
}

export const FORMS = {
  served: () => server.url,
  file: () => pathToFileURL(join(webDir, 'vermada.html')).href,
  // the served form opened from a disk, where it cannot start
  fileIndex: () => pathToFileURL(join(webDir, 'index.html')).href,
};

// `form`: one of FORMS, with `fragment` after a "#" where it is not empty;
// `colorScheme` the system's, "light" or "dark"; `init` a function run in
// the page before its own scripts, `before(context)` what to do with the
// context before the page is asked for.  Resolves once the engine is
// ready and the focus is in edPrincipal, or at once without `ready`.
export async function openPage({
  form = 'served', locale = 'en-US', viewport = { width: 1024, height: 900 }, scale = 1, fragment = '', ready = true,
  colorScheme = 'light', javaScriptEnabled = true, init = null, before = null,
} = {}) {
  const context = await browser.newContext({
    locale, viewport, deviceScaleFactor: scale, colorScheme, acceptDownloads: true, javaScriptEnabled,
  });
  if (before) await before(context);
  const page = await context.newPage();
  const log = { consoleErrors: [], pageErrors: [], requests: [] };
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warning') log.consoleErrors.push(message.text());
  });
  page.on('pageerror', (error) => log.pageErrors.push(String(error)));
  page.on('request', (request) => log.requests.push(request.url()));
  await page.addInitScript(recordDialogs);
  if (init) await page.addInitScript(init);
  await page.goto(fragment ? `${FORMS[form]()}#${fragment}` : FORMS[form]());
  if (ready) await page.waitForSelector('body[data-ready="true"]');
  log.loaded = log.requests.length;
  return { page, context, log, close: () => context.close() };
}

// `body` with a page opened by openPage(options), closed after it.
export async function withPage(options, body) {
  const opened = await openPage(options);
  try {
    await body(opened.page, opened);
  } finally {
    await opened.close();
  }
}

// Types the three entries into the window (empty ones left as they are)
// and picks the option of `tag`.
export async function enterLoan(page, { principal = '', rate = '', term = '', tag = 1 }) {
  for (const [id, text] of [['edPrincipal', principal], ['edRate', rate], ['edTerm', term]]) {
    await page.fill(`#${id}`, text);
  }
  await page.check(`input[name="period"][value="${tag}"]`);
}

// Before the page runs: every showModal() noted with the dialog's text
// and where the focus was, and its text selection, just before it opened,
// which is where the previous dialog's close left them.
function recordDialogs() {
  const focusState = () => {
    const e = document.activeElement;
    const selected = e && typeof e.selectionStart === 'number' && e.selectionStart !== null
      ? e.value.slice(e.selectionStart, e.selectionEnd) : '';
    return { focus: e ? e.id : '', selected };
  };
  window.__focusState = focusState;
  window.__dialogs = [];
  const showModal = HTMLDialogElement.prototype.showModal;
  HTMLDialogElement.prototype.showModal = function () {
    const before = focusState();
    showModal.call(this);
    window.__dialogs.push({
      text: this.querySelector('#messageText').textContent,
      stop: !this.querySelector('#messageStop').hidden,
      before,
      focusOnOpen: document.activeElement ? document.activeElement.id : '',
    });
  };
}

// Presses `key` on the focused control and closes each dialog that comes
// with a real Enter on its OK, until the page is idle again.  Each dialog
// with where its close left the focus and which text was selected there.
export async function pressAndReadDialogs(page, selector, key = 'Enter') {
  const first = await page.evaluate(() => window.__dialogs.length);
  if (selector) await page.press(selector, key);
  else await page.keyboard.press(key);
  return readDialogs(page, first);
}

// The same for what the page does of itself: each dialog from the
// `first`th on, closed with Enter until the page is idle.
export async function readDialogs(page, first = 0) {
  let handled = first;
  for (;;) {
    const state = await (await page.waitForFunction((handled) => {
      const dialog = document.getElementById('messageDialog');
      const shown = window.__dialogs.length;
      if (dialog.open && shown > handled) return { open: true, shown };
      if (!dialog.open && document.body.dataset.busy !== 'true') return { open: false, shown };
      return false;
    }, handled)).jsonValue();
    if (!state.open) break;
    await page.keyboard.press('Enter');
    handled = state.shown;
  }
  return page.evaluate((first) => {
    const shown = window.__dialogs.slice(first);
    const last = window.__focusState();
    return shown.map((d, i) => ({
      text: d.text,
      stop: d.stop,
      focusOnOpen: d.focusOnOpen,
      focusAfter: (shown[i + 1] ? shown[i + 1].before : last).focus,
      selectedAfter: (shown[i + 1] ? shown[i + 1].before : last).selected,
    }));
  }, first);
}

// Presses Calculate Instalment with the keyboard; the dialogs it brought.
export async function calculate(page, key = 'Enter') {
  await page.focus('#btnCalculate');
  return pressAndReadDialogs(page, null, key);
}

export const resultText = (page) => page.inputValue('#edResult');

// Once no press is running.
export const idle = (page) => page.waitForFunction(() => document.body.dataset.busy !== 'true', null, { timeout: 120000 });
