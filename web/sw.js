// Keeps the game playable offline after its first load: every file of the site is cached under
// a name that changes with the build, and served from that cache first. The page registers the
// worker at the game's first frame, when it has downloaded these files, so they are taken from
// the browser's HTTP cache rather than fetched again. The page is kept once, under its address ("./"), and answers
// every navigation ("?stats", "index.html"). The small icon is the browser's own fetch (the tab's
// icon), outside that cache: it is kept when it first passes through the worker.
const CACHE = 'blockpuzzle-@BUILD@';
const FILES = [@FILES@];
const LATER = ['icon-192.png'];

// The page as the browser loaded it (its address may carry a query): that copy is the one in the
// HTTP cache.
async function keepPage(cache) {
  const scope = self.registration.scope;
  const open = await self.clients.matchAll({ includeUncontrolled: true, type: 'window' });
  const loaded = open.map((c) => c.url.split('#')[0]).find((u) => u.startsWith(scope)) || scope;
  const response = await fetch(new Request(loaded, { cache: 'force-cache' }));
  if (!response.ok) throw new Error(`the page answered ${response.status}`);
  await cache.put(scope, response);
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => Promise.all([keepPage(cache),
      cache.addAll(FILES.map((f) => new Request(f, { cache: 'force-cache' })))]))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('blockpuzzle-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  if (url.origin !== location.origin) return;
  const scope = self.registration.scope;
  const page = event.request.mode === 'navigate' || url.href.split('?')[0] === scope || url.href === new URL('index.html', scope).href;
  const key = page ? scope : url.href.split('?')[0];
  const keepLater = LATER.some((f) => new URL(f, scope).href === key);
  event.respondWith(
    caches.open(CACHE).then((cache) => cache.match(key, { ignoreSearch: true }).then((hit) => {
      if (hit) return hit;
      return fetch(event.request).then((response) => {
        if (keepLater && response.ok) cache.put(key, response.clone());
        return response;
      });
    })));
});
