// index.html opened from a disk: the browser loads neither its modules nor
// the engine's .wasm from file://, so the page would say it is loading for
// ever.  A classic script, which file:// still runs, says why and names the
// file that starts there.  vermada.html, that file, goes without it.
(function () {
  if (location.protocol !== 'file:') return;
  var told = false;
  function tell() {
    var loading = document.getElementById('loading');
    if (told || !loading || document.body.dataset.ready === 'true') return;
    told = true;
    loading.setAttribute('role', 'alert');
    loading.textContent = 'The calculator cannot start from index.html opened from a disk: a browser loads its ' +
      'engine and modules only from a web server. Open vermada.html, in the same folder, instead: it holds the ' +
      'whole calculator in one file and starts from a disk.';
  }
  // A module refused is an error event on its script, which does not bubble.
  window.addEventListener('error', function (event) {
    if (event.target && event.target.tagName === 'SCRIPT') tell();
  }, true);
  // Whatever else holds it up.
  setTimeout(tell, 2000);
})();
