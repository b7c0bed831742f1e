// The page's service worker: keeps this build's files, so a second visit starts from them
// at once and plays offline. build-info.js (written by scripts/build-web.sh) names the build
// and its files; a new build is a new cache, and the old one is dropped once it takes over.
/* global bcBuild */
"use strict";
importScripts("build-info.js");
const CACHE = "ballcascade-" + bcBuild.version;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(bcBuild.files)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith("ballcascade-") && k !== CACHE)
      .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== self.location.origin) return;
  // The page's address carries the game's options: any of them is the same page.
  const navigation = request.mode === "navigate";
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const kept = await cache.match(navigation ? "index.html" : request, { ignoreSearch: navigation });
    if (kept) return kept;
    const reply = await fetch(request);
    // The Japanese and Chinese fonts are kept once a player of those languages has loaded them.
    if (reply.ok && url.pathname.includes("/fonts/")) cache.put(request, reply.clone());
    return reply;
  }));
});
