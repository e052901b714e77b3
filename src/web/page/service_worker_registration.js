// The served form as an app: its service worker keeps its files for use
// offline, and is asked on every load whether the host has a newer build.
// Only where there are service workers: a secure origin, never file://.
// After the page's load, so that the engine's files come first.
function registerServiceWorker() {
  navigator.serviceWorker.register('service_worker.js', { updateViaCache: 'none' })
    .then((registration) => registration.update())
    // Offline, or storage refused: the page runs as it would without one.
    .catch(() => {});
}

if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
  if (document.readyState === 'complete') registerServiceWorker();
  else window.addEventListener('load', registerServiceWorker, { once: true });
}
