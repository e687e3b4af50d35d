// What the build writes and the project's server sends: a gzip copy beside
// each of the site's files that decodes to the same bytes, sent as the file
// with Content-Encoding: gzip to a browser that takes it, as it is to one
// that doesn't, and always marked to be checked before reuse.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { request } from 'node:http';
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { gunzipSync } from 'node:zlib';
import { site } from './harness.mjs';
import { startProjectServer } from './project_server.mjs';

let server;
before(async () => { server = await startProjectServer(); });
after(async () => { await server?.stop(); });

// The path as given, unnormalised, as a hostile client may send it.
function get(path, headers = {}) {
  const { hostname, port } = new URL(server.url);
  return new Promise((resolve, reject) => {
    request({ hostname, port, path, headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject).end();
  });
}

const files = readdirSync(site).filter((name) => !name.endsWith('.gz'));

test('every file of the site has a gzip copy of the same bytes, and is sent as such', async (t) => {
  assert.ok(files.includes('index.html') && files.includes('snake.wasm') && files.includes('sw.js'), files.join(' '));
  for (const name of files) {
    await t.test(name, async () => {
      const original = readFileSync(join(site, name));
      const copy = readFileSync(join(site, `${name}.gz`));
      assert.ok(gunzipSync(copy).equals(original), 'the copy decodes to the file');

      const zipped = await get(`/${name}`, { 'Accept-Encoding': 'gzip, deflate, br' });
      assert.equal(zipped.status, 200);
      assert.equal(zipped.headers['content-encoding'], 'gzip');
      assert.equal(zipped.headers['cache-control'], 'no-cache');
      assert.match(zipped.headers.vary, /Accept-Encoding/);
      assert.ok(gunzipSync(zipped.body).equals(original), 'what is sent decodes to the file');

      const plain = await get(`/${name}`);
      assert.equal(plain.headers['content-encoding'], undefined);
      assert.ok(plain.body.equals(original));

      // Checked again, unchanged: no body.
      const again = await get(`/${name}`, { 'Accept-Encoding': 'gzip', 'If-None-Match': zipped.headers.etag });
      assert.equal(again.status, 304);
      assert.equal(again.body.length, 0);
    });
  }
});

test('the server answers for the folder and nothing outside it', async () => {
  const index = await get('/');
  assert.equal(index.status, 200);
  assert.match(index.headers['content-type'], /^text\/html/);
  assert.ok(index.body.equals(readFileSync(join(site, 'index.html'))));
  assert.equal((await get('/snake.wasm')).headers['content-type'], 'application/wasm');
  assert.equal((await get('/manifest.webmanifest')).headers['content-type'], 'application/manifest+json');
  for (const path of ['/no-such-file', '/../CMakeCache.txt', '/%2e%2e/CMakeCache.txt', '/..%2f..%2fREADME.md']) {
    assert.equal((await get(path)).status, 404, path);
  }
});
