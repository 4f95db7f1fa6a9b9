// A viewer of the handheld's message texts: one message id in all five
// languages side by side, each with its pixel width. The System application's
// language dialog opens it.
#pragma once

#include <cstdint>

#include "gui/gui_decorated_window.h"

namespace tl {

class GuiEditLine;
class GuiPrompt;
class GuiRadioButton;
class GuiTextBox;

class OsLanguageScreen : public GuiDecoratedWindow {
public:
    static constexpr int kRows = 5;
    static constexpr std::uint16_t kNoramId = 100;
    static constexpr std::uint16_t kBoldId = 101;
    static constexpr std::uint16_t kCalcId = 103;
    static constexpr std::uint16_t kSpinId = 104;
    static constexpr std::uint16_t kJumpId = 105;

    explicit OsLanguageScreen(const GuiRect& rect);
    // Selects the language that was current at construction again.
    ~OsLanguageScreen() override;

    std::uint16_t Message(GuiMessage& message) override;

    // Reads the id and fills every row; the current language is switched per
    // row and set back afterwards.
    void Refresh();

    GuiEditLine* IdText() const { return idText_; }
    GuiEditLine* Entry() const { return entry_; }
    GuiRadioButton* BoldButton() const { return bold_; }
    // Rows in screen order: English, Spanish, German, French, Portuguese; an
    // empty field reads as the empty text.
    const char* RowText(int row) const;
    const char* RowWidth(int row) const;
    int RowLanguage(int row) const;

private:
    struct Row {
        GuiTextBox* field = nullptr;
        GuiPrompt* width = nullptr;
    };

    void RestoreLanguage() const;

    Row rows_[kRows];
    GuiEditLine* idText_ = nullptr;
    GuiEditLine* entry_ = nullptr;
    GuiRadioButton* bold_ = nullptr;
    std::int32_t savedLanguage_;
    std::int32_t savedTable_;
};

}  // namespace tl
