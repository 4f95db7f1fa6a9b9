#include "gui/gui_message.h"

namespace tl {

int GuiDecodeSignal(uint16_t type, uint16_t* id, uint16_t* n) {
    const int16_t t = int16_t(type);
    if (t < GuiMsg::kFirstSignal) return 0;
    if (id) *id = uint16_t((t - GuiMsg::kFirstSignal) >> 4);
    if (n) *n = uint16_t(t & 15);
    return 1;
}

int GuiDecodeSignalUnsigned(uint16_t type, uint16_t* id, uint16_t* n) {
    if (type < GuiMsg::kFirstSignal) return 0;
    if (id) *id = uint16_t((type - GuiMsg::kFirstSignal) >> 4);
    if (n) *n = uint16_t(type & 15);
    return 1;
}

bool GuiMessage::Names(const GuiObject* object) const {
    if (target == object || source == object) return true;
    switch (type) {
        case GuiMsg::kSetKeyOwner:
        case GuiMsg::kMayLoseFocus:
        case GuiMsg::kMayTakeFocus:
            return Object0() == object;
        default:
            return false;
    }
}

uint16_t GuiTranslateEditSignal(uint16_t type) {
    switch (type) {
        case kGuiCutSignal:
            return GuiMsg::kCut;
        case kGuiCopySignal:
            return GuiMsg::kCopy;
        case kGuiPasteSignal:
            return GuiMsg::kPaste;
        default:
            return 0;
    }
}

}  // namespace tl
