#include "apps/statistics/stat_input_page.h"

#include <cstdio>

#include "algebra/text/expr_ref.h"
#include "apps/statistics/stat_command_table.h"
#include "apps/statistics/stat_wizard_fields.h"
#include "apps/statistics/stat_wizard_window.h"
#include "base/gui_rect_of.h"
#include "base/mb_string.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_list_box.h"
#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "numbers/bcd_text.h"
#include "os/os_messages.h"
#include "stats/stat_list_elements.h"
#include "stats/stat_result_vars.h"
#include "stats/stat_sys_vars.h"

namespace tl {

namespace {

constexpr std::uint16_t kPageStyle = 2;
constexpr int kFieldLeft = 77;
constexpr int kFieldRight = 145;
constexpr int kRowStep = 13;
constexpr int kDropBelow = 55;
constexpr int kMathBoxType = 164;
constexpr int kOffMessage = 140;
constexpr int kOnMessage = 141;
constexpr int kCodeNoSheet = 8;
constexpr int kCodeLengths = 9;
constexpr int kCodeSyntax = 2;
constexpr std::uint16_t kNextSignal = GuiSignalType(502, 8);

const char* const kConditions[] = {"\xEE\x11", "<", ">"};

// Rows that never take a cell range or a list.
bool IsChoiceKind(int kind) {
    return kind == StatInKind::kCondition || kind == StatInKind::kOnOff ||
           kind == StatInKind::kTail;
}

bool TakesListsWhole(int command) {
    return command == StatCmd::kLinRegTTest || command == StatCmd::kChiGofTest;
}

std::string CellListName(int n) {
    char name[16] = {};
    std::snprintf(name, sizeof name, "cells%02u", unsigned(n));
    return name;
}

std::string DecimalText(const BcdReal& value) {
    char text[kBcdTextCapacity] = {};
    BcdToTextNormalZ(value, text);
    return text;
}

}  // namespace

// ---- StatWizardPage ----

StatWizardPage::StatWizardPage(const GuiRect& rect) : GuiWindow(rect, kPageStyle) {
    nextRow_ = rect.top;
}

void StatWizardPage::Resize(const GuiRect& frame) {
    GuiWindow::Resize(frame);
    Relayout();
}

void StatWizardPage::TellChanged() {
    GuiSendTo(Parent(), this, StatWizardMsg::kPageChanged, 0);
}

// ---- StatInputPage ----

StatInputPage::StatInputPage(const GuiRect& rect, int command, int form, bool cellMode)
    : StatInputPage(rect, command, form, cellMode, true) {
    keysMoveFocus_ = 1;
    BuildRows();
    Relayout();
}

StatInputPage::StatInputPage(const GuiRect& rect, int command, int form, bool cellMode, bool)
    : StatWizardPage(rect), command_(command), form_(form), cellMode_(cellMode ? 1 : 0) {
    keysMoveFocus_ = 0;
    offText_ = OsMessageText(kOffMessage);
    onText_ = OsMessageText(kOnMessage);
    listIndex_.fill(-1);
    SetScrollMode(GuiScrollMode::kAutoVertical);
}

StatInputPage::~StatInputPage() {
    DeleteFields();
}

void StatInputPage::DeleteFields() {
    for (StatWizardField*& f : fields_) {
        if (f) {
            f->RemoveFrom(this);
            delete f;
        }
        f = nullptr;
    }
    listFields_ = {};
    anova_ = {};
}

void StatInputPage::BuildRows() {
    const StatCommandRecord& c = StatCommand(command_);
    fieldCount_ = c.inputCount;
    const GuiRect client = Client();
    const int left = client.left;
    nextRow_ = std::int16_t(client.top + 5);
    int listCount = 0;
    int anovaCount = 0;
    for (int r = 0; r < c.inputCount && r < kMaxRows; ++r) {
        const StatFieldDesc& row = c.inputs[r];
        if ((form_ == kStatListForm && row.group == StatGroup::kVariableForm) ||
            (form_ == kStatVariableForm && row.group == StatGroup::kListForm) ||
            row.group == StatGroup::kOptional)
            continue;
        const int y = nextRow_;
        const char* caption = StatFieldCaption(row);
        const auto id = std::uint16_t(r + 1);
        const GuiRect choiceRect = GuiRectOf(left + kFieldLeft, y, left + kFieldRight, y + kDropBelow);
        const bool choice =
            cellMode_ ? IsChoiceKind(row.kind)
                      : (IsChoiceKind(row.kind) || row.kind == StatInKind::kListName ||
                         row.kind == StatInKind::kFrequency || row.kind == StatInKind::kAnovaList);
        StatWizardField* field = nullptr;
        if (!choice) {
            field = new StatValueField(GuiRectOf(left + kFieldLeft, y, left + kFieldRight, y + 10),
                                       caption, StatDefaultFieldText(command_, r, cellMode_ != 0),
                                       id, true, false);
        } else if (row.kind == StatInKind::kCondition) {
            field = new StatChoiceField(
                choiceRect,
                std::vector<std::string>(std::begin(kConditions), std::end(kConditions)), id,
                caption);
        } else if (row.kind == StatInKind::kOnOff) {
            field = new StatChoiceField(choiceRect, std::vector<int>{56, 55}, id, caption);
        } else if (row.kind == StatInKind::kTail) {
            field = new StatChoiceField(choiceRect, std::vector<int>{53, 52, 54}, id, caption);
        } else if (row.kind == StatInKind::kAnovaList) {
            field = new StatAnovaListField(choiceRect, id, caption);
            if (anovaCount < kAnovaSlots) anova_[std::size_t(anovaCount++)] = field;
        } else {
            const bool frequency = row.kind == StatInKind::kFrequency;
            field = new StatListNameField(choiceRect, listCount + 1, frequency, id, caption);
        }
        if (!cellMode_ || !choice)
            if (row.kind == StatInKind::kListName || row.kind == StatInKind::kFrequency)
                listFields_[std::size_t(listCount++)] = field;
        fields_[std::size_t(r)] = field;
        field->AddTo(this);
        nextRow_ = std::int16_t(nextRow_ + kRowStep);
    }
    focused_ = NeighbourRow(-1, true);
    if (focused_ < 0) focused_ = 0;
}

StatWizardField* StatInputPage::FieldAt(int row) const {
    return row >= 0 && row < kMaxRows ? fields_[std::size_t(row)] : nullptr;
}

void StatInputPage::Relayout() {
    const int height = Frame().bottom - Frame().top + 1;
    for (StatWizardField* f : fields_)
        if (f && dynamic_cast<StatChoiceField*>(f)) f->DropHeight(height - 13);
}

std::string StatInputPage::HelpText() const {
    return StatInputHelp(command_, focused_);
}

int StatInputPage::NeighbourRow(int row, bool forward) const {
    if (forward) {
        for (int r = row + 1; r < kMaxRows; ++r)
            if (fields_[std::size_t(r)]) return r;
    } else {
        for (int r = row - 1; r >= 0; --r)
            if (fields_[std::size_t(r)]) return r;
    }
    return -1;
}

void StatInputPage::FocusRow(int row) {
    StatWizardField* f = FieldAt(row);
    if (!f) return;
    focused_ = row;
    ScrollIntoView(f->Bounds());
    if (IsShown()) f->Focus();
    TellChanged();
}

void StatInputPage::FocusCurrent() {
    StatWizardField* f = FieldAt(focused_);
    if (!f) f = FieldAt(focused_ = NeighbourRow(-1, true));
    if (f && IsShown()) f->Focus();
}

std::uint16_t StatInputPage::Message(GuiMessage& message) {
    std::uint16_t id = 0, n = 0;
    if (keysMoveFocus_ && GuiDecodeSignal(message.type, &id, &n) && id >= 1 && id <= kMaxRows &&
        message.source && message.source->TypeCode() != kMathBoxType) {
        const int row = id - 1;
        StatWizardField* f = FieldAt(row);
        if (f && f->FocusWidget() == message.source) {
            GuiPresentationManager* pm = GuiGetPresentationManager();
            GuiObject* owner = pm ? pm->KeyOwner() : nullptr;
            const bool isEdit = message.source->TypeCode() == GuiEditLine::kType;
            // A drop-down's signal 13 is a new choice: it moves on only when
            // the user made it there.
            const bool fromUser =
                isEdit || (owner && (owner == message.source || message.source->Contains(owner)));
            if (n == 13 && fromUser) {
                const int next = NeighbourRow(row, true);
                if (next < 0) {
                    if (Parent()) {
                        GuiMessage m;
                        m.type = kNextSignal;
                        m.data = 502;
                        m.target = Parent();
                        m.source = this;
                        Parent()->Message(m);
                    }
                } else {
                    FocusRow(next);
                }
                return 0;
            }
            if ((n == 12 || n == 11) && isEdit) {
                const int to = NeighbourRow(row, n == 12);
                FocusRow(to < 0 ? row : to);
                return 0;
            }
        }
    }
    if (message.type == GuiMsg::kMayTakeFocus) {
        // The object taking the focus is the message's target; word 0 names
        // the one losing it.
        GuiObject* object = message.target;
        for (int r = 0; object && r < kMaxRows; ++r) {
            StatWizardField* f = fields_[std::size_t(r)];
            if (f && (f->FocusWidget() == object || f->FocusWidget()->Contains(object))) {
                if (focused_ != r) {
                    focused_ = r;
                    TellChanged();
                }
                break;
            }
        }
    }
    if (message.type == StatFieldMsg::kListOpening && message.source) {
        const auto* list = static_cast<const GuiListBox*>(message.source);
        GuiRect r = list->Frame();
        r.bottom = std::int16_t(r.top + list->OpenHeight() - 1 + 11);
        ScrollIntoView(r);
        return 0;
    }
    return StatWizardPage::Message(message);
}

std::string StatInputPage::CommandName() const {
    const char* name = StatCommand(command_).name;
    return name ? name : "";
}

std::string StatInputPage::CellArgument(int row, int k, bool functionForm) const {
    const int list = listIndex_[std::size_t(row)];
    if (TakesListsWhole(command_)) return "library\\" + CellListName(list);
    const bool single = single_[std::size_t(row)] != 0;
    if (functionForm) {
        StatCellRange at = ranges_[std::size_t(row)];
        if (at.firstRow != at.lastRow) at.firstRow += k;
        at.lastRow = at.firstRow;
        at.lastColumn = at.firstColumn;
        return StatCellRangeText(at);
    }
    BcdReal value{};
    if (StatReadListElement("library", CellListName(list).c_str(), single ? 1 : k + 1, value) != 0)
        return "";
    return DecimalText(value);
}

std::string StatInputPage::Arguments(int k, bool functionForm) {
    const StatCommandRecord& c = StatCommand(command_);
    std::string out;
    bool first = true;
    for (int r = 0; r < c.inputCount && r < kMaxRows; ++r) {
        StatWizardField* f = fields_[std::size_t(r)];
        if (!f) continue;
        if (!first) out += ',';
        first = false;
        const int kind = c.inputs[r].kind;
        if (kind == StatInKind::kCondition) {
            const int i = f->SelectionIndex();
            remembered_ = i >= 0 && i < 3 ? i : 0;
            out += std::string("\"") + kConditions[remembered_] + "\"";
        } else if (kind == StatInKind::kOnOff) {
            out += f->SelectionIndex() == 1 ? onText_ : offText_;
        } else if (kind == StatInKind::kTail) {
            static const int kTailTexts[] = {53, 52, 54};
            static const char* const kLetters[] = {"\"C\"", "\"L\"", "\"R\""};
            static const char* const kNumbers[] = {"0", "-1", "1"};
            int i = f->SelectionIndex();
            if (i < 0 || i > 2) i = 0;
            remembered_ = kTailTexts[i];
            out += functionForm ? kNumbers[i] : kLetters[i];
        } else if (cellMode_ && listIndex_[std::size_t(r)] >= 0) {
            out += CellArgument(r, k, functionForm);
        } else {
            out += f->Text();
        }
    }
    return out;
}

std::string StatInputPage::FieldTextByCaption(const std::string& caption) const {
    for (StatWizardField* f : fields_)
        if (f && f->CaptionText() == caption) return f->Text();
    return {};
}

std::string StatInputPage::FieldTextByCaption(const std::string& caption, int k) const {
    for (int r = 0; r < kMaxRows; ++r) {
        StatWizardField* f = fields_[std::size_t(r)];
        if (!f || f->CaptionText() != caption) continue;
        const int list = listIndex_[std::size_t(r)];
        if (cellMode_ && list >= 0 && (TakesListsWhole(command_) || dataSets_ > 0)) {
            BcdReal value{};
            const int n = single_[std::size_t(r)] ? 1 : k + 1;
            if (StatReadListElement("library", CellListName(list).c_str(), n, value) != 0)
                return {};
            return DecimalText(value);
        }
        return f->Text();
    }
    return {};
}

int StatInputPage::OnOffState() const {
    const StatCommandRecord& c = StatCommand(command_);
    for (int r = 0; r < c.inputCount && r < kMaxRows; ++r)
        if (c.inputs[r].kind == StatInKind::kOnOff && fields_[std::size_t(r)])
            return fields_[std::size_t(r)]->SelectionIndex() == 1 ? 1 : 0;
    return 0;
}

int StatEvaluateCommandLine(const std::string& text) {
    if (const auto& evaluate = StatWizardGlobals().evaluate) return evaluate(text);
    int code = 0;
    std::int32_t position = 0;
    const ExprRef result =
        ExprRef::ExprRefFromMbStringErr(MbString(text.c_str()), &code, 1, &position, 1);
    (void)result;
    return code;
}

int StatInputPage::EvaluateInto(const std::string& text, StatCalcSetup& setup) {
    const int code = StatEvaluateCommandLine(text);
    if (code != 0) return code;
    return setup.LoadResultVars();
}

int StatInputPage::EvaluateWithXInv(const std::string& text, BcdReal& xInv) {
    const int code = StatEvaluateCommandLine(text);
    if (code == 0) StatReadResultVar(StatResultCode(StatResult::kXInv), xInv);
    return code;
}

int StatInputPage::CopyCellRanges() {
    StatSheetLink* link = StatGetSheetLink();
    if (!link || !link->Shown()) return kCodeNoSheet;
    listIndex_.fill(-1);
    single_ = {};
    dataSets_ = 0;
    int copied = 0;
    for (int r = 0; r < kMaxRows; ++r) {
        StatWizardField* f = fields_[std::size_t(r)];
        if (!f) continue;
        const std::string text = f->Text();
        StatCellRange range;
        if (text.empty() || !link->ParseRange(text, range) || range.firstColumn != range.lastColumn)
            continue;
        const std::string name = CellListName(copied);
        const int count = link->CopyRangeToList(range, "library", name.c_str());
        if (count < 0) return kCodeNoSheet;
        if (count == 0) continue;
        listIndex_[std::size_t(r)] = copied;
        ranges_[std::size_t(r)] = range;
        single_[std::size_t(r)] = count == 1 ? 1 : 0;
        if (copied == 0 || (dataSets_ == 1 && count != 1))
            dataSets_ = count;
        else if (count != dataSets_ && count != 1)
            return kCodeLengths;
        ++copied;
    }
    return 0;
}

int StatInputPage::Run(StatSetups& setups) {
    setups.clear();
    commandTexts_.clear();
    functionTexts_.clear();
    int runs = 1;
    if (StatSheetShown()) {
        if (const int code = CopyCellRanges()) return code;
        runs = TakesListsWhole(command_) || dataSets_ < 1 ? 1 : dataSets_;
    } else {
        dataSets_ = 0;
        listIndex_.fill(-1);
    }
    for (int k = 0; k < runs; ++k) {
        setups.push_back(std::make_unique<StatCalcSetup>());
        setups.back()->valid = 0;
        commandTexts_.push_back(CommandText(k));
        functionTexts_.push_back(FunctionText(k));
        if (const int code = EvaluateInto(commandTexts_.back(), *setups.back())) return code;
    }
    return 0;
}

void StatInputPage::FillFromSelection() {
    StatSheetLink* link = StatGetSheetLink();
    StatCellRange sel;
    if (!link || !link->Shown() || !link->Selection(sel)) return;
    const StatCommandRecord& c = StatCommand(command_);
    int r = -1;
    std::array<bool, kMaxRows> filled{};
    for (int column = sel.firstColumn; column <= sel.lastColumn; ++column) {
        do {
            r = NeighbourRow(r, true);
        } while (r >= 0 && r < c.inputCount && IsChoiceKind(c.inputs[r].kind));
        if (r < 0 || r >= c.inputCount) break;
        fields_[std::size_t(r)]->SetText(
            StatCellRangeText({column, sel.firstRow, column, sel.lastRow}));
        filled[std::size_t(r)] = true;
    }
    for (int i = 0; i < kMaxRows; ++i) {
        StatWizardField* f = fields_[std::size_t(i)];
        if (f && !filled[std::size_t(i)] && f->Text().find(':') != std::string::npos)
            f->SetText("");
    }
    if (command_ == StatCmd::kChiGofTest)
        for (StatWizardField* f : fields_)
            if (f && f->CaptionText() == "df")
                f->SetText(std::to_string(sel.lastRow - sel.firstRow));
}

// ---- ChiTest ----

StatChiTestPage::StatChiTestPage(const GuiRect& rect, int form, bool cellMode)
    : StatInputPage(rect, StatCmd::kChiTest, form, cellMode) {}

void StatChiTestPage::FillFromSelection() {
    StatSheetLink* link = StatGetSheetLink();
    StatCellRange sel;
    if (!link || !link->Shown() || !link->Selection(sel)) return;
    if (StatWizardField* f = FieldAt(0)) f->SetText(StatCellRangeText(sel));
}

int StatChiTestPage::Run(StatSetups& setups) {
    if (!StatSheetShown()) return StatInputPage::Run(setups);
    setups.clear();
    commandTexts_.clear();
    functionTexts_.clear();
    StatSheetLink* link = StatGetSheetLink();
    StatWizardField* f = FieldAt(0);
    StatCellRange range;
    if (!f || !link->ParseRange(f->Text(), range)) return kCodeSyntax;
    commandTexts_.push_back(CommandName() + " " + link->MatrixText(range));
    functionTexts_.push_back(commandTexts_.back());
    setups.push_back(std::make_unique<StatCalcSetup>());
    return EvaluateInto(commandTexts_.back(), *setups.back());
}

}  // namespace tl
