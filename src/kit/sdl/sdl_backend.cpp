// The player's window: SDL2 on the window's own surface, no GPU. The kit
// serves the window inside delay(): it presents the visual page, answers
// repaints, feeds the key latch and carries out the close request, waking
// once per delay when nothing happens. GetAsyncKeyState() reads the latch.
// While the game is paused (pause.h) the delay holds it, showing the
// picture with the pause's notice over it.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#if !defined(_WIN32)
#include "console_output.h"
#endif

#include "backend.h"
#include "baked_glyphs.h"
#include "delay_log.h"
#include "event_wait.h"
#include "key_latch.h"
#include "pause.h"
#include "pause_notice.h"
#include "platform.h"
#include "sdl_controller.h"
#include "sdl_diagnosis.h"
#include "sdl_icon.h"
#include "sdl_keys.h"
#include "sdl_message.h"
#include "sdl_present.h"
#include "sdl_window.h"
#include "video_driver.h"

namespace kit {

namespace {

using Clock = std::chrono::steady_clock;

double milliseconds(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(t.time_since_epoch()).count();
}

class SdlBackend final : public Backend {
public:
    bool open(const WindowSpec& wanted, std::string& whyNot) override;
    void serve(const Page& visual, int ms) override;
    bool queryKey(int virtualKey) override;
    void setIcon(const std::uint8_t* rgba, int width, int height) override {
        sdl::setWindowIcon(rgba, width, height);
    }
    bool showMessage(const std::string& title, const std::string& text) override;
    void setClass(const std::string& name) override { windowClass_ = name; }
    std::string diagnosis(int width, int height) override {
        return sdl::diagnosis({width, height});
    }

private:
    // SDL with the chosen video driver, the window and its surface; on
    // failure SDL is shut down again.
    bool openWindow(const WindowSpec& wanted, std::string& whyNot);
    // Every event of the game's window goes through handle(), one at a time.
    void handle(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    // Reads the window system once and handles what it sent.
    void drainEvents();
    void readEvents();
    void handleQueued();
    void repaintIfDue();
    void closeRequested() const;
    // Inside a delay, while the game is paused; the delay's deadline moves
    // on by the pause's length.
    void holdWhilePaused(const Page& visual, Clock::time_point& deadline);
    // Where key events go: the game's latch, or nowhere while paused.
    KeyLatch& keys() { return pause_.paused() ? discarded_ : latch_; }

    SDL_Window* window_ = nullptr;
    sdl::FittedWindow fitted_;
    bool closeflag_ = true;
    bool repaintDue_ = false;
    KeyLatch latch_;
    KeyLatch discarded_;
    Pause pause_;
    sdl::Controllers controllers_;
    sdl::Presenter presenter_;
    sdl::EventWait wait_;
    std::string windowClass_;
    Clock::time_point lastRead_;
    static constexpr auto kReadAtLeastEvery = std::chrono::milliseconds(500);
};

bool SdlBackend::open(const WindowSpec& wanted, std::string& whyNot) {
    // The texts show even when the system's font cannot be used.
    text::setFallback(text::baked::bakedSource());
#if !defined(_WIN32)
    // The game's text waits for a slow console, and is never lost unsaid.
    console::guard();
#endif
    // Ctrl+C in the console should stop the game as it stops any program,
    // not arrive as a close request.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The windows' class (X) or app id (Wayland), unless the player set one.
    if (!windowClass_.empty()) {
        SDL_setenv("SDL_VIDEO_X11_WMCLASS", windowClass_.c_str(), 0);
        SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", windowClass_.c_str(), 0);
    }
    sdl::platform::chooseVideoDriver();
    if (!openWindow(wanted, whyNot)) return false;
    sdl::applyWindowIcon(window_);
    wait_.attach(window_);
    // The game reads key states, never typed text or the mouse.
    SDL_StopTextInput();
    SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
    closeflag_ = wanted.closeflag;
    controllers_.start();
    drainEvents();
    return true;
}

bool SdlBackend::openWindow(const WindowSpec& wanted, std::string& whyNot) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        whyNot = sdl::video_driver::whyNoVideo();
        return false;
    }
    whyNot = sdl::video_driver::whyUnseen();
    if (!whyNot.empty()) {
        SDL_Quit();
        return false;
    }
    sdl::platform::watchConnection();
    sdl::platform::chooseWindowSurface();
    window_ =
        fitted_.open(wanted.title, wanted.left, wanted.top, sdl::Size{wanted.width, wanted.height});
    if (!window_) {
        whyNot = std::string("cannot create a window: ") + SDL_GetError();
        SDL_Quit();
        return false;
    }
    if (!presenter_.attach(window_, wanted.width, wanted.height)) {
        whyNot = std::string("cannot draw in the window: ") + SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_Quit();
        return false;
    }
    return true;
}

void SdlBackend::serve(const Page& visual, int ms) {
    const delay_log::Scope timing(ms);
    auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    // Presenting waits for the X server's answer, and events that came
    // meanwhile are read with it: the wait sees them in Xlib's queue (SDL's
    // own wait reads first) and returns at once, so the window system is
    // read only when it sent something. SDL also does timed work of its own
    // when it reads (keeping the screen saver off, for one), so it reads at
    // least twice a second.
    presenter_.present(visual);
    bool readDue = Clock::now() - lastRead_ >= kReadAtLeastEvery;
    // Then one sleep, until the time is up or the window system sends
    // something; what it sent is read and handled at once, and the sleep
    // goes on for what is left. The delay never ends before its deadline,
    // however early a wait came back; a cycle already late still looks once.
    for (bool looked = false;; looked = true) {
        if (readDue) readEvents();
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) handleQueued();
        repaintIfDue();
        pause_.update(milliseconds(Clock::now()));
        if (pause_.paused()) holdWhilePaused(visual, deadline);
        const auto left = deadline - Clock::now();
        if ((readDue || looked) && left <= Clock::duration::zero()) break;
        readDue = wait_.wait(left);
    }
}

bool SdlBackend::queryKey(int virtualKey) {
    // The latch is as fresh as the last delay() left it: the game reads keys
    // right after a delay, which has handled every event up to its return.
    return latch_.query(virtualKey);
}

bool SdlBackend::showMessage(const std::string& title, const std::string& text) {
    // An Enter still down from the game must not dismiss the message at once.
    drainEvents();
    const bool enterHeld = sdl::enterHeld(SDL_GetKeyboardState(nullptr));
    // The game is over: its window leaves the screen (hidden, not destroyed,
    // for the same reason a close request skips SDL_Quit), and the message
    // stands alone, with nothing left to close it by.
    if (window_) SDL_HideWindow(window_);
    const sdl::MessageChoice choice =
        sdl::showMessageWindow(window_, fitted_.scale(), title, text, enterHeld);
    // A new run of the program, in a window of its own, as this one ends.
    if (choice == sdl::MessageChoice::PlayAgain) sdl::platform::startAgain();
    return choice != sdl::MessageChoice::NotShown;
}

void SdlBackend::holdWhilePaused(const Page& visual, Clock::time_point& deadline) {
    const auto began = Clock::now();
    latch_.clear();
    presenter_.present(withPauseNotice(visual, kResumeByKey));
    // Asleep until the player resumes or closes the window, waking only for
    // the window system and for SDL's own timed work.
    while (pause_.paused()) {
        wait_.wait(kReadAtLeastEvery);
        readEvents();
        repaintIfDue();
    }
    // What was pressed meanwhile, the resuming key's release among it,
    // moves nothing.
    latch_.clear();
    presenter_.present(visual);
    deadline += Clock::now() - began;
}

void SdlBackend::drainEvents() {
    readEvents();
    repaintIfDue();
}

void SdlBackend::readEvents() {
    SDL_PumpEvents();
    lastRead_ = Clock::now();
    handleQueued();
}

void SdlBackend::handleQueued() {
    // Takes what SDL already holds, without reading the window system again.
    SDL_Event events[16];
    int count;
    while ((count = SDL_PeepEvents(events, 16, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0)
        for (int i = 0; i < count; ++i) handle(events[i]);
}

void SdlBackend::repaintIfDue() {
    if (repaintDue_) {
        repaintDue_ = false;
        presenter_.repaint();
    }
}

void SdlBackend::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN: {
            const SDL_Keysym& key = event.key.keysym;
            if (sdl::togglesFullscreen(key.scancode, key.mod)) {
                if (!event.key.repeat) fitted_.toggleFullscreen();
                break;
            }
            const int virtualKey = sdl::virtualKey(key.scancode, (key.mod & KMOD_NUM) != 0);
            if (pause_.keyDown(virtualKey, event.key.repeat != 0)) break;
            keys().down(virtualKey, event.key.repeat != 0, key.scancode);
            break;
        }
        case SDL_KEYUP:
            // Whatever NumLock said when it went down, the key is up now.
            latch_.up(sdl::virtualKey(event.key.keysym.scancode, true), event.key.keysym.scancode);
            latch_.up(sdl::virtualKey(event.key.keysym.scancode, false), event.key.keysym.scancode);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERDEVICEREMAPPED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            if (controllers_.handle(event, keys())) pause_.toggle();
            break;
        case SDL_WINDOWEVENT: handleWindowEvent(event.window); break;
        case SDL_QUIT: closeRequested(); break;
        default: break;
    }
}

void SdlBackend::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Keys let go elsewhere never come up here, and a player who
            // went to another window is not playing.
            latch_.clear();
            pause_.focusLost(milliseconds(Clock::now()));
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: pause_.focusGained(); break;
        case SDL_WINDOWEVENT_MINIMIZED: pause_.leave(); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: fitted_.keepWithinLimit(); [[fallthrough]];
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
            // Several in one batch cost one repaint, after the batch.
            repaintDue_ = true;
            fitted_.frameSeen();
            break;
        case SDL_WINDOWEVENT_MOVED: fitted_.frameSeen(); break;
        case SDL_WINDOWEVENT_CLOSE: closeRequested(); break;
        default: break;
    }
}

void SdlBackend::closeRequested() const {
    if (!closeflag_) return;
    // At once, from wherever the game is: no exit handlers, no stdio flush,
    // so nothing half-written reaches the console. No SDL_Quit either: the
    // wake-up message SDL has just sent to the window on a second X
    // connection can reach the server after the window is destroyed, and
    // the X error then ends the program with status 1. The server drops the
    // window when the program's connections close.
    delay_log::flush();
    std::_Exit(0);
}

}  // namespace

Backend& backend() {
    static SdlBackend instance;
    return instance;
}

}  // namespace kit
