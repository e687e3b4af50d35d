// What a menu picture shows, read from pixels that no text can cover: the
// main menu's frame and pointer, the difficulty menu's boxes.
#pragma once

#include <string>

#include "page.h"

enum class PictureKind { Blank, MainMenu, DifficultyMenu, Other };

struct Picture {
    PictureKind kind = PictureKind::Blank;
    int cursor = -1;  // pointer or box entry; -1 when none or more than one is drawn
    bool operator==(const Picture&) const = default;
};

Picture classify(const kit::Page& page);

// "_" blank, "M0".."M2" main menu with its pointer, "D0".."D2" difficulty menu
// with its box, "R" anything else (the rules screen), "?" for no entry marked.
std::string label(const Picture& picture);
