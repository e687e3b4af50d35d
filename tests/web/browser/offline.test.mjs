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
import { WAIT, goldenText, launch, playEnterLeftRound, repo, site, useBrowser, waitForState } from './harness.mjs';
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

test('a new build is what the next visit plays, online and then offline', async () => {
  const copy = copySite();
  const server = await startProjectServer(copy.folder);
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
