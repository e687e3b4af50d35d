// The round's report in a message window, for players who started the game
// from the desktop's menu and have no console. main() calls it once the
// program has run, when started with --show-report.
#pragma once

// Shows the report just written to stdout, less its closing line (whose keys
// restart nothing there), in a message window titled as the game's window, and returns when the
// player dismisses it. Shows nothing when no round was played (EXIT in the main menu), and returns
// at once when no message window can be shown.
void showReportWindow();
