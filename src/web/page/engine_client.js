// The engine's calls as the module lists them (page_call_list.h), each
// taking its arguments by name and giving its answer as an object where
// it is JSON; every figure in them stays the engine's text.
const TYPE_OF = { text: 'string', number: 'number' };

export function engineClient(engine) {
  const client = {};
  for (const call of engine.calls) {
    client[call.name] = (args = {}) => {
      const values = call.params.map(({ type, name }) => {
        // The engine would read a missing text as a null pointer.
        if (typeof args[name] !== TYPE_OF[type]) {
          throw new TypeError(`the engine's ${call.name} takes ${name} as a ${type}, not ${typeof args[name]}`);
        }
        return args[name];
      });
      const answer = engine[call.name](...values);
      return call.answer === 'json' ? JSON.parse(answer) : answer;
    };
  }
  return client;
}
