// Touch alone reaches every choice: each way through the game, made with
// swipes on the picture and again with the on-screen buttons, ends with the
// output of the same choices made with the keys, byte for byte. Holding a
// button is holding its key, and a key or a finger still down when the game
// ends never starts another game.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { gameState, goldenText, holdUntil, openGame, useBrowser, waitForPicture, waitForState } from './harness.mjs';
import { emulateVisibility, hideAtPicture, holdButtons, setHidden, swipe, tapButton } from './touchscreen.mjs';

const game = useBrowser();
const phone = { touch: true, mobile: true, viewport: { width: 390, height: 844 }, init: emulateVisibility };

// A step: a key, the picture it leads to (none where the game goes into a
// round or ends), and 'hold' where the keys must hold it until that picture
// shows (a tap there is used up by a query that fails; a touch is not).
const toExit = [
  ['ArrowDown', 'screens/main_menu_regulament'],
  ['ArrowDown', 'screens/main_menu_exit', 'hold'],
  ['Enter'],
];
const closingLine = 'Pentru a repornii jocul apasati tasta ENTER apoi (F9) sau (F9 + Fn)';
const ways = [
  {
    name: 'START GAME, USOR, a round steered into the wall',
    // The page is hidden on the round's 21st picture, so that the steer
    // comes in the same frame whatever the machine's pace.
    steps: [['Enter', 'screens/difficulty_usor'], ['Enter'], ['hide at', 'web/easy_round_frame21'], ['ArrowUp'], ['show']],
    check: (out) => {
      assert.match(out, /<Ai murit izbit de perete>\nDificultate jucata: USOR\n/);
      assert.notEqual(out, goldenText('round/easy_no_key.txt'));  // it did turn
    },
  },
  {
    name: 'START GAME, DIFICIL, a round',
    steps: [['Enter', 'screens/difficulty_usor'], ['ArrowDown', 'screens/difficulty_dificil', 'hold'], ['Enter']],
    check: (out) => assert.equal(out, goldenText('round/hard_no_key.txt')),
  },
  {
    name: 'START GAME, <~ INAPOI, the main menu, EXIT',
    steps: [['Enter', 'screens/difficulty_usor'], ['ArrowUp', 'screens/difficulty_back', 'hold'],
      ['Enter', 'screens/main_menu_start_game'], ...toExit],
    check: (out) => assert.equal(out, closingLine),
  },
  {
    name: 'REGULAMENT, back, EXIT',
    steps: [['ArrowDown', 'screens/main_menu_regulament'], ['Enter', 'screens/rules'],
      ['Enter', 'screens/main_menu_start_game'], ...toExit],
    check: (out) => assert.equal(out, closingLine),
  },
  { name: 'EXIT', steps: toExit, check: (out) => assert.equal(out, closingLine) },
];

const players = {
  keys: async (page, key, picture, hold) => {
    if (hold) await holdUntil(page, key, picture);
    else await page.keyboard.press(key);
  },
  swipes: (page, key) => swipe(page, key),
  buttons: (page, key) => tapButton(page, key),
};

async function play(steps, press) {
  const page = await openGame(game.browser, game.server, phone);
  try {
    await waitForPicture(page, 'screens/main_menu_start_game');
    for (const [key, picture, hold] of steps) {
      if (key === 'hide at') await hideAtPicture(page, picture);
      else if (key === 'show') await setHidden(page, false);
      else {
        await press(page, key, picture, hold);
        if (picture) await waitForPicture(page, picture);
      }
    }
    await waitForState(page, 'ended');
    assert.deepEqual(page.errors, []);
    assert.deepEqual(page.warnings, []);
    return await page.locator('#output').textContent();
  } finally {
    await page.context().close();
  }
}

test('every choice by swipes and by the buttons, as by the keys', async (t) => {
  for (const way of ways) {
    await t.test(way.name, async () => {
      const byKeys = await play(way.steps, players.keys);
      way.check(byKeys);
      assert.equal(await play(way.steps, players.swipes), byKeys, 'swipes');
      assert.equal(await play(way.steps, players.buttons), byKeys, 'buttons');
    });
  }
});

test('holding a button is holding its key', async (t) => {
  await t.test('in the menus: the pointer runs to the last entry and back', async () => {
    const page = await openGame(game.browser, game.server, phone);
    for (const [key, picture] of [['ArrowDown', 'screens/main_menu_exit'], ['ArrowUp', 'screens/main_menu_start_game']]) {
      const finger = await holdButtons(page, [key]);
      await waitForPicture(page, picture);
      await finger.release();
    }
    await page.context().close();
  });
  await t.test('Enter and Left held from the start: the keys\' report', async () => {
    const page = await openGame(game.browser, game.server, phone);
    await waitForPicture(page, 'screens/main_menu_start_game');
    const fingers = await holdButtons(page, ['Enter', 'ArrowLeft']);
    await waitForState(page, 'ended');
    assert.equal(await page.locator('#output').textContent(), goldenText('web/enter_left_report.txt'));
    await fingers.release();
    assert.deepEqual(page.warnings, []);
    await page.context().close();
  });
});

test('a finger on a button when the page loses the focus holds its key no longer', async () => {
  const page = await openGame(game.browser, game.server, phone);
  try {
    await waitForPicture(page, 'screens/main_menu_start_game');
    // A finger runs the pointer down to EXIT; then the page loses the focus
    // (a call comes in) and the finger's lift goes elsewhere, unseen.
    const finger = await holdButtons(page, ['ArrowDown']);
    await waitForPicture(page, 'screens/main_menu_exit');
    await page.evaluate(() => {
      window.dispatchEvent(new FocusEvent('blur'));
      window.addEventListener('touchend', (event) => event.stopImmediatePropagation(), { capture: true, once: true });
    });
    await finger.release();
    assert.equal(await page.locator('[data-key="ArrowDown"]').evaluate((button) => button.classList.contains('held')), false,
      'the button still looks held');
    // Back on the page, Down is tapped once: the pointer moves one entry,
    // and stays there. The page is hidden the moment the picture shows it,
    // so that Enter comes in the next cycle whatever the machine's pace.
    for (const picture of ['screens/main_menu_regulament', 'screens/main_menu_start_game']) {
      await tapButton(page, 'ArrowUp');
      await waitForPicture(page, picture);
    }
    await tapButton(page, 'ArrowDown');
    await hideAtPicture(page, 'screens/main_menu_regulament');
    await page.keyboard.press('Enter');
    await setHidden(page, false);
    await waitForPicture(page, 'screens/rules');
  } finally {
    await page.context().close();
  }
});

test('a key or a finger down as the round ends leaves the report; a fresh press plays again', async (t) => {
  const report = goldenText('web/enter_left_report.txt');
  await t.test('Enter held, with its auto-repeat', async () => {
    const page = await openGame(game.browser, game.server, phone);
    await waitForPicture(page, 'screens/main_menu_start_game');
    await page.keyboard.down('Enter');
    await page.keyboard.down('ArrowLeft');
    await waitForState(page, 'ended');
    for (let i = 0; i < 5; i++) await page.keyboard.down('Enter');  // repeats, onto the focused "Play again"
    await page.keyboard.up('Enter');
    await page.keyboard.up('ArrowLeft');
    assert.equal(await gameState(page), 'ended');
    assert.equal(await page.locator('#output').textContent(), report);
    await page.keyboard.press('Enter');
    await waitForState(page, 'running');
    assert.equal(await page.locator('#output').textContent(), '');
    await page.context().close();
  });
  await t.test('fingers on Enter and Left', async () => {
    const page = await openGame(game.browser, game.server, phone);
    await waitForPicture(page, 'screens/main_menu_start_game');
    const fingers = await holdButtons(page, ['Enter', 'ArrowLeft']);
    await waitForState(page, 'ended');
    await fingers.release();
    assert.equal(await gameState(page), 'ended');
    assert.equal(await page.locator('#output').textContent(), report);
    await page.locator('#again').tap();
    await waitForState(page, 'running');
    await page.context().close();
  });
});
