// Soft-keyboard keys. Every key is a picture button that never takes the
// focus; its output goes to the key owner (the application's focused field)
// or, with the flag cleared, to its parent window. A key grid draws and
// handles a whole block of small keys from key tables, one per state of the
// page's Shift and Caps.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "gui/gui_picture_button.h"
#include "os/dialogs/keyboard/os_kbd_output.h"
#include "os/dialogs/keyboard/os_kbd_tables.h"

namespace tl {

class OsKbdPage;

// A picture button whose press is posted for the key owner, or given to its
// parent as its signal 8.
class OsKbdButton : public GuiPictureButton {
public:
    static constexpr uint16_t kStyle = 0xA000;

    OsKbdButton(const GuiRect& frame, const char* text, uint16_t id, uint16_t style = kStyle);

    uint16_t Message(GuiMessage& message) override;
    // What a press does.
    virtual void Activate();

    bool SendsToKeyOwner() const { return toKeyOwner_ != 0; }
    void SetSendToKeyOwner(bool on) { toKeyOwner_ = on ? 1 : 0; }
    OsKbdOutput Output() { return OsKbdOutput{this, toKeyOwner_ != 0}; }

private:
    std::uint8_t toKeyOwner_ = 1;
};

// Shows its label and types its text (the label when it has none).
class OsKbdKey : public OsKbdButton {
public:
    OsKbdKey(const GuiRect& frame, const char* label, const char* typed, uint16_t id,
             uint16_t style = kStyle);
    void Activate() override;
    void SetTyped(const char* typed) {
        typed_ = typed ? typed : "";
        hasTyped_ = typed != nullptr;
    }
    const std::string& Typed() const { return typed_; }

private:
    std::string typed_;
    bool hasTyped_;
};

// A key with a second label and text while the page's Shift is on.
class OsKbdModeKey : public OsKbdKey {
public:
    OsKbdModeKey(OsKbdPage* page, const GuiRect& frame, const char* label, const char* altLabel,
                 uint16_t id, uint16_t style = kStyle);
    void DrawSelf(GuiScreen& screen) override;
    void Activate() override;
    void SetAltTyped(const char* typed) { altTyped_ = typed ? typed : ""; }
    // A new own label (the alternate one stays).
    void SetLabel(const char* label);

protected:
    OsKbdPage* Page() const { return page_; }

private:
    OsKbdPage* page_;
    std::string label_;
    std::string altLabel_;
    std::string altTyped_;
};

// Toggles the page's Shift; drawn pressed while it is on.
class OsKbdShiftKey : public OsKbdModeKey {
public:
    OsKbdShiftKey(OsKbdPage* page, const GuiRect& frame, uint16_t id, uint16_t style = kStyle);
    void DrawSelf(GuiScreen& screen) override;
    void Activate() override;
};

// The same for Caps.
class OsKbdCapsKey : public OsKbdModeKey {
public:
    OsKbdCapsKey(OsKbdPage* page, const GuiRect& frame, uint16_t id, uint16_t style = kStyle);
    void DrawSelf(GuiScreen& screen) override;
    void Activate() override;
};

class OsKbdKeyGrid : public OsKbdButton {
public:
    static constexpr uint16_t kGridStyle = 0x8001;
    static constexpr uint16_t kNoFrame = 0x0008;
    enum State { kNormal = 0, kShift = 1, kCaps = 2, kCapsShift = 3 };

    OsKbdKeyGrid(OsKbdPage* page, int x, int y, int columns, int rows, int cellWidth,
                 int cellHeight, uint16_t style = kGridStyle);

    uint16_t Message(GuiMessage& message) override;
    void DrawSelf(GuiScreen& screen) override;

    // Takes the table (null removes it); the replaced one is deleted.
    void SetTable(int state, OsKbdKeyTable* table);
    // A grid of no cells is hidden.
    void SetSize(int rows, int columns);
    // Presses key i as a tap would.
    void PressKey(int index);

    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    // The key under a screen point (a continuation cell gives the key on its
    // right); -1 outside the grid.
    int KeyAt(int x, int y) const;
    // The label key i shows now.
    std::string LabelOf(int index) const;
    // The screen rectangle of key i (two cells for a widened key).
    GuiRect KeyRect(int index) const;
    void SetDrawFlags(uint16_t flags) { drawFlags_ = flags; }

private:
    // The table of the page's state and whether its case is swapped.
    const OsKbdKeyTable* CurrentTable(bool& swapCase) const;
    void SetPressedKey(int index);
    void DrawKey(GuiScreen& s, int index);

    OsKbdPage* page_;
    int x_, y_;
    int columns_, rows_;
    int cellWidth_, cellHeight_;
    std::array<std::unique_ptr<OsKbdKeyTable>, 4> tables_;
    int pressed_ = -1;
    uint16_t drawFlags_ = 0;
};

}  // namespace tl
