#include "os/dialogs/setup/os_setup_dialog.h"

#include "gui/gui_button.h"
#include "gui/gui_list_box.h"
#include "gui/gui_message_window.h"
#include "gui/gui_os_services.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_prompt.h"
#include "gui/gui_state.h"
#include "gui/gui_toggle_button.h"
#include "gui/gui_window.h"
#include "os/dialogs/kit/gui_dialog_widgets.h"

namespace tl {

namespace {

constexpr int kCentred = 1;
constexpr int kButtonWidth = 39;
constexpr int kDefaultWidth = 46;
constexpr int kButtonHeight = 12;
constexpr int kButtonStep = 46;
constexpr int kButtonRise = 15;
constexpr std::uint16_t kSetText = 100;
constexpr std::uint16_t kCancelText = 94;
constexpr std::uint16_t kDefaultText = 2109;
constexpr std::uint16_t kItemStyle = 0xA041;  // selectable, own copy, left-aligned, plain frame

GuiTextButton* Button(GuiObject& dialog, int x, int y, int width, std::uint16_t text,
                      std::uint16_t id) {
    auto* button = new GuiTextButton(
        GuiRect(std::int16_t(x), std::int16_t(y), std::int16_t(x + width - 1),
                std::int16_t(y + kButtonHeight - 1)),
        GuiOsMessageText(text), id, GuiMessageWindow::kButtonStyle);
    button->RemoveStatus(GuiStatus::kCanFocus);
    dialog.Add(button, false);
    return button;
}

}  // namespace

void OsSetupTabPanel::Resize(const GuiRect& frame) {
    GuiTabPanelResize(this, frame);
}

void OsSetupTabPanel::ShiftAll(int dx, int dy) {
    GuiTabPanelShift(this, dx, dy);
}

OsSetupTabPanel* OsSetupBasicAdvancedPanel(const GuiRect& client, std::uint16_t id,
                                           GuiWindow* (&pages)[2]) {
    const GuiRect& c = client;
    auto* panel =
        new OsSetupTabPanel(GuiRect(std::int16_t(c.left + 5), std::int16_t(c.top + 5),
                                    std::int16_t(c.right - 5), std::int16_t(c.bottom - 22)),
                            std::uint16_t(2 | GuiTabPanelStyle::kTextTabs), 2, 0);
    panel->SetId(id);
    panel->SetTabText(0, GuiOsMessageText(268));
    panel->SetTabText(1, GuiOsMessageText(269));
    panel->LayoutTabs();
    const GuiRect area = panel->PageArea();
    for (GuiWindow*& page : pages) {
        page = new GuiWindow(area, 0);
        page->SetScrollMode(GuiScrollMode::kAutoVertical);
    }
    return panel;
}

OsSetupDialog::OsSetupDialog(int sizeClass, std::uint16_t title, int buttonLeft,
                             bool focusSetOnDefault)
    : OsDialog(sizeClass, kCentred, GuiOsMessageText(title), 0, GuiBorder::kThin, 0),
      focusSetOnDefault_(focusSetOnDefault) {
    if (buttonLeft < 0) return;
    const GuiRect c = Client();
    const int x = c.left + buttonLeft;
    const int y = c.bottom - kButtonRise;
    set_ = Button(*this, x, y, kButtonWidth, kSetText, OsSetupId::kSet);
    Button(*this, x + kButtonStep, y, kButtonWidth, kCancelText, OsSetupId::kCancel);
    Button(*this, x + 2 * kButtonStep, y, kDefaultWidth, kDefaultText, OsSetupId::kDefault);
    set_->AddStatus(GuiStatus::kCanFocus);
    SetFocusTarget(set_);
}

std::uint16_t OsSetupDialog::Message(GuiMessage& m) {
    switch (m.type) {
        case OsSetupId::kSetSignal:
            StoreControls();
            break;
        case OsSetupId::kDefaultSignal:
            DefaultControls();
            OsSetupFocus(focusSetOnDefault_ ? static_cast<GuiObject*>(set_) : this);
            if (IsShown()) Draw();
            return 0;
        default:
            break;
    }
    return OsDialog::Message(m);
}

GuiPrompt* OsSetupPromptText(GuiObject& parent, int x, int y, const char* text) {
    GuiPrompt* p = GuiPrompt::GuiPromptAt(x, y, text, 0, 0, nullptr);
    parent.GuiObject::Add(p, false);
    return p;
}

GuiPrompt* OsSetupPrompt(GuiObject& parent, int x, int y, std::uint16_t text) {
    return OsSetupPromptText(parent, x, y, GuiOsMessageText(text));
}

GuiListBox* OsSetupList(GuiObject& parent, int x, int y, int right, std::uint16_t id,
                        int openHeight) {
    auto* list = new GuiListBox(GuiRect(std::int16_t(x), std::int16_t(y), std::int16_t(right),
                                        std::int16_t(y + openHeight - 1)),
                                id, GuiBorder::kThin);
    parent.GuiObject::Add(list, false);
    return list;
}

void OsSetupListAdd(GuiListBox& list, const char* text, std::uint16_t number) {
    list.SetScrollMode(GuiScrollMode::kAutoVertical);
    list.AddToEnd(GuiPrompt::GuiPromptAt(0, 0, text, number, kItemStyle, nullptr), list.IsShown());
}

void OsSetupListItems(GuiListBox& list, std::initializer_list<std::uint16_t> texts) {
    std::uint16_t number = 1;
    for (const std::uint16_t text : texts) OsSetupListAdd(list, GuiOsMessageText(text), number++);
}

int OsSetupListPosition(const GuiListBox* list) {
    if (!list) return -1;
    const std::uint16_t index = list->SelectedIndex();
    return index == GuiItemGroup::kNoIndex || (index & GuiItemGroup::kClearIndex) ? -1 : index;
}

int OsSetupListNumber(const GuiListBox* list) {
    return list ? list->GetSelectedIndex() : 0;
}

void OsSetupListSelect(GuiListBox* list, int position) {
    if (!list) return;
    list->SelectByIndex(position < 0 ? GuiItemGroup::kClearIndex : std::uint16_t(position));
}

GuiCheckBox* OsSetupCheck(GuiObject& parent, int x, int y, std::uint16_t text, std::uint16_t id) {
    GuiCheckBox* box =
        GuiCheckBox::GuiCheckBoxAt(x, y, GuiOsMessageText(text), id, GuiButtonStyle::kEnabled);
    box->AddStatus(GuiStatus::kCanFocus);
    parent.GuiObject::Add(box, false);
    return box;
}

bool OsSetupChecked(const GuiCheckBox* box) {
    return box && box->IsChecked();
}

void OsSetupSetChecked(GuiCheckBox* box, bool on) {
    if (box && box->IsChecked() != on) box->SetChecked(on);
}

void OsSetupFocus(GuiObject* object) {
    if (!object) return;
    if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->MoveFocusTo(object);
}

}  // namespace tl
