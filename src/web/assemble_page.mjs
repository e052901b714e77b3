#!/usr/bin/env node
// Makes the page's two forms in OUT_DIR, which already holds the engine:
//   index.html with its modules and style beside vermada-engine.js/.wasm,
//   for any static host, with its app manifest and service worker
//   (installable_page.mjs);
//   vermada.html, one file with everything inlined, for file:// and
//   offline use: the browser fetches nothing from disk there, so the
//   modules are joined in import order (their own one-line imports and
//   export keywords dropped), the policy lists the inline parts' hashes and
//   index.html's notice for a disk is left out.
// Usage: node assemble_page.mjs PAGE_DIR OUT_DIR
import { createHash } from 'node:crypto';
import { copyFileSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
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

// Every module once, each after the modules it imports.
function joinModules(entry) {
  return moduleOrder(entry).map((name) => {
    const body = [];
    for (const line of read(join(pageDir, name)).split('\n')) {
      if (IMPORT.test(line)) continue;
      if (/^\s*import\b/.test(line)) fail(`${name}: an import the joiner does not read: ${line}`);
      body.push(line.replace(/^export (?=(async )?function|class|const|let)/, ''));
    }
    return `// ${name}\n${body.join('\n')}`;
  }).join('\n');
}

const inlineSafe = (text, what) => {
  if (/<\/(script|style)/i.test(text)) fail(`${what} holds a closing tag and cannot be inlined`);
  return text;
};

const html = read(join(pageDir, 'index.html'));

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
const engine = inlineSafe(read(join(outDir, 'vermada-engine-single.js')), 'vermada-engine-single.js');
const page = inlineSafe(joinModules('main.js'), 'the page\'s modules');
const style = inlineSafe(read(join(pageDir, 'vermada.css')), 'vermada.css');

const policy = [
  "default-src 'none'",
  `script-src ${sha256(engine)} ${sha256(page)} 'wasm-unsafe-eval'`,
  `style-src ${sha256(style)}`,
  // The engine reads its inlined .wasm through fetch().
  'connect-src data:',
  "form-action 'none'",
  "base-uri 'none'",
].join('; ');

// Replaced by function: the inlined texts may hold "$&" and the like.
const replaceOnce = (text, pattern, replacement) => {
  if (!pattern.test(text)) fail(`index.html has no ${pattern}`);
  return text.replace(pattern, () => replacement);
};
let single = html;
// It starts from a disk: nothing to say there.
single = replaceOnce(single, /<script src="disk_notice\.js"><\/script>\n/, '');
single = replaceOnce(single, /<meta http-equiv="Content-Security-Policy" content="[^"]*">/,
  `<meta http-equiv="Content-Security-Policy" content="${policy}">`);
single = replaceOnce(single, /<link rel="stylesheet" href="vermada\.css">/, `<style>${style}</style>`);
single = replaceOnce(single, /<script src="vermada-engine\.js"><\/script>/, `<script>${engine}</script>`);
single = replaceOnce(single, /<script type="module" src="main\.js"><\/script>/, `<script type="module">${page}</script>`);
writeFileSync(join(outDir, 'vermada.html'), single);

makeInstallable(pageDir, outDir);
