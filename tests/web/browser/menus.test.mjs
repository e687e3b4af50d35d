// The menus in the browser, played with real key events: every picture is
// the desktop game's own golden, and EXIT writes the closing line.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { holdUntil, openGame, step, useBrowser, waitForPicture, waitForState } from './harness.mjs';

const game = useBrowser();

test('a walk through the menus shows the desktop pictures', async () => {
  const page = await openGame(game.browser, game.server);
  await waitForPicture(page, 'screens/main_menu_start_game');
  await holdUntil(page, 'ArrowDown', 'screens/main_menu_exit');
  await holdUntil(page, 'ArrowUp', 'screens/main_menu_start_game');
  await page.keyboard.press('Enter');
  await waitForPicture(page, 'screens/difficulty_usor');
  await holdUntil(page, 'ArrowDown', 'screens/difficulty_dificil');
  await holdUntil(page, 'ArrowUp', 'screens/difficulty_back');
  await page.keyboard.press('Enter');  // back: a main menu again
  await waitForPicture(page, 'screens/main_menu_start_game');
  await page.keyboard.press('ArrowDown');  // a tap moves the pointer down from the top
  await waitForPicture(page, 'screens/main_menu_regulament');
  await page.keyboard.press('Enter');
  await waitForPicture(page, 'screens/rules');
  await page.keyboard.press('Enter');
  await waitForPicture(page, 'screens/main_menu_start_game');
  assert.deepEqual(page.errors, []);
});

test('a press of half a cycle moves the pointer one entry; a hold to the middle goes past it', async () => {
  const page = await openGame(game.browser, game.server);
  await waitForPicture(page, 'screens/main_menu_start_game');
  await assert.rejects(holdUntil(page, 'ArrowDown', 'screens/main_menu_regulament'), /went on past/);
  await step(page, 'ArrowUp', 'screens/main_menu_regulament');
  await step(page, 'ArrowUp', 'screens/main_menu_start_game');
  await step(page, 'ArrowDown', 'screens/main_menu_regulament');
  await page.keyboard.press('Enter');
  await waitForPicture(page, 'screens/rules');
  assert.deepEqual(page.errors, []);
});

test('EXIT writes the closing line alone, and the page offers another game', async () => {
  const page = await openGame(game.browser, game.server);
  await waitForPicture(page, 'screens/main_menu_start_game');
  await holdUntil(page, 'ArrowDown', 'screens/main_menu_exit');
  await page.keyboard.press('Enter');
  await waitForState(page, 'ended');
  assert.equal(await page.locator('#output').textContent(),
    'Pentru a repornii jocul apasati tasta ENTER apoi (F9) sau (F9 + Fn)');
  assert.equal(await page.locator('#message').textContent(), 'The game has ended.');
  await page.locator('#again').click();
  await waitForState(page, 'running');
  await waitForPicture(page, 'screens/main_menu_start_game');
  assert.equal(await page.locator('#output').textContent(), '');
});
