#include "os/dialogs/setup/os_setup_basic.h"

#include <algorithm>
#include <cstring>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_modes.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "gui/gui_list_box.h"
#include "gui/gui_os_services.h"
#include "gui/gui_prompt.h"
#include "gui/gui_toggle_button.h"

namespace tl {

namespace {

constexpr std::uint16_t kTitle = 220;
constexpr int kButtonLeft = 10;
constexpr int kMaxFolderItems = 88;
constexpr int kListHeight = 60;
// The number formats are many: their list opens to the most room a list takes.
constexpr int kLongListHeight = 93;
constexpr int kCheckPitch = 14;

namespace Text {
constexpr std::uint16_t kFolder = 121;
constexpr std::uint16_t kNumber = 1426;
constexpr std::uint16_t kAngle = 230;
constexpr std::uint16_t kAdvanced = 231;
constexpr std::uint16_t kComplex = 232;
constexpr std::uint16_t kDecimal = 233;
constexpr std::uint16_t kAssistant = 234;
constexpr std::uint16_t kDescending = 1527;
constexpr std::uint16_t kReal = 1576;
constexpr std::uint16_t kQuartiles = 304;
constexpr std::uint16_t kFirstNumberFormat = 235;
constexpr std::uint16_t kLastNumberFormat = 256;
}  // namespace Text

constexpr int kNormalPositions = 2;
constexpr int kFixFirst = 2;
constexpr int kSciFirst = 12;
constexpr int kDigits = 10;

// Angle list positions and the unit flag.
constexpr int kAngleOfPosition[3] = {1, 0, 2};

}  // namespace

// ---- folder choice ----

void OsFolderChoiceDialog::ReadFolders(int mode) {
    std::fill_n(records_.get(), kMainFolderRecords * kMainFolderRecordBytes, 0);
    MainListFolders(records_.get(), mode);
}

int OsFolderChoiceDialog::FindFolder(const char* name) const {
    char key[8] = {};
    std::memcpy(key, name, strnlen(name, 8));
    for (int i = 0; i < kMaxFolderItems; ++i) {
        const std::uint8_t* r = records_.get() + i * kMainFolderRecordBytes;
        if (r[0] == 0) return -1;
        if (std::memcmp(r, key, 8) == 0) return i;
    }
    return -1;
}

void OsFolderChoiceDialog::FolderAt(int position, char name[9]) const {
    std::memset(name, 0, 9);
    if (position < 0 || position >= kMaxFolderItems) return;
    std::memcpy(name, records_.get() + position * kMainFolderRecordBytes, 8);
}

int OsFolderChoiceDialog::FillFolders() {
    if (!folderList_) return 0;
    folderList_->RemoveAllItems();
    // The records end at the first one without a name.
    for (int i = 0; i < kMaxFolderItems; ++i) {
        char name[9];
        FolderAt(i, name);
        if (!name[0]) break;
        OsSetupListAdd(*folderList_, name, std::uint16_t(i + 1));
    }
    char current[9] = {};
    const int error = McsGetCurrentFolder(current, nullptr, nullptr);
    if (error != 0) return error;
    const int at = FindFolder(current);
    if (at >= 0) OsSetupListSelect(folderList_, at);
    return 0;
}

// ---- number formats ----

int OsNumberFormatPosition(int mode, int digits) {
    if (mode == 0 && (digits == 1 || digits == 2)) return digits - 1;
    if ((mode == 1 || mode == 2) && digits >= 0 && digits < kDigits)
        return (mode == 1 ? kFixFirst : kSciFirst) + digits;
    return -1;
}

void OsNumberFormatFlags(int position, int* mode, int* digits) {
    if (position < kNormalPositions) {
        *mode = 0;
        *digits = position <= 0 ? 1 : 2;
    } else if (position < kSciFirst) {
        *mode = 1;
        *digits = position - kFixFirst;
    } else {
        *mode = 2;
        *digits = std::min(position - kSciFirst, kDigits - 1);
    }
}

// ---- Basic Format ----

OsSetupBasicFormatDialog::OsSetupBasicFormatDialog()
    : OsFolderChoiceDialog(OsSetupSize::kFull, kTitle, kButtonLeft, true) {
    const GuiRect c = Client();
    auto* rows = new GuiWindow(GuiRect(std::int16_t(c.left + 5), std::int16_t(c.top + 5),
                                       std::int16_t(c.right - 5), std::int16_t(c.bottom - 22)),
                               GuiBorder::kThin);
    rows->RemoveStatus(GuiStatus::kCanFocus);
    rows->SetScrollMode(GuiScrollMode::kAutoVertical);
    GuiObject::Add(rows, false);
    const int x = c.left + 10;
    // Room for the scroll bar that the rows call for.
    const int right = rows->Client().right - 5 - GuiWindow::kScrollBarWidth;

    ReadFolders(0);
    GuiListBox* lists[3] = {};
    const std::uint16_t prompts[3] = {Text::kFolder, Text::kNumber, Text::kAngle};
    const std::uint16_t ids[3] = {kFolderId, kNumberId, kAngleId};
    for (int i = 0; i < 3; ++i) {
        GuiPrompt* p = OsSetupPrompt(*rows, x, c.top + 9 + 30 * i, prompts[i]);
        lists[i] = OsSetupList(*rows, x, p->Frame().bottom + 1, right, ids[i],
                               ids[i] == kNumberId ? kLongListHeight : kListHeight);
    }
    folderList_ = lists[0];
    number_ = lists[1];
    angle_ = lists[2];
    for (std::uint16_t t = Text::kFirstNumberFormat; t <= Text::kLastNumberFormat; ++t)
        OsSetupListAdd(*number_, GuiOsMessageText(t), std::uint16_t(t - Text::kFirstNumberFormat + 1));
    OsSetupListItems(*angle_, {257, 258, 1525});
    FillFolders();

    GuiPrompt* heading = OsSetupPrompt(*rows, x, c.top + 99, Text::kAdvanced);
    int y = heading->Frame().bottom + 2;
    const int bx = c.left + 15;
    auto check = [&](std::uint16_t text, std::uint16_t id) {
        GuiCheckBox* box = OsSetupCheck(*rows, bx, y, text, id);
        y += kCheckPitch;
        return box;
    };
    complex_ = check(Text::kComplex, kComplexId);
    decimal_ = check(Text::kDecimal, kDecimalId);
    if (!CasNoSymbolicMode()) assistant_ = check(Text::kAssistant, kAssistantId);
    descending_ = check(Text::kDescending, kDescendingId);
    real_ = check(Text::kReal, kRealId);
    quartiles_ = check(Text::kQuartiles, kQuartilesId);
    rows->CheckScrollBars();
    Load();
}

OsSetupBasicFormatDialog::~OsSetupBasicFormatDialog() {
    CasAngleUnitChanged();
}

GuiCheckBox* OsSetupBasicFormatDialog::Box(std::uint16_t id) const {
    for (GuiCheckBox* b : {complex_, decimal_, assistant_, descending_, real_, quartiles_})
        if (b && b->Id() == id) return b;
    return nullptr;
}

void OsSetupBasicFormatDialog::Load() {
    const int position =
        OsNumberFormatPosition(OsGetSetupFlag(kFlagNumberMode), OsGetSetupFlag(kFlagNumberDetail));
    if (position >= 0) OsSetupListSelect(number_, position);
    const int unit = OsGetSetupFlag(kFlagAngleUnit);
    for (int i = 0; i < 3; ++i)
        if (kAngleOfPosition[i] == unit) OsSetupListSelect(angle_, i);
    OsSetupSetChecked(complex_, OsGetSetupFlag(kFlagComplex) == 2);
    OsSetupSetChecked(decimal_, OsGetSetupFlag(kFlagDecimal) != 0);
    OsSetupSetChecked(assistant_, OsGetSetupFlag(kFlagAssistant) != 0);
    OsSetupSetChecked(descending_, OsGetSetupFlag(kFlagTermOrder) == 0);
    OsSetupSetChecked(real_, OsGetSetupFlag(kFlagVarsReal) != 0);
    OsSetupSetChecked(quartiles_, OsGetSetupFlag(kFlagQuartiles) != 0);
}

void OsSetupBasicFormatDialog::StoreControls() {
    const int folder = OsSetupListPosition(folderList_);
    if (folder >= 0) {
        char name[9];
        FolderAt(folder, name);
        if (name[0]) McsSetCurrentFolder(name, nullptr, nullptr);
    }
    const int position = OsSetupListPosition(number_);
    if (position >= 0) {
        int mode = 0;
        int digits = 0;
        OsNumberFormatFlags(position, &mode, &digits);
        OsSetSetupFlag(kFlagNumberMode, std::uint8_t(mode));
        OsSetSetupFlag(kFlagNumberDetail, std::uint8_t(digits));
    }
    const int angle = OsSetupListPosition(angle_);
    if (angle >= 0 && angle < 3) OsSetSetupFlag(kFlagAngleUnit, std::uint8_t(kAngleOfPosition[angle]));
    OsSetSetupFlag(kFlagComplex, OsSetupChecked(complex_) ? 2 : 1);
    OsSetSetupFlag(kFlagDecimal, OsSetupChecked(decimal_) ? 1 : 0);
    if (assistant_) OsSetSetupFlag(kFlagAssistant, OsSetupChecked(assistant_) ? 1 : 0);
    OsSetSetupFlag(kFlagTermOrder, OsSetupChecked(descending_) ? 0 : 1);
    OsSetSetupFlag(kFlagVarsReal, OsSetupChecked(real_) ? 1 : 0);
    OsSetSetupFlag(kFlagQuartiles, OsSetupChecked(quartiles_) ? 1 : 0);
}

void OsSetupBasicFormatDialog::DefaultControls() {
    const int main = FindFolder("main");
    if (main >= 0) OsSetupListSelect(folderList_, main);
    OsSetupListSelect(number_, 0);
    OsSetupListSelect(angle_, 0);
    for (GuiCheckBox* b : {complex_, decimal_, assistant_, real_, quartiles_})
        OsSetupSetChecked(b, false);
    OsSetupSetChecked(descending_, true);
}

}  // namespace tl
