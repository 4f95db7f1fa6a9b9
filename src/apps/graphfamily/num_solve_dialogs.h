// The NumSolve window's two dialogs: the convergence setting (n of the
// tolerance 1E-n, 1 to 13) and the offer to go on with a solve that did not
// converge within its iteration limit.
#pragma once

#include <cstdint>
#include <string>

#include "numbers/bcd_types.h"
#include "os/os_dialog.h"

namespace tl {

class GuiEditLine;

class NumSolveConvergenceDialog : public OsDialog {
public:
    static constexpr std::uint16_t kEditId = 800;

    explicit NumSolveConvergenceDialog(const BcdReal& tolerance);

    std::uint16_t Message(GuiMessage& message) override;
    // The typed setting into tolerance: 0 (an empty text keeps it), 16 outside
    // 1..13, or the integer parser's status (43 for a stray character).
    int ReadSetting(BcdReal& tolerance) const;
    GuiEditLine* EditLine() const { return edit_; }

private:
    GuiEditLine* edit_ = nullptr;
};

class NumSolveContinueDialog : public OsDialog {
public:
    NumSolveContinueDialog(const char* title, const std::string& lineA, const std::string& lineB,
                           const char* question);

private:
    // The prompts and the text box keep pointers to their texts.
    std::string lineA_;
    std::string lineB_;
    std::string question_;
};

}  // namespace tl
