// The same engine the page loads, in node: what the page must show is
// asked of it directly.
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { webDir } from './page_fixture.mjs';

let engine = null;

export async function nodeEngine() {
  if (!engine) {
    const require = createRequire(import.meta.url);
    engine = await require(join(webDir, 'vermada-engine.js'))();
  }
  return engine;
}
