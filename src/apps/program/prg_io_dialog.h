// The dialogs of Message, Input and InputStr: a title, a read-only text (up
// to 500 characters), for the inputs a one-line entry, and "OK" and
// "Cancel". Each is made, run modally and deleted around one command.
#pragma once

#include <cstdint>
#include <string>

#include "apps/program/prg_var_ref.h"
#include "os/os_dialog.h"

namespace tl {

class GuiEditLine;
class GuiTextBox;
class MthLineField;

inline constexpr int kPrgDialogTextChars = 500;
// The message that ends a dialog as the break key does, and the status it
// gives the run.
inline constexpr std::uint16_t kPrgBreakMessage = 152;
inline constexpr int kPrgStatusBreak = 1;

// Input modes: 1 a value, 2 a string, 3 a value for a numeric system
// variable (numbers only, complex refused), 4 the body of a function.
enum PrgInputMode : int {
    kPrgInputValue = 1,
    kPrgInputString = 2,
    kPrgInputNumber = 3,
    kPrgInputFunction = 4,
    kPrgShowNatural = 5,  // no entry: the text shown in natural display
};

class PrgIoDialog : public OsDialog {
public:
    // Mode 0 is the message dialog (no entry); the inputs store into `ref`
    // (mode 4 defines the function of that name with the parameters).
    PrgIoDialog(const char* title, const char* text, int mode, const PrgVarRef& ref,
                const char* params = "");

    std::uint16_t Message(GuiMessage& message) override;
    std::uint16_t ModalDispatch(GuiMessage& message) override;

    // The entry stored as the mode says: the status that closes the dialog,
    // or -1 when it stays open (an error was shown).
    int Accept();
    int Status() const { return status_; }
    GuiEditLine* Entry() const { return entry_; }
    GuiTextBox* Text() const { return text_; }
    MthLineField* Natural() const { return natural_; }

private:
    GuiTextBox* text_ = nullptr;
    MthLineField* natural_ = nullptr;
    GuiEditLine* entry_ = nullptr;
    int mode_;
    PrgVarRef ref_;
    std::string params_;
    int status_ = 0;
};

// Runs the dialog and answers its status: 0 OK (and the value stored), 1
// "Break", 134 a closed dialog, or the store's error.
int PrgMessageDialog(const char* title, const char* text);
// The expression's display text shown as natural (two-dimensional) math.
int PrgNaturalDialog(const char* title, const char* expression);
int PrgInputDialog(const char* title, const char* prompt, const PrgVarRef& ref, int mode);
// The entry becomes the body of the function (folder, name) with the
// parameter text, as Define makes it; a syntax error keeps the dialog open.
int PrgInputFuncDialog(const char* title, const char* prompt, const char* folder, const char* name,
                       const char* params);

}  // namespace tl
