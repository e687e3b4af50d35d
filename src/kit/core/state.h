// The kit's drawing state, shared by its operations and backends.
#pragma once

#include <array>

#include "page.h"

namespace kit {

struct KitState {
    int width = 0;  // of every page, from initwindow
    int height = 0;
    std::array<Page, kPageCount> pages;
    int active = 0;
    int visual = 0;
    int color = 15;
    int fillPattern = 1;
    int fillColor = 15;
    int background = 0;
    int textSize = 1;
};

KitState& state();
void resetState();  // as before initwindow

}  // namespace kit
