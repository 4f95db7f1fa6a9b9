#include "apps/statistics/stat_graph_settings_dialog.h"

#include <cstdio>
#include <cstring>

#include "apps/statistics/stat_list_choice.h"
#include "base/gui_rect_of.h"
#include "gui/gui_button.h"
#include "gui/gui_message.h"
#include "gui/gui_prompt.h"
#include "gui/gui_tab_panel.h"
#include "gui/gui_toggle_button.h"
#include "os/os_messages.h"

namespace tl {

namespace {

constexpr int kTitleMessage = 627;
constexpr int kSetMessage = 100;
constexpr int kDrawMessage = 628;
constexpr int kOnMessage = 141;
constexpr int kOffMessage = 140;
constexpr int kTypeMessage = 152;
constexpr int kXListMessage = 587;
constexpr int kYListMessage = 588;
constexpr int kFreqMessage = 589;
constexpr int kMarkMessage = 629;
constexpr int kOutliersMessage = 1634;
constexpr int kFirstMarkMessage = 649;
constexpr std::uint16_t kCaptionStyle = 0x6041;
// The Draw choice and Show Outliers are the user's to change.
constexpr std::uint16_t kControlStyle = GuiButtonStyle::kEnabled;
constexpr unsigned kCheckedSignal = 9;
constexpr unsigned kUncheckedSignal = 10;
constexpr unsigned kChosenSignal = 11;
constexpr unsigned kSelectSignal = 13;
constexpr unsigned kPressedSignal = 8;
constexpr int kFieldHeight = 75;

// The type list: messages 630 to 648 without 635 (ModBox), in this order.
constexpr int kTypes[] = {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};

int RowCaptionMessage(char row) {
    switch (row) {
        case 'Y': return kYListMessage;
        case 'F': return kFreqMessage;
        case 'M': return kMarkMessage;
        default: return 0;
    }
}

}  // namespace

const char* StatGraphRowsOf(int type) {
    switch (type) {
        case 1: case 2: return "YFM";
        case 3: return "M";
        case 4: case 7: case 8: return "F";
        case 5: case 6: return "FO";
        case 18: case 19: return "Y";
        default: return type >= 9 && type <= 17 ? "YF" : nullptr;
    }
}

int StatGraphTypePosition(int type) {
    if (type == kStatGraphModBox) type = kStatGraphMedBox;
    return type > 6 ? type - 2 : type - 1;
}

int StatGraphTypeAt(int position) {
    return position >= 0 && position < int(std::size(kTypes)) ? kTypes[position] : 0;
}

StatMarkChoice::StatMarkChoice(const GuiRect& rect, std::uint16_t id, std::uint16_t style, int mark)
    : GuiListBox(rect, id, style) {
    const std::uint16_t ids[] = {kFirstMarkMessage, kFirstMarkMessage + 1, kFirstMarkMessage + 2,
                                 kFirstMarkMessage + 3, 0};
    SetItemsById(ids);
    SelectByIndex(std::uint16_t(mark >= 1 && mark <= 4 ? mark - 1 : 0));
}

StatGraphSettingsPage::StatGraphSettingsPage(const GuiRect& frame) : GuiWindow(frame, 0) {}

void StatGraphSettingsPage::Bind(StatGraphSetting* setting) {
    setting_ = setting;
    while (GuiObject* child = FirstChild()) delete child;
    captions_ = {};
    fields_ = {};
    outliers_ = nullptr;
    const GuiRect c = Client();
    const int l = c.left, t = c.top;
    Add(new GuiPrompt(GuiRectOf(l + 2, t + 2, l + 42, t + 10), OsMessageText(kDrawMessage), 0, kCaptionStyle),
        false);
    on_ = new GuiRadioButton(GuiRectOf(l + 50, t + 2, l + 90, t + 10), OsMessageText(kOnMessage), kOnId,
                             kControlStyle);
    off_ = new GuiRadioButton(GuiRectOf(l + 95, t + 2, l + 140, t + 10), OsMessageText(kOffMessage), kOffId,
                              kControlStyle);
    Add(on_, false);
    Add(off_, false);
    (setting->on ? on_ : off_)->Select(true);
    Add(new GuiPrompt(GuiRectOf(l + 2, t + 16, l + 42, t + 24), OsMessageText(kTypeMessage), 0, kCaptionStyle),
        false);
    typeList_ = new GuiListBox(GuiRectOf(l + 50, t + 16, l + 140, t + 16 + kFieldHeight), kTypeId, 0);
    std::uint16_t ids[std::size(kTypes) + 1] = {};
    for (std::size_t i = 0; i < std::size(kTypes); ++i)
        ids[i] = std::uint16_t(629 + kTypes[i]);
    typeList_->SetItemsById(ids);
    typeList_->SelectByIndex(std::uint16_t(StatGraphTypePosition(setting->type)));
    Add(typeList_, false);
    Add(new GuiPrompt(GuiRectOf(l + 2, t + 30, l + 42, t + 38), OsMessageText(kXListMessage), 0, kCaptionStyle),
        false);
    xList_ = new StatListChoice(GuiRectOf(l + 50, t + 31, l + 140, t + 31 + kFieldHeight), kXListId, 0,
                                setting->xFolder, setting->xName, {}, false, true);
    Add(xList_, false);
    BuildRows();
}

void StatGraphSettingsPage::ClearRows() {
    for (auto& caption : captions_) {
        delete caption;
        caption = nullptr;
    }
    for (auto& field : fields_) {
        delete field;
        field = nullptr;
    }
    outliers_ = nullptr;
}

void StatGraphSettingsPage::BuildRows() {
    const char* rows = StatGraphRowsOf(setting_->type);
    if (!rows) return;
    ClearRows();
    const GuiRect c = Client();
    const int l = c.left, t = c.top;
    for (int i = 0; rows[i] && i < 3; ++i) {
        const int y = t + 45 + 15 * i;
        const GuiRect field = GuiRectOf(l + 50, y + 1, l + 140, y + 1 + kFieldHeight);
        GuiObject* object = nullptr;
        switch (rows[i]) {
            case 'Y':
                object = new StatListChoice(field, kYListId, 0, setting_->yFolder, setting_->yName, {},
                                            false, true);
                break;
            case 'F':
                object = new StatListChoice(field, kFreqId, 0, setting_->freqFolder, setting_->freqName,
                                            {}, true, true);
                break;
            case 'M':
                object = new StatMarkChoice(field, kMarkId, 0, setting_->mark);
                break;
            default:
                outliers_ = new GuiCheckBox(GuiRectOf(l + 2, y, l + 140, y + 9), OsMessageText(kOutliersMessage),
                                            kOutliersId, kControlStyle);
                outliers_->SetChecked(setting_->type == kStatGraphModBox);
                object = outliers_;
                break;
        }
        if (int id = RowCaptionMessage(rows[i])) {
            captions_[std::size_t(i)] =
                new GuiPrompt(GuiRectOf(l + 2, y, l + 42, y + 8), OsMessageText(id), 0, kCaptionStyle);
            Add(captions_[std::size_t(i)], false);
        }
        fields_[std::size_t(i)] = object;
        Add(object, false);
    }
    if (IsShown()) InvalidateClient();
}

const char* StatGraphSettingsPage::RowCaption(int row) const {
    if (row < 4 || row > 6) return "";
    const std::size_t i = std::size_t(row - 4);
    if (captions_[i]) return captions_[i]->Text();
    if (fields_[i] == outliers_ && outliers_) return "Show Outliers";
    return "";
}

StatListChoice* StatGraphSettingsPage::ListPicker(std::uint16_t id) const {
    if (id == kXListId) return xList_;
    for (GuiObject* f : fields_)
        if (f && f->Id() == id) return static_cast<StatListChoice*>(f);
    return nullptr;
}

void StatGraphSettingsPage::SetType(int type) {
    if (!setting_) return;
    setting_->type = type;
    BuildRows();
}

void StatGraphSettingsPage::ReadList(std::uint16_t id, char folder[9], char name[9]) {
    if (StatListChoice* picker = ListPicker(id)) picker->Chosen(folder, name);
}

std::uint16_t StatGraphSettingsPage::Message(GuiMessage& message) {
    std::uint16_t id = 0, n = 0;
    if (setting_ && GuiDecodeSignal(message.type, &id, &n)) {
        if ((id == kOnId || id == kOffId) && n == kChosenSignal) {
            setting_->on = id == kOnId ? 1 : 0;
            return 0;
        }
        if (id == kTypeId && n == kSelectSignal) {
            SetType(StatGraphTypeAt(int(typeList_->SelectedIndex())));
            return 0;
        }
        if (id == kMarkId && n == kSelectSignal) {
            for (GuiObject* f : fields_)
                if (f && f->Id() == kMarkId) setting_->mark = static_cast<StatMarkChoice*>(f)->Mark();
            return 0;
        }
        if (id == kOutliersId && (n == kCheckedSignal || n == kUncheckedSignal) && outliers_) {
            setting_->type = outliers_->IsChecked() ? kStatGraphModBox : kStatGraphMedBox;
            return 0;
        }
        if (n == kSelectSignal && (id == kXListId || id == kYListId || id == kFreqId)) {
            char* folder = id == kXListId ? setting_->xFolder
                           : id == kYListId ? setting_->yFolder
                                            : setting_->freqFolder;
            char* name = id == kXListId ? setting_->xName : id == kYListId ? setting_->yName
                                                                            : setting_->freqName;
            ReadList(id, folder, name);
            return 0;
        }
    }
    return GuiWindow::Message(message);
}

StatGraphSettingsDialog::StatGraphSettingsDialog()
    : OsDialog(2, 1, OsMessageText(kTitleMessage), 0, GuiBorder::kThin, 0) {
    for (int i = 0; i < 9; ++i) copies_[std::size_t(i)].Read(i + 1);
    const GuiRect c = Client();
    tabs_ = new GuiTabPanel(GuiRectOf(c.left, c.top, c.right, c.bottom - 20), 0x0400, 9, 0);
    tabs_->SetId(kTabsId);
    for (int i = 0; i < 9; ++i) {
        char text[12] = {};
        std::snprintf(text, sizeof text, "%d", i + 1);
        tabs_->SetTabText(i, text);
    }
    Add(tabs_, false);
    tabs_->LayoutTabs();
    page_ = new StatGraphSettingsPage(tabs_->PageArea());
    page_->Bind(&copies_[0]);
    tabs_->SetPage(0, page_);
    StatAddDialogButtons(*this, kSetMessage);
}

void StatGraphSettingsDialog::ShowTab(int index) {
    if (index < 0 || index >= 9) return;
    for (int i = 0; i < 9; ++i)
        if (tabs_->PageAt(i) == page_ && i != index) tabs_->GetPage(i);
    page_->Bind(&copies_[std::size_t(index)]);
    if (tabs_->PageAt(index) != page_) tabs_->SetPage(index, page_);
}

void StatGraphSettingsDialog::WriteCopies() const {
    for (int i = 0; i < 9; ++i) copies_[std::size_t(i)].Write(i + 1);
}

std::uint16_t StatGraphSettingsDialog::Message(GuiMessage& message) {
    if (message.type == GuiSignalType(kTabsId, GuiTabPanel::kChangedSignal)) {
        ShowTab(int(message.Word0()));
        return 0;
    }
    if (message.type == GuiSignalType(GuiButtonId::kOk, kPressedSignal)) WriteCopies();
    return OsDialog::Message(message);
}

std::uint16_t StatRunGraphSettings() {
    return (new StatGraphSettingsDialog())->RunModal();
}

}  // namespace tl
