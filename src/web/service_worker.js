// The served form's service worker: keeps the page's own files, as one
// build wrote them, so that the page opens and calculates without the
// network.  The build replaces the next line with its files and their
// integrity hashes and names the cache after a hash of all of them: a new
// build is a new worker, which fills its own cache and deletes the old.
const BUILD = { cache: 'vermada-unbuilt', files: [] };

const PREFIX = 'vermada-';
const OWN = new Set(BUILD.files.map((file) => file.name));

self.addEventListener('install', (event) => {
  // A page left open from the old build loaded all it needs at its start:
  // the new build takes over at once, not once every tab is closed.
  self.skipWaiting();
  event.waitUntil(caches.open(BUILD.cache).then((cache) => Promise.all(BUILD.files.map(async (file) => {
    // Past the HTTP cache, and refused unless it is the byte-for-byte file
    // of this build: a host halfway through a deploy fails the install,
    // and the old build stays.
    const response = await fetch(new Request(file.name, { cache: 'reload', integrity: file.integrity }));
    if (!response.ok) throw new Error(`${file.name}: HTTP ${response.status}`);
    await cache.put(file.name, response);
  }))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((key) => key.startsWith(PREFIX) && key !== BUILD.cache)
      .map((key) => caches.delete(key))))
    .then(() => self.clients.claim()));
});

// The page's own files from the cache; every other request is left to the
// browser, untouched.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const scope = self.registration.scope;
  if (!request.url.startsWith(scope)) return;
  const name = request.url === scope ? 'index.html' : request.url.slice(scope.length);
  if (!OWN.has(name)) return;
  event.respondWith(caches.open(BUILD.cache)
    .then((cache) => cache.match(name))
    .then((kept) => kept || fetch(request)));
});
