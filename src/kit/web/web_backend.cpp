// The browser's window: the visual page goes to the page's <canvas>, delay()
// yields to the browser (Asyncify) and waits while the page is hidden, and
// DOM keys and touches feed the key latch. The JavaScript half is kit_web.js.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "backend.h"
#include "dom_keys.h"
#include "key_latch.h"
#include "touch_gesture.h"
#include "touch_keys.h"
#include "web_gamepads.h"

extern "C" {
// kit_web.js
int kit_web_open(int width, int height, const char* title);
// rects: x, y, width, height of each changed run of tiles.
void kit_web_present(const std::uint32_t* rgba, int width, int height, const int* rects, int count);
void kit_web_ended(int status);
void kit_web_listen_to_touches(int on);
void kit_web_wait_while_hidden();
}

namespace kit {

namespace {

// Whether n bytes at a and at b are the same, eight at a time: about 0.2
// ms for a whole page here, several times less than memcmp() in short
// pieces. Runs in every delay.
bool sameBytes(const std::uint8_t* a, const std::uint8_t* b, std::size_t n) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y) return false;
    }
    for (; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// The canvas's pixels, R G B A in memory order, for each colour number.
std::array<std::uint32_t, 16> rgbaPalette() {
    std::array<std::uint32_t, 16> out{};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const Rgb& c = kPalette[i];
        out[i] = 0xFF000000u | static_cast<std::uint32_t>(c.b) << 16 |
                 static_cast<std::uint32_t>(c.g) << 8 | c.r;
    }
    return out;
}

class WebBackend final : public Backend {
public:
    bool open(const WindowSpec& wanted, std::string& whyNot) override;
    void serve(const Page& visual, int ms) override;
    bool queryKey(int virtualKey) override {
        web::sampleGamepads();
        return latch_.query(virtualKey);
    }

    // The program has ended: keys and touches go back to the page (its
    // "play again" button among them), and the page says so.
    void programEnded(int status) override;

    // Fed by kit_web.js's touch listeners.
    web::TouchKeys& touchKeys() { return touchKeys_; }

private:
    void present(const Page& visual);
    void convert(int left, int top, int width, int height);

    // The desktop window's tiles: small enough that a moving snake changes
    // few of them, large enough that a frame's comparison stays cheap.
    static constexpr int kTileWidth = 64;
    static constexpr int kTileHeight = 32;
    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL onBlur(int type, const EmscriptenFocusEvent* event, void* self);

    KeyLatch latch_;
    web::TouchKeys touchKeys_{latch_};
    Page shown_;                       // what the canvas shows
    std::vector<std::uint32_t> rgba_;  // the canvas's pixels, handed to the page
    std::vector<int> rects_;           // the runs of changed tiles, 4 ints each
    std::array<std::uint32_t, 16> palette_ = rgbaPalette();
};

bool WebBackend::open(const WindowSpec& wanted, std::string& whyNot) {
    if (!kit_web_open(wanted.width, wanted.height, wanted.title.c_str())) {
        whyNot = "the page has no canvas to draw on";
        return false;
    }
    shown_ = Page(wanted.width, wanted.height);  // the canvas starts black
    rgba_.assign(shown_.pixels.size(), palette_[0]);
    // Keys count while the page has the focus, wherever it is on the page.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onBlur);
    kit_web_listen_to_touches(1);
    web::startGamepads(latch_);
    return true;
}

void WebBackend::programEnded(int status) {
    emscripten_html5_remove_all_event_listeners();
    kit_web_listen_to_touches(0);
    web::stopGamepads();
    latch_.clear();
    touchKeys_.clear();
    kit_web_ended(status);
}

void WebBackend::serve(const Page& visual, int ms) {
    // The delay runs from the call, the canvas's update included, as the
    // desktop window's does.
    const double deadline = emscripten_get_now() + ms;
    touchKeys_.cycleRead();
    present(visual);
    // The browser's timers fire up to a millisecond late: sleep the whole
    // milliseconds that are left (keys, touches and focus are handled
    // meanwhile), then wait out the fraction.
    const double left = deadline - emscripten_get_now();
    emscripten_sleep(left > 0 ? static_cast<unsigned>(left) : 0);
    while (emscripten_get_now() < deadline) {
    }
    // A hidden page gets its timers slowed to about one a second; the game
    // would go on at that pace with nobody watching. It waits here instead,
    // drawing nothing, and carries on from this frame when the page shows
    // again. The round's clock counts frames, so its report is the same.
    kit_web_wait_while_hidden();
    touchKeys_.delayEnded();
}

// Compares the page with what the canvas shows, tile by tile, and hands the
// page only the runs of tiles that changed, all in one call so that the
// canvas never shows half a picture. An unchanged picture costs one
// comparison and touches the canvas not at all.
void WebBackend::present(const Page& visual) {
    if (visual.width != shown_.width || visual.height != shown_.height) {
        // Never happens with the game's one window; kept whole for safety.
        shown_ = Page(visual.width, visual.height);
        rgba_.assign(shown_.pixels.size(), palette_[0]);
        std::fill(shown_.pixels.begin(), shown_.pixels.end(), std::uint8_t{0xFF});
    }
    rects_.clear();
    const int width = shown_.width;
    const int height = shown_.height;
    for (int top = 0; top < height; top += kTileHeight) {
        const int rows = std::min(kTileHeight, height - top);
        // A band of tiles is whole rows, one block of memory: most bands of
        // most frames are unchanged, and cost one pass.
        const std::size_t band = static_cast<std::size_t>(rows) * width;
        if (sameBytes(visual.row(top), shown_.row(top), band)) continue;
        bool runOpen = false;  // the last run ends at this tile: widen it
        for (int left = 0; left < width; left += kTileWidth) {
            const int columns = std::min(kTileWidth, width - left);
            bool changed = false;
            for (int y = top; y < top + rows; ++y) {
                const std::uint8_t* page = visual.row(y) + left;
                std::uint8_t* shown = shown_.row(y) + left;
                if (changed || !sameBytes(page, shown, static_cast<std::size_t>(columns))) {
                    std::memcpy(shown, page, columns);
                    changed = true;
                }
            }
            if (!changed) {
                runOpen = false;
                continue;
            }
            // Rows above the first differing one were equal, so the whole
            // tile now equals the page.
            convert(left, top, columns, rows);
            if (runOpen) {
                rects_[rects_.size() - 2] += columns;
            } else {
                rects_.insert(rects_.end(), {left, top, columns, rows});
            }
            runOpen = true;
        }
    }
    if (rects_.empty()) return;
    kit_web_present(rgba_.data(), width, height, rects_.data(),
                    static_cast<int>(rects_.size() / 4));
}

void WebBackend::convert(int left, int top, int width, int height) {
    for (int y = top; y < top + height; ++y) {
        const std::uint8_t* src = shown_.row(y) + left;
        std::uint32_t* dst = rgba_.data() + static_cast<std::size_t>(y) * shown_.width + left;
        for (int x = 0; x < width; ++x) dst[x] = palette_[src[x] & 15];
    }
}

EM_BOOL WebBackend::onKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
    auto& backend = *static_cast<WebBackend*>(self);
    const int key = web::virtualKeyOfCode(event->code);
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) backend.latch_.down(key, event->repeat);
    else backend.latch_.up(key);
    // Arrows and Enter are the game's: no scrolling, no click on a focused control.
    return web::isGameKey(key);
}

EM_BOOL WebBackend::onBlur(int, const EmscriptenFocusEvent*, void* self) {
    // Keys released and fingers lifted elsewhere never reach the page.
    auto& backend = *static_cast<WebBackend*>(self);
    backend.latch_.clear();
    backend.touchKeys_.clear();
    return false;
}

WebBackend& instance() {
    static WebBackend b;
    return b;
}

}  // namespace

Backend& backend() { return instance(); }

// Called by kit_web.js's touch listeners while the game runs.
extern "C" {

EMSCRIPTEN_KEEPALIVE void kit_web_touch_press(int virtualKey) {
    instance().touchKeys().press(virtualKey);
}

EMSCRIPTEN_KEEPALIVE void kit_web_touch_lift(int virtualKey) {
    instance().touchKeys().lift(virtualKey);
}

// A touch that began away from the buttons ended, (dx, dy) CSS pixels from
// where it began: a swipe or a tap is one press of its key.
EMSCRIPTEN_KEEPALIVE void kit_web_touch_gesture(double dx, double dy) {
    const int key = web::keyOfTouch(dx, dy);
    if (key == 0) return;
    instance().touchKeys().press(key);
    instance().touchKeys().lift(key);
}

}  // extern "C"

}  // namespace kit
