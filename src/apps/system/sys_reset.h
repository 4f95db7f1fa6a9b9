// Reset (variables and programs, Notefolio documents, or both) and
// Initialize (the whole virtual handheld back to empty), each confirmed by a
// warning; all but the Notefolio-only reset end with a restart.
#pragma once

#include <cstdint>

#include "os/os_dialog.h"

namespace tl {

class GuiRadioButton;

enum SysWarningType : int {
    kSysWarnInitializeAll = 0,
    kSysWarnVariables = 1,
    kSysWarnNotefolio = 2,
    kSysWarnBoth = 3,
    kSysWarnInitializeKeep = 5,
};

class SysResetDialog : public OsDialog {
public:
    static constexpr std::uint16_t kCancelId = 1021;
    // Clears the flag; sets it once variables were reset.
    explicit SysResetDialog(std::uint8_t* outFlag);
    std::uint16_t Message(GuiMessage& message) override;
    GuiRadioButton* Choice(int n) const { return choices_[n]; }

private:
    void Carry();
    GuiRadioButton* choices_[3] = {};
    std::uint8_t* outFlag_;
};

class SysWarningDialog : public OsDialog {
public:
    explicit SysWarningDialog(int type);
    void DrawSelf(GuiScreen& screen) override;
    int Type() const { return type_; }

private:
    int type_;
};

class SysResetProgressDialog : public OsDialog {
public:
    explicit SysResetProgressDialog(int type);
    std::uint16_t Message(GuiMessage& message) override;
    // The work of the type, at most once.
    void Work();

private:
    int type_;
    std::uint8_t pending_ = 1;
};

class SysCompleteBox : public OsDialog {
public:
    explicit SysCompleteBox(int titleMessage);
};

class SysInitializeDialog : public OsDialog {
public:
    // The out-value becomes 1 (keep add-ins) or 0 on OK.
    explicit SysInitializeDialog(std::int32_t* outKeepAddIns);
    std::uint16_t Message(GuiMessage& message) override;
    GuiRadioButton* Choice(int n) const { return choices_[n]; }

private:
    GuiRadioButton* choices_[2] = {};
    std::int32_t* out_;
};

class SysInitializedDialog : public OsDialog {
public:
    explicit SysInitializedDialog(std::int32_t keepAddIns);
    void DrawSelf(GuiScreen& screen) override;

private:
    std::int32_t keep_;
};

// Empties the flash store and main memory (leaving "main.NFQ"), reports it
// and asks the host to restart.
void SysInitializeRun(std::int32_t keepAddIns);
// The whole Initialize flow: dialog, warning, initialization. 1002 when the
// initialization ran.
std::uint16_t SysInitializeFlow();
// What the icon menu opens: the Initialize dialog that runs its warning and
// the initialization itself, then closes with Cancel so that the caller
// does not reset the store a second time.
class SysIconInitializeDialog : public SysInitializeDialog {
public:
    SysIconInitializeDialog();
    std::uint16_t Message(GuiMessage& message) override;

private:
    std::int32_t keep_ = 1;
};

}  // namespace tl
