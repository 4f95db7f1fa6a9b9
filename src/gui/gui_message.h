#pragma once

#include <cstdint>

#include "base/gui_rect.h"

namespace tl {

class GuiObject;

// Message type numbers the toolkit itself gives meaning to. Types from 1000 up
// that are not signals belong to the applications and pass through untouched.
namespace GuiMsg {
constexpr uint16_t kAddChild = 1;
constexpr uint16_t kRemoveChild = 2;
constexpr uint16_t kDeleteObject = 3;
constexpr uint16_t kResize = 4;
constexpr uint16_t kClose = 6;
constexpr uint16_t kHide = 7;
constexpr uint16_t kShow = 8;
constexpr uint16_t kPenMove = 9;
constexpr uint16_t kPenDown = 10;
constexpr uint16_t kPenUp = 11;
constexpr uint16_t kPenDown2 = 12;
constexpr uint16_t kPenUp2 = 13;
constexpr uint16_t kRedraw = 14;
constexpr uint16_t kDrawNow = 15;
constexpr uint16_t kGainFocus = 16;
constexpr uint16_t kLoseFocus = 17;
constexpr uint16_t kPointerEnter = 18;
constexpr uint16_t kPointerLeave = 19;
constexpr uint16_t kEndLoop = 20;
constexpr uint16_t kStartFrameDrag = 22;
constexpr uint16_t kParentResized = 23;
constexpr uint16_t kScrollVertical = 24;
constexpr uint16_t kScrollHorizontal = 25;
constexpr uint16_t kTimer = 30;
constexpr uint16_t kKey = 31;
constexpr uint16_t kKey2 = 32;
constexpr uint16_t kCut = 33;
constexpr uint16_t kCopy = 34;
constexpr uint16_t kPaste = 35;
constexpr uint16_t kSetKeyOwner = 40;
// The icon bar's Settings, Resize and Swap keys: open the active window's
// settings menu, split or join the screen, swap the two windows.
constexpr uint16_t kSettingsMenu = 41;
constexpr uint16_t kToggleSplit = 42;
constexpr uint16_t kSwapWindows = 43;
constexpr uint16_t kCloseApplication = 44;
constexpr uint16_t kPowerOff = 45;
constexpr uint16_t kSoftKeyboardCommand = 46;
constexpr uint16_t kKeypadCommand = 47;
constexpr uint16_t kCornerPenDown = 48;
constexpr uint16_t kMayLoseFocus = 49;
constexpr uint16_t kMayTakeFocus = 50;
constexpr uint16_t kModalStart = 51;
constexpr uint16_t kLoopStart = 52;
constexpr uint16_t kQuit = 56;
constexpr uint16_t kModalStart2 = 57;
constexpr uint16_t kIdleRepaint = 58;
constexpr uint16_t kDeferred = 60;
constexpr uint16_t kFetchClipboardText = 62;
constexpr uint16_t kStatusTapFollowUp = 63;
// Asks the object a drag began in for what it carries (gui_dragged_clip.h).
constexpr uint16_t kDraggedClip = 3854;
constexpr uint16_t kFirstSignal = 128;
}  // namespace GuiMsg

// The toolkit's one message record. In the handheld it is 24 bytes with 32-bit
// pointers; here target, source, link and an object-carrying payload word 0 keep
// native pointers, so the record is larger on 64-bit. It never leaves the process
// and is never stored, so only the field set and their meaning must match.
struct GuiMessage {
    uint16_t type = 0;
    uint16_t data = 0;            // key code, timer id, sender id, button id
    GuiObject* target = nullptr;  // null: routed by the presentation manager
    GuiObject* source = nullptr;
    GuiMessage* link = nullptr;  // next node while queued; null once handed out
    uintptr_t payload0 = 0;      // 32-bit word, or a pointer for types 40, 49, 50, 62
    uint32_t payload1 = 0;

    uint32_t Word0() const { return uint32_t(payload0); }
    void SetWord0(uint32_t w) { payload0 = w; }
    void* Pointer0() const { return reinterpret_cast<void*>(payload0); }
    void SetPointer0(const void* p) { payload0 = reinterpret_cast<uintptr_t>(p); }
    GuiObject* Object0() const { return static_cast<GuiObject*>(Pointer0()); }
    // The message names the object: as target, as source, or as the object
    // that types 40, 49 and 50 carry in payload word 0.
    bool Names(const GuiObject* object) const;

    // Pen messages: the point in screen coordinates.
    uint32_t Point() const { return Word0(); }
    // Type 4: the new frame in both payload words.
    GuiRect PayloadRect() const { return GuiRect::FromPacked(Word0(), payload1); }
    void SetPayloadRect(const GuiRect& r) {
        SetWord0(r.PackedLeftTop());
        payload1 = r.PackedRightBottom();
    }

    void SetKeyCode(uint16_t code) {
        data = code;
        SetWord0(uint32_t(code) << 16);
    }
    void SetKey(uint16_t modifiers, uint16_t code) {
        data = code;
        SetWord0(modifiers | (uint32_t(code) << 16));
    }
};

// Signal n (0..15) of an object with an id travels as type (id + 8) * 16 + n.
constexpr uint16_t GuiSignalType(uint16_t id, unsigned n) {
    return uint16_t((id + 8u) * 16u + (n & 0xFFu));
}

// 1 and the id and signal number when the type is a signal, else 0 (the outputs
// are untouched). Types read as signed 16 bits, so 32768 and up are no signals.
int GuiDecodeSignal(uint16_t type, uint16_t* id, uint16_t* n);
// The same with the type read unsigned, for windows whose command ids reach
// 2040 and up (types 32768 and up): every type from 128 is a signal.
int GuiDecodeSignalUnsigned(uint16_t type, uint16_t* id, uint16_t* n);

// Special keys of the handheld (600..661), as opposed to character codes.
constexpr bool GuiIsKeyCode(unsigned code) {
    return code >= 600 && code <= 661;
}

// The Cut, Copy and Paste command buttons (ids 1026..1028, signal 8).
constexpr uint16_t kGuiCutSignal = GuiSignalType(1026, 8);
constexpr uint16_t kGuiCopySignal = GuiSignalType(1027, 8);
constexpr uint16_t kGuiPasteSignal = GuiSignalType(1028, 8);
// Their edit message 33, 34 or 35; 0 for any other type.
uint16_t GuiTranslateEditSignal(uint16_t type);

}  // namespace tl
