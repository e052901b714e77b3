// docs/screenshot-web.png: the page served as a static host would, a loan
// calculated with real key presses, its table and chart below.
// Usage: node take_screenshot.mjs WEB_DIR OUT.png
import { launchBrowser } from './browser.mjs';
import { serveDirectory } from './static_server.mjs';

const [webDir, out] = process.argv.slice(2);
const browser = await launchBrowser();
const server = await serveDirectory(webDir);
try {
  const context = await browser.newContext({ locale: 'en-US', viewport: { width: 900, height: 1100 } });
  const page = await context.newPage();
  await page.goto(server.url);
  await page.waitForSelector('body[data-ready="true"]');
  await page.keyboard.type('100000');
  await page.keyboard.press('Tab');
  await page.keyboard.type('6');
  await page.keyboard.press('Tab');
  await page.keyboard.type('30');
  // To the checked option, five steps on to "monthly", on to the button.
  await page.keyboard.press('Tab');
  for (let i = 0; i < 5; i += 1) await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Space');
  await page.waitForSelector('#schedule[data-state="complete"]', { state: 'attached' });
  await page.screenshot({ path: out, clip: { x: 0, y: 0, width: 900, height: 1100 } });
  console.log(`screenshot-web: wrote ${out}`);
} finally {
  await browser.close();
  await server.close();
}
