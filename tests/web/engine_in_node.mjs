// The same engine the page loads, in node: what the page must show is
// asked of it directly.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { webDir } from './page_fixture.mjs';

let engine = null;

export async function nodeEngine() {
  if (!engine) {
    const require = createRequire(import.meta.url);
    // Handed its .wasm: with node's own fetch() the engine would try to
    // fetch its path as a URL.
    const wasmBinary = readFileSync(join(webDir, 'vermada-engine.wasm'));
    engine = await require(join(webDir, 'vermada-engine.js'))({ wasmBinary });
  }
  return engine;
}
