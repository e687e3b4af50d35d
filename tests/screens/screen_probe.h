// Which screen a picture shows, by the register of screens in
// support/screen_table.txt: a screen's frame and texts where the table puts
// them, and the entry its pointer or box marks.
#pragma once

#include <string>

#include "page.h"

struct Picture {
    std::string screen;  // a screen row's name; "" blank, "?" none of the table's
    int cursor = -1;     // pointer or box entry; -1 when none or more than one is drawn
    bool operator==(const Picture&) const = default;
};

Picture classify(const kit::Page& page);

// The screen's LABEL letter ("_" blank, "?" a picture of no screen in the
// table), then in a menu the marked entry ("M0".."M2", "D0".."D2"; "?" for
// none or several).
std::string label(const Picture& picture);
