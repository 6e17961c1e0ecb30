// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the page's files, so that a repeat visit needs no network. web/serviceworker.py fills in the files
// of this build with their SHA-256 and the build's name: a new build is a new worker with a store of its own.
const FILES = @FILES@;
const SCOPE = self.registration.scope;
// The origin's stores are shared by every page on it: this page's are told apart by its folder too.
const STORE = "darnovik-@BUILD@ " + SCOPE;

function hex(digest) {
  return [...new Uint8Array(digest)].map((byte) => byte.toString(16).padStart(2, "0")).join("");
}

// Each file is asked of the host again, past the browser's own cache, and kept only if it is this build's:
// a host part way through an update must not leave a store of two builds.
async function keep(store, name) {
  const response = await fetch(name, { cache: "no-cache" });
  if (!response.ok) throw new Error(name + ": " + response.status + " " + response.statusText);
  if (hex(await crypto.subtle.digest("SHA-256", await response.clone().arrayBuffer())) !== FILES[name])
    throw new Error(name + ": not the file of this build");
  await store.put(name, response);
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    try {
      const store = await caches.open(STORE);
      await Promise.all(Object.keys(FILES).map((name) => keep(store, name)));
    } catch (error) {
      await caches.delete(STORE); // the browser tries again at the next visit
      throw error;
    }
    // The next visit runs the new build, without waiting for every tab of the old one to close.
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith("darnovik-") && name.endsWith(" " + SCOPE) && name !== STORE)
        await caches.delete(name);
    }
  })());
});

// The name in the store of a file of this build, or nothing: everything else goes to the network as if there
// were no worker.
function storedName(request) {
  if (request.method !== "GET" || !request.url.startsWith(SCOPE)) return null;
  const url = new URL(request.url);
  url.hash = "";
  if (request.mode === "navigate") url.search = "";
  const name = url.href === SCOPE ? "index.html" : url.href.slice(SCOPE.length);
  return Object.hasOwn(FILES, name) ? name : null;
}

self.addEventListener("fetch", (event) => {
  const name = storedName(event.request);
  if (name) {
    const kept = caches.match(name, { cacheName: STORE, ignoreVary: true });
    event.respondWith(kept.then((response) => response ?? fetch(event.request)));
  }
});
