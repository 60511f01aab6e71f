// The page's service worker: keeps one build's files in a cache named after that build, so the
// game starts from the phone's own storage with or without network. A new build installs into
// a cache of its own (its files fetched whole before it takes over) and the old cache is deleted
// when it does, so a page never mixes two builds' files. Fonts fetched while playing join the
// cache of the build that asked for them. Everything else (remote settings, analytics) goes to
// the network as it is.
'use strict';
var BUILD = '@BUILD@';
var FILES = @FILES@;
var CACHE = 'pelliwick-' + BUILD;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (f) { return new Request(f, { cache: 'no-cache' }); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.indexOf('pelliwick-') === 0 && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

function sameOrigin(url) { return url.origin === self.location.origin; }

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  if (!sameOrigin(url)) return;
  if (request.mode === 'navigate') {  // the page itself, whatever its query (?level=3, ?lang=JP)
    event.respondWith(caches.open(CACHE).then(function (cache) {
      return cache.match('./', { ignoreSearch: true }).then(function (hit) { return hit || fetch(request); });
    }));
    return;
  }
  var path = url.pathname.slice(self.registration.scope.length - self.location.origin.length);
  var fonts = path.indexOf('fonts/') === 0;
  if (!fonts && FILES.indexOf(path) < 0) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(path).then(function (hit) {
      if (hit) return hit;
      return fetch(request).then(function (response) {
        if (response.ok && fonts) cache.put(path, response.clone());
        return response;
      });
    });
  }));
});
