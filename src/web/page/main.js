// The page: the engine loaded, the window built from its form table, the
// questions and the table below it.
import { engineClient } from './engine_client.js';
import { browserDecimalCandidate } from './decimal_separator.js';
import { buildWindow, fitLabels } from './window_form.js';
import { keepGreyedTextLegible } from './greyed_text.js';
import { MessageDialog, focusAndSelect } from './message_dialog.js';
import { ScheduleView } from './schedule_view.js';
import { Calculator } from './calculator.js';
import { wireQuestions } from './questions.js';

async function start() {
  const client = engineClient(await globalThis.createVermadaEngine());
  const form = client.form();
  document.title = form.window.caption;
  document.getElementById('windowCaption').textContent = form.window.caption;
  const clientArea = document.getElementById('clientArea');
  clientArea.setAttribute('aria-labelledby', 'windowCaption');
  clientArea.setAttribute('role', 'group');
  const elements = buildWindow(clientArea, form);

  const separator = client.decimalSeparator({ candidate: browserDecimalCandidate() });
  const dialog = new MessageDialog(document.getElementById('messageDialog'), form.applicationTitle);
  const view = new ScheduleView(document);
  const calculator = new Calculator({
    client, form, elements, dialog, separator, view,
    announcer: document.getElementById('resultAnnouncement'),
    tableOptions: () => ({
      extra: document.getElementById('extraAmount').value,
      firstPayment: document.getElementById('firstPayment').value,
    }),
  });

  // body[data-busy] says a press is still running (its messages open, its
  // table being built).  A press while a table is being built is not
  // dropped: it takes over, and the older table stops.
  let running = 0;
  const tracked = (action) => async () => {
    ++running;
    document.body.dataset.busy = 'true';
    try {
      await action();
    } finally {
      if (--running === 0) document.body.dataset.busy = 'false';
    }
  };
  elements.get('btnCalculate').addEventListener('click', tracked(() => calculator.calculate()));

  await document.fonts.ready;
  fitLabels(form, elements);
  keepGreyedTextLegible(elements.get('edResult'), client);
  wireQuestions({ root: document, client, calculator, dialog, view, tracked });
  document.getElementById('loading').hidden = true;
  document.getElementById('questions').hidden = false;
  focusAndSelect(elements.get('edPrincipal'));
  document.body.dataset.ready = 'true';
}

start().catch((error) => {
  const loading = document.getElementById('loading');
  loading.textContent = `The calculator could not start: ${error && error.message ? error.message : error}`;
  console.error(error);
});
