// The pause in the browser: P, Pause and Esc, the window losing the focus,
// the on-screen pause button and a tap on the picture. A paused round shows
// its last picture with the notice over it, draws nothing more and counts
// no frames: its report is an unsteered round's, byte for byte.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { goldenText, openGame, useBrowser, waitForPicture, waitForState, WAIT } from './harness.mjs';
import { swipe, touch } from './touchscreen.mjs';

const game = useBrowser();
const phone = { touch: true, mobile: true, viewport: { width: 390, height: 844 } };

// The notice's title, in yellow under the round's field, where no round
// draws that colour; and the page's mark of the pause. The canvas holds the
// picture fitted to its size: the title's strokes there are yellow faded
// towards the black around them, and as many as the picture's times the
// area's share.
async function pausedOnCanvas(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const s = canvas.width / 1550;
    const area = [550, 610, 450, 90].map((v) => Math.round(v * s));
    const pixels = canvas.getContext('2d').getImageData(...area).data;
    let yellow = 0;
    for (let i = 0; i < pixels.length; i += 4) if (pixels[i] >= 128 && pixels[i + 1] === pixels[i] && pixels[i + 2] === 0) yellow++;
    return yellow > 200 * s * s && document.documentElement.dataset.paused !== undefined;
  });
}

async function waitPaused(page, paused) {
  const deadline = Date.now() + WAIT;
  while ((await pausedOnCanvas(page)) !== paused) {
    if (Date.now() > deadline) throw new Error(paused ? 'the game never paused' : 'the game never went on');
    await new Promise((done) => setTimeout(done, 20));
  }
}

const pictures = (page) => page.evaluate(() => window.snakeWatch.pictures);

async function toRound(page) {
  await waitForPicture(page, 'screens/main_menu_start_game');
  await page.keyboard.press('Enter');
  await waitForPicture(page, 'screens/difficulty_usor');
  await page.keyboard.press('Enter');
  await waitForPicture(page, 'web/easy_round_frame21');
}

test('P, Pause and Esc pause a round and go on; paused, nothing is drawn and no frame counts', async () => {
  const page = await openGame(game.browser, game.server);
  await toRound(page);
  for (const [key, seconds] of [['KeyP', 5], ['Pause', 0.5], ['Escape', 0.5]]) {
    await page.keyboard.press(key);
    await waitPaused(page, true);
    const before = await pictures(page);
    // An arrow pressed while paused steers nothing.
    await page.keyboard.press('ArrowUp');
    await new Promise((done) => setTimeout(done, seconds * 1000));
    assert.equal(await pictures(page), before, `pictures drawn while paused by ${key}`);
    await page.keyboard.press(key);
    await waitPaused(page, false);
  }
  await waitForState(page, 'ended');
  assert.equal(await page.locator('#output').textContent(), goldenText('round/easy_no_key.txt'));
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('the window losing the focus pauses; coming back does not go on, a key does', async () => {
  const page = await openGame(game.browser, game.server);
  await toRound(page);
  await page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
  await waitPaused(page, true);
  await page.evaluate(() => window.dispatchEvent(new FocusEvent('focus')));
  const before = await pictures(page);
  await new Promise((done) => setTimeout(done, 500));
  assert.equal(await pictures(page), before);
  assert.ok(await pausedOnCanvas(page), 'still paused after the focus came back');
  await page.keyboard.press('KeyP');
  await waitPaused(page, false);
  await waitForState(page, 'ended');
  assert.equal(await page.locator('#output').textContent(), goldenText('round/easy_no_key.txt'));
  await page.context().close();
});

test('on a phone: the pause button pauses, a swipe does nothing, a tap on the picture goes on', async () => {
  const page = await openGame(game.browser, game.server, phone);
  await waitForPicture(page, 'screens/main_menu_start_game');
  const pause = await page.locator('#pause').boundingBox();
  assert.ok(pause.width >= 48 && pause.height >= 48, `the pause button is ${pause.width} x ${pause.height}`);
  await touch(page, [pause.x + pause.width / 2, pause.y + pause.height / 2], [pause.x + pause.width / 2, pause.y + pause.height / 2]);
  await waitPaused(page, true);
  // Down swiped while paused moves no pointer.
  await swipe(page, 'ArrowDown');
  await swipe(page, 'Enter');
  await waitPaused(page, false);
  await waitForPicture(page, 'screens/main_menu_start_game');
  // The pause button again, pressed twice: paused and on again.
  for (const paused of [true, false]) {
    await touch(page, [pause.x + 10, pause.y + 10], [pause.x + 10, pause.y + 10]);
    await waitPaused(page, paused);
  }
  await swipe(page, 'ArrowDown');
  await waitForPicture(page, 'screens/main_menu_regulament');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('on a phone, ENTER held for 300 ms chooses once', async () => {
  const page = await openGame(game.browser, game.server, phone);
  await waitForPicture(page, 'screens/main_menu_start_game');
  const enter = await page.locator('#enter').boundingBox();
  const at = [enter.x + enter.width / 2, enter.y + enter.height / 2];
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: at[0], y: at[1], id: 1 }] });
  await new Promise((done) => setTimeout(done, 300));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  // Three cycles of a held Enter would choose START GAME and then USOR:
  // still in the difficulty menu, Down moves its box.
  await waitForPicture(page, 'screens/difficulty_usor');
  await swipe(page, 'ArrowDown');
  await waitForPicture(page, 'screens/difficulty_dificil');
  await page.context().close();
});
