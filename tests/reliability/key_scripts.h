// Whole games as timed key scripts, each played from program start on the
// headless backend through the kit's own key latch. Shared by the
// determinism test and the scripted_game program (valgrind, broken console,
// missing fonts).
#pragma once

#include <string_view>
#include <vector>

struct KeyHold {
    int key;
    long long fromMs;  // down at
    long long toMs;    // up at; a hold shorter than a cycle is a tap
};

struct KeyScript {
    const char* name;
    std::vector<KeyHold> holds;
    const char* lastLine;  // the last line before the closing line, or "" for EXIT
};

const std::vector<KeyScript>& keyScripts();
const KeyScript* findKeyScript(std::string_view name);  // null when unknown

// Hands the script's key events to the headless backend; call after the
// program's reset, before it runs.
void schedule(const KeyScript& script);
