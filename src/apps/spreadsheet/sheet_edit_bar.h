// The Spreadsheet window's edit bar: the one line in which a cell is edited,
// with an enter and a cancel button at its right, and the rule that turns a
// function typed as sum( into the formula =sum(.
#pragma once

#include <cstdint>
#include <string>

#include "gui/gui_edit_line_ex.h"
#include "gui/gui_window.h"

namespace tl {

class GuiBitmapButton;
class SheetWindow;

// At least two characters, no leading "=" and a final "(": "=" goes in
// front. True when the text changed.
bool SheetApplyFormulaRule(std::string& text);

class SheetEditLine : public GuiEditLineEx {
public:
    static constexpr std::uint16_t kId = 101;
    static constexpr std::uint16_t kStyle = 257;
    static constexpr int kMaxLength = 3072;
    static constexpr int kFontId = 27;

    SheetEditLine(const GuiRect& frame, SheetWindow* window);

    std::uint16_t Message(GuiMessage& message) override;

    std::string Text() const;
    // A field just entered shows its whole text selected.
    bool FreshlySelected() const;
    // A freshly selected field takes the text as it is (false); otherwise
    // the formula rule applies first, and the answer is whether "=" was added.
    bool SetFormulaText(const char* text);
    // The text is a formula being typed: it starts with "=", or it ends with
    // "(" and the rule makes it one (the cursor then goes to its end).
    bool EnterFunctionIfFormula();

private:
    SheetWindow* window_;
    bool focusToGrid_ = false;
};

class SheetEditBar : public GuiWindow {
public:
    static constexpr std::uint16_t kEnterId = 1002;
    static constexpr std::uint16_t kCancelId = 1003;
    static constexpr std::uint16_t kEnterSignal = GuiSignalType(kEnterId, 8);
    static constexpr std::uint16_t kCancelSignal = GuiSignalType(kCancelId, 8);
    static constexpr int kButtonWidth = 12;

    SheetEditBar(const GuiRect& frame, SheetWindow* window);

    std::uint16_t Message(GuiMessage& message) override;
    void Resize(const GuiRect& frame) override;

    SheetEditLine* Line() const { return line_; }
    GuiBitmapButton* EnterButton() const { return enter_; }
    GuiBitmapButton* CancelButton() const { return cancel_; }
    // Both buttons show their enabled pictures only while a cell is edited.
    void SetButtonsEnabled(bool on);

private:
    void Layout();

    SheetWindow* window_;
    SheetEditLine* line_ = nullptr;
    GuiBitmapButton* enter_ = nullptr;
    GuiBitmapButton* cancel_ = nullptr;
};

}  // namespace tl
