// The cursor movement shared by the main menu and the difficulty menu,
// called once per cycle after the screen is drawn.
#pragma once

// Runs the Up/Down tests in their fixed order, Up then Down for each entry
// from the first, and returns the new cursor (0 .. entries - 1). Every test
// that is reached queries its key, whatever the cursor; the first that holds
// ends the chain. The cursor moves at most one entry, never wraps, and Up
// wins over Down.
int navigationChain(int cursor, int entries);
