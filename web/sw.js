// The page's service worker: it keeps one build's files, so that the game
// plays with no network once visited. The build (tools/seal_site.py) writes
// BUILD below: the files and the SHA-256 of each, and a version made from
// them, so a new build is a new worker and the browser installs it on the
// next visit.
//
// While the network answers, the page's files come from it (checked against
// the server, never stale from the browser's cache), so a visit after a new
// build plays the new build; only when the network fails do they come from
// the kept copy.
'use strict';

const BUILD = /* BUILD */ { version: 'unbuilt', files: {} };
const CACHE = 'snake-' + BUILD.version;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

// A response as if it had come straight: a page may not be answered with a
// redirected one, and some hosts send index.html by way of its folder.
function unredirected(response) {
  if (!response.redirected) return response;
  return new Response(response.body, { status: response.status, statusText: response.statusText, headers: response.headers });
}

// Keeps every file of this build, each checked against its digest: a server
// caught half-way through an update fails the install, and the worker in
// place (and its files) stays until the next visit tries again.
async function keepFiles() {
  const cache = await caches.open(CACHE);
  try {
    await Promise.all(Object.entries(BUILD.files).map(async ([name, digest]) => {
      const response = await fetch(name, { cache: 'no-cache' });
      if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
      const got = hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
      if (got !== digest) throw new Error(`${name} is not this build's`);
      await cache.put(name, unredirected(response));
    }));
  } catch (error) {
    await caches.delete(CACHE);
    throw error;
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil(keepFiles().then(() => self.skipWaiting()));
});

// The newest build's files are kept; older builds' go.
self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('snake-') && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The page's files under the worker's folder; anything else goes to the
// network untouched.
function fileOf(request) {
  if (request.method !== 'GET') return null;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const name = url.pathname.slice(scope.pathname.length) || 'index.html';
  return Object.hasOwn(BUILD.files, name) ? name : null;
}

self.addEventListener('fetch', (event) => {
  const name = fileOf(event.request);
  if (!name) return;
  event.respondWith((async () => {
    // A navigation's request cannot be copied with changes; its address can.
    const fresh = event.request.mode === 'navigate'
      ? new Request(event.request.url, { cache: 'no-cache', credentials: 'same-origin' })
      : new Request(event.request, { cache: 'no-cache' });
    try {
      return unredirected(await fetch(fresh));
    } catch (offline) {
      const kept = await caches.match(name, { cacheName: CACHE });
      if (kept) return kept;
      throw offline;
    }
  })());
});
