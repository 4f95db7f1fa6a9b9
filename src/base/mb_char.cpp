#include "base/mb_char.h"

namespace tl {

int GuiCharCount(const char* text) {
    if (text == nullptr) return 0;
    int count = 0;
    for (const char* p = text; *p != '\0'; ++count) {
        p += (MbByte(p) >= 0xEC && p[1] != '\0') ? 2 : 1;
    }
    return count;
}

}  // namespace tl
