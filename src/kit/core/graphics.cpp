// The drawing operations over the kit's pages. Drawing goes to the active
// page in memory; the backend shows the visual page during delay().
#include "graphics.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "backend.h"
#include "glyph_source.h"
#include "program_end.h"
#include "raster.h"
#include "state.h"
#include "text.h"

namespace kit {

KitState& state() {
    static KitState s;
    return s;
}

void resetState() { state() = KitState{}; }

namespace {

// Keeps the low four bits, so the result is a valid palette index for any int: 16 gives 0 and -1
// gives 15.
std::uint8_t colorIndex(int color) { return static_cast<std::uint8_t>(color & 15); }

// Pages are allocated on first use: the game never touches pages 2 and 3.
Page& pageAt(int index) {
    KitState& s = state();
    Page& page = s.pages[static_cast<std::size_t>(index)];
    // Until initwindow sets a width the page stays empty, and drawing on it is clipped away to
    // nothing.
    if (page.pixels.empty() && s.width > 0) page = Page(s.width, s.height);
    return page;
}

Page& activePage() { return pageAt(state().active); }

// A number out of range becomes page 0, not the nearest page: both -1 and 4 give 0. This keeps the
// index in pageAt() within the array.
int clampPage(int page) { return page < 0 || page >= kPageCount ? 0 : page; }

// Fill colour for bar and fillpoly: EMPTY_FILL paints the background.
std::uint8_t fillIndex() {
    const KitState& s = state();
    return colorIndex(s.fillPattern == EMPTY_FILL ? s.background : s.fillColor);
}

}  // namespace
}  // namespace kit

int initwindow(int width, int height, const char* title, int left, int top, bool /*dbflag*/,
               bool closeflag) {
    kit::KitState& s = kit::state();
    // Drops every page along with the colours, page choices and text size of an earlier call. The
    // reference s stays good, as the one state object is assigned over, not replaced.
    s = kit::KitState{};
    s.width = width > 0 ? width : 1;
    s.height = height > 0 ? height : 1;
    kit::pageAt(0);
    std::string whyNot;
    if (!kit::backend().open({s.width, s.height, title ? title : "", left, top, closeflag},
                             whyNot)) {
        std::fprintf(stderr, "snake: cannot open the game window: %s\n", whyNot.c_str());
        std::exit(1);
    }
    return 0;
}

void setactivepage(int page) { kit::state().active = kit::clampPage(page); }

void setvisualpage(int page) {
    kit::state().visual = kit::clampPage(page);
    // Allocates the page at once, so a page shown before anything is drawn on it is all colour 0.
    kit::pageAt(kit::state().visual);
}

void cleardevice() {
    kit::KitState& s = kit::state();
    kit::Page& page = kit::activePage();
    // Spanning the whole page makes fill() restart the page's log, and lets it repaint only the
    // logged boxes when the background is unchanged.
    kit::raster::fill(page, 0, 0, page.width, page.height, kit::colorIndex(s.background));
}

void setcolor(int color) { kit::state().color = color & 15; }

void setfillstyle(int pattern, int color) {
    kit::state().fillPattern = pattern;
    kit::state().fillColor = color & 15;
}

// The right and bottom edges are left out: bar(0, 0, 10, 10) sets columns and rows 0 to 9, while
// rectangle() with the same numbers also draws on column 10 and row 10.
void bar(int left, int top, int right, int bottom) {
    kit::raster::fill(kit::activePage(), left, top, right, bottom, kit::fillIndex());
}

void rectangle(int left, int top, int right, int bottom) {
    kit::Page& page = kit::activePage();
    const std::uint8_t c = kit::colorIndex(kit::state().color);
    kit::raster::line(page, left, top, right, top, c);
    kit::raster::line(page, left, bottom, right, bottom, c);
    kit::raster::line(page, left, top, left, bottom, c);
    kit::raster::line(page, right, top, right, bottom, c);
}

void drawpoly(int numpoints, const int* polypoints) {
    if (numpoints < 1 || polypoints == nullptr) return;
    kit::Page& page = kit::activePage();
    const std::uint8_t c = kit::colorIndex(kit::state().color);
    // One point makes no segment for the loop below, so it is drawn as a line from itself to
    // itself, a single pixel.
    if (numpoints == 1)
        kit::raster::line(page, polypoints[0], polypoints[1], polypoints[0], polypoints[1], c);
    // Nothing joins the last point to the first; a caller who wants a closed outline repeats the
    // first point at the end.
    for (int i = 1; i < numpoints; ++i) {
        const int* a = polypoints + 2 * (i - 1);
        const int* b = polypoints + 2 * i;
        kit::raster::line(page, a[0], a[1], b[0], b[1], c);
    }
}

void fillpoly(int numpoints, const int* polypoints) {
    if (numpoints < 1 || polypoints == nullptr) return;
    kit::Page& page = kit::activePage();
    // The fill comes before the outline because it paints the edge pixels too, and would cover the
    // outline's colour.
    kit::raster::fillPolygon(page, numpoints, polypoints, kit::fillIndex());
    const std::uint8_t c = kit::colorIndex(kit::state().color);
    for (int i = 0; i < numpoints; ++i) {
        const int* a = polypoints + 2 * i;
        // The remainder closes the shape: with 3 points, the last edge runs from point 2 back to
        // point 0.
        const int* b = polypoints + 2 * ((i + 1) % numpoints);
        kit::raster::line(page, a[0], a[1], b[0], b[1], c);
    }
}

// Every font number draws the one serif face the kit has.
void settextstyle(int /*font*/, int /*direction*/, int charsize) {
    // Kept as given; the text code clamps it to 1..10 at each use, so 0 draws as size 1.
    kit::state().textSize = charsize;
    kit::text::select(charsize);
}

void outtextxy(int x, int y, const char* text) {
    if (text == nullptr) return;
    const kit::KitState& s = kit::state();
    kit::text::draw(kit::activePage(), x, y, s.textSize, text, kit::colorIndex(s.color));
}

void delay(int ms) {
    kit::KitState& s = kit::state();
    // A negative time counts as 0, and the backend is still called, so it can serve the window
    // even then.
    kit::backend().serve(kit::pageAt(s.visual), ms < 0 ? 0 : ms);
}

bool showmessagebox(const char* title, const char* text) {
    std::string shown = text ? text : "";
    // A game started from the desktop's menu has no console: what went wrong
    // with its font is said here too.
    std::string notice = kit::text::fallbackNotice();
    if (!notice.empty()) {
        // On one line a long path would make the window as wide: the file,
        // what is wrong with it and what the game does instead, each on a
        // line of its own.
        if (const auto colon = notice.find(": "); colon != std::string::npos)
            notice.replace(colon, 2, ":\n");
        for (auto semicolon = notice.find("; "); semicolon != std::string::npos;
             semicolon = notice.find("; ", semicolon))
            notice.replace(semicolon, 2, ";\n");
        shown += "\n\n" + notice + ".";
    }
    return kit::backend().showMessage(title ? title : "", shown);
}

// As a short, 0x8001 is negative (-32767), so callers must test for nonzero, not for greater than
// zero. Asking also uses up the key's remembered press.
short GetAsyncKeyState(int virtualKey) {
    // Bit 15: down now; bit 0: pressed since the last query. The game only
    // looks for nonzero, so one answer covers both.
    return kit::backend().queryKey(virtualKey) ? static_cast<short>(0x8001) : 0;
}

void setwindowclass(const char* name) {
    if (name && *name) kit::backend().setClass(name);
}

namespace kit {

namespace {
bool outputLost = false;
}

void markOutputLost() { outputLost = true; }

void serveWindowWhileWaiting() {
    KitState& s = state();
    if (s.width > 0) backend().serve(pageAt(s.visual), 0);
}

}  // namespace kit

int programended(int status) {
    std::fflush(stdout);
    const int ended = kit::outputLost && status == 0 ? kit::kStatusOutputLost : status;
    kit::backend().programEnded(ended);
    return ended;
}

void printdiagnosis(int width, int height) {
    std::string text = kit::backend().diagnosis(width, height);
    // The font is the kit's own, whichever backend draws.
    text += "font: " + kit::text::faceDescription() + ", from " + kit::text::faceOrigin() + "\n";
    std::fputs(text.c_str(), stdout);
}

void setwindowicon(const unsigned char* rgba, int width, int height) {
    if (rgba == nullptr || width <= 0 || height <= 0) return;
    kit::backend().setIcon(rgba, width, height);
}
