// Keeps the game playable offline after its first load: every file of the site is cached under
// a name that changes with the build, and served from that cache first. The page has just
// downloaded these files when the worker installs, so they are taken from the browser's HTTP
// cache rather than fetched again; the page's address ("./", "?stats") is its index.html.
const CACHE = 'blockpuzzle-@BUILD@';
const FILES = [@FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'force-cache' }))))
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
  const scope = new URL(self.registration.scope);
  const page = url.pathname === scope.pathname || event.request.mode === 'navigate';
  const key = page ? new URL('index.html', scope).href : url.href;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(key, { ignoreSearch: true }).then((hit) => hit || fetch(event.request))));
});
