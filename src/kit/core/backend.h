// What the kit asks of the platform: a window to show the visual page in,
// time, and key state. Exactly one backend is linked into a program: the
// SDL window for the game on the desktop, the canvas for the game in the
// browser, the headless one for tests and benchmarks.
#pragma once

#include <cstdint>
#include <string>

#include "page.h"

namespace kit {

struct WindowSpec {
    int width;
    int height;
    std::string title;
    int left;
    int top;
    bool closeflag;
};

class Backend {
public:
    virtual ~Backend() = default;

    // initwindow: open and show the window. On failure return false and put
    // one line saying why into whyNot.
    virtual bool open(const WindowSpec& wanted, std::string& whyNot) = 0;

    // delay: return ms milliseconds after the call, serving the window
    // meanwhile and showing `visual` if its picture changed.
    virtual void serve(const Page& visual, int ms) = 0;

    // GetAsyncKeyState: down now, or pressed since this key's previous query.
    virtual bool queryKey(int virtualKey) = 0;

    // setwindowicon: keep a copy of the icon (width * height RGBA pixels)
    // for the window, now or when it opens. A backend without window icons
    // keeps this default.
    virtual void setIcon(const std::uint8_t* /*rgba*/, int /*width*/, int /*height*/) {}

    // setwindowclass: the class the program's windows will carry. A backend
    // without window classes keeps this default.
    virtual void setClass(const std::string& /*name*/) {}

    // showmessagebox: take the window off the screen, show a modal message
    // with one button and return once it is dismissed; false if it cannot
    // be shown. A backend without message windows keeps this default.
    virtual bool showMessage(const std::string& /*title*/, const std::string& /*text*/) {
        return false;
    }

    // programended: the program is over, with this status; its output is
    // flushed. Only the browser's page needs to know; others keep this default.
    virtual void programEnded(int /*status*/) {}

    // printdiagnosis: lines ("name: what was found") on the platform a window
    // for a page of width by height would meet, without showing one. A
    // backend with no platform to look at keeps this default.
    virtual std::string diagnosis(int /*width*/, int /*height*/) {
        return "video driver: none: this build draws in memory, with no window\n";
    }
};

// The program's backend. Defined by the one backend that is linked in
// (sdl_backend.cpp, web_backend.cpp or headless_backend.cpp), created on
// first use.
Backend& backend();

}  // namespace kit
