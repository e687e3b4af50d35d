// The page around the game: its title, the canvas fitted to the window,
// the focus and the keys it keeps, and one clear sentence when the game
// cannot load.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { openGame, site, useBrowser, waitForPicture, waitForState } from './harness.mjs';

const game = useBrowser();

// The canvas has as many pixels as it covers on the screen, and the
// picture on them is the golden fitted to them: reduced, 1:1, and enlarged
// by a whole factor, where each pixel is a sharp block.
test('the canvas fills the window at 1550 x 800, centred, the rest black, its pixels the screen\'s', async (t) => {
  const cases = [
    { viewport: { width: 1280, height: 720 }, scale: 1, box: { x: 0, y: 29.5, width: 1280, height: 661 } },
    { viewport: { width: 1550, height: 800 }, scale: 1, box: { x: 0, y: 0, width: 1550, height: 800 } },
    { viewport: { width: 2000, height: 800 }, scale: 1, box: { x: 225, y: 0, width: 1550, height: 800 } },
    { viewport: { width: 775, height: 1000 }, scale: 2, box: { x: 0, y: 300, width: 775, height: 400 } },
    { viewport: { width: 1550, height: 800 }, scale: 2, box: { x: 0, y: 0, width: 1550, height: 800 } },
    { viewport: { width: 900, height: 500 }, scale: 1.5, box: { x: 0, y: 17.5, width: 900, height: 464.5 } },
  ];
  for (const { viewport, scale, box } of cases) {
    await t.test(`${viewport.width} x ${viewport.height} at ${scale}x`, async () => {
      const page = await openGame(game.browser, game.server, { viewport, scale });
      await waitForState(page, 'running');
      await waitForPicture(page, 'screens/main_menu_start_game');
      const facts = await page.evaluate(() => {
        const canvas = document.getElementById('screen');
        const r = canvas.getBoundingClientRect();
        return {
          title: document.title,
          intrinsic: [canvas.width, canvas.height],
          box: { x: r.x, y: r.y, width: r.width, height: r.height },
          rendering: getComputedStyle(canvas).imageRendering,
          background: getComputedStyle(document.body).backgroundColor,
          focused: document.activeElement === canvas,
        };
      });
      assert.equal(facts.title, 'Windows BGI');
      assert.deepEqual(facts.intrinsic, [Math.round(box.width * scale), Math.round(box.height * scale)]);
      for (const side of ['x', 'y', 'width', 'height']) assert.ok(Math.abs(facts.box[side] - box[side]) <= 1, `${side}: ${JSON.stringify(facts.box)}`);
      // Shrunk: smoothed; 1:1 or larger: nearest, so edges stay sharp.
      assert.equal(facts.rendering, box.width * scale < 1550 ? 'auto' : 'pixelated');
      assert.equal(facts.background, 'rgb(0, 0, 0)');
      assert.ok(facts.focused);
      await page.context().close();
    });
  }
});

test('the arrows and Enter are the game\'s; other keys keep their use', async () => {
  const page = await openGame(game.browser, game.server);
  await waitForPicture(page, 'screens/main_menu_start_game');
  await page.evaluate(() => {
    window.keptFromPage = [];
    document.addEventListener('keydown', (e) => { if (e.defaultPrevented) window.keptFromPage.push(e.code); });
  });
  for (const key of ['ArrowUp', 'Enter', 'PageDown', 'KeyA', 'F5']) {
    await page.keyboard.down(key);
    await page.keyboard.up(key);
  }
  assert.deepEqual(await page.evaluate(() => window.keptFromPage), ['ArrowUp', 'Enter']);
});

test('a key held when the page loses the focus no longer counts, once the pause it makes ends', async () => {
  const page = await openGame(game.browser, game.server);
  await waitForPicture(page, 'screens/main_menu_start_game');
  // Down goes down and the page loses the focus in one go, before the game
  // looks again: the key's release then happens elsewhere, unseen.
  await page.evaluate(() => {
    window.dispatchEvent(new KeyboardEvent('keydown', { code: 'ArrowDown', key: 'ArrowDown' }));
    window.dispatchEvent(new FocusEvent('blur'));
  });
  await page.waitForFunction(() => document.documentElement.dataset.paused !== undefined);
  await page.keyboard.press('KeyP');
  await page.waitForFunction(() => document.documentElement.dataset.paused === undefined);
  await page.keyboard.press('Enter');
  // START GAME, not REGULAMENT: the difficulty menu follows.
  await waitForPicture(page, 'screens/difficulty_usor');
});

// A WebAssembly module of the sections given, as bytes.
const wasmModule = (sections = []) => Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0, ...sections]);

test('a page that cannot load the game says so in one sentence, and only that', async (t) => {
  const sentence = 'The game could not be loaded (a file is missing or damaged); reload the page to try again.';
  const wasm = readFileSync(join(site, 'snake.wasm'));
  const script = readFileSync(join(site, 'snake.js'));
  const serve = (type, body) => (route) => route.fulfill({ status: 200, contentType: type, body });
  const cases = [
    { name: 'snake.wasm missing', route: '**/snake.wasm', answer: (route) => route.fulfill({ status: 404, body: '' }), text: sentence },
    { name: 'snake.wasm cut short', route: '**/snake.wasm', answer: serve('application/wasm', wasm.subarray(0, wasm.length >> 1)), text: sentence },
    { name: 'snake.wasm cut short, served as plain bytes', route: '**/snake.wasm', answer: serve('application/octet-stream', wasm.subarray(0, 4096)), text: sentence },
    { name: 'snake.wasm an error page', route: '**/snake.wasm', answer: serve('text/html', '<h1>Not here</h1>'), text: sentence },
    // Valid WebAssembly, but not this build's.
    { name: 'snake.wasm a module of nothing', route: '**/snake.wasm', answer: serve('application/wasm', wasmModule()), text: sentence },
    { name: 'snake.wasm a module of 4 GiB of memory', route: '**/snake.wasm', answer: serve('application/wasm', wasmModule([5, 5, 1, 0, 0x80, 0x80, 0x04])), text: sentence },
    { name: 'snake.js missing', route: '**/snake.js', answer: (route) => route.fulfill({ status: 404, body: '' }), text: sentence },
    { name: 'snake.js cut short', route: '**/snake.js', answer: serve('text/javascript', script.subarray(0, script.length >> 1)), text: sentence },
    { name: 'no WebAssembly', init: () => { delete window.WebAssembly; }, text: 'This browser cannot run the game: it has no WebAssembly.' },
    // A browser from before 2021: WebAssembly without bulk memory.
    {
      name: 'WebAssembly without bulk memory',
      init: () => {
        const validate = WebAssembly.validate;
        WebAssembly.validate = (bytes) => !new Uint8Array(bytes).some((b, i, all) => b === 0xfc && all[i + 1] === 0x0b) && validate(bytes);
      },
      text: 'This browser cannot run the game: its WebAssembly is too old.',
    },
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const context = await game.browser.newContext();
      const page = await context.newPage();
      const console = [];
      page.on('console', (message) => console.push(message.text()));
      if (c.route) await page.route(c.route, c.answer);
      if (c.init) await page.addInitScript(c.init);
      await page.goto(game.server.url);
      await waitForState(page, 'failed');
      assert.equal(await page.locator('#message').textContent(), c.text);
      assert.ok(await page.locator('#message').isVisible());
      // No exception, and nothing from the program's runtime: the browser's
      // own note of a missing file at most.
      await page.waitForLoadState('load');
      assert.deepEqual(console.filter((text) => !/^Failed to load resource\b/.test(text)), []);
      await context.close();
    });
  }
});
