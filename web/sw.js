// The page's service worker: it keeps one build's files, so that the game
// plays with no network once visited. The build (tools/seal_site.py) writes
// BUILD below: the files and the SHA-256 of each, and a version made from
// them, so a new build is a new worker and the browser installs it on the
// next visit.
//
// While the network gives good files, the page's files come from it (checked
// against the server, never stale from the browser's cache), so a visit after
// a new build plays the new build. A good file is a whole 200 answer for its
// own address whose SHA-256 is this build's, or that of the build the server
// has now (as the server's sw.js lists it). Whatever else the network gives
// (nothing, an error, an error page it redirects to, a file cut short or
// damaged) the kept copy stands in. A kept file is checked again each time it
// is served, and one found damaged is thrown away, and kept again from the
// network once the network gives it whole.
'use strict';

const BUILD = /* BUILD */ { version: 'unbuilt', files: {} };
const CACHE = 'snake-' + BUILD.version;

// A kept file goes out under headers of the worker's own, not kept ones.
const TYPES = {
  css: 'text/css; charset=utf-8',
  html: 'text/html; charset=utf-8',
  js: 'text/javascript; charset=utf-8',
  png: 'image/png',
  txt: 'text/plain; charset=utf-8',
  wasm: 'application/wasm',
  webmanifest: 'application/manifest+json',
};

function keptResponse(name, bytes) {
  const type = TYPES[name.slice(name.lastIndexOf('.') + 1)] ?? 'application/octet-stream';
  return new Response(bytes, { headers: { 'Content-Type': type } });
}

async function sha256(bytes) {
  const digest = await crypto.subtle.digest('SHA-256', bytes);
  return Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, '0')).join('');
}

// A response as if it had come straight: a page may not be answered with a
// redirected one.
function unredirected(response) {
  if (!response.redirected) return response;
  return new Response(response.body, { status: response.status, statusText: response.statusText, headers: response.headers });
}

// The page's file that an address names, under the worker's folder, or null.
function fileOf(address) {
  const url = new URL(address);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const name = url.pathname.slice(scope.pathname.length) || 'index.html';
  return Object.hasOwn(BUILD.files, name) ? name : null;
}

// What the network answers for the file `name`: { response } for anything
// but a whole 200 answer for that file (some hosts send index.html by way of
// its folder, which is the same file), else { response, bytes, digest }.
// Null when nothing came.
async function fetchFile(request, name) {
  let response;
  try {
    response = await fetch(request);
  } catch {
    return null;
  }
  if (response.status !== 200 || fileOf(response.url) !== name) return { response: unredirected(response) };
  try {
    const bytes = await response.arrayBuffer();
    return { response, bytes, digest: await sha256(bytes) };
  } catch {
    return null;  // cut short on the way
  }
}

// The files of the build the server has now, as its worker lists them: read
// again when a file is not the one last listed.
let serverFiles = null;
async function isServersBuild(name, digest) {
  if (serverFiles && (await serverFiles)[name] === digest) return true;
  serverFiles = (async () => {
    try {
      const response = await fetch('sw.js', { cache: 'no-cache' });
      const listed = response.ok && (await response.text()).match(/^const BUILD = (\{[\s\S]*?^\});$/m);
      return listed ? JSON.parse(listed[1]).files ?? {} : {};
    } catch {
      return {};
    }
  })();
  return (await serverFiles)[name] === digest;
}

// Keeps every file of this build, each checked against its digest: a server
// caught half-way through an update fails the install, and the worker in
// place (and its files) stays until the next visit tries again.
async function keepFiles() {
  const cache = await caches.open(CACHE);
  try {
    await Promise.all(Object.entries(BUILD.files).map(async ([name, digest]) => {
      const got = await fetchFile(new Request(name, { cache: 'no-cache' }), name);
      if (got?.digest !== digest) throw new Error(`${name} is not this build's`);
      await cache.put(name, keptResponse(name, got.bytes));
    }));
  } catch (error) {
    await caches.delete(CACHE);
    throw error;
  }
}

// The kept copy of `name` if it is still this build's. One that is not is
// thrown away, so that it is never served again.
async function keptCopy(name) {
  const cache = await caches.open(CACHE);
  const response = await cache.match(name);
  if (!response) return null;
  const bytes = await response.arrayBuffer().catch(() => null);
  if (bytes && (await sha256(bytes)) === BUILD.files[name]) return keptResponse(name, bytes);
  await cache.delete(name);
  return null;
}

// A file thrown away is kept again when the network gives it whole, unless
// a newer build's worker has taken over (and this build's files are gone).
async function keepAgain(name, bytes) {
  if (!(await caches.has(CACHE))) return;
  const cache = await caches.open(CACHE);
  if (!(await cache.match(name))) await cache.put(name, keptResponse(name, bytes));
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

// The page's files; anything else goes to the network untouched.
self.addEventListener('fetch', (event) => {
  const name = event.request.method === 'GET' ? fileOf(event.request.url) : null;
  if (!name) return;
  event.respondWith((async () => {
    // A navigation's request cannot be copied with changes; its address can.
    const fresh = event.request.mode === 'navigate'
      ? new Request(event.request.url, { cache: 'no-cache', credentials: 'same-origin' })
      : new Request(event.request, { cache: 'no-cache' });
    const got = await fetchFile(fresh, name);
    const ours = got?.digest === BUILD.files[name];
    if (ours) event.waitUntil(keepAgain(name, got.bytes));
    if (ours || (got?.bytes && (await isServersBuild(name, got.digest)))) {
      // The server's headers, but for the ones that told how the bytes came.
      const headers = new Headers(got.response.headers);
      headers.delete('Content-Encoding');
      headers.delete('Content-Length');
      return new Response(got.bytes, { headers });
    }
    const copy = await keptCopy(name);
    if (copy) return copy;
    // Nothing better: the network's own answer, or none.
    return got && !got.bytes ? got.response : Response.error();
  })());
});
