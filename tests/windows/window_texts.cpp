// A look at another program's windows, for the tests under Wine: prints, for
// every shown top-level window titled TITLE, a line "window <class>" and
// then a line "text <text>" for each of its child controls (a message
// window's text and button). With --activate, also makes the first of them
// the active window, the one that gets the keys, as a click on it would.
// Exit status 0 when at least one such window was found, 1 when none was.
//
//   window_texts.exe [--activate] TITLE
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string title;
bool activate = false;
int found = 0;

std::string textOf(HWND window) {
    char buffer[4096];
    const int length = GetWindowTextA(window, buffer, sizeof buffer);
    return std::string(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
}

BOOL CALLBACK printChild(HWND child, LPARAM) {
    std::printf("text %s\n", textOf(child).c_str());
    return TRUE;
}

BOOL CALLBACK visit(HWND window, LPARAM) {
    if (!IsWindowVisible(window) || textOf(window) != title) return TRUE;
    char className[256];
    GetClassNameA(window, className, sizeof className);
    std::printf("window %s\n", className);
    EnumChildWindows(window, printChild, 0);
    if (activate && found == 0) SetForegroundWindow(window);
    ++found;
    return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
    activate = argc == 3 && std::string(argv[1]) == "--activate";
    if (argc != 2 && !activate) {
        std::fprintf(stderr, "usage: window_texts.exe [--activate] TITLE\n");
        return 2;
    }
    title = argv[argc - 1];
    EnumWindows(visit, 0);
    return found > 0 ? 0 : 1;
}
