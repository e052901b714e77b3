// The engine in a worker of its own (a module in the served form), so
// that no call of it holds the page up.  Joined after the engine's script
// when the page is built (vermada-engine-worker.js; the single file's
// worker from a Blob), where createVermadaEngine is in scope.  The page's
// first message starts it, with the engine's module compiled there where
// it has one; calls before it wait, and every call is answered in the
// order it came.
/* global createVermadaEngine */
import { engineClient } from './engine_client.js';
import { packSchedule } from './schedule_packing.js';

// The calls whose answer is a repayment table.
const TABLES = new Set(['schedule', 'paymentSchedule']);

let begin;
const started = new Promise((resolve) => { begin = resolve; }).then(({ module }) => {
  const options = module ? {
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module));
      return {};
    },
  } : {};
  return createVermadaEngine(options);
}).then(engineClient);

started.then(() => postMessage({ ready: true }), (error) => postMessage({ failed: String(error && error.message ? error.message : error) }));

self.addEventListener('message', ({ data }) => {
  if (data.start) {
    begin(data.start);
    return;
  }
  const { id, name, args } = data;
  started.then((client) => {
    if (!Object.hasOwn(client, name)) throw new Error(`the engine has no call ${name}`);
    const answer = client[name](args);
    if (!TABLES.has(name)) {
      postMessage({ id, answer });
      return;
    }
    const { packed, transfer } = packSchedule(answer);
    postMessage({ id, answer: packed, packed: true }, transfer);
  }).catch((error) => postMessage({ id, error: String(error && error.message ? error.message : error) }));
});
