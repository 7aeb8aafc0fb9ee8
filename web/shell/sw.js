// The game's service worker: keeps every file of the game in the cache, so a second visit starts
// without the network and the game can be added to the home screen. The master documents are
// asked of the network first (they change on the server) and taken from the cache offline.
// make_site.py fills in the version and the file list; a new version replaces the old cache.
"use strict";

const kVersion = "@VERSION@";
const kFiles = @FILES@;
const kCache = `vorpel-${kVersion}`;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith("vorpel-") && name !== kCache)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

function fromNetworkThenCache(request) {
  return fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(kCache).then((cache) => cache.put(request, copy));
    }
    return response;
  }).catch(() => caches.match(request, {ignoreSearch: true}).then((hit) => hit || Response.error()));
}

function fromCacheThenNetwork(request) {
  return caches.match(request, {ignoreSearch: true}).then((hit) => hit || fetch(request));
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const address = new URL(request.url);
  if (request.method !== "GET" || address.origin !== self.location.origin) return;
  const isMasterDocument = address.pathname.includes("/json/");
  event.respondWith(isMasterDocument ? fromNetworkThenCache(request) : fromCacheThenNetwork(request));
});

// A tap on a notification brings the game's tab forward, or opens it.
self.addEventListener("notificationclick", (event) => {
  event.notification.close();
  event.waitUntil(self.clients.matchAll({type: "window"}).then((windows) => {
    if (windows.length > 0) return windows[0].focus();
    return self.clients.openWindow("./");
  }));
});
