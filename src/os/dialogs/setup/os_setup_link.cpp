#include "os/dialogs/setup/os_setup_link.h"

#include <cstdio>
#include <string>

#include "base/setup_flags.h"
#include "gui/gui_list_box.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_os_services.h"
#include "gui/gui_prompt.h"
#include "gui/gui_state.h"
#include "gui/gui_toggle_button.h"
#include "os/os_app_view.h"
#include "os/os_application.h"
#include "os/os_presentation_files.h"

namespace tl {

namespace {

constexpr int kScreenCopyFlag = 46;
constexpr int kCableFlag = 47;
constexpr int kSpeedFlag = 48;
constexpr int kWakeupFlag = 49;
constexpr int kHalfFlag = 41;
constexpr int kRepeatFlag = 43;
constexpr int kPageFlag = 45;
constexpr std::uint16_t kPresentationType = 220;
constexpr std::uint16_t kPresentationSignal = 16136;
constexpr int kMaxItemText = 100;
constexpr int kListHeight = 60;
constexpr int kSpeeds = 10;

bool Usable(int j, char name[9]) {
    return OsReadPreFile(j, name) && OsIsFileFolder(name) && !OsIsFileFolderLocked(name);
}

GuiListBox* Row(GuiObject& dialog, int y, std::uint16_t prompt, std::uint16_t id,
                GuiObject** promptOut = nullptr) {
    const GuiRect c = dialog.Client();
    GuiPrompt* p = OsSetupPrompt(dialog, c.left + 10, c.top + y, prompt);
    if (promptOut) *promptOut = p;
    return OsSetupList(dialog, c.left + 10, p->Frame().bottom + 1, c.right - 10, id, kListHeight);
}

}  // namespace

void OsFillScreenCopyChoices(GuiListBox& list) {
    list.RemoveAllItems();
    OsSetupListAdd(list, GuiOsMessageText(290), 1);
    for (int j = 0; j < kOsPresentationFiles; ++j) {
        char name[9];
        if (!Usable(j, name)) continue;
        char text[kMaxItemText + 1];
        std::snprintf(text, sizeof text, "P%d: %s", j + 1, name);
        OsSetupListAdd(list, text, std::uint16_t(j + 2));
    }
}

void OsLoadScreenCopyChoice(GuiListBox& list) {
    const int flag = OsGetSetupFlag(kScreenCopyFlag);
    std::uint8_t number = kOsNoPresentationFile;
    OsReadPreFilNo(&number);
    int position = 0;
    if (number != kOsNoPresentationFile) {
        position = 1;
        for (int j = 0; j < number && j < kOsPresentationFiles; ++j) {
            char name[9];
            position += Usable(j, name) ? 1 : 0;
        }
        if (flag == 0) OsSetSetupFlag(kScreenCopyFlag, 1);
    } else if (flag != 0) {
        OsSetSetupFlag(kScreenCopyFlag, 0);
    }
    OsSetupListSelect(&list, position);
}

void OsStoreScreenCopyChoice(GuiListBox& list) {
    const int position = OsSetupListPosition(&list);
    const int number = OsSetupListNumber(&list);
    const std::uint8_t file =
        position <= 0 || number < 2 ? kOsNoPresentationFile : std::uint8_t(number - 2);
    OsWritePreFilNo(file);
    if (OsApplication* app = OsCurrentApplication()) {
        OsAppView* active = app->ActiveWindow();
        GuiMessageQueue* queue = GuiGetMessageQueue();
        if (active && queue && active->TypeCode() == kPresentationType) {
            GuiMessage m;
            m.type = kPresentationSignal;
            m.target = active;
            queue->Push(m);
        }
    }
    OsSetSetupFlag(kScreenCopyFlag, file != kOsNoPresentationFile ? 1 : 0);
}

// ---- Communication ----

OsSetupCommunicationDialog::OsSetupCommunicationDialog(int hideWakeup)
    : OsSetupDialog(OsSetupSize::kLarge, 11, 5, false), hidden_(hideWakeup == 1) {
    lists_[0] = Row(*this, 4, 289, kScreenCopyId);
    lists_[1] = Row(*this, 34, 291, kCableId);
    lists_[2] = Row(*this, 64, 295, kSpeedId);
    lists_[3] = Row(*this, 94, 299, kWakeupId, &wakeupPrompt_);
    if (hidden_) {
        // Kept by the dialog, not shown.
        Remove(wakeupPrompt_, false);
        Remove(lists_[3], false);
    }
    OsFillScreenCopyChoices(*lists_[0]);
    OsSetupListItems(*lists_[1], {292, 294});
    OsSetupListItems(*lists_[2], {296, 297, 298});
    OsSetupListItems(*lists_[3], {141, 140});

    OsLoadScreenCopyChoice(*lists_[0]);
    const int cable = OsGetSetupFlag(kCableFlag);
    OsSetupListSelect(lists_[1], cable == 2 ? 1 : cable);
    OsSetupListSelect(lists_[2], OsGetSetupFlag(kSpeedFlag));
    OsSetupListSelect(lists_[3], OsGetSetupFlag(kWakeupFlag) == 1 ? 0 : 1);
}

OsSetupCommunicationDialog::~OsSetupCommunicationDialog() {
    if (hidden_) {
        delete wakeupPrompt_;
        delete lists_[3];
    }
}

GuiListBox* OsSetupCommunicationDialog::List(std::uint16_t id) const {
    return id >= kScreenCopyId && id <= kWakeupId ? lists_[id - kScreenCopyId] : nullptr;
}

void OsSetupCommunicationDialog::StoreControls() {
    OsStoreScreenCopyChoice(*lists_[0]);
    const int cable = OsSetupListPosition(lists_[1]);
    if (cable >= 0) OsSetSetupFlag(kCableFlag, cable == 0 ? 0 : 2);
    const int speed = OsSetupListPosition(lists_[2]);
    if (speed >= 0) OsSetSetupFlag(kSpeedFlag, std::uint8_t(speed));
    const int wakeup = OsSetupListPosition(lists_[3]);
    if (wakeup >= 0) OsSetSetupFlag(kWakeupFlag, wakeup == 0 ? 1 : 0);
}

void OsSetupCommunicationDialog::DefaultControls() {
    OsSetupListSelect(lists_[0], 0);
    OsSetupListSelect(lists_[1], 1);
    OsSetupListSelect(lists_[2], 2);
    OsSetupListSelect(lists_[3], 0);
}

// ---- Presentation ----

OsSetupPresentationDialog::OsSetupPresentationDialog()
    : OsSetupDialog(OsSetupSize::kMedium, 10, 5, false) {
    screenCopy_ = Row(*this, 4, 289, kScreenCopyId);
    speed_ = Row(*this, 29, 284, kSpeedId);
    OsFillScreenCopyChoices(*screenCopy_);
    for (int i = 1; i <= kSpeeds; ++i)
        OsSetupListAdd(*speed_, std::to_string(i).c_str(), std::uint16_t(i));
    const GuiRect c = Client();
    const std::uint16_t texts[3] = {285, 287, 288};
    const std::uint16_t ids[3] = {kHalfId, kRepeatId, kPageId};
    for (int i = 0; i < 3; ++i)
        boxes_[i] = OsSetupCheck(*this, c.left + 6, c.top + 54 + 15 * i, texts[i], ids[i]);

    OsLoadScreenCopyChoice(*screenCopy_);
    OsSetupListSelect(speed_, OsGetSetupFlag(kFlagPlaySpeed) - 1);
    OsSetupSetChecked(boxes_[0], OsGetSetupFlag(kHalfFlag) != 0);
    OsSetupSetChecked(boxes_[1], OsGetSetupFlag(kRepeatFlag) != 0);
    OsSetupSetChecked(boxes_[2], OsGetSetupFlag(kPageFlag) != 0);
}

GuiCheckBox* OsSetupPresentationDialog::Box(std::uint16_t id) const {
    for (GuiCheckBox* b : boxes_)
        if (b->Id() == id) return b;
    return nullptr;
}

void OsSetupPresentationDialog::StoreControls() {
    OsStoreScreenCopyChoice(*screenCopy_);
    const int speed = OsSetupListPosition(speed_);
    if (speed >= 0) OsSetSetupFlag(kFlagPlaySpeed, std::uint8_t(speed + 1));
    OsSetSetupFlag(kHalfFlag, OsSetupChecked(boxes_[0]) ? 1 : 0);
    OsSetSetupFlag(kRepeatFlag, OsSetupChecked(boxes_[1]) ? 1 : 0);
    OsSetSetupFlag(kPageFlag, OsSetupChecked(boxes_[2]) ? 1 : 0);
}

void OsSetupPresentationDialog::DefaultControls() {
    OsSetupListSelect(screenCopy_, 0);
    OsSetupListSelect(speed_, 3);
    OsSetupSetChecked(boxes_[0], false);
    OsSetupSetChecked(boxes_[1], false);
    OsSetupSetChecked(boxes_[2], true);
}

}  // namespace tl
