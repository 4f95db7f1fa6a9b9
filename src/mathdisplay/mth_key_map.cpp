#include "mathdisplay/mth_key_map.h"

#include "gui/gui_edit_keys.h"
#include "mathdisplay/mth_box.h"

namespace tl {

namespace {

using namespace GuiEditKeys::Key;

int DirectionOf(uint16_t key) {
    switch (key) {
        case kUp:
            return MthDir::kUp;
        case kDown:
            return MthDir::kDown;
        case kLeft:
            return MthDir::kLeft;
        default:
            return MthDir::kRight;
    }
}

}  // namespace

uint16_t MthKeyMap::Shifted(uint16_t key, bool shift) {
    if (!shift) return key;
    if (key == kUp) return kHome;
    if (key == kDown) return kEnd;
    return key;
}

bool MthKeyMap::StartsSelection(uint16_t key, bool shift) {
    return shift && (key == kLeft || key == kRight);
}

MthKeyAction MthKeyMap::ForCaret(uint16_t key) {
    switch (key) {
        case kHome:
            return {MthKeyAction::kLineEnd, MthDir::kLeft};
        case kEnd:
            return {MthKeyAction::kLineEnd, MthDir::kRight};
        case kUp:
        case kDown:
        case kLeft:
        case kRight:
            return {MthKeyAction::kMove, DirectionOf(key)};
        case kBackspace:
            return {MthKeyAction::kDelete, MthDir::kLeft};
        case kDelete:
            return {MthKeyAction::kDelete, MthDir::kRight};
        default:
            return IsTyped(key) ? MthKeyAction{MthKeyAction::kType, 0} : MthKeyAction{};
    }
}

MthKeyAction MthKeyMap::ForSelection(uint16_t key, bool allSelected) {
    switch (key) {
        case kUp:
        case kDown:
            return {MthKeyAction::kExtend, DirectionOf(key), true};
        case kLeft:
        case kRight:
            // With everything selected, left and right leave the selection.
            if (allSelected) return {MthKeyAction::kCollapse, DirectionOf(key)};
            return {MthKeyAction::kExtend, DirectionOf(key)};
        default:
            return ForCaret(key);
    }
}

bool MthKeyMap::IsAnswerOperator(uint16_t key, uint32_t word, bool shift) {
    switch (key) {
        case '*':
        case '+':
        case '/':
        case '^':
        case '|':
        case 0xEE10:
        case 0xEE15:
        case 0xEE92:
            return true;
        case '-': {
            // The minus key doubles as Shift on some keyboards: the payload tells
            // a typed minus from a shifted key.
            const bool minusWord = (word >> 16) == '-';
            return shift ? (word != 0 && !minusWord) : (word == 0 || minusWord);
        }
        default:
            return false;
    }
}

bool MthKeyMap::IsTyped(uint16_t code) {
    return code > 31 && code < 256;
}

}  // namespace tl
