// The page: the engine loaded, the view built from its form table, the
// controller between them.
import { engineClient } from './engine_client.js';
import { browserDecimalCandidate } from './decimal_separator.js';
import { PageView } from './page_view.js';
import { PageController } from './page_controller.js';

async function start() {
  const client = engineClient(await globalThis.createVermadaEngine());
  const view = new PageView(document, client.form());
  const controller = new PageController(client, view, client.decimalSeparator({ candidate: browserDecimalCandidate() }));
  await document.fonts.ready;
  controller.start();
}

start().catch((error) => {
  const loading = document.getElementById('loading');
  loading.textContent = `The calculator could not start: ${error && error.message ? error.message : error}`;
  console.error(error);
});
