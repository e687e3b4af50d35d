// Rounds in the browser, played with real key events: the frames are the
// desktop game's pictures and the report is its bytes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { goldenText, holdUntil, openGame, playEnterLeftRound, recordDelays, useBrowser, waitForPicture, waitForState } from './harness.mjs';

const game = useBrowser();

test('a round on each level shows the desktop frames', async (t) => {
  for (const level of ['easy', 'hard']) {
    await t.test(level, async () => {
      const page = await openGame(game.browser, game.server);
      await waitForPicture(page, 'screens/main_menu_start_game');
      await page.keyboard.press('Enter');
      await waitForPicture(page, 'screens/difficulty_usor');
      if (level === 'hard') await holdUntil(page, 'ArrowDown', 'screens/difficulty_dificil');
      await page.keyboard.press('Enter');
      // No key in the round: the snake runs right; frame 21 shows frame 20's picture.
      await waitForPicture(page, `web/${level}_round_frame21`);
      await waitForState(page, 'ended');
      assert.match(await page.locator('#output').textContent(), /<Ai murit izbit de perete>/);
      await page.context().close();
    });
  }
});

test('Enter and Left held from the start: the report, byte for byte', async () => {
  const page = await openGame(game.browser, game.server);
  await waitForPicture(page, 'screens/main_menu_start_game');
  await page.keyboard.down('Enter');
  await page.keyboard.down('ArrowLeft');
  await waitForState(page, 'ended');
  assert.equal(await page.locator('#output').textContent(), goldenText('web/enter_left_report.txt'));
  assert.deepEqual(page.errors, []);
});

test('no delay ends before its milliseconds have passed since the call', async (t) => {
  for (const early of [0, 3]) {
    await t.test(early ? `on timers ${early} ms early` : 'on the browser\'s timers', async () => {
      const page = await openGame(game.browser, game.server, { init: `(${recordDelays})(${early})` });
      await waitForPicture(page, 'screens/main_menu_start_game');
      await page.waitForFunction(() => window.delays.length >= 10, null, { polling: 100 });
      await playEnterLeftRound(page);
      const delays = await page.evaluate(() => window.delays);
      assert.ok(delays.length > 20, `${delays.length} delays`);
      const short = delays.filter(({ began, ended, ms }) => ended - began < ms);
      assert.deepEqual(short, [], `of ${delays.length} delays`);
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }
});
