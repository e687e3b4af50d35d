// The page around the game in the browser (web/page.js), as the program's
// browser entry (src/main_web.cpp) sees it.
#pragma once

namespace kit::web {

// Tells the page that the program has ended with `status`, after its
// output has been flushed: the page says so and offers to play again.
void programEnded(int status);

}  // namespace kit::web
