// The pause. The player asks for it with P, Pause or Esc, a controller's
// Back or the page's pause button, and the same resume it; a window that
// loses the keyboard or is minimised pauses too, and only the player's
// own resume (a key, a button, a tap on the picture) ends that pause, so
// nobody comes back to a round already running.
//
// The backends hold the game inside delay() while it lasts: the time the
// delay had left is waited once the pause ends, so the next frame is the
// one that was due and the round's clock, which counts frames, counts only
// the ones played. Meanwhile the window shows the visual page with the
// notice over it (pause_notice.h); the game's pages are never drawn on.
// The keys that reach the game while paused are thrown away, and so is
// whatever was held when it began.
#pragma once

namespace kit {

// The virtual-key codes that pause and resume: never the game's keys.
constexpr int kPauseKeyP = 0x50;
constexpr int kPauseKeyPause = 0x13;
constexpr int kPauseKeyEscape = 0x1B;

bool isPauseKey(int virtualKey);

class Pause {
public:
    // A key went down. True when it is a pause key (its event is the pause's,
    // not the game's): a first press toggles, auto-repeats do nothing.
    bool keyDown(int virtualKey, bool repeat);
    // A pause button (a controller's Back, the page's button) was pressed.
    void toggle() { paused_ = !paused_; }
    // The window went off the screen (minimised).
    void leave() { paused_ = true; }

    // The window lost the keyboard, or got it back, at `now` (milliseconds
    // on a steady clock). A loss that lasts kFocusGrace pauses, from the
    // first update() after it; the keyboard taken away and handed back at
    // once (a window manager or Wine passing it between the parts of a
    // window as it starts) does not.
    static constexpr double kFocusGrace = 250;
    void focusLost(double now);
    void focusGained() { focusLost_ = false; }
    // Called by the backend as it serves the window, often.
    void update(double now);
    // A tap on the picture, which only ever resumes.
    void resume() { paused_ = false; }

    bool paused() const { return paused_; }

private:
    bool paused_ = false;
    bool focusLost_ = false;
    double lostAt_ = 0;
};

}  // namespace kit
