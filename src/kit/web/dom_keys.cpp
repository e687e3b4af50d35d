#include "dom_keys.h"

namespace kit::web {

int virtualKeyOfCode(std::string_view code) {
    // The same keys as the desktop window: letters, digits, Enter, Escape,
    // Pause, Space and the arrows.
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
        return code[3];
    if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9')
        return code[5];
    if (code == "Enter" || code == "NumpadEnter") return 0x0D;
    if (code == "Escape") return 0x1B;
    if (code == "Pause") return 0x13;
    if (code == "Space") return 0x20;
    if (code == "ArrowLeft") return 0x25;
    if (code == "ArrowUp") return 0x26;
    if (code == "ArrowRight") return 0x27;
    if (code == "ArrowDown") return 0x28;
    return -1;
}

bool isGameKey(int virtualKey) {
    return virtualKey == 0x0D || (virtualKey >= 0x25 && virtualKey <= 0x28);
}

}  // namespace kit::web
