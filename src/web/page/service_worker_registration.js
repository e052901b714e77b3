// The served form as an app: its service worker keeps its files for use
// offline, and is asked on every load whether the host has a newer build.
// Only where there are service workers: a secure origin, never file://.
// Once the calculator is ready (body[data-ready]), so that its own start
// has the network and the processor to itself.
function registerServiceWorker() {
  navigator.serviceWorker.register('service_worker.js', { updateViaCache: 'none' })
    .then((registration) => registration.update())
    // Offline, or storage refused: the page runs as it would without one.
    .catch(() => {});
}

function whenReady(then) {
  const body = document.body;
  if (body.dataset.ready === 'true') {
    then();
    return;
  }
  const watch = new MutationObserver(() => {
    if (body.dataset.ready !== 'true') return;
    watch.disconnect();
    then();
  });
  watch.observe(body, { attributes: true, attributeFilter: ['data-ready'] });
}

if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
  // A module runs once the document is parsed: the body is there.
  whenReady(registerServiceWorker);
}
