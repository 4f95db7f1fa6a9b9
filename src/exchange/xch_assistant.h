// The Handheld Assistant's commands: filling its folder and starting it,
// the welcome prompt they hold back, and putting the folder's own contents
// aside while a restore uses the folder.
#pragma once

#include <string>

#include "exchange/items/xch_item.h"

namespace tl {

class CQExchangeDocument;

inline constexpr int kXchCmdImportToTallimorsAlt = 33092;
inline constexpr int kXchCmdInstallAddInToTallimors = 33093;
inline constexpr int kXchCmdRestoreToTallimors = 33090;

inline constexpr char kXchSavedAssistantFolder[] = "Saved Handheld Assistant";

// Whether data put into the empty assistant folder offers to start it.
int XchAssistantWelcome();
void XchSetAssistantWelcome(int on);

// Switches the welcome prompt off for its life, then on again.
class XchWelcomeOff {
public:
    XchWelcomeOff() { XchSetAssistantWelcome(0); }
    ~XchWelcomeOff() { XchSetAssistantWelcome(1); }
    XchWelcomeOff(const XchWelcomeOff&) = delete;
    XchWelcomeOff& operator=(const XchWelcomeOff&) = delete;
};

// Moves the assistant folder's contents to the settings folder for its life
// and brings them back at the end. It refuses (saying why) when something
// is already kept there or a move fails, and then touches nothing; when the
// contents cannot be brought back they stay where they were kept.
class CAssistantFolderSwap {
public:
    explicit CAssistantFolderSwap(CExchangeItemRef folder);
    ~CAssistantFolderSwap();
    CAssistantFolderSwap(const CAssistantFolderSwap&) = delete;
    CAssistantFolderSwap& operator=(const CAssistantFolderSwap&) = delete;

    bool Active() const { return active_; }
    // The folder could not be emptied: the operation must not use it.
    bool Refused() const { return refused_; }
    const std::string& AsidePath() const { return aside_; }

private:
    CExchangeItemRef folder_;
    bool active_ = false;
    bool refused_ = false;
    std::string path_;
    std::string aside_;
};

// Installs the Handheld Assistant menu's commands.
void XchAddAssistantCommands(CQExchangeDocument& document);

}  // namespace tl
