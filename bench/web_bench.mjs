// The game in headless Chromium, measured (scripts/bench-web.sh runs it):
//   - the cycle period, over an idle main menu and an easy round: the time
//     between successive firings of the timer each delay() sets to wake the
//     program at its deadline (the call plus 100 ms, less the fraction of a
//     millisecond it waits out itself), so the time between the starts of
//     successive delay() calls, to within that fraction; beside it the
//     period of a bare 100 ms timer loop in the same browser, the floor;
//   - the bytes the page loads (all files, uncompressed, as a plain static
//     server sends them);
//   - the time from navigation to the first picture on the canvas.
// Usage: node bench/web_bench.mjs [menu cycles] [starts]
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

// Of each cycle: how late its timer fired, and the game's work from the
// firing to the next delay's timer.
function split(runs, times) {
  const late = runs.map((r) => r.fired - r.set - r.ms);
  const work = runs.slice(0, -1).map((r) => times.find((t) => t >= r.fired) - r.fired).filter((w) => w >= 0);
  return `timer of median ${quantile(runs.map((r) => r.ms), 0.5)} ms, late by median ${quantile(late, 0.5).toFixed(2)} ms; work from wake-up to the next delay median ${quantile(work, 0.5).toFixed(2)} ms`;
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

  // The cycle period.
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  await page.addInitScript(recordTimers);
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
  await context.close();

  const total = files.reduce((sum, [, bytes]) => sum + bytes, 0);
  console.log('Cycle period, main menu idle:  ' + describe(menu));
  console.log('                               ' + split(menuRuns, menuTimes));
  console.log('Cycle period, easy round:      ' + describe(round));
  console.log('                               ' + split(roundRuns, roundTimes));
  console.log('Bare 100 ms timer loop:        ' + describe(periods(floor)));
  console.log(`Bytes loaded: ${total} in all (${files.map(([name, bytes]) => `${name} ${bytes}`).join(', ')})`);
  console.log(`Navigation to first picture:   median ${quantile(firstPictures, 0.5).toFixed(0)} ms of ${starts} (${firstPictures.map((t) => t.toFixed(0)).join(', ')})`);
} finally {
  await browser.close();
  await server.close();
}
