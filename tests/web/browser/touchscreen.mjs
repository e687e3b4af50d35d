// A finger on the page, as a phone's touch screen reports it (through the
// browser's own input pipeline), and a page that can be hidden and shown.
import { waitForPicture } from './harness.mjs';

function session(page) {
  page.touchSession ??= page.context().newCDPSession(page);
  return page.touchSession;
}

async function send(page, type, points) {
  const cdp = await session(page);
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([x, y, id = 1]) => ({ x, y, id })) });
}

// A finger's path: down, five moves, up.
export async function touch(page, from, to) {
  await send(page, 'touchStart', [from]);
  for (let step = 1; step <= 5; step++) {
    await send(page, 'touchMove', [[from[0] + ((to[0] - from[0]) * step) / 5, from[1] + ((to[1] - from[1]) * step) / 5]]);
  }
  await send(page, 'touchEnd', []);
}

export async function canvasBox(page) {
  return page.locator('#screen').boundingBox();
}

// A swipe along an arrow across the middle of the picture, or for Enter a tap there.
export async function swipe(page, key) {
  const box = await canvasBox(page);
  const middle = [box.x + box.width / 2, box.y + box.height / 2];
  const along = { ArrowUp: [0, -1], ArrowDown: [0, 1], ArrowLeft: [-1, 0], ArrowRight: [1, 0], Enter: [0, 0] }[key];
  await touch(page, middle, [middle[0] + along[0] * 60, middle[1] + along[1] * 60]);
}

export async function buttonCentre(page, key) {
  const box = await page.locator(`[data-key="${key}"]`).boundingBox();
  if (!box) throw new Error(`no button for ${key} on the page`);
  return [box.x + box.width / 2, box.y + box.height / 2];
}

// A quick tap on the on-screen button of `key`.
export async function tapButton(page, key) {
  const at = await buttonCentre(page, key);
  await send(page, 'touchStart', [at]);
  await send(page, 'touchEnd', []);
}

// Fingers on the buttons of `keys` (one finger each) until release() is called.
export async function holdButtons(page, keys) {
  const points = [];
  for (const [i, key] of keys.entries()) {
    points.push([...(await buttonCentre(page, key)), i + 1]);
    await send(page, 'touchStart', points);
  }
  return { release: () => send(page, 'touchEnd', []) };
}

// Headless Chromium never hides a page, so a test stands in for the browser:
// document.hidden and visibilityState answer as the test says, with the
// visibilitychange event the browser would send. The canvas watch can hide
// the page the moment a wanted picture is put on the canvas, before the game
// goes on to its next frame. An init script for openGame().
export function emulateVisibility() {
  let hidden = false;
  Object.defineProperty(Document.prototype, 'hidden', { configurable: true, get: () => hidden });
  Object.defineProperty(Document.prototype, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
  window.snakeVisibility = (hide) => {
    hidden = hide;
    document.dispatchEvent(new Event('visibilitychange'));
  };
  const watch = window.snakeWatch;
  const check = watch.check;
  watch.check = (context) => {
    check(context);
    if (watch.hideOnMatch && watch.wanted && watch.matched) {
      watch.hideOnMatch = false;
      window.snakeVisibility(true);
    }
  };
}

// Hides the page as the canvas shows the golden `name`: the game then waits
// in the delay of that frame.
export async function hideAtPicture(page, name) {
  await page.evaluate(() => { window.snakeWatch.hideOnMatch = true; });
  await waitForPicture(page, name);
}

export async function setHidden(page, hidden) {
  await page.evaluate((hide) => window.snakeVisibility(hide), hidden);
}
