// The game in headless Chromium, measured (scripts/bench-web.sh runs it),
// and printed as one table:
//   - the page's cost: the CPU of all the browser's threads (in nanoseconds,
//     and by part: the pages' processes, the GPU process, the browser's
//     controller polling and the rest) over spans of an idle main menu and
//     of an easy round (steered round a lap, as the desktop bench steers it),
//     less what the browser's own floor takes: a bare canvas that changes
//     one tile ten times a second, on a page served over HTTP that listens
//     for game controllers as the game's does; beside it the
//     desktop game's CPU over spans as long (bench/native_cpu.py, in a real
//     window on a private X server), and the ratio of the two. The floor,
//     the page and the desktop game take turns, run after run, and each
//     figure is the median of its runs, so that a machine busy with other
//     work weighs on all of them alike. Also the page's main thread's busy
//     time;
//   - the cycle period, over an idle main menu and an easy round: the time
//     between the starts of successive delay() calls (Module.onDelay); beside
//     it the period of a bare 100 ms timer loop in the same browser, the
//     floor; and the shortest delay, from its call to its return;
//   - the bytes the page loads (as sent: the build's gzip copies, as
//     scripts/web.sh serves them);
//   - the time from navigation to the first picture on the canvas.
// Usage: node bench/web_bench.mjs   with SNAKE_NATIVE naming the desktop
// game; SNAKE_BENCH_BRIEF=1 cuts every span and count short.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { CYCLE_MS, launch, recordDelays, serveSite } from '../tests/web/browser/harness.mjs';

const brief = process.env.SNAKE_BENCH_BRIEF === '1';
const menuCycles = brief ? 20 : 300;
const starts = brief ? 1 : 5;
const runs = brief ? 1 : 5;

const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
};
const periods = (times) => times.slice(1).map((t, i) => t - times[i]);
const SPAN_MS = brief ? 1_000 : 8_000;
const sleep = (ms) => new Promise((resume) => setTimeout(resume, ms));

// What each process the browser runs is, from its command line: the parts
// the CPU is told by.
function partOf(pid) {
  const type = /--type=([\w-]+)/.exec(readFileSync(`/proc/${pid}/cmdline`, 'utf8'))?.[1];
  return { renderer: 'renderers', 'gpu-process': 'gpu' }[type] ?? (type ? 'other' : 'browser');
}

// Nanoseconds on a CPU so far of every thread of every process the browser
// runs (all the descendants of this one), by thread id, with the part it
// counts in: the kernel keeps each thread's time exactly
// (/proc/PID/task/TID/schedstat), where a process's user and system times
// are in ticks of 10 ms, as much as the page's whole cost over a span once
// a dozen processes each lose up to two. The browser's thread that polls
// for controllers counts apart.
function browserThreads() {
  const parents = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      parents.set(Number(name), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch {
      // gone meanwhile
    }
  }
  const ours = new Set([process.pid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, parent] of parents) {
      if (!ours.has(pid) && ours.has(parent)) {
        ours.add(pid);
        grew = true;
      }
    }
  }
  ours.delete(process.pid);
  const threads = new Map();
  for (const pid of ours) {
    try {
      const part = partOf(pid);
      for (const tid of readdirSync(`/proc/${pid}/task`)) {
        const ns = Number(readFileSync(`/proc/${pid}/task/${tid}/schedstat`, 'utf8').split(' ')[0]);
        const polling = part === 'browser' && readFileSync(`/proc/${pid}/task/${tid}/comm`, 'utf8').startsWith('Gamepad');
        threads.set(tid, { ns, part: polling ? 'polling' : part });
      }
    } catch {
      // gone meanwhile
    }
  }
  return threads;
}

const PARTS = ['renderers', 'gpu', 'polling', 'browser', 'other'];

// The nanoseconds the browser's threads took between two readings, by part:
// a thread that began meanwhile counts from nothing, and one that ended
// counts for nothing since the last reading (taken every QUARTER).
function nsBetween(before, after, into) {
  for (const [tid, { ns, part }] of after) into[part] += ns - (before.get(tid)?.ns ?? 0);
}
const QUARTER = 250;

// The page's main thread busy time so far, in seconds (DevTools' own count).
async function mainThreadSeconds(cdp) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'TaskDuration').value;
}

// Shares of one core over the next SPAN_MS: the page's main thread, and all
// of the browser's processes, in all and by part.
async function cost(cdp) {
  const main = await mainThreadSeconds(cdp);
  const ns = Object.fromEntries(PARTS.map((part) => [part, 0]));
  const at = performance.now();
  let last = browserThreads();
  for (let end = at + SPAN_MS; performance.now() < end;) {
    await sleep(Math.min(QUARTER, end - performance.now()));
    const now = browserThreads();
    nsBetween(last, now, ns);
    last = now;
  }
  const seconds = (performance.now() - at) / 1000;
  const parts = Object.fromEntries(PARTS.map((part) => [part, ns[part] / 1e9 / seconds]));
  return {
    main: (await mainThreadSeconds(cdp) - main) / seconds,
    all: PARTS.reduce((sum, part) => sum + parts[part], 0),
    parts,
  };
}

async function watchedPage(context) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  return { page, cdp };
}

// The times of the pictures the page puts on the canvas, one for each
// picture however many runs it puts.
function recordPictures() {
  window.benchPictures = [];
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    put.apply(this, args);
    const now = performance.now();
    if (now - (window.benchPictures.at(-1) ?? -1e9) > 20) window.benchPictures.push(now);
  };
}

// The desktop bench's lap: from the round's first frame, the cells to run
// before each turn; the snake starts mid-field heading right, and each turn
// is ten cells or more from any wall.
const LAP = brief ? [[5, 'ArrowRight']] : [[20, 'ArrowUp'], [25, 'ArrowLeft'], [60, 'ArrowDown'], [25, 'ArrowRight']];
const newContext = () => browser.newContext({ viewport: { width: 1280, height: 720 } });

// The floor's pages, served over HTTP from a folder of their own as the
// game's page is from its site: a page loaded from an address is composited
// at more frames for each change of its canvas than the same markup set into
// a blank page, which no visitor's page is. floor.html is a bare canvas of the
// picture's size changing one tile a cycle; fitted.html that canvas reduced
// and smoothed to the bench's window by the browser (a CSS size, as the page
// once showed the picture), changing a tile in the field and one in the
// status line, as a round does at least; blank.html nothing.
function floorSite() {
  const folder = mkdtempSync(join(tmpdir(), 'snake-floor-'));
  writeFileSync(join(folder, 'blank.html'), '<!DOCTYPE html><title>blank</title>');
  writeFileSync(join(folder, 'floor.html'), '<canvas width="1550" height="800"></canvas><script src="floor.js"></script>');
  writeFileSync(join(folder, 'fitted.html'), '<body style="margin:0;background:#000" data-fitted>'
    + '<canvas width="1550" height="800" style="display:block;width:1280px;height:661px"></canvas><script src="floor.js"></script></body>');
  writeFileSync(join(folder, 'floor.js'), `
    // As the page does: it listens, and looks once for a pad already there.
    window.addEventListener('gamepadconnected', () => {});
    navigator.getGamepads();
    const fitted = document.body.hasAttribute('data-fitted');
    const context = document.querySelector('canvas').getContext('2d', { alpha: false, desynchronized: true });
    const tile = new ImageData(64, 32);
    let i = 0;
    const put = () => {
      tile.data.fill(i % 2 ? 255 : 0);
      context.putImageData(tile, 64 * (i % 20), 64);
      if (fitted) context.putImageData(tile, 64 * (i % 20), 736);
      i++;
      setTimeout(put, ${CYCLE_MS});
    };
    put();`);
  return folder;
}

async function floorCost(floors, name) {
  const bare = await watchedPage(await newContext());
  await bare.page.goto(`${floors.url}${name}.html`);
  await sleep(3000);  // past the start of the controller polling
  const figures = await cost(bare.cdp);
  await bare.page.context().close();
  return figures;
}

// One span of each, in that order, in fresh contexts: a blank page; the
// browser's own floor for a page like the game's, a bare canvas of the
// picture's size that changes one 64 x 32 tile ten times a second (as a
// round changes a few) on a page that listens for game controllers, as the
// game's page does, which sets the browser polling for them; the same
// canvas reduced to the window by the browser; the game's page idle in its
// main menu; its easy round, steered round the lap; and that round again in
// a window the picture's size, where the program need not reduce it, which
// tells what fitting it to the window costs.
async function costs(server, floors) {
  const blank = await watchedPage(await newContext());
  await blank.page.goto(`${floors.url}blank.html`);
  await sleep(1000);
  const empty = await cost(blank.cdp);
  await blank.page.context().close();

  const floor = await floorCost(floors, 'floor');
  const fitted = await floorCost(floors, 'fitted');

  const game = await gamePage(server, newContext);
  await sleep(2000);  // past start-up, the service worker installed
  const menu = await cost(game.cdp);
  const { round, lapped } = await easyRound(game);
  await game.page.context().close();

  // The same round in a window the picture's size, where the picture goes to
  // the canvas as it is drawn, neither reduced nor smoothed.
  const whole = await gamePage(server, () => browser.newContext({ viewport: { width: 1550, height: 800 } }));
  await sleep(2000);
  const again = await easyRound(whole);
  await whole.page.context().close();
  return { empty, floor, fitted, menu, round, unscaled: again.round, lapped: lapped && again.lapped };
}

// The game's page in a fresh context, once its first picture is on the canvas.
async function gamePage(server, context) {
  const game = await watchedPage(await context());
  await game.page.addInitScript(recordPictures);
  await game.page.goto(server.url);
  await game.page.waitForFunction(() => window.benchPictures.length > 0, null, { timeout: 30000 });
  return game;
}

// From the idle main menu: Enter held, START GAME, then USOR; the round is
// on once pictures come one a cycle. Its cost over a span, steered round
// the lap, and whether it was still on at the span's end.
async function easyRound({ page, cdp }) {
  await page.keyboard.down('Enter');
  await page.waitForFunction((cycleMs) => {
    const p = window.benchPictures;
    return p.length >= 3 && performance.now() - p.at(-3) < 3.5 * cycleMs;
  }, CYCLE_MS, { timeout: 30000, polling: 20 });
  await page.keyboard.up('Enter');
  const started = Date.now() - 3 * CYCLE_MS;  // the run's first picture (two back), less a cycle
  const steering = (async () => {
    let at = started;
    for (const [cells, key] of LAP) {
      at += cells * CYCLE_MS;
      await sleep(Math.max(0, at - Date.now()));
      await page.keyboard.press(key);
    }
  })();
  const round = await cost(cdp);
  await steering;
  return { round, lapped: await page.evaluate(() => document.documentElement.dataset.game === 'running') };
}

// The desktop game's CPU over spans as long, in a real window on a private
// X server (bench/native_cpu.py); SNAKE_NATIVE names the game.
function nativeCosts() {
  const out = join(tmpdir(), `snake-native-${process.pid}.json`);
  execFileSync('python3', ['bench/native_cpu.py', process.env.SNAKE_NATIVE, out, String(SPAN_MS / 1000)],
    { env: { ...process.env, PYTHONPATH: 'tests:bench' }, stdio: ['ignore', 'ignore', 'inherit'] });
  const figures = JSON.parse(readFileSync(out, 'utf8'));
  rmSync(out);
  return figures;
}

const server = await serveSite();
const floorFolder = floorSite();
const floors = await serveSite(floorFolder);
const browser = await launch();
try {
  // Start-up and bytes: fresh contexts, nothing cached.
  const firstPictures = [];
  let files = [];
  for (let i = 0; i < starts; i++) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    const page = await context.newPage();
    await page.goto(server.url);
    await page.waitForFunction(() => performance.getEntriesByName('first-picture').length > 0, null, { timeout: 30000 });
    firstPictures.push(await page.evaluate(() => performance.getEntriesByName('first-picture')[0].startTime));
    files = await page.evaluate(() => [
      ...performance.getEntriesByType('navigation').map((e) => ['index.html', e.encodedBodySize]),
      ...performance.getEntriesByType('resource').map((e) => [new URL(e.name).pathname.slice(1), e.encodedBodySize]),
    ]);
    await context.close();
  }

  const turns = [];
  for (let run = 0; run < runs; run++) {
    console.error(`bench-web: run ${run + 1} of ${runs}: the browser's floor, the page, the desktop game...`);
    turns.push({ ...(await costs(server, floors)), native: nativeCosts() });
  }
  // The cycle period.
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  await page.addInitScript(recordDelays);
  await page.goto(server.url);
  await page.waitForFunction((n) => window.delays.length >= n, menuCycles + 1, { timeout: menuCycles * 400, polling: 500 });
  const menuDelays = await page.evaluate(() => window.delays.splice(0));
  const menu = periods(menuDelays.map((d) => d.began));
  await page.keyboard.down('Enter');  // START GAME, USOR, and a round with no arrow
  await page.waitForFunction(() => document.documentElement.dataset.game === 'ended', null, { timeout: 60000, polling: 500 });
  // An easy round with no arrow ends in its 70th frame: the last 70 delays.
  const roundDelays = (await page.evaluate(() => window.delays)).slice(-70);
  const round = periods(roundDelays.map((d) => d.began));
  const floor = await page.evaluate(
    ([n, cycleMs]) => new Promise((done) => {
      const times = [];
      const tick = () => {
        times.push(performance.now());
        if (times.length > n) done(times);
        else setTimeout(tick, cycleMs);
      };
      tick();
    }),
    [100, CYCLE_MS]);
  const delays = [...menuDelays, ...(await page.evaluate(() => window.delays))];
  await context.close();
  const took = delays.map(({ began, ended }) => ended - began);
  const short = delays.filter(({ began, ended, ms }) => ended - began < ms).length;

  const total = files.reduce((sum, [, bytes]) => sum + bytes, 0);
  const median = (values) => quantile(values, 0.5);
  const percent = (share) => `${(100 * share).toFixed(2)} %`;
  const spread = (values) => `${percent(median(values))} (${percent(Math.min(...values))} to ${percent(Math.max(...values))})`;
  const of = (pick) => turns.map(pick);
  const above = (phase) => of((t) => t[phase].all - t.floor.all);
  const partNames = {
    renderers: "the pages' processes", gpu: 'the GPU process (compositing)', polling: "the browser's controller polling",
    browser: "the browser's other threads", other: 'the other processes',
  };
  const byPart = (shares) => PARTS.map((part) => `${partNames[part]} ${percent(median(shares(part)))}`).join(', ');
  const ratio = (phase, nativePhase) => median(above(phase)) / median(of((t) => t.native[nativePhase]));
  const roundRatio = ratio('round', 'cpu_round');
  const rows = [
    ['Figure', 'Measured', 'Target', 'Result'],
    [`The browser's floor: a bare 1550 x 800 canvas changing one tile every ${CYCLE_MS} ms, on a page served as the game's is and listening for controllers (all processes, less a blank page's ${percent(median(of((t) => t.empty.all)))})`,
      spread(of((t) => t.floor.all - t.empty.all)), '', ''],
    ['The floor reduced to the window by the browser (a CSS size), a tile changing in the field and one in the status line, above the floor', spread(above('fitted')), '', ''],
    ['The page above the floor, main menu idle (all processes)', spread(above('menu')), '', ''],
    ['The page above the floor, easy round (all processes)', spread(above('round')), '', ''],
    ['The page above the floor, easy round in a 1550 x 800 window, the picture unreduced (all processes)', spread(above('unscaled')), '', ''],
    ['The easy round fitted to the window over unreduced, by part (medians)', byPart((part) => of((t) => t.round.parts[part] - t.unscaled.parts[part])), '', ''],
    ['The floor by part (medians)', byPart((part) => of((t) => t.floor.parts[part] - t.empty.parts[part])), '', ''],
    ['The easy round above the floor by part (medians)', byPart((part) => of((t) => t.round.parts[part] - t.floor.parts[part])), '', ''],
    ['The desktop game, main menu idle', spread(of((t) => t.native.cpu_menu)), '', ''],
    ['The desktop game, easy round', spread(of((t) => t.native.cpu_round)), '', ''],
    ['The page above the floor over the desktop game, main menu idle', `${ratio('menu', 'cpu_menu').toFixed(1)} times`, '', ''],
    ['The page above the floor over the desktop game, easy round', `${roundRatio.toFixed(1)} times`, '<= 2 times', Number.isFinite(roundRatio) && roundRatio <= 2 ? 'pass' : 'MISS'],
    ["The page's main thread busy, main menu idle", spread(of((t) => t.menu.main)), '', ''],
    ["The page's main thread busy, easy round", spread(of((t) => t.round.main)), '', ''],
    [`Cycle period, main menu idle (${menu.length} cycles)`, `${median(menu).toFixed(2)} ms (p90 ${quantile(menu, 0.9).toFixed(2)})`, `${CYCLE_MS} +- 1 ms`, Math.abs(median(menu) - CYCLE_MS) <= 1 ? 'pass' : 'MISS'],
    [`Cycle period, easy round (${round.length} cycles)`, `${median(round).toFixed(2)} ms (p90 ${quantile(round, 0.9).toFixed(2)})`, `${CYCLE_MS} +- 1 ms`, Math.abs(median(round) - CYCLE_MS) <= 1 ? 'pass' : 'MISS'],
    [`A bare ${CYCLE_MS} ms timer loop, the same browser`, `${median(periods(floor)).toFixed(2)} ms`, '', ''],
    [`Shortest delay(${CYCLE_MS}) of ${delays.length} (shorter than asked)`, `${Math.min(...took).toFixed(2)} ms (${short})`, `>= ${CYCLE_MS} ms`, short === 0 ? 'pass' : 'MISS'],
    [`Bytes on the wire for a visit (gzip)`, `${total}: ${files.map(([name, bytes]) => `\`${name}\` ${bytes}`).join(', ')}`, '< 1 MB', total < 1e6 ? 'pass' : 'MISS'],
    [`Navigation to the first picture (median of ${starts})`, `${median(firstPictures).toFixed(0)} ms`, '< 300 ms', median(firstPictures) < 300 ? 'pass' : 'MISS'],
  ];
  console.log(`Medians of ${runs} interleaved runs of ${SPAN_MS / 1000} s each.`);
  console.log('');
  rows.forEach((row, i) => {
    console.log(`| ${row.join(' | ')} |`);
    if (i === 0) console.log('|---|---|---|---|');
  });
  if (turns.some((t) => !t.lapped)) console.log('\n(A round ended before its span did: the lap was steered too late.)');
} finally {
  await browser.close();
  await server.close();
  await floors.close();
  rmSync(floorFolder, { recursive: true });
}
