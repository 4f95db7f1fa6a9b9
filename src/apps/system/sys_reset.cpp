#include "apps/system/sys_reset.h"

#include <string>

#include "apps/system/sys_dialog_parts.h"
#include "apps/system/sys_icons.h"
#include "apps/system/sys_usage.h"
#include "base/host_services.h"
#include "gui/gui_font_table.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_object_watch.h"
#include "gui/gui_prompt.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/gui_toggle_button.h"
#include "os/os_messages.h"
#include "os/os_reset_memory.h"

namespace tl {

namespace {

namespace Size {
constexpr int kSmall = 0;
constexpr int kMiddle = 1;
constexpr int kTall = 2;
constexpr int kFull = 3;
}  // namespace Size

constexpr std::uint16_t kStartWork = 1;  // the progress dialog's own start signal

void PostToSelf(GuiObject* object, std::uint16_t id) {
    GuiMessageQueue* queue = GuiGetMessageQueue();
    if (!queue) return;
    GuiMessage m;
    m.type = GuiSignalType(id, 8);
    m.data = id;
    m.target = object;
    queue->Push(m);
}

GuiRadioButton* AddRadio(GuiWindow& window, int left, int top, const char* text) {
    const GuiRect c = window.Client();
    auto* button = GuiRadioButton::GuiRadioButtonAt(c.left + left, c.top + top, text, 0, 0x8000);
    window.Add(button, false);
    return button;
}

}  // namespace

// ---- Reset ----

SysResetDialog::SysResetDialog(std::uint8_t* outFlag)
    : OsDialog(Size::kMiddle, 1, OsMessageText(497), 0, GuiBorder::kThin, OsKeyboardMode::kLeave),
      outFlag_(outFlag) {
    if (outFlag_) *outFlag_ = 0;
    SysAddTextBox(*this, SysAt(*this, 2, 10, -2, 40), OsMessageText(993));
    choices_[0] = AddRadio(*this, 10, 40, OsMessageText(464));
    choices_[1] = AddRadio(*this, 10, 55, OsMessageText(465));
    choices_[2] = AddRadio(*this, 10, 70, OsMessageText(998));
    choices_[0]->Select(true);
    SysAddOkCancel(*this, 1021, kCancelId);
}

void SysResetDialog::Carry() {
    int type = kSysWarnVariables;
    if (choices_[1]->IsSelected()) type = kSysWarnNotefolio;
    if (choices_[2]->IsSelected()) type = kSysWarnBoth;
    if (SysRunModal(new SysWarningDialog(type)) != GuiButtonId::kOk) return;
    // A reset of variables restarts the handheld, and the restart's close
    // request, served in the progress dialog's loop, deletes this dialog:
    // nothing of it is touched once that loop has run.
    std::uint8_t* const outFlag = outFlag_;
    // The virtual handheld has no battery to check.
    SysRunModal(new SysResetProgressDialog(type));
    if (type == kSysWarnNotefolio) {
        SysRunModal(new SysCompleteBox(497));
        return;
    }
    if (outFlag) *outFlag = 1;
}

std::uint16_t SysResetDialog::Message(GuiMessage& m) {
    if (m.type == GuiSignalType(GuiButtonId::kOk, 8)) {
        const GuiWatch self(this);
        Carry();
        // Closed and deleted by the restart: its loop ends without it.
        if (!self) return GuiButtonId::kOk;
    }
    return OsDialog::Message(m);
}

// ---- warnings ----

SysWarningDialog::SysWarningDialog(int type)
    : OsDialog(Size::kFull, 1, OsMessageText(450), 0, GuiBorder::kThin, OsKeyboardMode::kLeave),
      type_(type) {
    SysAddPrompt(*this, SysAt(*this, 2, 10, -2, 25), OsMessageText(450));
    switch (type) {
        case kSysWarnInitializeAll:
            SysAddTextBox(*this, SysAt(*this, 2, 35, -2, 110), OsMessageText(1398));
            break;
        case kSysWarnInitializeKeep:
            SysAddTextBox(*this, SysAt(*this, 2, 35, -2, 67), OsMessageText(461));
            SysAddTextBox(*this, SysAt(*this, 2, 70, -2, 110), OsMessageText(1413));
            break;
        default: {
            SysAddTextBox(*this, SysAt(*this, 2, 35, -2, 75), OsMessageText(463));
            const int data = type == kSysWarnVariables ? 464 : type == kSysWarnNotefolio ? 465 : 474;
            SysAddTextBox(*this, SysAt(*this, 2, 80, -2, 110), OsMessageText(data));
            break;
        }
    }
    SysAddTextBox(*this, SysAt(*this, 2, 110, -2, 140), OsMessageText(462));
    SysAddOkCancel(*this);
}

void SysWarningDialog::DrawSelf(GuiScreen& screen) {
    OsDialog::DrawSelf(screen);
    screen.DrawBitmap(this, Client().left + 6, Client().top + 13, SysWarningPicture(), 0, 0);
}

// ---- progress and completion ----

SysResetProgressDialog::SysResetProgressDialog(int type)
    : OsDialog(Size::kSmall, 1, OsMessageText(497), 0, GuiBorder::kThin, OsKeyboardMode::kLeave),
      type_(type) {
    SysAddTextBox(*this, SysAt(*this, 2, 5, -2, -5), OsMessageText(498));
    // Should the focus come late, the dialog starts its work by itself.
    PostToSelf(this, kStartWork);
}

void SysResetProgressDialog::Work() {
    if (!pending_) return;
    pending_ = 0;
    // Ends the modal run once the queue is served.
    PostToSelf(this, GuiButtonId::kOk);
    if (type_ == kSysWarnNotefolio || type_ == kSysWarnBoth) {
        SysNotefolioList list(false);
        list.DeleteAll();
    }
    if (type_ == kSysWarnVariables || type_ == kSysWarnBoth) {
        // The store reset under the main-memory reset empties the flash store
        // as well; the documents that are to stay are put back.
        const SysNotefolioKeeper keeper;
        OsResetMainMemory();
        keeper.Restore();
    }
}

std::uint16_t SysResetProgressDialog::Message(GuiMessage& m) {
    if (m.type == GuiMsg::kGainFocus) Work();
    if (m.type == GuiSignalType(kStartWork, 8)) {
        Work();
        return 0;
    }
    return OsDialog::Message(m);
}

SysCompleteBox::SysCompleteBox(int titleMessage)
    : OsDialog(Size::kSmall, 1, OsMessageText(titleMessage), 0, GuiBorder::kThin,
               OsKeyboardMode::kLeave) {
    SysAddPrompt(*this, SysAt(*this, 2, 5, -2, 25), OsMessageText(120));
    SysAddCentredOk(*this);
}

// ---- Initialize ----

SysInitializeDialog::SysInitializeDialog(std::int32_t* outKeepAddIns)
    : OsDialog(Size::kTall, 1, OsMessageText(499), 0, GuiBorder::kThin, OsKeyboardMode::kLeave),
      out_(outKeepAddIns) {
    SysAddTextBox(*this, SysAt(*this, 2, 10, -2, 50), OsMessageText(1400));
    choices_[0] = AddRadio(*this, 10, 50, "");
    SysAddTextBox(*this, SysAt(*this, 20, 50, -2, 90), OsMessageText(1401));
    choices_[1] = AddRadio(*this, 10, 90, "");
    SysAddTextBox(*this, SysAt(*this, 20, 90, -2, 130), OsMessageText(1402));
    choices_[0]->Select(true);
    SysAddOkCancel(*this);
}

std::uint16_t SysInitializeDialog::Message(GuiMessage& m) {
    if (m.type == GuiSignalType(GuiButtonId::kOk, 8) && out_)
        *out_ = choices_[0]->IsSelected() ? 1 : 0;
    return OsDialog::Message(m);
}

SysInitializedDialog::SysInitializedDialog(std::int32_t keepAddIns)
    : OsDialog(Size::kFull, 1, OsMessageText(499), 0, GuiBorder::kThin, OsKeyboardMode::kLeave),
      keep_(keepAddIns) {
    GuiPrompt* title = SysAddPrompt(*this, SysAt(*this, 2, 5, -2, 25), OsMessageText(501));
    title->SetFont(GuiDefaultSmallFont());
    if (keep_) {
        SysAddTextBox(*this, SysAt(*this, 2, 25, -2, 67), OsMessageText(502));
        SysAddTextBox(*this, SysAt(*this, 2, 150, -2, 192), OsMessageText(1403));
    } else {
        SysAddTextBox(*this, SysAt(*this, 2, 25, -2, 67), OsMessageText(1404));
    }
    SysAddCentredOk(*this);
}

void SysInitializedDialog::DrawSelf(GuiScreen& screen) {
    OsDialog::DrawSelf(screen);
    screen.DrawBitmap(this, Client().left + 20, Client().top + 80, SysInitializedPicture(keep_ != 0), 0,
                      0);
}

void SysInitializeRun(std::int32_t keepAddIns) {
    GuiWindow* report = new SysInitializedDialog(keepAddIns);
    HostResetFlashStore();
    SysRunModal(report);
    HostRequestRestart();
}

std::uint16_t SysInitializeFlow() {
    std::int32_t keep = 1;
    if (SysRunModal(new SysInitializeDialog(&keep)) != GuiButtonId::kOk) return 0;
    const int warning = keep ? kSysWarnInitializeKeep : kSysWarnInitializeAll;
    if (SysRunModal(new SysWarningDialog(warning)) != GuiButtonId::kOk) return 0;
    SysInitializeRun(keep);
    return GuiButtonId::kOk;
}

SysIconInitializeDialog::SysIconInitializeDialog() : SysInitializeDialog(&keep_) {}

std::uint16_t SysIconInitializeDialog::Message(GuiMessage& m) {
    if (m.type != GuiSignalType(GuiButtonId::kOk, 8)) return SysInitializeDialog::Message(m);
    keep_ = Choice(0)->IsSelected() ? 1 : 0;
    const int warning = keep_ ? kSysWarnInitializeKeep : kSysWarnInitializeAll;
    if (SysRunModal(new SysWarningDialog(warning)) == GuiButtonId::kOk) SysInitializeRun(keep_);
    return SysEndWith(*this, GuiButtonId::kCancel);
}

}  // namespace tl
