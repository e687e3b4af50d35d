// The notice shown over the picture while the game is paused: a framed
// black box low in the middle of the window, under the round's field, with "PAUZA" and a line
// saying how to go on, in the game's own type and colours. The backends call withPauseNotice() as a
// pause begins and show its result in place of the visual page until the pause ends.
#pragma once

#include <string_view>

#include "page.h"

namespace kit {

// How to go on, as the notice says it: the keyboard's key, or a tap where
// the page has a touch screen.
inline constexpr std::string_view kResumeByKey = "Apasati P pentru a continua";
inline constexpr std::string_view kResumeByTap = "Atingeti imaginea pentru a continua";

// A copy of `visual` with the notice drawn over its middle; `visual`
// itself is left as it is.
Page withPauseNotice(const Page& visual, std::string_view howToGoOn);

// Where the notice lies on a picture of this size, for tests.
Box pauseNoticeBox(int width, int height, std::string_view howToGoOn);

}  // namespace kit
