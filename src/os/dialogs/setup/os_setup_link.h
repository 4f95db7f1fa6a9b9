// Communication (screen-copy target and link settings) and Presentation
// (screen-copy target and playback settings). Both offer "Screen Copy To":
// the outer device or a Presentation file that can take screen copies.
#pragma once

#include <cstdint>

#include "os/dialogs/setup/os_setup_dialog.h"

namespace tl {

// "Outer Device", then "P<j+1>: <name>" for every Presentation file j whose
// folder is an unlocked file folder. The item of file j is numbered j + 2.
void OsFillScreenCopyChoices(GuiListBox& list);
// Selects the stored file's item (position 1 plus the usable files below it)
// or the outer device, bringing flag 46 in line with what is stored.
void OsLoadScreenCopyChoice(GuiListBox& list);
// Stores the chosen file number (255 for the outer device) and flag 46, and
// tells an active Presentation window.
void OsStoreScreenCopyChoice(GuiListBox& list);

class OsSetupCommunicationDialog : public OsSetupDialog {
public:
    static constexpr std::uint16_t kScreenCopyId = 1083;
    static constexpr std::uint16_t kCableId = 1084;
    static constexpr std::uint16_t kSpeedId = 1085;
    static constexpr std::uint16_t kWakeupId = 1086;

    // With hideWakeup 1 the Wakeup row is not shown (it is still set and read).
    explicit OsSetupCommunicationDialog(int hideWakeup);
    ~OsSetupCommunicationDialog() override;

    GuiListBox* List(std::uint16_t id) const;
    bool WakeupShown() const { return !hidden_; }

protected:
    void StoreControls() override;
    void DefaultControls() override;

private:
    GuiListBox* lists_[4] = {};
    GuiObject* wakeupPrompt_ = nullptr;
    bool hidden_;
};

class OsSetupPresentationDialog : public OsSetupDialog {
public:
    static constexpr std::uint16_t kScreenCopyId = 1083;
    static constexpr std::uint16_t kSpeedId = 1084;
    static constexpr std::uint16_t kHalfId = 1094;
    static constexpr std::uint16_t kRepeatId = 1096;
    static constexpr std::uint16_t kPageId = 1097;

    OsSetupPresentationDialog();

    GuiListBox* ScreenCopyList() const { return screenCopy_; }
    GuiListBox* SpeedList() const { return speed_; }
    GuiCheckBox* Box(std::uint16_t id) const;

protected:
    void StoreControls() override;
    void DefaultControls() override;

private:
    GuiListBox* screenCopy_ = nullptr;
    GuiListBox* speed_ = nullptr;
    GuiCheckBox* boxes_[3] = {};
};

}  // namespace tl
