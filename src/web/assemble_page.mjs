#!/usr/bin/env node
// Makes the page's two forms in OUT_DIR, which already holds the engine:
//   index.html with its modules and style beside vermada-engine.wasm and
//   vermada-engine-worker.js (the engine's script and its worker's code),
//   for any static host, with its app manifest and service worker
//   (installable_page.mjs);
//   vermada.html, one file with everything inlined, for file:// and
//   offline use: the browser fetches nothing from disk there, so the
//   modules are joined in import order (their own one-line imports and
//   export keywords dropped), the worker's script is carried as a text to
//   start from a Blob, the policy lists the inline parts' hashes and
//   index.html's notice for a disk is left out.
// Both carry the window drawn from the engine's form table, asked of the
// engine here under node, by the page's own window_form.js: the window is
// on screen before any script has run.
// Usage: node assemble_page.mjs PAGE_DIR OUT_DIR
import { createHash } from 'node:crypto';
import { copyFileSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { makeInstallable } from './installable_page.mjs';

const [pageDir, outDir] = process.argv.slice(2);
if (!pageDir || !outDir) {
  console.error('usage: node assemble_page.mjs PAGE_DIR OUT_DIR');
  process.exit(2);
}

function fail(message) {
  console.error(`assemble_page: ${message}`);
  process.exit(1);
}

const read = (path) => readFileSync(path, 'utf8');
const sha256 = (text) => `'sha256-${createHash('sha256').update(text, 'utf8').digest('base64')}'`;
const IMPORT = /^import\s*\{[^}]*\}\s*from\s*'\.\/([\w.-]+\.js)';\s*$/;

for (const name of readdirSync(pageDir)) {
  if (/\.(html|css|js)$/.test(name)) copyFileSync(join(pageDir, name), join(outDir, name));
}

// The modules main.js reaches, each after the modules it imports.
function moduleOrder(entry) {
  const done = [];
  const visit = (name, trail) => {
    if (done.includes(name)) return;
    if (trail.includes(name)) fail(`import cycle: ${[...trail, name].join(' -> ')}`);
    for (const line of read(join(pageDir, name)).split('\n')) {
      const imported = line.match(IMPORT);
      if (imported) visit(imported[1], [...trail, name]);
    }
    done.push(name);
  };
  visit(entry, []);
  return done;
}

// Every module once, each after the modules it imports.  `compact` leaves
// out the lines that are comments alone and every line's indent, which a
// single file downloads for nothing (a third of its script gzip'd); that
// holds only where no text runs over a line, which is checked.
function joinModules(entry, { compact = false } = {}) {
  return moduleOrder(entry).map((name) => {
    const body = [];
    for (const line of read(join(pageDir, name)).split('\n')) {
      if (IMPORT.test(line)) continue;
      if (/^\s*import\b/.test(line)) fail(`${name}: an import the joiner does not read: ${line}`);
      const code = line.replace(/^export (?=(async )?function|class|const|let)/, '');
      if (!compact) {
        body.push(code);
        continue;
      }
      if ((code.replace(/\\`/g, '').split('`').length - 1) % 2 !== 0 || /\\$/.test(code)) {
        fail(`${name}: a text runs over the line, which the single file's joiner would change: ${line}`);
      }
      const kept = code.trim();
      if (kept && !kept.startsWith('//')) body.push(kept);
    }
    return `// ${name}\n${body.join('\n')}`;
  }).join('\n');
}

const inlineSafe = (text, what) => {
  if (/<\/(script|style)/i.test(text)) fail(`${what} holds a closing tag and cannot be inlined`);
  return text;
};

// Replaced by function: the inlined texts may hold "$&" and the like.
const replaceOnce = (text, pattern, replacement, where = 'index.html') => {
  if (!pattern.test(text)) fail(`${where} has no ${pattern}`);
  return text.replace(pattern, () => replacement);
};

// The engine as node runs it, handed its .wasm: with node's own fetch()
// it would try to fetch its path as a URL.
const engine = await createRequire(import.meta.url)(resolve(outDir, 'vermada-engine.js'))({
  wasmBinary: readFileSync(join(outDir, 'vermada-engine.wasm')),
});
const form = JSON.parse(engine.form());
const { windowMarkup } = await import(pathToFileURL(join(pageDir, 'window_form.js')).href);
const { greyedInks } = await import(pathToFileURL(join(pageDir, 'greyed_text.js')).href);
const drawn = windowMarkup(form);

// The stylesheet with the window's places and sizes, and the greyed
// result's legible colours from its own palettes.
const sourceStyle = read(join(pageDir, 'vermada.css'));
const cssValue = (name) => {
  const found = sourceStyle.match(new RegExp(`${name}:\\s*([^;]+);`));
  if (!found) fail(`vermada.css has no ${name}`);
  return found[1].trim();
};
const inks = greyedInks(cssValue, ({ foreground, background }) => engine.greyedText(foreground, background));
const style = [
  sourceStyle,
  '/* The window as its form table places it, and the greyed result\'s legible inks: written when the page is built. */',
  `:root { ${Object.entries(inks).map(([name, colour]) => `${name}: ${colour};`).join(' ')} }`,
  drawn.css,
  '',
].join('\n');
writeFileSync(join(outDir, 'vermada.css'), style);

// The form table for the page's script, in a block no browser runs.
const formTable = `<script type="application/json" id="formTable">${JSON.stringify(form).replace(/</g, '\\u003c')}</script>`;
let html = read(join(pageDir, 'index.html'));
html = replaceOnce(html, /<title>[^<]*<\/title>/, `<title>${drawn.title}</title>`);
html = replaceOnce(html, /<h1 class="title-bar" id="windowCaption"><\/h1>/,
  `<h1 class="title-bar" id="windowCaption">${drawn.title}</h1>`);
html = replaceOnce(html, /<div class="client-area" id="clientArea"><\/div>/,
  `<div class="client-area" id="clientArea" role="group" aria-labelledby="windowCaption">${drawn.clientArea}</div>`);
html = replaceOnce(html, /<\/body>/, `${formTable}\n</body>`);

// The worker's script: the engine's, then the worker's own modules.
const workerOf = (engineFile, options) => `${read(join(outDir, engineFile))}\n${joinModules('engine_worker.js', options)}\n`;
writeFileSync(join(outDir, 'vermada-engine-worker.js'), workerOf('vermada-engine.js'));

// The served form asks for every module and the .wasm at once, rather
// than a round of requests for each level of imports and the .wasm only
// once the page's code runs.  As the engine fetches it: same origin, CORS.
const preloads = [
  '<link rel="preload" href="vermada-engine.wasm" as="fetch" type="application/wasm" crossorigin>',
  ...moduleOrder('main.js').filter((name) => name !== 'main.js').map((name) => `<link rel="modulepreload" href="${name}">`),
].join('\n');
const mainScript = /<script type="module" src="main\.js"><\/script>/;
if (!mainScript.test(html)) fail(`index.html has no ${mainScript}`);
writeFileSync(join(outDir, 'index.html'), html.replace(mainScript, (tag) => `${preloads}\n${tag}`));
const worker = inlineSafe(workerOf('vermada-engine-single.js', { compact: true }), 'the worker\'s script');
const page = inlineSafe(joinModules('main.js', { compact: true }), 'the page\'s modules');
inlineSafe(style, 'vermada.css');

// The worker from a Blob of its inlined script inherits this policy: its
// engine compiles its .wasm and reads it, inlined, through fetch().
const policy = [
  "default-src 'none'",
  `script-src ${sha256(page)} 'wasm-unsafe-eval'`,
  `style-src ${sha256(style)}`,
  'connect-src data:',
  'worker-src blob:',
  "form-action 'none'",
  "base-uri 'none'",
].join('; ');

let single = html;
// It starts from a disk: nothing to say there.
single = replaceOnce(single, /<script src="disk_notice\.js"><\/script>\n/, '');
single = replaceOnce(single, /<meta http-equiv="Content-Security-Policy" content="[^"]*">/,
  `<meta http-equiv="Content-Security-Policy" content="${policy}">`);
single = replaceOnce(single, /<link rel="stylesheet" href="vermada\.css">/, `<style>${style}</style>`);
single = replaceOnce(single, /<script type="module" src="main\.js"><\/script>/, `<script type="module">${page}</script>`);
// Last, after everything drawn: a text the page starts its worker from.
single = replaceOnce(single, /<\/body>/, `<script type="text/plain" id="engineWorkerSource">${worker}</script>\n</body>`);
writeFileSync(join(outDir, 'vermada.html'), single);

makeInstallable(pageDir, outDir);
