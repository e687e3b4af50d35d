// The page for a screen reader and the accessibility rules: axe-core finds
// nothing to fault in any of the page's states, and the report is read out
// from a live region that was there before it came.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { openGame, useBrowser, waitForPicture, waitForState } from './harness.mjs';

const game = useBrowser();
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// axe-core's findings on the page as it is now: every rule that applies,
// best practices included. Evaluated by the test, outside the page's policy.
async function violations(page) {
  await page.evaluate(axeSource);
  const found = await page.evaluate(() => window.axe.run(document, { resultTypes: ['violations'] }));
  return found.violations.map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`);
}

test('axe-core finds no violation in any state of the page', async (t) => {
  const states = [
    { name: 'loading', setUp: (page) => page.route('**/snake.wasm', () => {}), reach: () => {} },
    { name: 'menu', reach: (page) => waitForPicture(page, 'screens/main_menu_start_game') },
    {
      name: 'round',
      reach: async (page) => {
        await waitForPicture(page, 'screens/main_menu_start_game');
        await page.keyboard.press('Enter');
        await waitForPicture(page, 'screens/difficulty_usor');
        await page.keyboard.press('Enter');
        await waitForPicture(page, 'web/easy_round_frame21');
      },
    },
    {
      name: 'ended',
      reach: async (page) => {
        await waitForState(page, 'running');
        await page.keyboard.down('Enter');
        await page.keyboard.down('ArrowLeft');
        await waitForState(page, 'ended');
      },
    },
    {
      name: 'menu on a phone',
      options: { touch: true, mobile: true, scale: 3, viewport: { width: 844, height: 390 } },
      reach: (page) => waitForPicture(page, 'screens/main_menu_start_game'),
    },
    {
      name: 'menu on a phone held upright',
      options: { touch: true, mobile: true, scale: 3, viewport: { width: 390, height: 844 } },
      reach: (page) => waitForPicture(page, 'screens/main_menu_start_game'),
    },
    {
      name: 'failed',
      setUp: (page) => page.route('**/snake.wasm', (route) => route.fulfill({ status: 404, body: '' })),
      reach: (page) => waitForState(page, 'failed'),
    },
  ];
  for (const state of states) {
    await t.test(state.name, async () => {
      const page = await openGame(game.browser, game.server, { ...state.options, prepare: state.setUp });
      await state.reach(page);
      const expected = { loading: 'loading', ended: 'ended', failed: 'failed' }[state.name] ?? 'running';
      assert.equal(await page.evaluate(() => document.documentElement.dataset.game), expected);
      assert.deepEqual(await violations(page), []);
      await page.context().close();
    });
  }
});

test('the report is added to a live region that was there before it', async () => {
  const page = await openGame(game.browser, game.server);
  await waitForState(page, 'running');
  await page.evaluate(() => { window.reportRegion = document.getElementById('panel'); });
  // In the accessibility tree already, so that what is added is announced.
  assert.match(await page.locator('#panel').ariaSnapshot(), /^- status/);
  await page.keyboard.down('Enter');
  await page.keyboard.down('ArrowLeft');
  await waitForState(page, 'ended');
  const after = await page.evaluate(() => {
    const panel = document.getElementById('panel');
    const output = document.getElementById('output');
    return { same: panel === window.reportRegion, inside: panel.contains(output), lang: output.closest('[lang]').lang, text: output.textContent };
  });
  assert.ok(after.same && after.inside);
  assert.equal(after.lang, 'ro');
  assert.match(after.text, /Dificultate jucata/);
});
