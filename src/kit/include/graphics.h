// The game's whole view of the platform: a small graphics kit
// (one window, four pages, bars, outlines, polygons and text) and the
// key-state service. The game includes this header and nothing else of the
// kit; SDL, FreeType and fontconfig stay behind it.
#pragma once

// The 16 colour numbers.
enum Colors {
    BLACK,
    BLUE,
    GREEN,
    CYAN,
    RED,
    MAGENTA,
    BROWN,
    LIGHTGRAY,
    DARKGRAY,
    LIGHTBLUE,
    LIGHTGREEN,
    LIGHTCYAN,
    LIGHTRED,
    LIGHTMAGENTA,
    YELLOW,
    WHITE
};

enum FillStyles { EMPTY_FILL = 0, SOLID_FILL = 1 };
enum TextDirections { HORIZ_DIR = 0 };

// Virtual-key codes of the keys the game reads.
constexpr int VK_RETURN = 0x0D;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;

// Opens the window (drawing area width x height, outer corner at left, top)
// and returns once it is shown. Page 0 is then black, active and visual;
// colour and fill colour 15, background 0. With closeflag set, closing the
// window ends the program at once with status 0. If no window can be
// opened the kit says why on stderr and ends the program with status 1.
// Returns the window's number.
int initwindow(int width, int height, const char* title = "Windows BGI", int left = 0, int top = 0,
               bool dbflag = false, bool closeflag = true);

void setactivepage(int page);  // later drawing goes to page 0..3
void setvisualpage(int page);  // the window shows page 0..3
void cleardevice();            // active page to the background colour

void setcolor(int color);                   // lines, outlines and text
void setfillstyle(int pattern, int color);  // bar and fillpoly

// Filled, no outline: left <= x < right, top <= y < bottom.
void bar(int left, int top, int right, int bottom);
// One-pixel outline through both corners, both included.
void rectangle(int left, int top, int right, int bottom);
// polypoints holds numpoints (x, y) pairs.
void drawpoly(int numpoints, const int* polypoints);
void fillpoly(int numpoints, const int* polypoints);

// Font 9 is a Times-metric serif; sizes 3..6 give 24, 32, 42, 53 pixel cells.
void settextstyle(int font, int direction, int charsize);
// Text with the top-left of its cell at (x, y), on an opaque black cell.
void outtextxy(int x, int y, const char* text);

// Returns ms milliseconds after it was called; the kit serves the window
// meanwhile (shows the visual page, repaints, handles the close request).
void delay(int ms);

// Nonzero when the key is down now or was pressed since its previous query.
short GetAsyncKeyState(int virtualKey);

// --- For the program's start only: main() calls these, the game never does ---

// Gives the window an icon of width by height pixels, 4 bytes each (red,
// green, blue, alpha), row by row; the pixels are copied. Before initwindow
// or at any time after. An empty picture is ignored.
void setwindowicon(const unsigned char* rgba, int width, int height);

// Names the class of the program's windows (on X, WM_CLASS; on Wayland, the
// app id), by which a desktop ties them to the program's desktop entry.
// Before initwindow; a name set in the environment (SDL_VIDEO_X11_WMCLASS)
// wins.
void setwindowclass(const char* name);

// Shows a modal message window titled `title`, holding `text` (lines split
// at '\n') and one button, and returns when the player confirms or closes
// it. The game's window is taken off the screen first: the game is over and
// nothing more is drawn. When the system's font could not be used, the kit
// adds a few lines saying why, for a game started with no console. Returns
// false at once when no message window can be shown (no desktop, or the
// desktop cannot draw one).
bool showmessagebox(const char* title, const char* text);

// The red, green and blue (0..255 each) that the window shows for colour
// number `color` (0..15; others wrap), for pictures the program makes
// itself, such as the window's icon.
void colorrgb(int color, unsigned char rgb[3]);

// Writes to standard output, for a bug report, what the kit finds on this
// machine: the video driver, each screen and its usable area, the desktop's
// scale factor and what set it, the size a window for a page of width by
// height would open at and whether the picture is scaled to it, the font
// and where it comes from, and the game controllers with their mappings.
// Shows no window. main() calls it in place of running the game.
void printdiagnosis(int width, int height);

// main() calls it last, with the status it would return, and returns what
// it gives back: that status, or 3 when the program's text could not be
// written to standard output (the kit has said so on stderr). Standard
// output is flushed first. The browser's page learns here that the program
// has ended (and offers to play again).
int programended(int status);
