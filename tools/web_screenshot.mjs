// The README's pictures of the page: docs/screenshots/web-page.png, the game
// in headless Chromium at 1280 x 720 after a round played with Enter and
// Left held, its report on the page; and docs/screenshots/web-phone.png, a
// phone held upright (390 x 844 CSS pixels at 2x) in a round on DIFICIL
// chosen with the on-screen buttons, the page held still on the round's 21st
// picture. Build the page first (scripts/web.sh --build-only) and install the
// browser tests' packages (npm ci in tests/web); then:
// node tools/web_screenshot.mjs
import { join } from 'node:path';
import { launch, openGame, playEnterLeftRound, repo, serveSite, waitForPicture } from '../tests/web/browser/harness.mjs';
import { emulateVisibility, hideAtPicture, tapButton } from '../tests/web/browser/touchscreen.mjs';

const server = await serveSite();
const browser = await launch();
try {
  const page = await openGame(browser, server, { viewport: { width: 1280, height: 720 } });
  await playEnterLeftRound(page);
  const path = join(repo, 'docs/screenshots/web-page.png');
  await page.screenshot({ path });
  console.log(`wrote ${path}`);

  const phone = await openGame(browser, server,
    { touch: true, mobile: true, scale: 2, viewport: { width: 390, height: 844 }, init: emulateVisibility });
  await waitForPicture(phone, 'screens/main_menu_start_game');
  await tapButton(phone, 'Enter');
  await waitForPicture(phone, 'screens/difficulty_usor');
  await tapButton(phone, 'ArrowDown');
  await waitForPicture(phone, 'screens/difficulty_dificil');
  await tapButton(phone, 'Enter');
  await hideAtPicture(phone, 'web/hard_round_frame21');
  const phonePath = join(repo, 'docs/screenshots/web-phone.png');
  await phone.screenshot({ path: phonePath });
  console.log(`wrote ${phonePath}`);
} finally {
  await browser.close();
  await server.close();
}
