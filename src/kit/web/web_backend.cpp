// The browser's window: the visual page goes to the page's <canvas>, fitted
// to the canvas's device pixels here (scaler.h) so that the browser shows it
// 1:1 and only copies it to the screen, never filters it; delay()
// yields to the browser (Asyncify) and waits while the page is hidden or the
// game is paused (pause.h), and DOM keys and touches feed the key latch. The
// JavaScript half is kit_web.js.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "backend.h"
#include "dom_keys.h"
#include "key_latch.h"
#include "pause.h"
#include "pause_notice.h"
#include "scaler.h"
#include "tile_mirror.h"
#include "touch_gesture.h"
#include "touch_keys.h"
#include "web_gamepads.h"

extern "C" {
// kit_web.js
// Returns the canvas's size in device pixels, as the page has laid it out,
// width in the low 16 bits and height in the high; 0 for no canvas.
int kit_web_open(int width, int height, const char* title);
// Makes the canvas `width` x `height` device pixels (and black).
void kit_web_size_canvas(int width, int height);
// rects: x, y, width, height of each changed area of the canvas.
void kit_web_present(const std::uint32_t* rgba, int width, int height, const int* rects, int count);
void kit_web_ended(int status);
void kit_web_listen_to_touches(int on);
void kit_web_listen_for_gamepads(int on);
void kit_web_wait_while_hidden();
void kit_web_delay_ended(double began, int ms);
// The pause: the page learns of it (its button, data-paused), the program
// sleeps until woken, and wakes when the player resumes.
void kit_web_show_paused(int on);
void kit_web_wait_while_paused();
void kit_web_wake_from_pause();
int kit_web_touch_screen();
}

namespace kit {

namespace {

// The canvas's pixels: R G B A in memory order.
constexpr PixelLayout kCanvasLayout{
    .bytes = 4, .redShift = 0, .greenShift = 8, .blueShift = 16, .opaque = 0xFF000000u};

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

    // The page's pause button, a controller's Back, a pause key, the window
    // losing the focus, a tap on the picture.
    void togglePause() { setPaused(!pause_.paused()); }
    void setPaused(bool paused);
    // The pause has begun (pause_ says so): keys let go, pads fed elsewhere.
    void enterPause();
    bool paused() const { return pause_.paused(); }

    // The page has laid the canvas out anew at `device` pixels: the picture
    // is fitted to that and put whole on the canvas.
    void refit(Size device);

private:
    void present(const Page& visual);
    void holdWhilePaused(const Page& visual, double deadline, int ms);
    void fit(Size device, bool put);

    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL onBlur(int type, const EmscriptenFocusEvent* event, void* self);
    static EM_BOOL onFocus(int type, const EmscriptenFocusEvent* event, void* self);

    KeyLatch latch_;
    KeyLatch discarded_;  // what pads hold while paused
    web::TouchKeys touchKeys_{latch_};
    Pause pause_;
    double pausedAt_ = 0;  // when the pause began
    TileMirror mirror_;    // the picture the canvas shows
    bool opened_ = false;
    Size device_{0, 0};                // the canvas's size in device pixels
    Scaler scaler_;                    // the picture fitted to device_
    std::vector<std::uint32_t> rgba_;  // the canvas's pixels, handed to the page
    std::vector<int> rects_;           // the changed areas of the canvas, 4 ints each
};

bool WebBackend::open(const WindowSpec& wanted, std::string& whyNot) {
    const int device = kit_web_open(wanted.width, wanted.height, wanted.title.c_str());
    if (!device) {
        whyNot = "the page has no canvas to draw on";
        return false;
    }
    mirror_.reset(wanted.width, wanted.height);  // the canvas starts black
    opened_ = true;
    fit(Size{device & 0xFFFF, device >> 16}, false);  // black already
    // Keys count while the page has the focus, wherever it is on the page.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onBlur);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onFocus);
    kit_web_listen_to_touches(1);
    web::startGamepads(latch_, [] { static_cast<WebBackend&>(backend()).togglePause(); });
    kit_web_listen_for_gamepads(1);
    return true;
}

void WebBackend::programEnded(int status) {
    emscripten_html5_remove_all_event_listeners();
    kit_web_listen_to_touches(0);
    kit_web_listen_for_gamepads(0);
    web::stopGamepads();
    latch_.clear();
    touchKeys_.clear();
    kit_web_ended(status);
}

void WebBackend::serve(const Page& visual, int ms) {
    // The delay runs from the call, the canvas's update included, as the
    // desktop window's does.
    const double began = emscripten_get_now();
    const double deadline = began + ms;
    touchKeys_.cycleRead();
    present(visual);
    // Keys, touches and focus are handled meanwhile. The browser's timers
    // count whole milliseconds: the sleep is rounded up, so that it is never
    // short, and is slept again for what is left should a timer fire early.
    // A cycle already late still yields once.
    for (double left = deadline - emscripten_get_now();; left = deadline - emscripten_get_now()) {
        emscripten_sleep(left > 0 ? static_cast<unsigned>(std::ceil(left)) : 0);
        if (emscripten_get_now() >= deadline) break;
    }
    // A hidden page gets its timers slowed to about one a second; the game
    // would go on at that pace with nobody watching. It waits here instead,
    // drawing nothing, and carries on from this frame when the page shows
    // again. The round's clock counts frames, so its report is the same.
    kit_web_wait_while_hidden();
    if (!pause_.paused()) {
        pause_.update(emscripten_get_now());
        if (pause_.paused()) enterPause();
    }
    holdWhilePaused(visual, deadline, ms);
    touchKeys_.delayEnded();
    kit_web_delay_ended(began, ms);
}

void WebBackend::setPaused(bool paused) {
    if (paused == pause_.paused()) return;
    if (paused) {
        pause_.leave();
        enterPause();
        return;
    }
    pause_.resume();
    // Whatever was held or pressed during the pause moves nothing.
    latch_.clear();
    touchKeys_.clear();
    web::feedGamepadsTo(latch_);
    kit_web_wake_from_pause();
}

void WebBackend::enterPause() {
    // Nor does whatever was held when it began.
    latch_.clear();
    touchKeys_.clear();
    web::feedGamepadsTo(discarded_);
    pausedAt_ = emscripten_get_now();
}

// A pause that began during the delay (or before it) holds the game here,
// the notice over the picture; once it ends, what was left of the delay
// when it began is waited, so the next frame is the one that was due.
void WebBackend::holdWhilePaused(const Page& visual, double deadline, int ms) {
    if (!pause_.paused()) return;
    present(withPauseNotice(visual, kit_web_touch_screen() ? kResumeByTap : kResumeByKey));
    kit_web_show_paused(1);
    while (pause_.paused()) kit_web_wait_while_paused();
    kit_web_show_paused(0);
    present(visual);
    const double left = std::min(deadline - pausedAt_, static_cast<double>(ms));
    if (left >= 1) emscripten_sleep(static_cast<unsigned>(left));
}

// Hands the page the runs of tiles that changed (tile_mirror.h), all in one
// call so that the canvas never shows half a picture. An unchanged picture
// touches the canvas not at all.
// Each run is fitted to the canvas's pixels that depend on it, and only
// those go to the canvas.
void WebBackend::present(const Page& visual) {
    if (visual.width != mirror_.shown().width || visual.height != mirror_.shown().height) {
        // Never happens with the game's one window; kept whole for safety.
        mirror_.reset(visual.width, visual.height);
        mirror_.forget();
        fit(device_, true);
    }
    const std::vector<Box>& runs = mirror_.update(visual);
    if (runs.empty()) return;
    rects_.clear();
    auto* canvas = reinterpret_cast<std::uint8_t*>(rgba_.data());
    for (const Box& run : runs) {
        const Area reach =
            scaler_.reach(Area{run.left, run.top, run.right - run.left, run.bottom - run.top});
        scaler_.scale(mirror_.shown(), reach, canvas, device_.width * 4, kCanvasLayout);
        rects_.insert(rects_.end(), {reach.x, reach.y, reach.width, reach.height});
    }
    kit_web_present(rgba_.data(), device_.width, device_.height, rects_.data(),
                    static_cast<int>(rects_.size() / 4));
}

// Sizes the canvas at `device` and fits the picture it shows to it, whole;
// with `put`, puts that on the canvas.
void WebBackend::fit(Size device, bool put) {
    const Page& shown = mirror_.shown();
    device_ = Size{std::max(1, device.width), std::max(1, device.height)};
    scaler_.configure(Size{shown.width, shown.height}, Area{0, 0, device_.width, device_.height});
    rgba_.assign(static_cast<std::size_t>(device_.width) * device_.height, 0xFF000000u);
    kit_web_size_canvas(device_.width, device_.height);
    if (!put) return;
    scaler_.scale(shown, Area{0, 0, device_.width, device_.height},
                  reinterpret_cast<std::uint8_t*>(rgba_.data()), device_.width * 4, kCanvasLayout);
    const int whole[] = {0, 0, device_.width, device_.height};
    kit_web_present(rgba_.data(), device_.width, device_.height, whole, 1);
}

void WebBackend::refit(Size device) {
    if (!opened_ || device == device_) return;
    fit(device, true);
}

EM_BOOL WebBackend::onKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
    auto& backend = *static_cast<WebBackend*>(self);
    const int key = web::virtualKeyOfCode(event->code);
    if (type == EMSCRIPTEN_EVENT_KEYDOWN && isPauseKey(key)) {
        if (!event->repeat) backend.togglePause();
        return true;
    }
    if (backend.paused()) return web::isGameKey(key);
    // Enter and the keypad's Enter are one key, held while either is down.
    const auto physical = static_cast<int>(std::hash<std::string_view>{}(event->code));
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) backend.latch_.down(key, event->repeat, physical);
    else backend.latch_.up(key, physical);
    // Arrows and Enter are the game's: no scrolling, no click on a focused control.
    return web::isGameKey(key);
}

EM_BOOL WebBackend::onBlur(int, const EmscriptenFocusEvent*, void* self) {
    // Keys released and fingers lifted elsewhere never reach the page.
    auto& backend = *static_cast<WebBackend*>(self);
    backend.latch_.clear();
    backend.touchKeys_.clear();
    // The player is elsewhere, unless the focus comes straight back: only
    // their own resume goes on.
    backend.pause_.focusLost(emscripten_get_now());
    return false;
}

EM_BOOL WebBackend::onFocus(int, const EmscriptenFocusEvent*, void* self) {
    static_cast<WebBackend*>(self)->pause_.focusGained();
    return false;
}

WebBackend& instance() {
    static WebBackend b;
    return b;
}

}  // namespace

Backend& backend() { return instance(); }

// Called by kit_web.js's touch and gamepad listeners while the game runs.
extern "C" {

EMSCRIPTEN_KEEPALIVE void kit_web_touch_press(int virtualKey) {
    if (!instance().paused()) instance().touchKeys().press(virtualKey);
}

EMSCRIPTEN_KEEPALIVE void kit_web_touch_lift(int virtualKey) {
    instance().touchKeys().lift(virtualKey);
}

EMSCRIPTEN_KEEPALIVE void kit_web_pause_button() { instance().togglePause(); }

// The page has laid the canvas out anew (web/page.js): its size in device pixels.
EMSCRIPTEN_KEEPALIVE void kit_web_canvas_resized(int width, int height) {
    instance().refit(Size{width, height});
}

EMSCRIPTEN_KEEPALIVE void kit_web_gamepad_connected() { web::gamepadConnected(); }

// A touch that began away from the buttons ended, (dx, dy) CSS pixels from
// where it began: a swipe or a tap is one press of its key.
EMSCRIPTEN_KEEPALIVE void kit_web_touch_gesture(double dx, double dy) {
    const int key = web::keyOfTouch(dx, dy);
    // Paused, a tap on the picture goes on; a swipe does nothing.
    if (instance().paused()) {
        if (key == 0x0D) instance().setPaused(false);
        return;
    }
    if (key == 0) return;
    instance().touchKeys().press(key);
    instance().touchKeys().lift(key);
}

}  // extern "C"

}  // namespace kit
