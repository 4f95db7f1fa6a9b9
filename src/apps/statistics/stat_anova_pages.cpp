#include "apps/statistics/stat_anova_pages.h"

#include <cstdio>
#include <cstring>

#include "apps/statistics/stat_command_table.h"
#include "apps/statistics/stat_wizard_fields.h"
#include "base/gui_rect_of.h"
#include "base/mcs_list.h"
#include "gui/gui_message.h"
#include "gui/gui_prompt.h"
#include "gui/gui_scroll_bar.h"
#include "gui/gui_toggle_button.h"
#include "numbers/bcd_real.h"
#include "os/os_messages.h"
#include "stats/stat_element.h"
#include "stats/stat_list_elements.h"

namespace tl {

namespace {

constexpr int kHelpDimensions = 2175;
constexpr int kHelpTable = 2176;
constexpr int kDataTableMessage = 2177;
constexpr int kCodeSyntax = 2;
constexpr int kCodeBroken = 8;
constexpr int kCodeNoValues = 9;
constexpr std::uint16_t kDimensionStyle = 40960;
constexpr std::uint16_t kTitleStyle = 16449;
constexpr std::uint16_t kTableTitleStyle = 24641;
constexpr int kRealBytes = 12;
constexpr int kRealKind = 1;

std::string CellListName(int n) {
    char name[16] = {};
    std::snprintf(name, sizeof name, "cells%02u", unsigned(n));
    return name;
}

int CountOf(const std::string& folder, const std::string& name) {
    const int n = StatListLength(folder.c_str(), name.c_str());
    return n < 0 ? 0 : n;
}

bool MakeList(const char* name, int count) {
    char f[9] = "library";
    char n[9] = {};
    std::snprintf(n, sizeof n, "%s", name);
    return OsCreateList(f, n, kRealBytes, count, kRealKind) == 0;
}

bool WriteReal(const char* name, int index, const BcdReal& value) {
    return StatSetElementReal({"library", name}, index, value) == 0;
}

// One cell range copied into a cell list of "system": 0, 2, 8 or 9.
int CopyCellRange(const std::string& text, int number, std::vector<StatAnovaSample>& samples, int a,
                  int b) {
    StatSheetLink* link = StatGetSheetLink();
    if (!link || !link->Shown()) return kCodeBroken;
    StatCellRange range;
    if (!link->ParseRange(text, range)) return kCodeSyntax;
    const std::string name = CellListName(number);
    const int count = link->CopyRangeToList(range, "system", name.c_str());
    if (count < 0) return kCodeBroken;
    if (count == 0) return kCodeNoValues;
    samples.push_back({"system", name, a, b});
    return 0;
}

void DeleteLevelLists(bool twoWay) {
    StatDeleteListVar("library", "AnovaA");
    if (twoWay) StatDeleteListVar("library", "AnovaB");
    StatDeleteListVar("library", "AnovaD");
}

}  // namespace

int StatGatherAnova(const std::vector<StatAnovaSample>& samples, bool twoWay) {
    int total = 0;
    for (const StatAnovaSample& s : samples) total += CountOf(s.folder, s.name);
    DeleteLevelLists(twoWay);
    if (!MakeList("AnovaA", total) || (twoWay && !MakeList("AnovaB", total)) ||
        !MakeList("AnovaD", total))
        return StatAnovaCode::kGatherFailed;
    int at = 0;
    for (const StatAnovaSample& s : samples) {
        const int n = CountOf(s.folder, s.name);
        BcdReal a{}, b{};
        BcdFromInt(s.levelA, a);
        BcdFromInt(s.levelB, b);
        for (int k = 0; k < n; ++k, ++at) {
            BcdReal value{};
            if (StatReadElementAsReal({s.folder.c_str(), s.name.c_str()}, k, value) != 0)
                return StatAnovaCode::kGatherFailed;
            if (!WriteReal("AnovaA", at, a) || (twoWay && !WriteReal("AnovaB", at, b)) ||
                !WriteReal("AnovaD", at, value))
                return StatAnovaCode::kGatherFailed;
        }
    }
    return 0;
}

// ---- One-Way ----

StatOneWayAnovaPage::StatOneWayAnovaPage(const GuiRect& rect, bool cellMode)
    : StatInputPage(rect, StatCmd::kOneWayAnova, kStatListForm, cellMode) {}

bool StatOneWayAnovaPage::SampleList(int i, std::string& folder, std::string& name) const {
    folder.clear();
    name.clear();
    StatWizardField* f = FieldAt(i);
    if (!f) return false;
    if (cellMode_) {
        if (f->Text().empty()) return false;
        folder = "system";
        name = CellListName(i);
        return true;
    }
    if (f->SelectionIndex() <= 0) return false;
    f->ChosenList(folder, name);
    return true;
}

int StatOneWayAnovaPage::Gather() {
    std::vector<StatAnovaSample> samples;
    int level = 0;
    for (int i = 0; i < kAnovaSlots; ++i) {
        StatWizardField* f = FieldAt(i);
        if (!f) continue;
        if (cellMode_ && StatSheetShown()) {
            if (f->Text().empty()) continue;
            if (const int code = CopyCellRange(f->Text(), i, samples, ++level, 0)) return code;
            continue;
        }
        if (f->SelectionIndex() <= 0) continue;
        StatAnovaSample s;
        f->ChosenList(s.folder, s.name);
        s.levelA = ++level;
        samples.push_back(s);
    }
    if (samples.empty()) return StatAnovaCode::kNoList;
    return StatGatherAnova(samples, false);
}

int StatOneWayAnovaPage::Run(StatSetups& setups) {
    setups.clear();
    commandTexts_.clear();
    functionTexts_.clear();
    setups.push_back(std::make_unique<StatCalcSetup>());
    commandTexts_.push_back(CommandName() + " library\\AnovaA,library\\AnovaD");
    functionTexts_.push_back(commandTexts_.back());
    DeleteLevelLists(false);
    if (const int code = Gather()) return code;
    return EvaluateInto(commandTexts_.back(), *setups.back());
}

// ---- Two-Way ----

StatAnovaTablePage::StatAnovaTablePage(const GuiRect& rect, bool cellMode)
    : StatInputPage(rect, StatCmd::kTwoWayAnova, kStatListForm, cellMode, true) {
    SetScrollMode(GuiScrollMode::kAuto);
    BuildDimensionChoice();
}

std::string StatAnovaTablePage::HelpText() const {
    return OsMessageText(stage_ == 0 ? kHelpDimensions : kHelpTable);
}

void StatAnovaTablePage::DeleteChildren() {
    DeleteFields();
    GuiObject* c = FirstChild();
    while (c) {
        GuiObject* next = c->NextSibling();
        if (!c->HasStatus(GuiStatus::kNonClient)) delete c;
        c = next;
    }
}

void StatAnovaTablePage::BuildDimensionChoice() {
    const GuiRect c = Client();
    Add(GuiPrompt::GuiPromptAt(c.left + 5, c.top + 5, OsMessageText(kDataTableMessage), 0,
                               kTitleStyle, nullptr),
        false);
    struct Row {
        int dy;
        int dims[4][2];
        int count;
    };
    const Row rows[] = {
        {18, {{2, 2}, {2, 3}, {2, 4}, {2, 5}}, 4},
        {27, {{2, 6}, {2, 7}, {2, 8}, {2, 9}}, 4},
        {40, {{3, 3}, {3, 4}, {3, 5}, {3, 6}}, 4},
        {53, {{4, 4}, {0, 0}, {0, 0}, {0, 0}}, 1},
    };
    for (const Row& row : rows) {
        int x = c.left + 5;
        for (int i = 0; i < row.count; ++i) {
            const int a = row.dims[i][0], b = row.dims[i][1];
            const std::string text = std::to_string(a) + "\xEE\x10" + std::to_string(b);
            GuiRadioButton* button = GuiRadioButton::GuiRadioButtonAt(
                x, c.top + row.dy, text.c_str(), DimensionId(a, b), kDimensionStyle);
            Add(button, false);
            x = button->Frame().right + 5;
        }
    }
    if (auto* set = dynamic_cast<GuiRadioButton*>(Find(DimensionId(levelsA_, levelsB_), false)))
        set->Select(true);
}

void StatAnovaTablePage::BuildTable() {
    const GuiRect c = Client();
    Add(GuiPrompt::GuiPromptAt(c.left + 5, c.top + 5, OsMessageText(kDataTableMessage), 0,
                               kTableTitleStyle, nullptr),
        false);
    const int cells = levelsA_ * levelsB_;
    fieldCount_ = cells;
    if (!cellMode_) {
        for (int idx = 0; idx < cells && idx < kMaxCells; ++idx) {
            const int i = idx / levelsB_ + 1, j = idx % levelsB_ + 1;
            const std::string caption = "(" + std::to_string(i) + "," + std::to_string(j) + ")";
            const int y = c.top + 14 + 14 * idx;
            auto* f = new StatListNameField(GuiRectOf(c.left + 77, y, c.left + 145, y + 55), 1, false,
                                            std::uint16_t(idx + 1), caption.c_str());
            fields_[std::size_t(idx)] = f;
            listFields_[std::size_t(idx)] = f;
            f->AddTo(this);
        }
    } else {
        Add(GuiPrompt::GuiPromptAt(c.left + 16, c.top + 14 - 10, "B", 0, 0, nullptr), false);
        for (int idx = 0; idx < cells && idx < kMaxCells; ++idx) {
            const int i = idx / levelsB_, j = idx % levelsB_;
            const int x = c.left + 15 + 46 * j;
            const int y = c.top + 14 + 11 * i;
            if (j == 0) Add(GuiPrompt::GuiPromptAt(c.left + 5, y, "A", 0, 0, nullptr), false);
            auto* f = new StatValueField(GuiRectOf(x, y, x + 45, y + 10), "", "", std::uint16_t(idx + 1),
                                         false, false);
            fields_[std::size_t(idx)] = f;
            f->AddTo(this);
        }
        StatSheetLink* link = StatGetSheetLink();
        StatCellRange sel;
        if (link && link->Shown() && link->Selection(sel))
            for (int column = sel.firstColumn, idx = 0; column <= sel.lastColumn && idx < cells;
                 ++column, ++idx)
                fields_[std::size_t(idx)]->SetText(
                    StatCellRangeText({column, sel.firstRow, column, sel.lastRow}));
    }
    focused_ = 0;
    Relayout();
}

std::uint16_t StatAnovaTablePage::Message(GuiMessage& message) {
    std::uint16_t id = 0, n = 0;
    if (stage_ == 0 && GuiDecodeSignal(message.type, &id, &n) && n == 11 && id > 500 && id < 600) {
        levelsA_ = (id - 500) / 10;
        levelsB_ = (id - 500) % 10;
        TellChanged();
        return 0;
    }
    return StatInputPage::Message(message);
}

void StatAnovaTablePage::EnterSecondStage() {
    if (stage_ != 0) return;
    DeleteChildren();
    stage_ = 1;
    keysMoveFocus_ = 1;
    BuildTable();
    if (IsShown()) {
        CheckScrollBars();
        InvalidateClient();
        Draw();
    }
}

void StatAnovaTablePage::LeaveSecondStage() {
    if (stage_ != 1) return;
    DeleteChildren();
    stage_ = 0;
    keysMoveFocus_ = 0;
    fieldCount_ = 0;
    BuildDimensionChoice();
    if (IsShown()) {
        CheckScrollBars();
        InvalidateClient();
        Draw();
    }
}

int StatAnovaTablePage::Gather() {
    std::vector<StatAnovaSample> samples;
    const int cells = levelsA_ * levelsB_;
    int copied = 0;
    for (int idx = 0; idx < cells && idx < kMaxCells; ++idx) {
        StatWizardField* f = fields_[std::size_t(idx)];
        if (!f) continue;
        const int a = idx / levelsB_ + 1, b = idx % levelsB_ + 1;
        if (cellMode_ && StatSheetShown()) {
            if (f->Text().empty()) continue;
            if (const int code = CopyCellRange(f->Text(), copied++, samples, a, b)) return code;
            continue;
        }
        StatAnovaSample s;
        f->ChosenList(s.folder, s.name);
        s.levelA = a;
        s.levelB = b;
        samples.push_back(s);
    }
    return StatGatherAnova(samples, true);
}

int StatAnovaTablePage::Run(StatSetups& setups) {
    setups.clear();
    commandTexts_.clear();
    functionTexts_.clear();
    setups.push_back(std::make_unique<StatCalcSetup>());
    commandTexts_.push_back(CommandName() + " library\\AnovaA,library\\AnovaB,library\\AnovaD");
    functionTexts_.push_back(commandTexts_.back());
    DeleteLevelLists(true);
    if (const int code = Gather()) return code;
    return EvaluateInto(commandTexts_.back(), *setups.back());
}

StatInputPage* StatMakeInputPage(const GuiRect& rect, int command, int form, bool cellMode) {
    switch (command) {
        case StatCmd::kOneWayAnova:
            return new StatOneWayAnovaPage(rect, cellMode);
        case StatCmd::kTwoWayAnova:
            return new StatAnovaTablePage(rect, cellMode);
        case StatCmd::kChiTest:
            return new StatChiTestPage(rect, form, cellMode);
        default:
            return new StatInputPage(rect, command, form, cellMode);
    }
}

}  // namespace tl
