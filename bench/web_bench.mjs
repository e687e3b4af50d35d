// The game in headless Chromium, measured (scripts/bench-web.sh runs it):
//   - the cycle period, over an idle main menu and an easy round: the time
//     between successive firings of the timer each delay() sets to wake the
//     program at its deadline (the call plus 100 ms, less the fraction of a
//     millisecond it waits out itself), so the time between the starts of
//     successive delay() calls, to within that fraction; beside it the
//     period of a bare 100 ms timer loop in the same browser, the floor;
//   - the bytes the page loads (as sent: the build's gzip copies, as
//     scripts/web.sh serves them);
//   - the time from navigation to the first picture on the canvas.
//   - the page's cost: its main thread's busy time, and the CPU of all the
//     browser's processes less what they take with a blank page, over 10 s
//     of an idle main menu and 10 s of an easy round (the round steered
//     round a lap, as the desktop bench steers it), beside the desktop
//     game's CPU over the same spans when SNAKE_NATIVE_CPU names the JSON of
//     bench/native_cpu.py (scripts/bench-web.sh runs both); and beside the
//     round's, the browser's own floor: what a bare canvas that changes a
//     little ten times a second costs it, with and without the controller
//     polling that a page asking about controllers starts.
// Usage: node bench/web_bench.mjs [menu cycles] [starts]
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { launch, serveSite } from '../tests/web/browser/harness.mjs';

const menuCycles = Number(process.argv[2] ?? 300);
const starts = Number(process.argv[3] ?? 5);

const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
};
const periods = (times) => times.slice(1).map((t, i) => t - times[i]);
const describe = (values) =>
  `median ${quantile(values, 0.5).toFixed(2)} ms, p90 ${quantile(values, 0.9).toFixed(2)}, max ${Math.max(...values).toFixed(1)} (${values.length} cycles)`;

// Every timer of 50 ms or more that the page sets (the game's delays): when
// it was set, for how long, and when it fired.
function recordTimers() {
  window.benchTimers = [];
  window.benchTimerRuns = [];
  const setTimer = window.setTimeout;
  window.setTimeout = function (fn, ms, ...rest) {
    if (ms < 50) return setTimer.call(this, fn, ms, ...rest);
    const set = performance.now();
    window.benchTimers.push(set);
    return setTimer.call(this, () => {
      window.benchTimerRuns.push({ set, ms, fired: performance.now() });
      fn();
    }, ms, ...rest);
  };
}

// Every delay the program makes: when it began and ended, and the
// milliseconds asked (the backend calls Module.onDelay at its end).
function recordDelays() {
  window.benchDelays = [];
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set: (m) => {
      module = m;
      m.onDelay = (began, ended, ms) => window.benchDelays.push({ began, ended, ms });
    },
  });
}

// Of each cycle: how late its timer fired, and the game's work from the
// firing to the next delay's timer.
function split(runs, times) {
  const late = runs.map((r) => r.fired - r.set - r.ms);
  const work = runs.slice(0, -1).map((r) => times.find((t) => t >= r.fired) - r.fired).filter((w) => w >= 0);
  return `timer of median ${quantile(runs.map((r) => r.ms), 0.5)} ms, late by median ${quantile(late, 0.5).toFixed(2)} ms; work from wake-up to the next delay median ${quantile(work, 0.5).toFixed(2)} ms`;
}

const SPAN_MS = 10_000;
const sleep = (ms) => new Promise((resume) => setTimeout(resume, ms));
const ticksPerSecond = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }));

// User and system time, in seconds, of every process the browser runs (all
// the descendants of this one), by process id.
function browserCpuSeconds() {
  const processes = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      processes.set(Number(name), { parent: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]) });
    } catch {
      // gone meanwhile
    }
  }
  const ours = new Set([process.pid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, { parent }] of processes) {
      if (!ours.has(pid) && ours.has(parent)) {
        ours.add(pid);
        grew = true;
      }
    }
  }
  ours.delete(process.pid);
  const seconds = new Map();
  for (const pid of ours) seconds.set(pid, processes.get(pid).ticks / ticksPerSecond);
  return seconds;
}

// The CPU the browser's processes took between two readings: a process that
// ended meanwhile (a closed page's) counts for nothing, rather than taking
// its whole life's time off the sum.
function cpuSecondsBetween(before, after) {
  let seconds = 0;
  for (const [pid, end] of after) seconds += end - (before.get(pid) ?? 0);
  return seconds;
}

// The page's main thread busy time so far, in seconds (DevTools' own count).
async function mainThreadSeconds(cdp) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'TaskDuration').value;
}

// Shares of one core over the next SPAN_MS: the page's main thread, and all
// of the browser's processes.
async function cost(cdp) {
  const start = { main: await mainThreadSeconds(cdp), all: browserCpuSeconds(), at: performance.now() };
  await sleep(SPAN_MS);
  const seconds = (performance.now() - start.at) / 1000;
  return {
    main: (await mainThreadSeconds(cdp) - start.main) / seconds,
    all: cpuSecondsBetween(start.all, browserCpuSeconds()) / seconds,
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
const LAP = [[20, 'ArrowUp'], [25, 'ArrowLeft'], [60, 'ArrowDown'], [25, 'ArrowRight']];

async function costs(server) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const blank = await watchedPage(context);
  await blank.page.goto('about:blank');
  await sleep(1000);
  const empty = await cost(blank.cdp);
  await blank.page.close();

  // The browser's own floor for a page like the game's: a bare canvas of
  // the picture's size that changes one 64 x 32 tile ten times a second, as
  // a round changes a few; and the same on a page that has asked about game
  // controllers, which sets the browser polling for them.
  const floors = {};
  for (const controllers of [false, true]) {
    const bare = await watchedPage(context);
    await bare.page.setContent('<canvas width="1550" height="800"></canvas>');
    await bare.page.evaluate((askPads) => {
      if (askPads) navigator.getGamepads();
      const context = document.querySelector('canvas').getContext('2d', { alpha: false, desynchronized: true });
      const tile = new ImageData(64, 32);
      let i = 0;
      const put = () => {
        tile.data.fill(i % 2 ? 255 : 0);
        context.putImageData(tile, 64 * (i++ % 20), 64);
        setTimeout(put, 100);
      };
      put();
    }, controllers);
    await sleep(3000);  // past the start of the controller polling
    floors[controllers ? 'pads' : 'plain'] = await cost(bare.cdp);
    await bare.page.close();
  }

  const { page, cdp } = await watchedPage(context);
  await page.addInitScript(recordPictures);
  await page.goto(server.url);
  await page.waitForFunction(() => window.benchPictures.length > 0, null, { timeout: 30000 });
  await sleep(2000);  // past start-up, the service worker installed
  const menu = await cost(cdp);

  // Enter held from the main menu: START GAME, then USOR; the round is on
  // once pictures come one a cycle.
  await page.keyboard.down('Enter');
  await page.waitForFunction(() => {
    const p = window.benchPictures;
    return p.length >= 3 && performance.now() - p.at(-3) < 350;
  }, null, { timeout: 30000, polling: 20 });
  await page.keyboard.up('Enter');
  const started = Date.now() - 200 - 100;  // the run's first picture, less a cycle
  const steering = (async () => {
    let at = started;
    for (const [cells, key] of LAP) {
      at += cells * 100;
      await sleep(Math.max(0, at - Date.now()));
      await page.keyboard.press(key);
    }
  })();
  const round = await cost(cdp);
  await steering;
  const lapped = await page.evaluate(() => document.documentElement.dataset.game === 'running');
  await context.close();
  return { empty, floors, menu, round, lapped };
}

const server = await serveSite();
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

  const { empty, floors, menu: menuCost, round: roundCost, lapped } = await costs(server);

  // The cycle period.
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  await page.addInitScript(recordTimers);
  await page.addInitScript(recordDelays);
  await page.goto(server.url);
  await page.waitForFunction((n) => window.benchTimers.length >= n, menuCycles + 1, { timeout: menuCycles * 400, polling: 500 });
  const menuTimes = await page.evaluate(() => window.benchTimers.splice(0));
  const menuRuns = await page.evaluate(() => window.benchTimerRuns.splice(0));
  const menu = periods(menuRuns.map((r) => r.fired));
  await page.keyboard.down('Enter');  // START GAME, USOR, and a round with no arrow
  await page.waitForFunction(() => document.documentElement.dataset.game === 'ended', null, { timeout: 60000, polling: 500 });
  // An easy round with no arrow ends in its 70th frame: the last 70 delays.
  const roundTimes = (await page.evaluate(() => window.benchTimers.splice(0))).slice(-70);
  const roundRuns = (await page.evaluate(() => window.benchTimerRuns.splice(0))).slice(-70);
  const round = periods(roundRuns.map((r) => r.fired));
  const floor = await page.evaluate(
    (n) => new Promise((done) => {
      const times = [];
      const tick = () => {
        times.push(performance.now());
        if (times.length > n) done(times);
        else setTimeout(tick, 100);
      };
      tick();
    }),
    100);
  const delays = await page.evaluate(() => window.benchDelays);
  await context.close();
  const took = delays.map(({ began, ended }) => ended - began);
  const short = delays.filter(({ began, ended, ms }) => ended - began < ms).length;

  const total = files.reduce((sum, [, bytes]) => sum + bytes, 0);
  console.log('Cycle period, main menu idle:  ' + describe(menu));
  console.log('                               ' + split(menuRuns, menuTimes));
  console.log('Cycle period, easy round:      ' + describe(round));
  console.log('                               ' + split(roundRuns, roundTimes));
  console.log('Bare 100 ms timer loop:        ' + describe(periods(floor)));
  console.log(`Shortest delay(100):           ${Math.min(...took).toFixed(2)} ms of ${delays.length} delays, ${short} shorter than asked`);
  console.log(`Bytes loaded: ${total} in all (${files.map(([name, bytes]) => `${name} ${bytes}`).join(', ')})`);
  const native = process.env.SNAKE_NATIVE_CPU ? JSON.parse(readFileSync(process.env.SNAKE_NATIVE_CPU, 'utf8')) : null;
  const percent = (share) => `${(100 * share).toFixed(2)} %`;
  const beside = (share, nativeShare) => native
    ? `; the desktop game's CPU ${percent(nativeShare)}, ratio ${(share / nativeShare).toFixed(1)}`
    : '';
  console.log(`Main thread busy, main menu idle (10 s):   ${percent(menuCost.main)} (target <= 0.6 %)${beside(menuCost.main, native?.cpu_menu)}`);
  console.log(`Main thread busy, easy round (10 s):       ${percent(roundCost.main)} (target <= 1.5 %)${beside(roundCost.main, native?.cpu_round)}`);
  console.log(`All browser processes, main menu idle:     ${percent(menuCost.all - empty.all)} over a blank page's ${percent(empty.all)}${beside(menuCost.all - empty.all, native?.cpu_menu)}`);
  console.log(`All browser processes, easy round:         ${percent(roundCost.all - empty.all)} over a blank page's ${percent(empty.all)} (target <= 3 %)${beside(roundCost.all - empty.all, native?.cpu_round)}`);
  console.log(`  the browser's floor: a bare canvas changing one tile 10 times a second, ${percent(floors.plain.all - empty.all)}; on a page that has asked about controllers, ${percent(floors.pads.all - empty.all)}`);
  if (!lapped) console.log('  (the round ended before the span did: the lap was steered too late)');
  console.log(`Navigation to first picture:   median ${quantile(firstPictures, 0.5).toFixed(0)} ms of ${starts} (${firstPictures.map((t) => t.toFixed(0)).join(', ')})`);
} finally {
  await browser.close();
  await server.close();
}
