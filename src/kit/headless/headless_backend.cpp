// The backend for tests and benchmarks: no window, a virtual clock and
// scripted keys. A whole round runs in a few milliseconds of real time.
#include <algorithm>
#include <vector>

#include "baked_glyphs.h"
#include "console_output.h"
#include "headless.h"
#include "key_latch.h"
#include "state.h"

namespace kit {

namespace {

struct KeyEvent {
    long long atMs;
    int key;
    bool down;
};

class HeadlessBackend : public Backend {
public:
    bool open(const WindowSpec& wanted, std::string&) override {
        // As the desktop's window: texts show even without the system's font.
        text::setFallback(text::baked::bakedSource());
        console::guard();
        window_ = wanted;
        return true;
    }

    void serve(const Page& visual, int ms) override {
        // The observer runs before the clock moves, so now() inside it gives the delay's start,
        // and a key it schedules within these ms is still applied by this same call.
        if (delayObserver_) delayObserver_(ms);
        // Only an observer needs the picture; without one a delay costs nothing.
        if (shownObserver_ && (shown_.pixels != visual.pixels || shown_.width != visual.width)) {
            // This copy is what the next call compares with, so a picture that stays up through
            // several delays is reported once, at the time it first appeared.
            shown_ = visual;
            shownObserver_(shown_, now_);
        }
        // The clock moves first, so a key due exactly at the delay's end counts: from 100, a delay
        // of 50 applies events up to and including 150.
        now_ += ms;
        applyEventsUpTo(now_);
    }

    bool queryKey(int key) override {
        // An oracle answers alone: the latch is not queried, though serve() goes on feeding it
        // scripted events.
        if (oracle_) return oracle_(key);
        // Catches events added since the last delay whose time has already come.
        applyEventsUpTo(now_);
        return latch_.query(key);
    }

    void setIcon(const std::uint8_t* rgba, int width, int height) override {
        icon_ = {
            width, height,
            std::vector<std::uint8_t>(rgba, rgba + static_cast<std::size_t>(width) * height * 4)};
    }

    bool showMessage(const std::string& title, const std::string& text) override {
        messages_.push_back({title, text});
        return true;
    }

    void addEvent(const KeyEvent& event) {
        // Keep events in time order, equal times in the order given.
        const auto at = std::upper_bound(events_.begin(), events_.end(), event.atMs,
                                         [](long long t, const KeyEvent& e) { return t < e.atMs; });
        // Inserting before the first later event keeps ties in order: with 10, 20, 20 held, a new
        // 20 goes last and a 15 goes second.
        events_.insert(at, event);
    }

    void applyEventsUpTo(long long t) {
        while (next_ < events_.size() && events_[next_].atMs <= t) {
            const KeyEvent& e = events_[next_++];
            if (e.down) latch_.down(e.key);
            else latch_.up(e.key);
        }
    }

    long long now_ = 0;
    WindowSpec window_{};
    Page shown_;
    KeyLatch latch_;
    std::vector<KeyEvent> events_;
    std::size_t next_ = 0;
    headless::KeyOracle oracle_;
    headless::ShownObserver shownObserver_;
    headless::DelayObserver delayObserver_;
    headless::Icon icon_;
    std::vector<headless::Message> messages_;
};

HeadlessBackend& instance() {
    static HeadlessBackend b;
    return b;
}

}  // namespace

Backend& backend() { return instance(); }

namespace headless {

void reset() {
    resetState();
    // Assigning over the one instance also drops the clock, script, oracle and observers, so set
    // those after reset(); references from messages() stay valid but see an empty list.
    instance() = HeadlessBackend{};
}

long long now() { return instance().now_; }

void keyDown(int virtualKey, long long atMs) { instance().addEvent({atMs, virtualKey, true}); }
void keyUp(int virtualKey, long long atMs) { instance().addEvent({atMs, virtualKey, false}); }
// With equal times the press still precedes the release, because addEvent() keeps ties in call
// order.
void hold(int virtualKey, long long fromMs, long long toMs) {
    keyDown(virtualKey, fromMs);
    keyUp(virtualKey, toMs);
}

void setKeyOracle(KeyOracle oracle) { instance().oracle_ = std::move(oracle); }
void onShown(ShownObserver observer) { instance().shownObserver_ = std::move(observer); }
void onDelay(DelayObserver observer) { instance().delayObserver_ = std::move(observer); }

const std::vector<Message>& messages() { return instance().messages_; }

const Page& page(int index) {
    // Clamped while still signed: -1 reads page 0, where the cast alone would make it a huge
    // index.
    return state().pages[static_cast<std::size_t>(std::clamp(index, 0, kPageCount - 1))];
}
int activePage() { return state().active; }
int visualPage() { return state().visual; }
const WindowSpec& window() { return instance().window_; }
const Icon& windowIcon() { return instance().icon_; }

}  // namespace headless
}  // namespace kit
