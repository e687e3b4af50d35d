// The headless backend's controls, for tests and benchmarks: no window, a
// virtual clock that delay() advances at once, scripted key states, and
// every page and every picture the window would have shown.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "backend.h"
#include "page.h"

namespace kit::headless {

// Back to program start: kit state as before initwindow, pages black, clock
// at 0, keys up, no script, no observers.
void reset();

long long now();  // virtual milliseconds since reset

// Key events at virtual times; they reach the key latch when the clock passes them,
// so a tap shorter than a delay is seen exactly as a real one would be.
void keyDown(int virtualKey, long long atMs);
void keyUp(int virtualKey, long long atMs);
void hold(int virtualKey, long long fromMs, long long toMs);  // down at from, up at to

// Answers every GetAsyncKeyState in place of the scripted events while set.
// It sees each query as it happens, so it can log the order or steer the game.
using KeyOracle = std::function<bool(int virtualKey)>;
void setKeyOracle(KeyOracle oracle);

// Called with each picture the window would newly show (during delay, when the
// visual page differs from what was shown), with the virtual time.
using ShownObserver = std::function<void(const Page& picture, long long atMs)>;
void onShown(ShownObserver observer);

// Called at the start of every delay(), before the clock moves.
using DelayObserver = std::function<void(int ms)>;
void onDelay(DelayObserver observer);

// The icon setwindowicon last gave the window; 0 by 0 when none was given.
struct Icon {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};
const Icon& windowIcon();

// Every showmessagebox call, in order. A message counts as dismissed at once.
struct Message {
    std::string title;
    std::string text;
};
const std::vector<Message>& messages();

const Page& page(int index);
int activePage();
int visualPage();
const WindowSpec& window();

}  // namespace kit::headless
