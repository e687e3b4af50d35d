// Every screen state the keys can reach from the program's start: Up, Down
// and Enter, one per cycle, tried breadth first from each state
// not seen before, until no tap leads anywhere new. A state is a picture's
// label (screen_probe.h: "M1", "D2", "R", ...) or the flow's end ("EXIT",
// or a level by its name). Computed once per test program, on first use.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "page.h"

struct Exploration {
    std::map<std::string, kit::Page> pictures;  // each screen state, as it stands
    std::map<std::string, std::string> paths;   // the shortest taps to each state ("DE")
    std::vector<std::string> strays;  // pictures of no screen in the table, and how they came
};

const Exploration& explore();
