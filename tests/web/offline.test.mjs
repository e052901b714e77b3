// The served form as an app: its manifest and icons, and its service
// worker, which keeps exactly the page's own files, opens the page with the
// network off after one visit, and gives way to a new build's files and
// cache by the second visit after the host changed.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, cpSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { calculate, enterLoan, openPage, resultText, startBrowser, stopBrowser, webDir, withPage } from './page_fixture.mjs';
import { pngHeader, pngPixels } from './png_image.mjs';

const sourceDir = process.env.VERMADA_SOURCE_DIR;
const rsvgConvert = process.env.VERMADA_RSVG_CONVERT;

let server = null;
before(async () => { ({ server } = await startBrowser()); });
after(stopBrowser);

// The cache's name and files as a build wrote them into its worker.
const buildOf = (dir) => JSON.parse(readFileSync(join(dir, 'service_worker.js'), 'utf8').match(/^const BUILD = (.*);$/m)[1]);

const ready = (page) => page.waitForSelector('body[data-ready="true"]');
const controlled = (page) => page.waitForFunction(() => navigator.serviceWorker.controller !== null);
const cacheNames = (page) => page.evaluate(() => caches.keys());
const cachedPaths = (page, name) => page.evaluate(async (name) =>
  (await (await caches.open(name)).keys()).map((request) => new URL(request.url).pathname).sort(), name);
async function waitForCaches(page, names) {
  const until = Date.now() + 30000;
  let seen = await cacheNames(page);
  while (JSON.stringify(seen) !== JSON.stringify(names)) {
    assert.ok(Date.now() < until, `caches ${seen.join(', ')} after 30 s, not ${names.join(', ')}`);
    await page.waitForTimeout(100);
    seen = await cacheNames(page);
  }
}

// The host gone and the browser offline, for `body`; then back.  Only the
// browser's own check for a new worker reaches the host.
async function withoutNetwork(context, body) {
  server.serve(null);
  await context.setOffline(true);
  const asked = server.served.length;
  try {
    await body();
    assert.deepEqual(server.served.slice(asked).filter((path) => path !== '/service_worker.js'), [], 'asked of the host');
  } finally {
    await context.setOffline(false);
    server.serve(webDir);
  }
}

async function calculatesWithTable(page) {
  await enterLoan(page, { principal: '100000', rate: '6', term: '30', tag: 12 });
  assert.deepEqual(await calculate(page), []);
  assert.equal(await resultText(page), '599.56');
  await page.waitForSelector('#schedule[data-state="complete"]', { state: 'attached', timeout: 120000 });
  assert.equal(await page.locator('#schedule tbody tr').count() >= 360, true, 'every payment a row');
}

// The build again from a copy of the page's sources with one change, in a
// folder of its own beside a copy of the engine.
function rebuild(change) {
  const dir = mkdtempSync(join(tmpdir(), 'vermada-rebuild-'));
  const pageDir = join(dir, 'page');
  const outDir = join(dir, 'out');
  cpSync(join(sourceDir, 'src/web/page'), pageDir, { recursive: true });
  mkdirSync(outDir);
  for (const name of readdirSync(webDir).filter((n) => n.startsWith('vermada-engine'))) {
    copyFileSync(join(webDir, name), join(outDir, name));
  }
  change(pageDir);
  execFileSync(process.execPath, [join(sourceDir, 'src/web/assemble_page.mjs'), pageDir, outDir]);
  return { outDir, remove: () => rmSync(dir, { recursive: true, force: true }) };
}

describe('offline after one visit', () => {
  test('with the network off, a reload opens the page; it calculates and makes the table', async () => {
    const { page, context, log, close } = await openPage();
    try {
      await controlled(page);
      await withoutNetwork(context, async () => {
        await page.reload();
        await ready(page);
        await calculatesWithTable(page);
      });
      assert.deepEqual(log.pageErrors, []);
    } finally {
      await close();
    }
  });

  test('a new build: the second visit has its files and its cache, the old cache deleted', async (t) => {
    if (!sourceDir) return t.skip('VERMADA_SOURCE_DIR not set: no sources to build again from');
    const built = rebuild((pageDir) => {
      const css = join(pageDir, 'vermada.css');
      writeFileSync(css, `${readFileSync(css, 'utf8')}:root { --rebuilt: yes; }\n`);
    });
    const [oldCache, newCache] = [buildOf(webDir).cache, buildOf(built.outDir).cache];
    assert.notEqual(newCache, oldCache, 'a new name for new contents');
    const rebuilt = (page) => page.evaluate(() => getComputedStyle(document.documentElement).getPropertyValue('--rebuilt').trim());
    const { page, context, close } = await openPage();
    try {
      await controlled(page);
      assert.deepEqual(await cacheNames(page), [oldCache]);
      server.serve(built.outDir);
      // The first visit after the change: the old build, which asks for the new.
      await page.reload();
      await ready(page);
      assert.equal(await rebuilt(page), '');
      await waitForCaches(page, [newCache]);
      // The second, with no network: the new build from its own cache.
      await withoutNetwork(context, async () => {
        await page.reload();
        await ready(page);
        assert.equal(await rebuilt(page), 'yes');
        assert.deepEqual(await cacheNames(page), [newCache]);
        await calculatesWithTable(page);
      });
    } finally {
      await close();
      server.serve(webDir);
      built.remove();
    }
  });
});

describe('what the worker keeps', () => {
  test('exactly the files the page loads, its manifest and its icons; other requests go to the host, uncached', async () => {
    const { page, log, close } = await openPage();
    try {
      await controlled(page);
      const origin = new URL(server.url).origin;
      const loaded = log.requests.filter((url) => url.startsWith(origin))
        .map((url) => new URL(url).pathname).map((path) => (path === '/' ? '/index.html' : path));
      const manifest = JSON.parse(readFileSync(join(webDir, 'vermada.webmanifest'), 'utf8'));
      const expected = [...new Set([...loaded, '/vermada.webmanifest', ...manifest.icons.map((icon) => `/${icon.src}`)])].sort();
      const { cache } = buildOf(webDir);
      assert.deepEqual(await cacheNames(page), [cache]);
      assert.deepEqual(await cachedPaths(page, cache), expected);

      const asked = server.served.length;
      const statuses = await page.evaluate(() => Promise.all(['vermada.html', 'main.js?again', 'no-such-file.js']
        .map((path) => fetch(path).then((response) => response.status))));
      assert.deepEqual(statuses, [200, 200, 404]);
      assert.deepEqual(server.served.slice(asked).sort(), ['/main.js', '/no-such-file.js', '/vermada.html'], 'asked of the host');
      assert.deepEqual(await cacheNames(page), [cache]);
      assert.deepEqual(await cachedPaths(page, cache), expected, 'nothing added');
    } finally {
      await close();
    }
  });

  test('its policy lets workers and the manifest come from the page\'s origin only: a blob: worker is refused', async () => {
    await withPage({}, async (page) => {
      const policy = await page.getAttribute('meta[http-equiv="Content-Security-Policy"]', 'content');
      const directives = Object.fromEntries(policy.split(';').map((d) => d.trim().split(/\s+/)).map(([name, ...values]) => [name, values]));
      assert.deepEqual(directives['worker-src'], ["'self'"]);
      assert.deepEqual(directives['manifest-src'], ["'self'"]);
      const refused = await page.evaluate(() => new Promise((resolve) => {
        document.addEventListener('securitypolicyviolation', (event) => resolve(event.effectiveDirective), { once: true });
        try {
          new Worker(URL.createObjectURL(new Blob(['postMessage(1)'], { type: 'text/javascript' })));
        } catch (error) {
          resolve(String(error));
        }
      }));
      assert.equal(refused, 'worker-src');
    });
  });
});

describe('installable', () => {
  test('the manifest: its members, read by Chromium without an error, installable; its icons PNGs of their sizes', async () => {
    await withPage({}, async (page, { context }) => {
      await controlled(page);
      const cdp = await context.newCDPSession(page);
      const read = await cdp.send('Page.getAppManifest');
      assert.deepEqual(read.errors, []);
      assert.equal(read.url, new URL('vermada.webmanifest', server.url).href);
      const manifest = JSON.parse(read.data);
      assert.equal(manifest.name, 'Vermada loan calculator');
      assert.equal(manifest.short_name, 'Vermada');
      assert.equal(new URL(manifest.start_url, read.url).href, server.url);
      assert.equal(manifest.display, 'standalone');
      assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
      assert.deepEqual(manifest.icons.map((icon) => [icon.sizes, icon.type]), [['192x192', 'image/png'], ['512x512', 'image/png']]);
      for (const icon of manifest.icons) {
        const response = await fetch(new URL(icon.src, read.url));
        assert.equal(response.headers.get('content-type'), 'image/png');
        const { width, height } = pngHeader(Buffer.from(await response.arrayBuffer()));
        assert.equal(`${width}x${height}`, icon.sizes, icon.src);
      }
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors.map((e) => e.errorId).filter((id) => id !== 'in-incognito'), []);
    });
  });

  for (const colorScheme of ['light', 'dark']) {
    test(`${colorScheme}: the browser's bar takes the colour of the window's title bar`, async () => {
      await withPage({ colorScheme }, async (page) => {
        const seen = await page.evaluate(() => {
          // The first theme-color whose media matches is the one used.
          const meta = [...document.querySelectorAll('meta[name="theme-color"]')]
            .find((m) => !m.media || matchMedia(m.media).matches);
          const probe = document.createElement('div');
          probe.style.color = meta.content;
          document.body.append(probe);
          const theme = getComputedStyle(probe).color;
          probe.remove();
          return { theme, titleBar: getComputedStyle(document.getElementById('windowCaption')).backgroundColor };
        });
        assert.equal(seen.theme, seen.titleBar);
      });
    });
  }

  test('the icons are the project\'s SVG drawn at their sizes', async (t) => {
    if (!rsvgConvert || !sourceDir) return t.skip('no rsvg-convert (librsvg2-bin) to draw the SVG with');
    const svg = join(sourceDir, 'data/icons/org.vermada.Vermada.svg');
    for (const size of [192, 512]) {
      const drawn = pngPixels(execFileSync(rsvgConvert, ['-w', String(size), '-h', String(size), svg]));
      const served = pngPixels(readFileSync(join(webDir, `vermada-${size}.png`)));
      assert.deepEqual([served.width, served.height], [size, size]);
      let worst = 0;
      for (let i = 0; i < drawn.rgba.length; ++i) worst = Math.max(worst, Math.abs(drawn.rgba[i] - served.rgba[i]));
      assert.ok(worst <= 2, `vermada-${size}.png is off by up to ${worst} of 255 in a channel: scripts/draw-web-icons draws it again`);
    }
  });

  test('the single file has neither manifest nor service worker', async () => {
    await withPage({ form: 'file' }, async (page) => {
      assert.equal(await page.locator('link[rel="manifest"], script[src]').count(), 0);
      assert.equal(await page.evaluate(() => (navigator.serviceWorker && navigator.serviceWorker.controller) || null), null);
    });
  });
});
