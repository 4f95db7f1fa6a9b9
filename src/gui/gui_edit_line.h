// The single-line text field of dialogs and applications: one line in font 7,
// scrolled sideways so the cursor stays in view, edited from the keypad,
// selected with the pen or shifted arrows, cut, copied and pasted through the
// presentation manager's clipboard text, with an undo copy taken when editing
// starts (ESC puts it back) and a maximum length in bytes or characters.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/gui_point.h"
#include "gui/gui_object.h"
#include "gui/gui_text_holder.h"

namespace tl {

class GuiEditLineState;

// Bits of the edit line's flag word.
namespace GuiEditFlag {
constexpr uint16_t kCaretWanted = 0x01;
constexpr uint16_t kSelectionShown = 0x02;
// The whole text was selected as editing began: a first pen press only ends it.
constexpr uint16_t kSelectAll = 0x04;
constexpr uint16_t kPenSelecting = 0x08;
// A key, cut or paste changed or moved something since editing began.
constexpr uint16_t kTouched = 0x10;
constexpr uint16_t kAll = 0x1F;
}  // namespace GuiEditFlag

// The frame of a line at (x, y) with the width, as high as the font's "A"
// (and 4 more with the thin border).
GuiRect GuiEditLineSizedFrame(int x, int y, int width, uint16_t style);

class GuiEditLine : public GuiObject, public GuiTextHolder {
public:
    static constexpr uint8_t kType = 22;
    static constexpr uint16_t kEditable = 0x100;
    static constexpr int kFontId = 7;
    static constexpr int kNoMaximum = -1;
    // Signal 8 of the object with id 1030 starts editing again.
    static constexpr uint16_t kBeginEditSignal = GuiSignalType(1030, 8);

    // A maximum length below 0 means none; countBytes counts it in bytes,
    // otherwise in characters.
    GuiEditLine(const GuiRect& frame, const char* text, uint16_t id, uint16_t style, int maxLength,
                bool countBytes);
    // At (x, y), as wide as the text (plus 5) and as high as it.
    GuiEditLine(int x, int y, const char* text, uint16_t id, uint16_t style, int maxLength,
                bool countBytes);
    // At (x, y) with the width, as high as the font's "A".
    GuiEditLine(int x, int y, int width, const char* text, uint16_t id, uint16_t style,
                int maxLength, bool countBytes);
    ~GuiEditLine() override;

    uint16_t Message(GuiMessage& message) override;
    void DrawSelf(GuiScreen& screen) override;
    void Resize(const GuiRect& frame) override;
    void SetStyle(uint16_t style) override;
    void InitClient() override;

    // Only the first line is kept, cut to the maximum; the cursor goes to the
    // start. In the select-all state the new text is selected whole.
    void SetText(const char* text) override;
    void SetFont(const GuiFont* font) override;
    virtual void SetTextKeepCursor(const char* text);
    // Shows the message text of the id (none for -1).
    virtual void SetTextId(int32_t id);
    virtual const char* MessageText(int32_t id) const;
    virtual int32_t TextId() const { return textId_; }
    // Selects [from, to) given as byte offsets; refused outside the text.
    virtual void SelectPointers(int from, int to);
    virtual void SelectRange(int start, int end);
    virtual int SelectionStart() const { return selStart_; }
    virtual int SelectionEnd() const { return selEnd_; }
    // Move the cursor over the character before or at it, scrolling the shown
    // part by a quarter of the width when the cursor leaves it.
    virtual void StepLeft();
    virtual void StepRight();
    virtual void DrawWithSelection();
    // 1 when the key was handled.
    virtual int KeyPressed(uint16_t code);
    // The pen's cursor placement; near and past the edges it scrolls.
    virtual void SetCursorFromX(int x);

    // Editing: BeginEdit selects the whole text and takes the undo copy,
    // SelectAll only selects, EndEdit stops wanting the caret.
    void BeginEdit();
    void SelectAll();
    void TakeUndoCopy();
    void DropUndoCopy() { undo_.reset(); }
    void EndEdit();
    void SetCaretFlag(bool on);
    // The cursor after n characters.
    void SetCursorChars(int n);
    int HasSelection() const { return (flags_ & GuiEditFlag::kSelectionShown) ? -1 : 0; }
    bool IsTooLong(const char* text) const;
    bool IsFull(const char* text) const;

    void CopySelection();
    void DeleteSelection();
    // Replaces the shown selection by the character code.
    void ReplaceSelection(uint16_t code);
    // Inserts the clipboard text's first line at the cursor.
    void PasteClipboard();

    int Cursor() const { return cursor_; }
    int FirstShown() const { return firstShown_; }
    // One past the last character that fits.
    int LastShown() const { return lastShown_; }
    uint16_t Flags() const { return flags_; }
    GuiPoint CursorPoint() const { return cursorPoint_; }
    const char* UndoText() const { return undo_.get(); }
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int maxLength) { maxLength_ = maxLength < 0 ? kNoMaximum : maxLength; }
    bool Editable() const { return (style_ & kEditable) != 0; }
    // While set, a pen press is taken in the select-all state.
    void SetTouch(bool on) { touch_ = on ? 1 : 0; }
    // The memento then also keeps the text and the undo copy.
    void SetMementoKeepsText(bool on) { mementoKeepsText_ = on ? 1 : 0; }

private:
    friend class GuiEditLineState;
    // The drag-and-drop line works on the shown part and the cursor directly.
    friend class GuiEditLineEx;

    int TextBytes() const { return length_ ? length_ - 1 : 0; }
    // Bytes or characters, as the maximum counts them.
    int CountedLength(const char* text) const;
    bool HasFocus() const { return HasStatus(GuiStatus::kInFocusChain); }
    bool OwnsCaret() const;
    void HideCaret();
    void AttachCaret();
    // Edited texts are always the field's own copy.
    void StoreEdited(const std::string& text);
    void StoreText(const char* text, bool keepCursor);
    void DropSelection();
    void SelectWhole();
    void Redraw();

    // Fitting the shown part and the cursor's place.
    int CaretWidth() const;
    int WidthOf(int from, int to) const;
    int NextBoundary(int offset) const;
    int PrevBoundary(int offset) const;
    // The start of the character the offset falls in (the offset itself at a
    // boundary).
    int CharStartAt(int offset) const;
    // The end of the characters from first that fit; stores the x after them.
    int ComputeLastShown(int first);
    // The first offset from which the text up to last fits.
    int FirstShownFor(int last) const;
    void RefitShown();
    void AdvanceShownTo(int limitX);
    void UpdateCursorPoint();

    bool ShiftedKey(uint16_t code);
    void PenDown(const GuiMessage& message);
    void PenMove(const GuiMessage& message);
    void PenUp();
    void GainFocus(bool takeUndo);
    void KeyMessage(GuiMessage& message);
    void HandOutMemento(const GuiMessage& message);
    bool OnModalStack() const;
    void DrawShownText(GuiScreen& screen);

    std::unique_ptr<char[]> undo_;
    int16_t cursor_ = 0;
    int16_t anchor_ = 0;
    int16_t selStart_ = -1;
    int16_t selEnd_ = -1;
    int16_t firstShown_ = 0;
    int16_t lastPenX_ = 0;
    int16_t lastShown_ = 0;
    int16_t endX_ = 0;
    int firstDragStep_ = 0;
    int countBytes_ = 0;
    int touch_ = 0;
    int mementoKeepsText_ = 0;
    int maxLength_ = kNoMaximum;
    GuiPoint cursorPoint_;
    uint16_t flags_ = 0;
    int16_t lineHeight_ = 0;
    int32_t textId_ = -1;
};

}  // namespace tl
