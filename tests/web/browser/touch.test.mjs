// A touch screen: a swipe is one press of its arrow, a tap one of Enter.
import { test } from 'node:test';
import { openGame, useBrowser, waitForPicture } from './harness.mjs';

const game = useBrowser();

// A finger's path as the touch screen reports it: down, moves, up.
async function touch(page, from, to) {
  const cdp = await page.context().newCDPSession(page);
  const point = ([x, y]) => [{ x, y, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from) });
  for (let step = 1; step <= 5; step++) {
    const at = [from[0] + ((to[0] - from[0]) * step) / 5, from[1] + ((to[1] - from[1]) * step) / 5];
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(at) });
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

test('a swipe down moves the pointer and a tap chooses', async () => {
  const page = await openGame(game.browser, game.server, { touch: true });
  await waitForPicture(page, 'screens/main_menu_start_game');
  await touch(page, [600, 300], [610, 420]);
  await waitForPicture(page, 'screens/main_menu_regulament');
  await touch(page, [600, 300], [603, 302]);
  await waitForPicture(page, 'screens/rules');
  // On the page's black border too, and a tap there.
  await touch(page, [5, 700], [5, 702]);
  await waitForPicture(page, 'screens/main_menu_start_game');
});
