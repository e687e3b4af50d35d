// The README's picture of the page (docs/screenshots/web-page.png): the
// game in headless Chromium at 1280 x 720, after a round played with Enter
// and Left held, its report on the page. Build the page first
// (scripts/web.sh --build-only) and install the browser tests' packages
// (npm ci in tests/web); then: node tools/web_screenshot.mjs
import { join } from 'node:path';
import { launch, openGame, repo, serveSite, waitForState } from '../tests/web/browser/harness.mjs';

const server = await serveSite();
const browser = await launch();
try {
  const page = await openGame(browser, server, { viewport: { width: 1280, height: 720 } });
  await waitForState(page, 'running');
  await page.keyboard.down('Enter');
  await page.keyboard.down('ArrowLeft');
  await waitForState(page, 'ended');
  await page.keyboard.up('ArrowLeft');
  await page.keyboard.up('Enter');
  const path = join(repo, 'docs/screenshots/web-page.png');
  await page.screenshot({ path });
  console.log(`wrote ${path}`);
} finally {
  await browser.close();
  await server.close();
}
