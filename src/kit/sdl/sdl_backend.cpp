// The player's window: SDL2 on the window's own surface, no GPU. The kit
// serves the window inside delay() and GetAsyncKeyState(): it presents the
// visual page, answers repaints, feeds the key latch and carries out the
// close request.
#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "backend.h"
#include "delay_log.h"
#include "key_latch.h"
#include "platform.h"
#include "sdl_icon.h"
#include "sdl_keys.h"
#include "sdl_present.h"
#include "sdl_window.h"

namespace kit {

namespace {

using Clock = std::chrono::steady_clock;

class SdlBackend final : public Backend {
public:
    bool open(const WindowSpec& wanted, std::string& whyNot) override;
    void serve(const Page& visual, int ms) override;
    bool queryKey(int virtualKey) override;
    void setIcon(const std::uint8_t* rgba, int width, int height) override {
        sdl::setWindowIcon(rgba, width, height);
    }
    bool showMessage(const std::string& title, const std::string& text) override;

private:
    void handle(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void drainEvents();
    void closeRequested() const;

    SDL_Window* window_ = nullptr;
    sdl::FittedWindow fitted_;
    bool closeflag_ = true;
    bool repaintDue_ = false;
    KeyLatch latch_;
    sdl::Presenter presenter_;
};

bool SdlBackend::open(const WindowSpec& wanted, std::string& whyNot) {
    // The window surface without a texture behind it: the GL path would cost
    // about 100 MB of driver for a picture we draw in software anyway.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Ctrl+C in the console should stop the game as it stops any program,
    // not arrive as a close request.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdl::platform::chooseVideoDriver();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        whyNot = sdl::platform::whyNoDisplay();
        return false;
    }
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
        SDL_Quit();
        return false;
    }
    sdl::applyWindowIcon(window_);
    // The game reads key states, never typed text or the mouse.
    SDL_StopTextInput();
    SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
    closeflag_ = wanted.closeflag;
    drainEvents();
    return true;
}

void SdlBackend::serve(const Page& visual, int ms) {
    const delay_log::Scope timing(ms);
    const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    presenter_.present(visual);
    drainEvents();
    for (;;) {
        const auto left = deadline - Clock::now();
        if (left <= Clock::duration::zero()) return;
        const auto wholeMs = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
        if (wholeMs == 0) {
            std::this_thread::sleep_until(deadline);
            return;
        }
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(wholeMs))) {
            handle(event);
            drainEvents();
        }
    }
}

bool SdlBackend::queryKey(int virtualKey) {
    drainEvents();
    return latch_.query(virtualKey);
}

bool SdlBackend::showMessage(const std::string& title, const std::string& text) {
    // The game is over: its window leaves the screen (hidden, not destroyed,
    // for the same reason a close request skips SDL_Quit), and the message
    // stands alone, centred on the screen, with nothing left to close it by.
    if (window_) SDL_HideWindow(window_);
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(),
                                    nullptr) == 0;
}

void SdlBackend::drainEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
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
            latch_.down(sdl::virtualKey(key.scancode, (key.mod & KMOD_NUM) != 0),
                        event.key.repeat != 0);
            break;
        }
        case SDL_KEYUP:
            // Whatever NumLock said when it went down, the key is up now.
            latch_.up(sdl::virtualKey(event.key.keysym.scancode, true));
            latch_.up(sdl::virtualKey(event.key.keysym.scancode, false));
            break;
        case SDL_WINDOWEVENT: handleWindowEvent(event.window); break;
        case SDL_QUIT: closeRequested(); break;
        default: break;
    }
}

void SdlBackend::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: latch_.clear(); break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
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
