// The engine as the page asks it, in its worker: each call by the name the
// engine's list gives it, taking its arguments by name and resolving to
// the answer (a table in its packed form, schedule_packing.js).  Calls made
// before the engine is ready wait for it; `ready` says when it is.
import { unpackSchedule } from './schedule_packing.js';

export function workerEngine(worker) {
  const waiting = new Map();
  let next = 0;
  let failure = null;
  let ready;
  const readiness = new Promise((resolve, reject) => { ready = { resolve, reject }; });
  const fail = (error) => {
    if (failure) return;
    failure = error;
    ready.reject(error);
    for (const call of waiting.values()) call.reject(error);
    waiting.clear();
  };
  worker.addEventListener('message', ({ data }) => {
    if (data.ready) return ready.resolve();
    if (data.failed) return fail(new Error(data.failed));
    const call = waiting.get(data.id);
    if (!call) return undefined;
    waiting.delete(data.id);
    if ('error' in data) return call.reject(new Error(data.error));
    return call.resolve(data.packed ? unpackSchedule(data.answer) : data.answer);
  });
  // Its script not loaded, or not run.
  worker.addEventListener('error', (event) => {
    event.preventDefault();
    fail(new Error('the engine could not be loaded'));
  });
  const call = (name, args = {}) => {
    if (failure) return Promise.reject(failure);
    return new Promise((resolve, reject) => {
      const id = ++next;
      waiting.set(id, { resolve, reject });
      worker.postMessage({ id, name, args });
    });
  };
  // Not a promise itself: `then` is no call of the engine's.
  const client = new Proxy({}, {
    get: (target, name) => (typeof name === 'string' && name !== 'then' ? (args) => call(name, args) : undefined),
  });
  return { client, ready: readiness };
}
