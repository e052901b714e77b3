// The page: the window as the build drew it, taken over at once from its
// form table; the engine started in its worker alongside, and the
// controller between them.  A press before the engine is ready waits for
// it rather than being lost.
import { workerEngine } from './worker_engine.js';
import { browserDecimalCandidate } from './decimal_separator.js';
import { PageView } from './page_view.js';
import { PageController } from './page_controller.js';

// The served form's worker is a module of its own, and its engine's
// module is compiled here as it streams in (the page preloads it) and
// handed over.  The single file carries the worker's script inline, to be
// started from a Blob: as a classic worker, since Chromium refuses a
// module worker from a Blob to a page opened from a disk, and the script,
// joined whole, imports nothing.
function startEngine() {
  const inline = document.getElementById('engineWorkerSource');
  const worker = inline
    ? new Worker(URL.createObjectURL(new Blob([inline.textContent], { type: 'text/javascript' })), { name: 'vermada-engine' })
    : new Worker('vermada-engine-worker.js', { type: 'module', name: 'vermada-engine' });
  const engine = workerEngine(worker);
  const compiled = inline ? Promise.resolve(null) : WebAssembly.compileStreaming(fetch('vermada-engine.wasm'));
  // Uncompiled, the worker's engine fetches its .wasm itself, and says
  // why it cannot.
  compiled.then((module) => worker.postMessage({ start: { module } }), () => worker.postMessage({ start: {} }));
  return engine;
}

function tellFailure(error) {
  const loading = document.getElementById('loading');
  loading.textContent = `The calculator could not start: ${error && error.message ? error.message : error}`;
  console.error(error);
}

async function start() {
  const engine = startEngine();
  const form = JSON.parse(document.getElementById('formTable').textContent);
  const view = new PageView(document, form);
  const controller = new PageController(engine.client, view,
    engine.client.decimalSeparator({ candidate: browserDecimalCandidate() }));
  await document.fonts.ready;
  view.fitToFonts();
  await engine.ready;
  await controller.start();
}

start().catch(tellFailure);
