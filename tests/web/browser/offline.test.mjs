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
import { WAIT, goldenText, launch, repo, site, useBrowser, waitForState } from './harness.mjs';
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

// Enter and Left held from the start: the round the desktop's golden report
// was written from.
async function playRound(page) {
  await waitForState(page, 'running');
  await page.keyboard.down('Enter');
  await page.keyboard.down('ArrowLeft');
  await waitForState(page, 'ended');
  await page.keyboard.up('ArrowLeft');
  await page.keyboard.up('Enter');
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
