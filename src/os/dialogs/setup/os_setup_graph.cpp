#include "os/dialogs/setup/os_setup_graph.h"

#include <algorithm>
#include <cstring>

#include "base/mcs_list.h"
#include "base/mcs_store.h"
#include "base/os_var_services.h"
#include "base/setup_flags.h"
#include "gui/gui_button.h"
#include "gui/gui_list_box.h"
#include "gui/gui_message_window.h"
#include "gui/gui_os_services.h"
#include "gui/gui_prompt.h"
#include "gui/gui_tab_panel.h"
#include "gui/gui_toggle_button.h"
#include "os/dialogs/kit/gui_dialog_widgets.h"
#include "os/os_window_holder.h"

namespace tl {

namespace {

constexpr const char* kSystem = "system";
constexpr int kListHeight = 60;
constexpr int kLongListHeight = 93;
constexpr std::uint8_t kTypeList = 10;

namespace Flag {
constexpr int kCellWidth = 6;
constexpr int kTableVar = 8;
constexpr int kTableVarChosen = 9;
constexpr int kSecondDeriv = 10;
constexpr int kSummary = 11;
constexpr int kSummaryChosen = 12;
constexpr int kBackground = 19;
constexpr int kPictureChosen = 20;
constexpr int kController = 23;
constexpr int kStatAuto = 24;
constexpr int kDrawPlot = 25;
constexpr int k3DCoordinates = 27;
constexpr int k3DAxes = 28;
constexpr int k3DLabels = 29;
}  // namespace Flag

namespace Text {
constexpr std::uint16_t kOn = 141;
constexpr std::uint16_t kOff = 140;
constexpr std::uint16_t kNumber = 2013;
constexpr std::uint16_t kBox = 115;
constexpr std::uint16_t kUndefined = 224;
constexpr std::uint16_t kSelectPicture = 280;
constexpr std::uint16_t kSelectList = 267;
constexpr std::uint16_t kTableInput = 302;
constexpr std::uint16_t kViewWindow = 155;
}  // namespace Text

// Axes: list position -> flag value, for Graph Format (On, Number, Off) and
// 3D Format (On, Box, Off).
constexpr int kAxesOfPosition[3] = {1, 2, 0};

int AxesPosition(int flag) {
    for (int i = 0; i < 3; ++i)
        if (kAxesOfPosition[i] == flag) return i;
    return -1;
}

// The Basic page's check boxes: offset, message, id, flag.
struct CheckRow {
    int offset;
    std::uint16_t text;
    std::uint16_t id;
    int flag;
};
constexpr CheckRow kChecks[9] = {
    {32, 271, 1069, 15}, {47, 227, 1070, 17},  {62, 273, 1074, 23},
    {77, 278, 1075, 25}, {92, 270, 1067, 13},  {107, 225, 1068, 14},
    {122, 272, 1071, 18}, {137, 274, 1072, 21}, {152, 276, 1073, 22},
};

GuiRect Below(const GuiPrompt* p, int right, int height) {
    const GuiRect& f = p->Frame();
    return GuiRect(f.left, std::int16_t(f.bottom + 1), std::int16_t(right),
                   std::int16_t(f.bottom + height));
}

// The setting list with at least count elements; a shorter one grows and
// keeps what it holds.
int EnsureList(const char* name, int count) {
    int elements = 0;
    if (OsGetListCount(kSystem, name, nullptr, nullptr, nullptr, &elements) != 0) {
        char folder[9] = "system";
        char list[9] = {};
        std::memcpy(list, name, std::min<std::size_t>(8, std::strlen(name)));
        return OsCreateList(folder, list, kOsSetupVarBytes, count, kMcsKindString);
    }
    for (; elements < count; ++elements)
        if (const int status =
                OsInsertListElement(kSystem, name, kOsSetupVarBytes, elements, kMcsKindString))
            return status;
    return 0;
}

std::uint16_t RunModal(GuiWindow* dialog) {
    OsWindowHolder holder(dialog);
    const std::uint16_t answer = holder.Execute();
    holder.DestroyWindow();
    return answer;
}

}  // namespace

std::string OsSetupVariableText(const char* list, int first, int definedFlag) {
    const std::string undefined = GuiOsMessageText(Text::kUndefined);
    if (OsGetSetupFlag(definedFlag) == 0) return undefined;
    std::uint8_t folder[kOsSetupVarBytes] = {};
    std::uint8_t name[kOsSetupVarBytes] = {};
    int kind = 0;
    OsReadListElement(kSystem, list, kOsSetupVarBytes, first, &kind, folder);
    OsReadListElement(kSystem, list, kOsSetupVarBytes, first + 1, &kind, name);
    std::string text(reinterpret_cast<const char*>(folder),
                     strnlen(reinterpret_cast<const char*>(folder), sizeof folder));
    text += '\\';
    text.append(reinterpret_cast<const char*>(name), strnlen(reinterpret_cast<const char*>(name), 8));
    return text[0] == '\\' ? undefined : text;
}

// ---- choosing a variable ----

void OsSetupFillBackground(OsSetupVarChoice& c) {
    c.list->RemoveAllItems();
    OsSetupListAdd(*c.list, GuiOsMessageText(Text::kOff), 1);
    OsSetupListAdd(*c.list, OsSetupVariableText(c.setting, c.firstElement, c.definedFlag).c_str(),
                   2);
    OsSetupListAdd(*c.list, GuiOsMessageText(Text::kSelectPicture), 3);
}

void OsSetupFillTableSource(OsSetupVarChoice& c) {
    c.list->RemoveAllItems();
    const bool table = c.definedFlag == Flag::kTableVarChosen;
    OsSetupListAdd(*c.list, GuiOsMessageText(table ? Text::kTableInput : Text::kViewWindow), 1);
    for (int i = 1; i <= 6; ++i) {
        const std::string name = "list" + std::to_string(i);
        OsSetupListAdd(*c.list, name.c_str(), std::uint16_t(i + 1));
    }
    OsSetupListAdd(*c.list, OsSetupVariableText(c.setting, c.firstElement, c.definedFlag).c_str(),
                   8);
    OsSetupListAdd(*c.list, GuiOsMessageText(Text::kSelectList), 9);
}

void OsSetupChooseVariable(OsSetupVarChoice& c, void (*fill)(OsSetupVarChoice&)) {
    const int position = OsSetupListPosition(c.list);
    if (position == c.variableItem && OsGetSetupFlag(c.definedFlag) == 0) {
        OsSetupListSelect(c.list, OsGetSetupFlag(c.positionFlag));
        return;
    }
    if (position != c.selectItem) return;
    std::uint8_t folder[kOsSetupVarBytes] = {};
    std::uint8_t name[kOsSetupVarBytes] = {};
    if (RunModal(new OsSelectDataDialog(c.mode, folder, name)) == GuiButtonId::kOk &&
        EnsureList(c.setting, c.firstElement + 2) == 0) {
        OsSetListElement(kSystem, c.setting, kOsSetupVarBytes, c.firstElement, kMcsKindString,
                         folder);
        OsSetListElement(kSystem, c.setting, kOsSetupVarBytes, c.firstElement + 1,
                         kMcsKindString, name);
        OsSetSetupFlag(c.definedFlag, 1);
    }
    fill(c);
    OsSetupListSelect(c.list, OsGetSetupFlag(c.definedFlag) ? c.variableItem
                                                             : OsGetSetupFlag(c.positionFlag));
    if (c.list->IsShown()) c.list->Draw();
}

// ---- Select Data ----

OsSelectDataDialog::OsSelectDataDialog(int mode, std::uint8_t* folderOut, std::uint8_t* nameOut)
    : OsFolderChoiceDialog(OsSetupSize::kMedium, 88, -1, false),
      mode_(mode == kPictures ? kPictures : kLists),
      folderOut_(folderOut),
      nameOut_(nameOut) {
    const GuiRect c = Client();
    const int top = c.bottom - 15;
    for (int i = 0; i < 2; ++i) {
        const int x = c.left + 30 + 46 * i;
        auto* b = new GuiTextButton(GuiRect(std::int16_t(x), std::int16_t(top),
                                            std::int16_t(x + 38), std::int16_t(top + 11)),
                                    GuiOsMessageText(i == 0 ? 93 : 94),
                                    i == 0 ? GuiButtonId::kOk : GuiButtonId::kCancel,
                                    GuiMessageWindow::kButtonStyle);
        Add(b, false);
    }
    const int x = c.left + 5;
    OsSetupPromptText(*this, x, c.top + 10, mode_ == kLists ? "LIST" : "PICT");
    GuiPrompt* folder = OsSetupPrompt(*this, x, c.top + 30, 129);
    GuiPrompt* name = OsSetupPrompt(*this, x, c.top + 50, 162);
    nameList_ = OsSetupList(*this, name->Frame().right, name->Frame().top, c.right - 5,
                            kNameListId, kListHeight);
    folderList_ = OsSetupList(*this, folder->Frame().right, folder->Frame().top, c.right - 5,
                              kFolderListId, kListHeight);
    ReadFolders(1);
    FillFolders();
    char current[9];
    FolderAt(OsSetupListPosition(folderList_), current);
    FillNames(current);
    OsSetupListSelect(nameList_, 0);
}

void OsSelectDataDialog::FillNames(const char* folder) {
    nameList_->RemoveAllItems();
    McsAddr entry = 0;
    if (!folder || !folder[0] || McsFindFolder(folder, &entry, nullptr) != 0) return;
    const McsFolderEntry e = McsReadFolderEntry(entry);
    const std::uint8_t type = mode_ == kLists ? kTypeList : kOsTypePicture;
    std::uint16_t number = 1;
    for (std::uint32_t k = 0; k < e.count; ++k) {
        const McsVarRecord r = McsReadVarRecord(e.region + k * kMcsRecordBytes);
        if (r.type != type) continue;
        char name[kMcsNameBytes + 1] = {};
        std::memcpy(name, r.name, kMcsNameBytes);
        OsSetupListAdd(*nameList_, name, number++);
    }
}

std::uint16_t OsSelectDataDialog::Message(GuiMessage& m) {
    if (m.type == GuiSignalType(kFolderListId, GuiItemGroup::kChangedSignal)) {
        char folder[9];
        FolderAt(OsSetupListPosition(folderList_), folder);
        FillNames(folder);
        OsSetupListSelect(nameList_, 0);
        if (nameList_->IsShown()) nameList_->Draw();
        return 0;
    }
    if (m.type == GuiSignalType(GuiButtonId::kOk, 8)) {
        const int position = OsSetupListPosition(nameList_);
        if (position < 0) return 0;
        char folder[9];
        FolderAt(OsSetupListPosition(folderList_), folder);
        std::memcpy(folderOut_, folder, 8);
        // The position-th variable of the type, as listed.
        int n = 0;
        for (GuiObject* item = nameList_->FirstChild(); item; item = item->NextSibling()) {
            auto* p = dynamic_cast<GuiPrompt*>(item);
            if (!p || (item->Status() & GuiStatus::kNonClient)) continue;
            if (n++ == position) {
                std::memcpy(nameOut_, p->Text(), strnlen(p->Text(), 8));
                break;
            }
        }
    }
    return OsSetupDialog::Message(m);
}

// ---- Graph Format ----

OsSetupGraphFormatDialog::OsSetupGraphFormatDialog()
    : OsSetupDialog(OsSetupSize::kFull, 221, 10, true) {
    const GuiRect c = Client();
    GuiWindow* pages[2];
    panel_ = OsSetupBasicAdvancedPanel(c, kPanelId, pages);
    const int x = c.left + 10;
    const int right = panel_->PageArea().right - 12;
    const int top = pages[0]->Client().top;

    // Basic page.
    GuiPrompt* p = OsSetupPrompt(*pages[0], x, top + 4, 226);
    const GuiRect r = Below(p, right, kListHeight);
    axes_ = OsSetupList(*pages[0], r.left, r.top, r.right, kAxesId, kListHeight);
    OsSetupListItems(*axes_, {Text::kOn, Text::kNumber, Text::kOff});
    for (int i = 0; i < 9; ++i) {
        boxes_[i] = OsSetupCheck(*pages[0], x, top + kChecks[i].offset, kChecks[i].text,
                                 kChecks[i].id);
    }

    // Special page.
    const std::uint16_t prompts[5] = {277, 259, 260, 262, 303};
    const std::uint16_t ids[5] = {kBackgroundId, kCellWidthId, kTableVarId, kSummaryId,
                                  kSecondDerivId};
    GuiListBox* lists[5];
    for (int i = 0; i < 5; ++i) {
        p = OsSetupPrompt(*pages[1], x, top + 4 + 30 * i, prompts[i]);
        const GuiRect lr = Below(p, right, kLongListHeight);
        lists[i] = OsSetupList(*pages[1], lr.left, lr.top, lr.right, ids[i],
                               i == 2 || i == 3 ? kLongListHeight : kListHeight);
    }
    cellWidth_ = lists[1];
    secondDeriv_ = lists[4];
    OsSetupListItems(*cellWidth_, {263, 264, 265});
    OsSetupListItems(*secondDeriv_, {Text::kOn, Text::kOff});
    statAuto_ = OsSetupCheck(*pages[1], x, top + 154, 275, kStatAutoId);
    choices_[0] = {lists[0], 1, 2, Flag::kPictureChosen, Flag::kBackground,
                   kOsSetupPictureList, 0, OsSelectDataDialog::kPictures};
    choices_[1] = {lists[2], 7, 8, Flag::kTableVarChosen, Flag::kTableVar,
                   kOsSetupTableList, 0, OsSelectDataDialog::kLists};
    choices_[2] = {lists[3], 7, 8, Flag::kSummaryChosen, Flag::kSummary,
                   kOsSetupTableList, 2, OsSelectDataDialog::kLists};
    OsSetupFillBackground(choices_[0]);
    OsSetupFillTableSource(choices_[1]);
    OsSetupFillTableSource(choices_[2]);
    for (GuiWindow* page : pages) page->CheckScrollBars();
    panel_->SetPage(0, pages[0]);
    panel_->SetPage(1, pages[1]);
    GuiObject::Add(panel_, false);

    // Load.
    OsSetupListSelect(axes_, AxesPosition(OsGetSetupFlag(kFlagAxes)));
    for (int i = 0; i < 9; ++i) {
        const int value = OsGetSetupFlag(kChecks[i].flag);
        if (kChecks[i].flag == Flag::kDrawPlot && value != 0 && value != 1) continue;
        OsSetupSetChecked(boxes_[i], value != 0);
    }
    for (OsSetupVarChoice& choice : choices_)
        OsSetupListSelect(choice.list, OsGetSetupFlag(choice.positionFlag));
    OsSetupListSelect(cellWidth_, OsGetSetupFlag(Flag::kCellWidth));
    const int second = OsGetSetupFlag(Flag::kSecondDeriv);
    if (second == 0 || second == 1) OsSetupListSelect(secondDeriv_, second == 1 ? 0 : 1);
    const int statAuto = OsGetSetupFlag(Flag::kStatAuto);
    if (statAuto == 0 || statAuto == 1) OsSetupSetChecked(statAuto_, statAuto == 0);
}

GuiListBox* OsSetupGraphFormatDialog::List(std::uint16_t id) const {
    for (GuiListBox* l : {axes_, cellWidth_, secondDeriv_, choices_[0].list, choices_[1].list,
                          choices_[2].list})
        if (l && l->Id() == id) return l;
    return nullptr;
}

GuiCheckBox* OsSetupGraphFormatDialog::BoxOfFlag(int flag) const {
    if (flag == Flag::kStatAuto) return statAuto_;
    for (int i = 0; i < 9; ++i)
        if (kChecks[i].flag == flag) return boxes_[i];
    return nullptr;
}

std::uint16_t OsSetupGraphFormatDialog::Message(GuiMessage& m) {
    for (int i = 0; i < 3; ++i) {
        if (m.type != GuiSignalType(choices_[i].list->Id(), GuiItemGroup::kChangedSignal))
            continue;
        OsSetupChooseVariable(choices_[i], i == 0 ? OsSetupFillBackground : OsSetupFillTableSource);
        return 0;
    }
    return OsSetupDialog::Message(m);
}

void OsSetupGraphFormatDialog::StoreControls() {
    const int axes = OsSetupListPosition(axes_);
    if (axes >= 0 && axes < 3) OsSetSetupFlag(kFlagAxes, std::uint8_t(kAxesOfPosition[axes]));
    for (int i = 0; i < 9; ++i)
        OsSetSetupFlag(kChecks[i].flag, OsSetupChecked(boxes_[i]) ? 1 : 0);
    for (const OsSetupVarChoice& choice : choices_) {
        const int position = OsSetupListPosition(choice.list);
        if (position >= 0 && position <= choice.variableItem)
            OsSetSetupFlag(choice.positionFlag, std::uint8_t(position));
    }
    const int cells = OsSetupListPosition(cellWidth_);
    if (cells >= 0) OsSetSetupFlag(Flag::kCellWidth, std::uint8_t(cells));
    const int second = OsSetupListPosition(secondDeriv_);
    if (second >= 0) OsSetSetupFlag(Flag::kSecondDeriv, second == 0 ? 1 : 0);
    OsSetSetupFlag(Flag::kStatAuto, OsSetupChecked(statAuto_) ? 0 : 1);
}

void OsSetupGraphFormatDialog::DefaultControls() {
    OsSetupListSelect(axes_, 1);
    for (int i = 0; i < 9; ++i)
        OsSetupSetChecked(boxes_[i], kChecks[i].flag == 13 || kChecks[i].flag == 14);
    for (const OsSetupVarChoice& choice : choices_) OsSetupListSelect(choice.list, 0);
    OsSetupListSelect(cellWidth_, 1);
    OsSetupListSelect(secondDeriv_, 0);
    OsSetupSetChecked(statAuto_, true);
}

// ---- 3D Format ----

OsSetup3DFormatDialog::OsSetup3DFormatDialog()
    : OsSetupDialog(OsSetupSize::kLarge, 222, 5, true) {
    const GuiRect c = Client();
    const int x = c.left + 10;
    const std::uint16_t prompts[4] = {225, 226, 227, 277};
    for (int i = 0; i < 4; ++i) {
        GuiPrompt* p = OsSetupPrompt(*this, x, c.top + 4 + 30 * i, prompts[i]);
        const GuiRect r = Below(p, c.right - 10, kListHeight);
        lists_[i] = OsSetupList(*this, r.left, r.top, r.right, std::uint16_t(kCoordinatesId + i),
                                kListHeight);
    }
    OsSetupListItems(*lists_[0], {282, 283, Text::kOff});
    OsSetupListItems(*lists_[1], {Text::kOn, Text::kBox, Text::kOff});
    OsSetupListItems(*lists_[2], {Text::kOn, Text::kOff});
    controller_ = OsSetupCheck(*this, c.left + 6, c.top + 124, 273, kControllerId);
    background_ = {lists_[3], 1, 2, Flag::kPictureChosen, Flag::kBackground,
                   kOsSetupPictureList, 0, OsSelectDataDialog::kPictures};
    OsSetupFillBackground(background_);

    OsSetupListSelect(lists_[0], OsGetSetupFlag(Flag::k3DCoordinates));
    OsSetupListSelect(lists_[1], AxesPosition(OsGetSetupFlag(Flag::k3DAxes)));
    OsSetupListSelect(lists_[2], OsGetSetupFlag(Flag::k3DLabels) == 1 ? 0 : 1);
    OsSetupListSelect(lists_[3], OsGetSetupFlag(Flag::kBackground));
    OsSetupSetChecked(controller_, OsGetSetupFlag(Flag::kController) != 0);
}

GuiListBox* OsSetup3DFormatDialog::List(std::uint16_t id) const {
    return id >= kCoordinatesId && id <= kBackgroundId ? lists_[id - kCoordinatesId] : nullptr;
}

std::uint16_t OsSetup3DFormatDialog::Message(GuiMessage& m) {
    if (m.type == GuiSignalType(kBackgroundId, GuiItemGroup::kChangedSignal)) {
        OsSetupChooseVariable(background_, OsSetupFillBackground);
        return 0;
    }
    return OsSetupDialog::Message(m);
}

void OsSetup3DFormatDialog::StoreControls() {
    const int coordinates = OsSetupListPosition(lists_[0]);
    if (coordinates >= 0) OsSetSetupFlag(Flag::k3DCoordinates, std::uint8_t(coordinates));
    const int axes = OsSetupListPosition(lists_[1]);
    if (axes >= 0) OsSetSetupFlag(Flag::k3DAxes, std::uint8_t(kAxesOfPosition[axes]));
    const int labels = OsSetupListPosition(lists_[2]);
    if (labels >= 0) OsSetSetupFlag(Flag::k3DLabels, labels == 0 ? 1 : 0);
    const int background = OsSetupListPosition(lists_[3]);
    if (background == 0 || background == 1)
        OsSetSetupFlag(Flag::kBackground, std::uint8_t(background));
    OsSetSetupFlag(Flag::kController, OsSetupChecked(controller_) ? 1 : 0);
}

void OsSetup3DFormatDialog::DefaultControls() {
    OsSetupListSelect(lists_[0], 0);
    OsSetupListSelect(lists_[1], 2);
    OsSetupListSelect(lists_[2], 1);
    OsSetupListSelect(lists_[3], 0);
    OsSetupSetChecked(controller_, false);
}

}  // namespace tl
