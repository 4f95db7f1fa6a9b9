// The small input dialogs of the graph family: one or two values, one text,
// and Table Input (start, end and step of a generated table). Each has "OK"
// and "Cancel"; OK ends the modal loop with 1002 once its checks pass.
#pragma once

#include <cstdint>

#include "numbers/bcd_types.h"
#include "os/os_dialog.h"

namespace tl {

class GrfEditLine;
class GuiPrompt;
struct OsTwoValues;

class GrfInputDialog : public OsDialog {
public:
    static constexpr std::uint16_t kFirstId = 3000;
    static constexpr std::uint16_t kSecondId = 3001;
    static constexpr std::uint16_t kTextId = 3002;
    static constexpr int kMaxValueText = 3072;

    // Two rows; either output may be null (no row for it). With showValues
    // both rows show their values, else the first shows the initial key
    // (none for 0) and the second is empty.
    GrfInputDialog(const char* title, const char* prompt1, BcdReal* value1, const char* prompt2,
                   BcdReal* value2, bool showValues, bool colons, std::uint16_t initialKey);
    // One text row; the text goes to textOut, which holds maxLength bytes and
    // a terminating zero.
    static GrfInputDialog* GrfInputDialogText(const char* title, const char* prompt, char* textOut,
                                              int maxLength);
    // One value row showing the initial key.
    static GrfInputDialog* GrfInputDialogOne(const char* title, const char* prompt,
                                             BcdReal* valueOut, std::uint16_t initialKey);

    std::uint16_t Message(GuiMessage& message) override;

    GrfEditLine* Row(std::uint16_t id) const;
    bool Accepted() const { return accepted_; }

private:
    enum class Form { kValues, kOneValue, kText };
    GrfInputDialog(Form form, const char* title, int keyboardMode);
    GuiPrompt* AddPrompt(int y, const char* prompt);
    std::uint16_t Ok(GuiMessage& message);
    // EXE and the cursor keys in a row; true when handled.
    bool RowKey(const GuiMessage& message);

    Form form_ = Form::kValues;
    BcdReal* first_ = nullptr;
    BcdReal* second_ = nullptr;
    char* text_ = nullptr;
    int textBytes_ = 0;
    std::uint16_t initialKey_ = 0;
    bool initialKeyPending_ = false;
    bool accepted_ = false;
};

// The factory's two-value form over the sequence table's range: the values
// are edited in place on OK.
GrfInputDialog* GrfMakeTwoValueDialog(OsTwoValues& values);

class GrfTableInputDialog : public OsDialog {
public:
    static constexpr std::uint16_t kTitleText = 302;
    // The system numbers start, end and step.
    static constexpr std::uint16_t kStartCode = 0xE42C;
    static constexpr std::uint16_t kEndCode = 0xE42D;
    static constexpr std::uint16_t kStepCode = 0xE42E;

    GrfTableInputDialog();
    std::uint16_t Message(GuiMessage& message) override;

    GrfEditLine* Row(int index) const { return rows_[index]; }
    const BcdReal& Slot(int index) const { return slots_[index]; }

private:
    // Converts a changed row into its slot (its text rewritten); false after
    // showing why not.
    bool Take(GrfEditLine* row);

    BcdReal slots_[3] = {};
    GrfEditLine* rows_[3] = {};
};

}  // namespace tl
