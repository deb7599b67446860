// Keeps the game for offline play. On a first visit the page waits for this
// worker to take over before it loads the game, so the game's files come
// through the worker, which stores what it passes on: they are downloaded
// once. Later visits are served from the cache. The cache name carries a
// hash of the files: a new build's worker fills a cache of its own (the
// whole game, as an update must) and takes over at the next start.
const CACHE = 'kestrova-@CACHE_VERSION@';
const FILES = ['./', 'index.html', 'page.js', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png',
               'kestrova.js', 'kestrova.wasm', 'kestrova.data'];
const PAGE = ['./', 'index.html', 'page.js', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

async function hasOlderCache() {
  return (await caches.keys()).some((n) => n.startsWith('kestrova-') && n !== CACHE);
}

// A first install keeps only the page: the game's files arrive as the page
// loads them. An update stores everything before it takes over.
self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const update = await hasOlderCache();
    const cache = await caches.open(CACHE);
    await cache.addAll(update ? FILES : PAGE);
    if (!update) await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('kestrova-') && n !== CACHE)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The page's query string only chooses launch options.
function key(request) {
  const url = new URL(request.url);
  url.search = '';
  return url.href;
}

// From the cache, else from the network: a game file is then stored as it
// streams on to the page.
async function respond(event) {
  const request = event.request;
  const cache = await caches.open(CACHE);
  const hit = await cache.match(key(request));
  if (hit) return hit;
  const response = await fetch(request);
  const name = new URL(request.url).pathname.split('/').pop() || './';
  if (response.status === 200 && FILES.includes(name)) event.waitUntil(cache.put(key(request), response.clone()));
  return response;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(respond(event));
});
