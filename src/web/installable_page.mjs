// The served form as an installable app, made in OUT_DIR after
// assemble_page.mjs has written index.html there: the app manifest with
// the project's icon at 192 and 512 px, the theme colours of the page's
// title bar, and service_worker.js listing every file the served form is
// made of, under a cache named after a hash of their contents.  The single
// file gets none of it: it runs from a disk, where there are no service
// workers.
import { createHash } from 'node:crypto';
import { copyFileSync, existsSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

const ICON_DIR = fileURLToPath(new URL('../../data/icons/', import.meta.url));
const SVG = join(ICON_DIR, 'org.vermada.Vermada.svg');
const WORKER = fileURLToPath(new URL('service_worker.js', import.meta.url));
const MANIFEST = 'vermada.webmanifest';
const ICON_SIZES_PX = [192, 512];
const iconName = (size) => `vermada-${size}.png`;
// The engine as the served form loads it: its worker and its module;
// vermada-engine-single.js is the single file's.
const ENGINE = ['vermada-engine-worker.js', 'vermada-engine.wasm'];

function fail(message) {
  throw new Error(`installable_page: ${message}`);
}

// The width and height in a PNG's IHDR.
function pngSize(bytes, what) {
  if (bytes.length < 24 || bytes.toString('latin1', 1, 4) !== 'PNG' || bytes.toString('latin1', 12, 16) !== 'IHDR') {
    fail(`${what} is not a PNG`);
  }
  return { width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20) };
}

// The light and the dark title bar's colour (--accent), and the light
// page's (--page), from the page's style sheet.
function colours(css) {
  const dark = css.match(/@media[^{]*prefers-color-scheme:\s*dark[^{]*\{\s*:root\s*\{([^}]*)\}/);
  const light = css.match(/:root\s*\{([^}]*)\}/);
  const variable = (block, name, where) => {
    const found = block && block[1].match(new RegExp(`--${name}:\\s*(#[0-9a-fA-F]{3,8})\\s*;`));
    if (!found) fail(`vermada.css: no --${name} colour in ${where}`);
    return found[1];
  };
  return {
    light: variable(light, 'accent', 'the first :root'),
    dark: variable(dark, 'accent', 'the dark :root'),
    background: variable(light, 'page', 'the first :root'),
  };
}

// `policy` with each directive of `wanted` set to its value, whether it
// was there or not.
function withDirectives(policy, wanted) {
  const directives = policy.split(';').map((d) => d.trim()).filter(Boolean)
    .filter((d) => !Object.hasOwn(wanted, d.split(/\s+/)[0]));
  return [...directives, ...Object.entries(wanted).map(([name, value]) => `${name} ${value}`)].join('; ');
}

const replaceOnce = (text, pattern, replace) => {
  if (!pattern.test(text)) fail(`index.html has no ${pattern}`);
  return text.replace(pattern, replace);
};

export function makeInstallable(pageDir, outDir) {
  const { light, dark, background } = colours(readFileSync(join(pageDir, 'vermada.css'), 'utf8'));

  for (const size of ICON_SIZES_PX) {
    const source = join(ICON_DIR, `org.vermada.Vermada-${size}.png`);
    const drawn = pngSize(readFileSync(source), source);
    if (drawn.width !== size || drawn.height !== size) fail(`${source} is ${drawn.width} x ${drawn.height}`);
    copyFileSync(source, join(outDir, iconName(size)));
  }
  const manifest = {
    name: 'Vermada loan calculator',
    short_name: 'Vermada',
    description: 'Instalments and repayment tables of a loan, to the cent.',
    start_url: './',
    scope: './',
    display: 'standalone',
    theme_color: light,
    background_color: background,
    icons: ICON_SIZES_PX.map((size) => ({ src: iconName(size), sizes: `${size}x${size}`, type: 'image/png' })),
  };
  writeFileSync(join(outDir, MANIFEST), `${JSON.stringify(manifest, null, 2)}\n`);

  let html = readFileSync(join(outDir, 'index.html'), 'utf8');
  html = replaceOnce(html, /<meta http-equiv="Content-Security-Policy" content="([^"]*)">/, (tag, policy) =>
    `<meta http-equiv="Content-Security-Policy" content="${withDirectives(policy, {
      // The manifest's icons are images of the page's, as the browser
      // reads them to install it; the tab's is inline.
      'worker-src': "'self'", 'manifest-src': "'self'", 'img-src': "'self' data:",
    })}">`);
  html = replaceOnce(html, /<title>/, (tag) => [
    `<meta name="theme-color" media="(prefers-color-scheme: light)" content="${light}">`,
    `<meta name="theme-color" media="(prefers-color-scheme: dark)" content="${dark}">`,
    `<link rel="manifest" href="${MANIFEST}">`,
    // The tab's icon inline, since a browser asks for it only after the
    // page's load (or for a favicon.ico without one); and the one an
    // iPhone puts on its home screen, which reads no manifest's.
    `<link rel="icon" href="data:image/svg+xml;base64,${readFileSync(SVG).toString('base64')}">`,
    `<link rel="apple-touch-icon" href="${iconName(192)}">`,
    tag,
  ].join('\n'));
  html = replaceOnce(html, /<\/head>/, (tag) => `<script type="module" src="service_worker_registration.js"></script>\n${tag}`);
  writeFileSync(join(outDir, 'index.html'), html);

  // Every file the served form loads: what index.html names (its style,
  // scripts, preloaded modules, manifest and icons) and the engine.  The
  // modules joined into the engine's worker are not among them.
  const named = [...html.matchAll(/\b(?:src|href)="([\w.-]+)"/g)].map((found) => found[1]);
  const names = [...new Set(['index.html', ...named, ...ENGINE, MANIFEST, ...ICON_SIZES_PX.map(iconName)])].sort();
  for (const name of names) {
    if (!existsSync(join(outDir, name))) fail(`index.html names ${name}, which the build did not write`);
  }
  const build = createHash('sha256');
  const files = names.map((name) => {
    const bytes = readFileSync(join(outDir, name));
    build.update(`${name}\0${bytes.length}\0`).update(bytes);
    return { name, integrity: `sha256-${createHash('sha256').update(bytes).digest('base64')}` };
  });
  const line = /^const BUILD = \{ cache: 'vermada-unbuilt', files: \[\] \};$/m;
  const worker = readFileSync(WORKER, 'utf8');
  if (!line.test(worker)) fail(`${WORKER} has no ${line}`);
  const built = { cache: `vermada-${build.digest('hex').slice(0, 16)}`, files };
  writeFileSync(join(outDir, 'service_worker.js'), worker.replace(line, () => `const BUILD = ${JSON.stringify(built)};`));
}
