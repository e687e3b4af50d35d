// Game controllers in the browser: navigator.getGamepads() answers with a
// scripted pad of the standard mapping, which the test presses as a player
// would. Quick presses (0.8 of the game's cycle) and
// held ones walk the menus; a round played with A and the stick held ends
// with the keyboard's report.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { CYCLE_MS, goldenText, holdUntil as keyHoldUntil, openGame, useBrowser, waitForPicture, waitForState } from './harness.mjs';

const game = useBrowser();

// The standard mapping's buttons.
const A = 0;
const BACK = 8;
const START = 9;
const UP = 12;
const DOWN = 13;

const CLOSING_LINE = 'Pentru a repornii jocul apasati tasta ENTER apoi (F9) sau (F9 + Fn)';

// Installed before the page's scripts. As browsers do, the list holds no pad
// until one of its buttons is first pressed, and the window hears of each
// pad as it appears and goes.
function scriptedPads() {
  const pads = [null, null, null, null];
  const make = (index) => ({
    id: `Scripted pad ${index} (STANDARD GAMEPAD)`, index, connected: true, mapping: 'standard',
    timestamp: 0, axes: [0, 0, 0, 0], buttons: [],
  });
  Object.defineProperty(navigator, 'getGamepads', { configurable: true, value: () => pads.slice() });
  // state: { buttons: [indices down], axes: [x, y] }; what is not named is released.
  const announce = (type, pad) => {
    const event = new Event(type);
    Object.defineProperty(event, 'gamepad', { value: pad });
    window.dispatchEvent(event);
  };
  const set = (index, { buttons = [], axes = [0, 0], mapping = 'standard' } = {}) => {
    const arriving = !pads[index];
    pads[index] ??= make(index);
    const pad = pads[index];
    pad.mapping = mapping;
    pad.buttons = Array.from({ length: 17 }, (_, i) => {
      const down = buttons.includes(i);
      return { pressed: down, touched: down, value: down ? 1 : 0 };
    });
    pad.axes = [axes[0], axes[1], 0, 0];
    pad.timestamp = performance.now();
    if (arriving) announce('gamepadconnected', pad);
  };
  window.scriptedPads = {
    set,
    // Down for `ms`, then released, timed in the page itself.
    press: (index, state, ms) => new Promise((done) => {
      set(index, state);
      setTimeout(() => { set(index); done(); }, ms);
    }),
    unplug: (index) => {
      const pad = pads[index];
      pads[index] = null;
      pad.connected = false;
      announce('gamepaddisconnected', pad);
    },
  };
}

async function openWithPads() {
  const page = await openGame(game.browser, game.server);
  await page.addInitScript(scriptedPads);
  await page.reload();
  await waitForPicture(page, 'screens/main_menu_start_game');
  return page;
}

const setPad = (page, state, index = 0) =>
  page.evaluate(([i, s]) => window.scriptedPads.set(i, s), [index, state]);
const quickPress = (page, state, ms = 0.8 * CYCLE_MS, index = 0) =>
  page.evaluate(([i, s, t]) => window.scriptedPads.press(i, s, t), [index, state, ms]);

// Until the page has drawn twice: the pads have been looked at since.
const twoFrames = (page) =>
  page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));

async function holdUntil(page, state, picture, index = 0) {
  await setPad(page, state, index);
  try {
    await waitForPicture(page, picture);
  } finally {
    await setPad(page, {}, index);
  }
}

test('quick and held presses walk every menu; EXIT ends the game', async () => {
  const page = await openWithPads();
  // The pad's first press: it appears, and that press already counts. A
  // quick A opens the difficulty menu and goes no further: a leaked Enter
  // would start a round, and the box would never reach DIFICIL.
  await quickPress(page, { buttons: [A] });
  await waitForPicture(page, 'screens/difficulty_usor');
  await holdUntil(page, { buttons: [DOWN] }, 'screens/difficulty_dificil');
  // The stick near a diagonal, up further than left.
  await holdUntil(page, { axes: [-0.55, -0.8] }, 'screens/difficulty_back');
  await quickPress(page, { buttons: [A] });
  await waitForPicture(page, 'screens/main_menu_start_game');
  // A quick flick of the stick moves the pointer down from the top, as a
  // quick key press does.
  await quickPress(page, { axes: [0.1, 0.9] });
  await waitForPicture(page, 'screens/main_menu_regulament');
  await quickPress(page, { buttons: [START] });
  await waitForPicture(page, 'screens/rules');
  await quickPress(page, { buttons: [A] });
  await waitForPicture(page, 'screens/main_menu_start_game');
  await holdUntil(page, { buttons: [DOWN] }, 'screens/main_menu_exit');
  await setPad(page, { buttons: [A] });
  await waitForState(page, 'ended');
  assert.equal(await page.locator('#output').textContent(), CLOSING_LINE);
  assert.deepEqual(page.errors, []);
  // A, still down from EXIT, must come up before it plays another game.
  await twoFrames(page);
  assert.equal(await page.evaluate(() => document.documentElement.dataset.game), 'ended');
  await setPad(page, {});
  await twoFrames(page);
  await Promise.all([page.waitForEvent('load'), setPad(page, { buttons: [START] })]);
  await waitForPicture(page, 'screens/main_menu_start_game');
});

test('Back pauses and goes on; the pad moves nothing while paused', async () => {
  const page = await openWithPads();
  const paused = () => page.evaluate(() => document.documentElement.dataset.paused !== undefined);
  await quickPress(page, { buttons: [BACK] });
  await page.waitForFunction(() => document.documentElement.dataset.paused !== undefined);
  await quickPress(page, { buttons: [DOWN] });
  await twoFrames(page);
  await quickPress(page, { buttons: [BACK] });
  await page.waitForFunction(() => document.documentElement.dataset.paused === undefined);
  assert.equal(await paused(), false);
  // The pointer is where it was: a quick A opens the difficulty menu.
  await quickPress(page, { buttons: [A] });
  await waitForPicture(page, 'screens/difficulty_usor');
});

test('the page says which buttons do what when a controller arrives', async () => {
  const page = await openWithPads();
  const help = page.locator('#controller-help');
  assert.equal(await help.isVisible(), false);
  await page.evaluate(() => window.dispatchEvent(new Event('gamepadconnected')));
  assert.equal(await help.isVisible(), true);
  const text = await help.textContent();
  for (const words of ['D-pad', 'left stick', 'A', 'Start']) assert.ok(text.includes(words), `${words} in: ${text}`);
});

test('A and the stick held from the start: the keyboard\'s report, byte for byte', async () => {
  const page = await openWithPads();
  // A held long is Enter held long: START GAME, then USOR; the stick held
  // left, resting a little off its axis, steers the round into the wall.
  await setPad(page, { buttons: [A], axes: [-0.9, 0.2] });
  await waitForState(page, 'ended');
  assert.equal(await page.locator('#output').textContent(), goldenText('web/enter_left_report.txt'));
  assert.deepEqual(page.errors, []);
});

test('a pad pulled out while it holds Down lets go of it', async () => {
  const page = await openWithPads();
  await quickPress(page, { buttons: [A] });
  await waitForPicture(page, 'screens/difficulty_usor');
  await setPad(page, { buttons: [DOWN] });
  await waitForPicture(page, 'screens/difficulty_dificil');
  await page.evaluate(() => window.scriptedPads.unplug(0));
  // Up beats a held Down in this menu, so the box climbs to the back entry
  // either way; but a Down still held would move it off again before the
  // Enter that follows is read, and a round would start.
  await keyHoldUntil(page, 'ArrowUp', 'screens/difficulty_back');
  await page.keyboard.press('Enter');
  await waitForPicture(page, 'screens/main_menu_start_game');
  assert.deepEqual(page.errors, []);
});

test('a pad without the standard mapping is left alone; a second pad plays', async () => {
  const page = await openWithPads();
  await setPad(page, { buttons: [A, DOWN], mapping: '' }, 0);
  await holdUntil(page, { axes: [0, 0.9] }, 'screens/main_menu_exit', 1);
  await quickPress(page, { buttons: [START] }, 0.8 * CYCLE_MS, 1);
  await waitForState(page, 'ended');
  // The unmapped pad's A, held all along, never chose START GAME.
  assert.equal(await page.locator('#output').textContent(), CLOSING_LINE);
});
