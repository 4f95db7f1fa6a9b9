// StatHexDecDialog: the list editor's hidden conversion tool. A typed number
// is shown truncated in decimal and as hexadecimal two's-complement digits,
// with a choice of digit count and grouping from its menus.
#pragma once

#include <cstdint>
#include <string>

#include "apps/statistics/stat_hex_text.h"
#include "os/os_dialog.h"

namespace tl {

class GuiEditLine;
class GuiRadioButton;
class GuiTextButton;

class StatHexDecDialog : public OsDialog {
public:
    static constexpr std::uint16_t kLineId = 100;
    static constexpr std::uint16_t kDecId = 110;
    static constexpr std::uint16_t kHexId = 111;
    static constexpr std::uint16_t kLetterId = 120;

    StatHexDecDialog();

    std::uint16_t Message(GuiMessage& message) override;
    // The conversion of the input line's text, as on enter; false on an error.
    bool Convert();
    void SetGrouping(int id);
    void SetDigitCount(int id);

    GuiEditLine* Input() const { return input_; }
    GuiEditLine* DecimalLine() const { return decimal_; }
    GuiEditLine* HexLine() const { return hex_; }
    GuiTextButton* LetterButton() const { return letter_; }
    int Grouping() const { return grouping_; }
    int DigitCount() const { return digitCount_; }

private:
    void ShowHex();

    GuiEditLine* input_ = nullptr;
    GuiEditLine* decimal_ = nullptr;
    GuiEditLine* hex_ = nullptr;
    GuiRadioButton* dec_ = nullptr;
    GuiTextButton* letter_ = nullptr;
    int grouping_ = kStatHexNoGrouping;
    int digitCount_ = kStatHexDigitsAuto;
    StatHexConversion last_;
    std::string shown_;
};

// The word that, typed into a column's formula row, opens the dialog first
// (compared without letter case).
bool StatIsHexDecAccessWord(const char* text);

}  // namespace tl
