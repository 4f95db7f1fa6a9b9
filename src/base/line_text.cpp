#include "base/line_text.h"

#include "base/mb_char.h"

namespace tl {

int GuiFirstLineLength(const char* text) {
    if (text == nullptr) return 0;
    int i = 0;
    for (; text[i] != '\0'; ++i) {
        if ((text[i] == '\r' || text[i] == '\n') &&
            (i == 0 || !GuiIsLeadByte(MbByte(text + i - 1)))) {
            break;
        }
    }
    return i;
}

char* GuiTabsToSpaces(char* text) {
    if (text == nullptr) return nullptr;
    char* p = text;
    for (; *p != '\0'; ++p) {
        if (*p == '\t' && (p == text || !GuiIsLeadByte(MbByte(p - 1)))) *p = ' ';
    }
    return p;
}

}  // namespace tl
