// Keeps the game's files so that it plays offline after the first visit. scripts/web writes
// the build's hash into the cache name; a new build fills a new cache and drops the old ones.
'use strict';
const CACHE = 'craneyard-@BUILD@';
const FILES = ['./', 'index.html', 'craneyard.js', 'craneyard.wasm', 'craneyard.data', 'manifest.webmanifest',
               'icon.svg'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                      .then((names) => Promise.all(names.filter((n) => n !== CACHE).map((n) => caches.delete(n))))
                      .then(() => self.clients.claim()));
});

// The game's own files come from the cache (the query, ?level=N, does not matter); anything
// else (the promotion server) goes to the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET' || new URL(event.request.url).origin !== self.location.origin) return;
  event.respondWith(caches.match(event.request, {ignoreSearch: true, cacheName: CACHE})
                        .then((hit) => hit || fetch(event.request)));
});
