// The page as an installed web app: once visited it plays with no network,
// a new build's files are what the next visit plays, and a page opened from
// a file, with no service worker, plays as before. Served by the project's
// own server from a copy of the site, which a test may change, rebuild and
// take away.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { appendFileSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { WAIT, goldenText, launch, playEnterLeftRound, repo, serveSite, site, useBrowser, waitForState } from './harness.mjs';
import { readPng } from './png.mjs';
import { copySite, startProjectServer } from './project_server.mjs';

const game = useBrowser();

// The version the build gave the site's service worker.
const versionOf = (folder) => readFileSync(join(folder, 'sw.js'), 'utf8').match(/"version": "([0-9a-f]+)"/)[1];

// Until the service worker of `version` has kept its files and is the one
// in charge of the page.
async function waitForWorker(page, version) {
  const ready = () => page.evaluate(async (wanted) => {
    const registration = await navigator.serviceWorker.getRegistration();
    const kept = await caches.keys();
    return registration?.active?.state === 'activated' && kept.length === 1 && kept[0] === `snake-${wanted}`;
  }, version);
  const deadline = Date.now() + WAIT;
  while (!(await ready())) {
    if (Date.now() > deadline) throw new Error(`the service worker of build ${version} never took over`);
    await new Promise((resume) => setTimeout(resume, 100));
  }
}

// The round the desktop's golden report was written from, to its report.
async function playRound(page) {
  await playEnterLeftRound(page);
  assert.equal(await page.locator('#output').textContent(), goldenText('web/enter_left_report.txt'));
}

test('once visited, the page plays a whole round with no network', async () => {
  const copy = copySite();
  const server = await startProjectServer(copy.folder);
  try {
    const context = await game.browser.newContext();
    const page = await context.newPage();
    await page.goto(server.url);
    await waitForWorker(page, versionOf(copy.folder));
    await server.stop();
    await page.reload();
    await playRound(page);
    await context.close();
  } finally {
    await server.stop();
    copy.remove();
  }
});

// The hosts a new build is put on: this project's own server, which marks
// every file to be checked before reuse, and one that lets the browser keep
// its files for an hour without asking, as many hosts do.
const hosts = [
  { name: "the project's server", start: (folder) => startProjectServer(folder) },
  {
    name: 'a host whose files may be kept for an hour',
    start: async (folder) => {
      const server = await serveSite(folder, { headers: { 'Cache-Control': 'max-age=3600' } });
      return { url: server.url, stop: server.close };
    },
  },
];

test('a new build is what the next visit plays, online and then offline', async (t) => {
  for (const host of hosts) {
    await t.test(host.name, async () => {
      const copy = copySite();
      const server = await host.start(copy.folder);
      try {
        const context = await game.browser.newContext();
        const page = await context.newPage();
        await page.goto(server.url);
        const first = versionOf(copy.folder);
        await waitForWorker(page, first);

        // A rebuilt page: one file changed, the site sealed again.
        appendFileSync(join(copy.folder, 'page.js'), "\nwindow.snakeBuild = 'second';\n");
        execFileSync('python3', [join(repo, 'tools/seal_site.py'), copy.folder, join(repo, 'web/sw.js')]);
        const second = versionOf(copy.folder);
        assert.notEqual(second, first);

        await page.goto(server.url);
        await waitForState(page, 'running');
        assert.equal(await page.evaluate(() => window.snakeBuild), 'second');
        // The new build's worker takes over and the old build's files go.
        await waitForWorker(page, second);

        await server.stop();
        await page.reload();
        await waitForState(page, 'running');
        assert.equal(await page.evaluate(() => window.snakeBuild), 'second');
        await context.close();
      } finally {
        await server.stop();
        copy.remove();
      }
    });
  }
});

// A host's faults, for the file `name` only. Each answers as a host gone
// wrong would, and returns true.
const fault = {
  status: (code) => (name, request, response) => response.writeHead(code).end(`${code}`) || true,
  redirectToErrorPage: (name, request, response) => {
    if (name === '/oops.html') response.writeHead(200, { 'Content-Type': 'text/html' }).end('<h1>Oops</h1>');
    else response.writeHead(302, { Location: '/oops.html' }).end();
    return true;
  },
  cutShort: (name, request, response) => {
    const body = readFileSync(join(site, name));
    response.writeHead(200, { 'Content-Length': body.length, 'Content-Type': 'application/wasm' });
    response.write(body.subarray(0, body.length >> 1), () => response.destroy());
    return true;
  },
  damaged: (name, request, response) => {
    const body = Buffer.from(readFileSync(join(site, name)));
    body[body.length >> 1] ^= 0xff;
    response.writeHead(200, { 'Content-Type': 'application/wasm' }).end(body);
    return true;
  },
  gone: (name, request) => request.socket.destroy() || true,
};
const only = (wanted, answer) => (name, ...rest) => (wanted.includes(name) ? answer(name, ...rest) : false);

// A page that has installed its worker, on a server of its own.
async function installedPage() {
  const server = await serveSite();
  const context = await game.browser.newContext();
  const page = await context.newPage();
  await page.goto(server.url);
  await waitForWorker(page, versionOf(site));
  return { server, page, close: async () => { await context.close(); await server.close(); } };
}

test('online, a file the network gets wrong comes from the kept copy', async (t) => {
  const { server, page, close } = await installedPage();
  try {
    const cases = [
      ['snake.wasm missing (404)', only(['/snake.wasm'], fault.status(404))],
      ['snake.wasm a server error (503)', only(['/snake.wasm'], fault.status(503))],
      ['snake.wasm sent on to an error page', only(['/snake.wasm', '/oops.html'], fault.redirectToErrorPage)],
      ['snake.wasm cut short on the way', only(['/snake.wasm'], fault.cutShort)],
      ['snake.wasm damaged', only(['/snake.wasm'], fault.damaged)],
      ['the page itself a server error (503)', only(['/', '/index.html'], fault.status(503))],
    ];
    for (const [name, answer] of cases) {
      await t.test(name, async () => {
        server.fault = answer;
        await page.reload();
        await waitForState(page, 'running');
      });
    }
  } finally {
    await close();
  }
});

// Replaces the kept copy of `name` with `body`, as a disk fault or another
// program on the machine could.
function spoilKeptFile(page, name, body, type) {
  return page.evaluate(async ([name, body, type]) => {
    const cache = await caches.open((await caches.keys())[0]);
    await cache.put(name, new Response(body, { headers: { 'Content-Type': type } }));
  }, [name, body, type]);
}
const isKept = (page, name) => page.evaluate(async (name) => Boolean(await caches.match(name)), name);

test('a kept file damaged is never served, and is kept again once the network gives it', async () => {
  const { server, page, close } = await installedPage();
  try {
    const wasm = readFileSync(join(site, 'snake.wasm'));
    await spoilKeptFile(page, 'snake.wasm', wasm.toString('latin1', 0, wasm.length >> 1), 'application/wasm');
    server.fault = fault.gone;
    for (let visit = 0; visit < 2; visit++) {
      await page.reload();
      await waitForState(page, 'failed');
      assert.equal(await isKept(page, 'snake.wasm'), false);
    }
    server.fault = null;
    await page.reload();
    await waitForState(page, 'running');
    await page.waitForFunction(async () => Boolean(await caches.match('snake.wasm')), null, { timeout: WAIT, polling: 50 });
    server.fault = fault.gone;
    await page.reload();
    await waitForState(page, 'running');
  } finally {
    await close();
  }
});

test('a page put in place of the kept index.html never runs', async () => {
  const { server, page, close } = await installedPage();
  try {
    await spoilKeptFile(page, 'index.html', '<!DOCTYPE html><title>planted</title><script>console.log("planted page ran")</script>', 'text/html');
    const said = [];
    page.on('console', (message) => said.push(message.text()));
    server.fault = fault.gone;
    await page.reload().catch(() => {});  // nothing to show: the browser's own error page
    assert.deepEqual(said.filter((text) => text.includes('planted')), []);
    await page.waitForURL((url) => url.protocol === 'chrome-error:', { timeout: WAIT });
    server.fault = null;
    await page.goto(server.url);
    await waitForState(page, 'running');
    await page.waitForFunction(async () => Boolean(await caches.match('index.html')), null, { timeout: WAIT, polling: 50 });
  } finally {
    await close();
  }
});

test('a page opened from a file, with no service worker, plays as before', async () => {
  // Chromium lets a file's page read its neighbours only when told to.
  const browser = await launch(['--allow-file-access-from-files']);
  try {
    const page = await (await browser.newContext()).newPage();
    await page.goto(pathToFileURL(join(site, 'index.html')).href);
    await playRound(page);
    assert.equal(await page.evaluate(() => navigator.serviceWorker?.controller ?? null), null);
  } finally {
    await browser.close();
  }
});

test('the manifest makes the page an app: the game\'s icons at their sizes, fullscreen, landscape, black', async () => {
  const manifest = JSON.parse(readFileSync(join(site, 'manifest.webmanifest'), 'utf8'));
  assert.equal(manifest.display, 'fullscreen');
  assert.equal(manifest.orientation, 'landscape');
  assert.equal(manifest.background_color, '#000000');
  assert.ok(manifest.name && manifest.short_name && manifest.start_url);
  const purposes = new Set();
  for (const icon of manifest.icons) {
    const { width, height, rgba } = readPng(join(site, icon.src));
    assert.equal(`${width}x${height}`, icon.sizes, icon.src);
    purposes.add(`${icon.purpose} ${icon.sizes}`);
    if (icon.purpose !== 'maskable') continue;
    // A launcher may cut a maskable icon to the middle circle of 80 % of its
    // width: outside that circle there is only the black background.
    const radius = 0.4 * width;
    for (let y = 0; y < height; y++) {
      for (let x = 0; x < width; x++) {
        const i = 4 * (y * width + x);
        const lit = rgba[i] + rgba[i + 1] + rgba[i + 2] > 0;
        if (lit) assert.ok(Math.hypot(x + 0.5 - width / 2, y + 0.5 - height / 2) <= radius, `${icon.src}: art at ${x}, ${y}`);
      }
    }
  }
  assert.deepEqual([...purposes].sort(), ['any 192x192', 'any 512x512', 'maskable 512x512']);
  // The page names the manifest, and Chromium finds nothing that stops it
  // installing the page.
  const page = await (await game.browser.newContext()).newPage();
  await page.goto(game.server.url);
  const cdp = await page.context().newCDPSession(page);
  await waitForState(page, 'running');
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  // A test's browser context is a private one, which installs nothing: that
  // is the browser's, not the page's.
  assert.deepEqual(installabilityErrors.filter((e) => e.errorId !== 'in-incognito'), []);
  await page.context().close();
});
