// The browser tests' harness: serves the built page (build-web/site/) on
// 127.0.0.1, starts Debian's Chromium headless through playwright-core, and
// watches the canvas. Every picture the game puts on the canvas is checked,
// as it is put there, against the golden a test waits for, so a picture
// shown for a single frame is not missed.
import { after, before } from 'node:test';
import assert from 'node:assert/strict';
import { chromium } from 'playwright-core';
import { createServer } from 'node:http';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { extname, join, normalize, resolve } from 'node:path';
import { readPng } from './png.mjs';

export const repo = resolve(import.meta.dirname, '../../..');
export const site = process.env.SNAKE_WEB_SITE ?? join(repo, 'build-web/site');
const goldenDir = join(repo, 'tests/golden');
const actualDir = join(repo, 'build-web/tests/actual');

// The game's cycle, as src/round/cycle.h sets it: every screen cycle and
// every frame waits this long after drawing.
export const CYCLE_MS = Number(
  /constexpr int kCycleMs = (\d+);/.exec(readFileSync(join(repo, 'src/round/cycle.h'), 'utf8'))[1]);

// Generous: the machine may be busy; a state that is reached at all is
// reached within a second or two.
export const WAIT = 20_000;

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
};

// A static server for the site, as scripts/serve_site.py serves it: the
// build's gzip copies where accepted, nothing reused unchecked (`headers`
// may say otherwise, as another host would). Under /goldens/ it also serves
// the goldens as the raw RGBA a canvas holds, for the page to compare its
// canvas with. A test may set `fault(name, request, response)` on the
// server: it answers instead, when it returns true.
export async function serveSite(folder = site, { headers: hostHeaders = {} } = {}) {
  const served = { fault: null };
  const server = createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    if (served.fault?.(name, request, response)) return;
    try {
      if (name.startsWith('/goldens/')) {
        const body = goldenPixels(name.slice('/goldens/'.length));
        response.writeHead(200, { 'Content-Type': 'application/octet-stream' }).end(body);
        return;
      }
      const file = normalize(join(folder, name === '/' ? 'index.html' : name));
      if (!file.startsWith(folder)) throw new Error('outside the site');
      const headers = { 'Content-Type': types[extname(file)] ?? 'application/octet-stream', 'Cache-Control': 'no-cache', ...hostHeaders };
      let body = readFileSync(file);
      if (/\bgzip\b/.test(request.headers['accept-encoding'] ?? '') && existsSync(`${file}.gz`)) {
        body = readFileSync(`${file}.gz`);
        headers['Content-Encoding'] = 'gzip';
      }
      response.writeHead(200, headers).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return Object.assign(served, {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((done) => {
      server.close(done);
      server.closeAllConnections();
    }),
  });
}

const goldens = new Map();
function goldenPixels(name) {
  if (!goldens.has(name)) {
    const { width, height, rgba } = readPng(join(goldenDir, `${name}.png`));
    if (width !== 1550 || height !== 800) throw new Error(`${name}: ${width} x ${height}`);
    goldens.set(name, rgba);
  }
  return goldens.get(name);
}

// What no page may do, on any path of any test: break the page's security
// policy, throw an exception nobody catches, or leave a word from the
// program's runtime in the console. useBrowser() checks it is empty
// once a file's tests are done.
export const incidents = [];

async function watchContext(context) {
  await context.addInitScript(() => {
    document.addEventListener('securitypolicyviolation', (e) => {
      console.error(`policy violation: ${e.violatedDirective} blocked ${e.blockedURI || 'inline'} (${e.sourceFile}:${e.lineNumber})`);
    });
  });
  context.on('console', (message) => {
    const text = message.text();
    if (!/^policy violation:|ASSERTIONS|Aborted\(/.test(text)) return;
    incidents.push(`${message.page()?.url()}: console ${message.type()}: ${text}`);
  });
  context.on('weberror', (error) => incidents.push(`${error.page()?.url()}: uncaught ${error.error()}`));
}

export async function launch(extraArgs = []) {
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    // playwright-core adds --headless, --no-sandbox and a fresh profile.
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', ...extraArgs],
  });
  const newContext = browser.newContext.bind(browser);
  browser.newContext = async (...args) => {
    const context = await newContext(...args);
    await watchContext(context);
    return context;
  };
  return browser;
}

// Installed before the page's own scripts (page.addInitScript): records
// every delay the program makes in window.delays, when it began and ended
// and the milliseconds asked, from the Module the page hands the program
// (the backend calls Module.onDelay at each delay's end). With `early`, the
// page's timers of 50 ms or more fire that many milliseconds before their
// time, as a browser's timer might.
export function recordDelays(early = 0) {
  window.delays = [];
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set: (m) => {
      module = m;
      m.onDelay = (began, ended, ms) => window.delays.push({ began, ended, ms });
    },
  });
  if (!early) return;
  const setTimer = window.setTimeout;
  window.setTimeout = function (fn, ms, ...rest) {
    return setTimer.call(this, fn, ms >= 50 ? ms - early : ms, ...rest);
  };
}

// Installed before the page's own scripts: counts the pictures and checks
// each against the wanted golden, fitted to the canvas's size.
function watchCanvas() {
  // A 1550 x 800 picture (RGBA, one Uint32 a pixel) shown on width x height
  // device pixels: each device pixel is the average of the picture pixels
  // under it, weighted by how much of it each covers. Along each axis a
  // device pixel's shares are counted in 256ths, rounded on their running
  // total so that they add up to 256; a colour is the sum over both axes of
  // share times share times value, in 65536ths, rounded half up. Written
  // from that alone, so that the program's own filter is held to it.
  function fitPicture(picture, width, height) {
    const axis = (pictureLength, deviceLength) => {
      // In units of 1 / deviceLength of a picture pixel, device pixel i
      // spans [i * pictureLength, (i + 1) * pictureLength) and picture pixel
      // p spans [p * deviceLength, (p + 1) * deviceLength).
      const taps = [];
      for (let i = 0; i < deviceLength; i++) {
        const lo = i * pictureLength;
        const hi = lo + pictureLength;
        const pixels = [];
        const shares = [];
        let covered = 0;
        let given = 0;
        for (let p = Math.floor(lo / deviceLength); p * deviceLength < hi; p++) {
          covered += Math.min(hi, (p + 1) * deviceLength) - Math.max(lo, p * deviceLength);
          const upTo = Math.floor((covered * 256 + Math.floor(pictureLength / 2)) / pictureLength);
          pixels.push(p);
          shares.push(upTo - given);
          given = upTo;
        }
        taps.push({ pixels, shares });
      }
      return taps;
    };
    const across = axis(1550, width);
    const down = axis(800, height);
    // Each picture row mixed across to the device's columns: r, g, b in 256ths.
    const mixed = [];
    for (let y = 0; y < 800; y++) {
      const row = new Uint32Array(width * 3);
      for (let x = 0; x < width; x++) {
        const { pixels, shares } = across[x];
        for (let k = 0; k < pixels.length; k++) {
          const colour = picture[y * 1550 + pixels[k]];
          row[3 * x] += shares[k] * (colour & 255);
          row[3 * x + 1] += shares[k] * ((colour >>> 8) & 255);
          row[3 * x + 2] += shares[k] * ((colour >>> 16) & 255);
        }
      }
      mixed.push(row);
    }
    const out = new Uint32Array(width * height);
    const sum = [0, 0, 0];
    for (let y = 0; y < height; y++) {
      const { pixels, shares } = down[y];
      for (let x = 0; x < width; x++) {
        sum.fill(0);
        for (let k = 0; k < pixels.length; k++) {
          for (let c = 0; c < 3; c++) sum[c] += shares[k] * mixed[pixels[k]][3 * x + c];
        }
        const [r, g, b] = sum.map((v) => Math.floor((v + 32768) / 65536));
        out[y * width + x] = (0xff000000 | (b << 16) | (g << 8) | r) >>> 0;
      }
    }
    return out;
  }

  const watch = { pictures: 0, wanted: null, name: '', matched: false, differing: -1, first: null, fitted: new Map() };
  watch.fitPicture = fitPicture;
  watch.check = (context) => {
    if (!watch.wanted || watch.matched) return;
    const { width, height } = context.canvas;
    const key = `${watch.name}@${width}x${height}`;
    if (!watch.fitted.has(key)) watch.fitted.set(key, fitPicture(watch.wanted, width, height));
    const wanted = watch.fitted.get(key);
    const shown = new Uint32Array(context.getImageData(0, 0, width, height).data.buffer);
    let differing = 0;
    let first = -1;
    for (let i = 0; i < shown.length; i++) {
      if (shown[i] === wanted[i]) continue;
      if (first < 0) first = i;
      differing++;
    }
    watch.differing = differing;
    // The first differing pixel and both its colours, as RGBA in memory order.
    if (first >= 0) watch.first = { x: first % width, y: Math.floor(first / width), shown: shown[first], wanted: wanted[first] };
    watch.matched = differing === 0;
  };
  // A picture goes out as several puts, one for each changed run, all in
  // one task: it is checked once they are all on the canvas.
  const put = CanvasRenderingContext2D.prototype.putImageData;
  let pending = false;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    put.apply(this, args);
    if (pending) return;
    pending = true;
    queueMicrotask(() => {
      pending = false;
      watch.pictures++;
      watch.check(this);
    });
  };
  window.snakeWatch = watch;
}

// A fresh page with the game. `touch` gives it a touch screen, `mobile` a
// phone's browser (the viewport meta tag counts), `scale` its device pixel
// ratio, `init` a script of the test's to run before the page's own,
// `prepare(page)` anything else to set before the page loads (routes).
// page.errors collects uncaught errors, page.warnings the console's errors
// and warnings.
export async function openGame(browser, server, { touch = false, mobile = false, scale = 1, viewport = { width: 1280, height: 720 }, init, prepare } = {}) {
  const context = await browser.newContext({ viewport, hasTouch: touch, isMobile: mobile, deviceScaleFactor: scale });
  const page = await context.newPage();
  page.errors = [];
  page.warnings = [];
  page.on('pageerror', (error) => page.errors.push(error));
  page.on('console', (message) => {
    // The canvas watch's own reading of the canvas draws this advice.
    if (message.text().startsWith('Canvas2D: Multiple readback operations')) return;
    if (message.type() === 'warning' || message.type() === 'error') page.warnings.push(message.text());
  });
  await page.addInitScript(watchCanvas);
  if (init) await page.addInitScript(init);
  if (prepare) await prepare(page);
  await page.goto(server.url);
  return page;
}

// Waits until the canvas shows exactly the golden tests/golden/<name>.png,
// fitted to the canvas's device pixels (watchCanvas), now or in a picture
// to come. On a time-out the canvas's picture is left in
// build-web/tests/actual/.
export async function waitForPicture(page, name, timeout = WAIT) {
  await page.evaluate(async (wantedName) => {
    const watch = window.snakeWatch;
    watch.goldens ??= new Map();
    if (!watch.goldens.has(wantedName)) {
      const response = await fetch(`/goldens/${wantedName}`);
      if (!response.ok) throw new Error(`no golden ${wantedName}`);
      watch.goldens.set(wantedName, new Uint32Array(await response.arrayBuffer()));
    }
    Object.assign(watch, { wanted: watch.goldens.get(wantedName), name: wantedName, matched: false, differing: -1, first: null });
    watch.check(document.getElementById('screen').getContext('2d'));
  }, name);
  try {
    await page.waitForFunction(() => window.snakeWatch.matched, null, { timeout, polling: 20 });
  } catch (error) {
    const { differing, pictures, first } = await page.evaluate(() => {
      const { differing, pictures, first } = window.snakeWatch;
      return { differing, pictures, first };
    });
    const png = await page.evaluate(() => document.getElementById('screen').toDataURL('image/png'));
    mkdirSync(actualDir, { recursive: true });
    const saved = join(actualDir, `${name.replaceAll('/', '_')}.png`);
    writeFileSync(saved, Buffer.from(png.split(',')[1], 'base64'));
    const rgb = (rgba) => `(${rgba & 255}, ${(rgba >>> 8) & 255}, ${(rgba >>> 16) & 255})`;
    const where = first ? `, first at (${first.x}, ${first.y}): canvas ${rgb(first.shown)}, golden ${rgb(first.wanted)}` : '';
    throw new Error(`the canvas never showed ${name}: ${differing} pixels differ in the last of ${pictures} pictures${where}; `
      + `actual written to ${saved}. scripts/update-goldens.sh rewrites the goldens, if the change is meant`);
  } finally {
    await page.evaluate(() => { window.snakeWatch.wanted = null; });
  }
}

export function gameState(page) {
  return page.evaluate(() => document.documentElement.dataset.game);
}

export async function waitForState(page, state, timeout = WAIT) {
  await page.waitForFunction((wanted) => document.documentElement.dataset.game === wanted, state, { timeout, polling: 20 });
}

// Fails when the canvas leaves the golden `name` within a few cycles: for a
// menu's pointer that must have stopped. Pictures go out only when they
// change, so any picture put meanwhile that is not the golden is a move.
export async function stays(page, name, cycles = 3) {
  const before = await page.evaluate(() => window.snakeWatch.pictures);
  await new Promise((done) => setTimeout(done, cycles * CYCLE_MS));
  const after = await page.evaluate(() => window.snakeWatch.pictures);
  if (after !== before) await waitForPicture(page, name, CYCLE_MS).catch(() => {
    throw new Error(`the canvas went on past ${name}: ${after - before} pictures since`);
  });
}

// A key held until a picture shows, for moves that end at the first or the
// last entry of a menu, where the pointer stops however long the key is
// held. A menu moves its pointer after drawing it, so by the time a picture
// shows an entry between, a held key has moved the pointer on: this fails
// then. For one entry at a time, step().
export async function holdUntil(page, key, name) {
  await page.keyboard.down(key);
  try {
    await waitForPicture(page, name);
  } finally {
    await page.keyboard.up(key);
  }
  await stays(page, name);
}

// Moves a menu's pointer exactly one entry with `key`, to the golden
// `name`: the key down for half a cycle, so through at most one of the
// menu's key readings. A press that falls between two readings is used up
// by the first query of its key without a move (but Down from the first
// entry), and the step presses again.
export async function step(page, key, name) {
  const deadline = Date.now() + WAIT;
  for (;;) {
    await page.keyboard.down(key);
    await new Promise((done) => setTimeout(done, 0.5 * CYCLE_MS));
    await page.keyboard.up(key);
    try {
      await waitForPicture(page, name, 5 * CYCLE_MS);
      break;
    } catch (error) {
      if (Date.now() > deadline) throw error;
    }
  }
  await stays(page, name);
}

// Enter and Left held from the game's start until it ends, then let go: the
// round the desktop's golden report web/enter_left_report.txt comes from.
export async function playEnterLeftRound(page) {
  await waitForState(page, 'running');
  await page.keyboard.down('Enter');
  await page.keyboard.down('ArrowLeft');
  await waitForState(page, 'ended');
  await page.keyboard.up('ArrowLeft');
  await page.keyboard.up('Enter');
}

export function goldenText(name) {
  return readFileSync(join(goldenDir, name), 'latin1');
}

// One served page and one browser for a test file, from its first test to
// its last: `const game = useBrowser();` then `game.browser`, `game.server`.
export function useBrowser() {
  const game = {};
  before(async () => {
    game.server = await serveSite();
    game.browser = await launch();
  });
  after(async () => {
    await game.browser?.close();
    await game.server?.close();
    assert.deepEqual(incidents, [], 'policy violations, uncaught exceptions or runtime messages');
  });
  return game;
}
