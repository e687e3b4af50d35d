// The page on phones and tablets: the picture, the on-screen controls and
// the report's panel inside the window, apart, and large enough to use; and
// a hidden page that holds the game still. Screenshots of each layout go to
// build-web/tests/screens/, to look at as a player would.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { CYCLE_MS, goldenText, openGame, repo, useBrowser, waitForPicture, waitForState } from './harness.mjs';
import { emulateVisibility, hideAtPicture, holdButtons, setHidden, tapButton } from './touchscreen.mjs';

const game = useBrowser();
const screens = join(repo, 'build-web/tests/screens');
const keys = ['ArrowUp', 'ArrowLeft', 'ArrowRight', 'ArrowDown', 'Enter'];

function overlap(a, b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
function inside(box, viewport, what) {
  assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= viewport.width + 0.5 && box.y + box.height <= viewport.height + 0.5,
    `${what} ${JSON.stringify(box)} is not inside ${viewport.width} x ${viewport.height}`);
}

// Every layout shift the page makes from its first paint on, as the
// browser reports them (the figure Lighthouse sums): an init script.
function recordLayoutShifts() {
  window.layoutShifts = [];
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      window.layoutShifts.push({ value: entry.value, moved: (entry.sources ?? []).map((s) => s.node?.id ?? s.node?.nodeName) });
    }
  }).observe({ type: 'layout-shift', buffered: true });
}

// Where the page's parts are, in CSS pixels; null for a part not shown.
function parts() {
  const box = (element) => {
    if (!element || element.getClientRects().length === 0) return null;
    const r = element.getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  };
  const canvas = box(document.getElementById('screen'));
  const s = canvas.width / 1550;
  return {
    layout: document.documentElement.dataset.layout,
    canvas,
    // The round's field, walls excluded.
    field: { x: canvas.x + 50 * s, y: canvas.y + 50 * s, width: 1450 * s, height: 500 * s },
    buttons: [...document.querySelectorAll('[data-key], #pause')].map((b) => ({ key: b.dataset.key ?? b.id, box: box(b) })),
    help: box(document.getElementById('touch-help')),
    turnHint: box(document.getElementById('turn-hint')),
    panel: box(document.getElementById('panel')),
  };
}

// The report's lines, from their first letter to their end, as laid out,
// and whether the panel scrolls either way.
function reportLines() {
  const output = document.getElementById('output');
  const panel = document.getElementById('panel');
  const text = output.firstChild;
  const lines = [];
  let start = 0;
  for (const line of text.data.split('\n')) {
    const range = document.createRange();
    range.setStart(text, start + line.search(/\S/));
    range.setEnd(text, start + line.length);
    const rects = [...range.getClientRects()];
    lines.push({ line: line.trim(), rects: rects.map((r) => ({ x: r.x, y: r.y, width: r.width, height: r.height })) });
    start += line.length + 1;
  }
  return {
    lines,
    scrollsAcross: panel.scrollWidth > panel.clientWidth || output.scrollWidth > output.clientWidth,
    scrollsDown: panel.scrollHeight > panel.clientHeight,
  };
}

test('phones and a tablet: picture, controls and report inside the window, apart', async (t) => {
  const cases = [
    { name: 'portrait phone', viewport: { width: 390, height: 844 }, layout: 'below' },
    { name: 'landscape phone', viewport: { width: 844, height: 390 }, layout: 'over' },
    { name: 'small phone', viewport: { width: 320, height: 480 }, layout: 'below' },
    { name: 'tablet', viewport: { width: 1024, height: 768 }, layout: 'below' },
    { name: 'wide screen on its side', viewport: { width: 1280, height: 480 }, layout: 'beside', menuOnly: true },
    { name: 'desktop without touch', viewport: { width: 1280, height: 720 }, layout: 'desktop', touch: false, menuOnly: true },
  ];
  mkdirSync(screens, { recursive: true });
  for (const c of cases) {
    await t.test(`${c.name}, ${c.viewport.width} x ${c.viewport.height}`, async () => {
      const touch = c.touch ?? true;
      const page = await openGame(game.browser, game.server, { touch, mobile: touch, scale: 2, viewport: c.viewport, init: recordLayoutShifts });
      const shot = (what) => page.screenshot({ path: join(screens, `${c.viewport.width}x${c.viewport.height}-${what}.png`) });
      await waitForPicture(page, 'screens/main_menu_start_game');
      const menu = await page.evaluate(parts);
      await shot('menu');
      // The canvas stands where the style sheet put it before any script ran.
      assert.deepEqual(await page.evaluate(() => window.layoutShifts), [], 'layout shifts');
      assert.equal(menu.layout, c.layout);
      inside(menu.canvas, c.viewport, 'the picture');
      if (!touch) {
        assert.ok(menu.buttons.every((b) => b.box === null) && menu.help === null, 'no controls without a touch screen');
      } else {
        // Portrait: the picture across the top; a phone on its side: its full height.
        if (c.layout === 'below') assert.ok(menu.canvas.y === 0 && Math.abs(menu.canvas.width - c.viewport.width) <= 1);
        if (c.viewport.width > c.viewport.height) assert.ok(menu.canvas.height >= Math.min(c.viewport.height, c.viewport.width * 800 / 1550) - 1 || c.layout === 'below');
        const boxes = menu.buttons.map((b) => b.box);
        for (const [i, { key, box }] of menu.buttons.entries()) {
          assert.ok(box, `${key} is shown`);
          inside(box, c.viewport, key);
          assert.ok(box.width >= 48 && box.height >= 48, `${key} is ${box.width} x ${box.height}`);
          assert.ok(!overlap(box, menu.field), `${key} covers the field`);
          if (c.layout !== 'over') assert.ok(!overlap(box, menu.canvas), `${key} covers the picture`);
          for (const other of boxes.slice(i + 1)) assert.ok(!overlap(box, other), `${key} overlaps another button`);
          if (menu.help) assert.ok(!overlap(box, menu.help), `${key} overlaps the help`);
        }
        if (c.layout === 'below') {
          assert.ok(menu.help, 'the help is shown');
          inside(menu.help, c.viewport, 'the help');
          assert.ok(!overlap(menu.help, menu.canvas), 'the help covers the picture');
          assert.equal(menu.turnHint !== null, c.viewport.height > c.viewport.width, 'the hint to turn the phone, in portrait only');
        }
      }
      if (!c.menuOnly) {
        // ENTER tapped, then Left and ENTER held: the round of Enter and Left held.
        await tapButton(page, 'Enter');
        await waitForPicture(page, 'screens/difficulty_usor');
        const fingers = await holdButtons(page, ['ArrowLeft', 'Enter']);
        await waitForState(page, 'ended');
        await fingers.release();
        const end = await page.evaluate(parts);
        const report = await page.evaluate(reportLines);
        await shot('report');
        assert.ok(end.buttons.every((b) => b.box === null) && end.help === null, 'the controls go with the game');
        inside(end.panel, c.viewport, 'the panel');
        if (c.layout === 'below') assert.ok(!overlap(end.panel, end.canvas), 'the panel covers the picture');
        assert.ok(!report.scrollsAcross && !report.scrollsDown, `the panel scrolls: ${JSON.stringify(report)}`);
        assert.deepEqual(report.lines.map((l) => l.line), goldenText('web/enter_left_report.txt').split('\n').map((l) => l.trim()));
        for (const { line, rects } of report.lines) {
          assert.ok(rects.length > 0, line);
          for (const r of rects) {
            inside(r, c.viewport, line);
            assert.ok(r.x >= end.panel.x && r.x + r.width <= end.panel.x + end.panel.width + 0.5 &&
              r.y >= end.panel.y && r.y + r.height <= end.panel.y + end.panel.height + 0.5, `${line} is outside the panel`);
          }
        }
      }
      assert.deepEqual(page.errors, []);
      assert.deepEqual(page.warnings, []);
      await page.context().close();
    });
  }
});

test('hidden for 5 s in a round, the game draws nothing and then goes on as if never hidden', async () => {
  const page = await openGame(game.browser, game.server,
    { touch: true, mobile: true, viewport: { width: 390, height: 844 }, init: emulateVisibility });
  await waitForPicture(page, 'screens/main_menu_start_game');
  await tapButton(page, 'Enter');
  await waitForPicture(page, 'screens/difficulty_usor');
  await tapButton(page, 'Enter');
  await hideAtPicture(page, 'web/easy_round_frame21');
  const pictures = () => page.evaluate(() => window.snakeWatch.pictures);
  const before = await pictures();
  // The time a player might be away, fifty cycles: no picture, the clock on
  // the canvas stands still, the round does not end.
  await new Promise((done) => setTimeout(done, 50 * CYCLE_MS));
  assert.equal(await pictures(), before);
  await waitForPicture(page, 'web/easy_round_frame21', 0);
  await setHidden(page, false);
  await waitForState(page, 'ended');
  assert.ok(await pictures() > before);
  // The clock counts frames: the report of a round never hidden.
  assert.equal(await page.locator('#output').textContent(), goldenText('round/easy_no_key.txt'));
  assert.deepEqual(page.warnings, []);
  await page.context().close();
});
