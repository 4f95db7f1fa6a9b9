#include "apps/spreadsheet/sheet_range_dialogs.h"

#include <cctype>
#include <cstdlib>

#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/text/cas_app_parse_services.h"
#include "algebra/text/cas_app_text_services.h"
#include "algebra/text/cas_app_tree_services.h"
#include "apps/spreadsheet/sheet_cell.h"
#include "apps/spreadsheet/sheet_eval.h"
#include "apps/spreadsheet/sheet_formula.h"
#include "apps/spreadsheet/sheet_grid_view.h"
#include "apps/spreadsheet/sheet_parse.h"
#include "apps/spreadsheet/sheet_ref_keyboard.h"
#include "base/mb_string.h"
#include "gui/gui_button.h"
#include "gui/gui_font.h"
#include "gui/gui_font_table.h"
#include "gui/gui_list_box.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_prompt.h"
#include "gui/gui_state.h"
#include "gui/gui_toggle_button.h"
#include "gui/gui_window.h"
#include "numbers/bcd_real.h"
#include "os/os_application.h"
#include "os/os_busy.h"
#include "os/os_messages.h"

namespace tl {

namespace {

constexpr std::uint16_t kFieldStyle = 33026;
constexpr int kFieldSize = 3072;
constexpr std::uint16_t kItemStyle = 0xA041;  // selectable, own copy, left
constexpr int kListFont = 7;

constexpr int kGotoTitle = 1420, kSelectTitle = 1419, kFillTitle = 1418, kSequenceTitle = 1417;
constexpr int kSortTitle = 1607, kSearchTitle = 146;
constexpr int kCellPrompt = 117, kRangePrompt = 1437, kFormulaPrompt = 1438;
constexpr int kExprPrompt = 1439, kVarPrompt = 1440, kLowPrompt = 1441, kHighPrompt = 1442;
constexpr int kStepPrompt = 1443, kStartPrompt = 1444;
constexpr int kColText = 1608, kKeyPrompt = 1609, kAscending = 1610, kDescending = 1611;
constexpr int kSearchPrompt = 146, kSearchBy = 1600, kLookIn = 1601, kMatchCase = 1602;
constexpr int kEntireCell = 1603, kValues = 1604, kFormulas = 1605, kColumns = 1460, kRows = 1459;

// "ERROR!" over the text; the field has then said why.
std::uint16_t Refuse(int messageId) {
    GuiRowErrorBox(OsMessageText(messageId));
    return GuiRowCheck::kShown;
}

// A reference typed past the sheet's edge (column beyond BL, row 0 or past
// 999): the parser reads it as a name, so it is recognised here.
bool IsOutsideRef(const std::string& part) {
    std::size_t i = 0;
    const auto dollar = [&] {
        if (i < part.size() && part[i] == '$') ++i;
    };
    while (i < part.size() && part[i] == ' ') ++i;
    dollar();
    int column = 0, letters = 0;
    for (; i < part.size() && std::isalpha(static_cast<unsigned char>(part[i])); ++i, ++letters) {
        if (column <= kSheetColumns) column = column * 26 + (std::toupper(static_cast<unsigned char>(part[i])) - 'A' + 1);
    }
    if (letters == 0 || letters > 3) return false;
    dollar();
    long row = 0;
    int digits = 0;
    for (; i < part.size() && std::isdigit(static_cast<unsigned char>(part[i])); ++i, ++digits)
        if (row <= kSheetRows) row = row * 10 + (part[i] - '0');
    while (i < part.size() && part[i] == ' ') ++i;
    if (digits == 0 || i != part.size()) return false;
    return column > kSheetColumns || row == 0 || row > kSheetRows;
}

bool HasOutsideRef(const char* text) {
    const std::string s = text ? text : "";
    const std::size_t colon = s.find(':');
    if (colon == std::string::npos) return IsOutsideRef(s);
    return IsOutsideRef(s.substr(0, colon)) || IsOutsideRef(s.substr(colon + 1));
}

// Relations, errors, lists and matrices cannot stand for one value.
bool IsPlainValue(const ExprNode* tree) {
    if (!tree) return false;
    const int k = tree->kind;
    if (k >= kExprEqual && k <= kExprGreaterEqual) return false;
    if (k == kExprError || k == kExprList || k == kExprMatrix) return false;
    return true;
}

// An expression row that may be left empty (the step).
class OptionalExprField : public GuiExprField {
public:
    OptionalExprField(std::uint16_t id) : GuiExprField(90, ExprRef(), id) { SetAllowEmpty(true); }
    std::uint16_t Validate() override { return IsEmpty() ? 0 : GuiExprField::Validate(); }
};

GuiExprField* ExprField(const char* text, std::uint16_t id) {
    auto* field = id == SheetSeqRow::kStep ? new OptionalExprField(id) : new GuiExprField(90, ExprRef(), id);
    field->SetText(text);
    return field;
}

}  // namespace

// ---- fields -----------------------------------------------------------------

SheetCellField::SheetCellField(int width, const SheetCellRef& cell, std::uint16_t id, bool absolute)
    : GuiRowField(width, cell.ToText().c_str(), id, kFieldStyle, kFieldSize), cell_(cell), absolute_(absolute) {}

std::uint16_t SheetCellField::Validate() {
    if (const std::uint16_t empty = CheckEmpty()) return empty;
    if (HasOutsideRef(Text())) return Refuse(SheetDlgMsg::kCellOutOfRange);
    SheetCellRef cell;
    const int status = SheetParseCellRefText(Text(), &cell);
    if (status == kSheetInvalidRange) return Refuse(SheetDlgMsg::kCellOutOfRange);
    if (status != 0) return std::uint16_t(status);
    cell_ = absolute_ ? SheetCellRef::Make(cell.AbsRow(), cell.AbsColumn()) : cell;
    return GuiRowCheck::kPassed;
}

SheetRangeField::SheetRangeField(int width, const SheetRange& range, std::uint16_t id, bool absolute)
    : GuiRowField(width, range.ToText().c_str(), id, kFieldStyle, kFieldSize), range_(range), absolute_(absolute) {}

std::uint16_t SheetRangeField::Validate() {
    if (const std::uint16_t empty = CheckEmpty()) return empty;
    if (HasOutsideRef(Text())) return Refuse(SheetDlgMsg::kCellOutOfRange);
    SheetRange range;
    const int status = SheetParseRangeText(Text(), &range);
    if (status == kSheetInvalidRange) return Refuse(SheetDlgMsg::kCellOutOfRange);
    if (status != 0) return std::uint16_t(status);
    if (absolute_) {
        SheetRange plain;
        plain.Set(range.First().RowMagnitude(), range.First().ColumnMagnitude(), range.Second().RowMagnitude(),
                  range.Second().ColumnMagnitude());
        range = plain;
    }
    if (limit_ > 0 && long(range.RowCount()) * range.ColumnCount() > limit_) {
        SheetGridView::ShowRangeTooLarge();
        return GuiRowCheck::kShown;
    }
    range_ = range;
    return GuiRowCheck::kPassed;
}

SheetFormulaField::SheetFormulaField(int width, const char* text, std::uint16_t id)
    : GuiRowField(width, text, id, kFieldStyle, kFieldSize) {}

std::uint16_t SheetFormulaField::Validate() {
    if (const std::uint16_t empty = CheckEmpty()) return empty;
    ExprNode* tree = nullptr;
    std::int32_t position = 0;
    int kind = 0;
    int status = SheetClassifyInput(Text(), &position, &kind, &tree, false);
    const bool references = tree && SheetTreeHasReference(tree);
    if (tree) CasFreeTreeWith(tree, std::free);
    if (kind != kSheetFormula && references) return kSheetInvalidReference;
    if (status == GuiRowCheck::kShown) status = 0;
    return std::uint16_t(status);
}

SheetSeqExprField::SheetSeqExprField(int width, std::uint16_t id)
    : GuiRowField(width, "", id, kFieldStyle, kFieldSize) {}

std::uint16_t SheetSeqExprField::Validate() {
    if (const std::uint16_t empty = CheckEmpty()) return empty;
    formula_ = Text();
    if (formula_[0] != '=') formula_ = "=" + formula_;
    expression_.Release();
    ExprNode* tree = nullptr;
    std::int32_t position = 0;
    int kind = 0;
    const int status = SheetClassifyInput(formula_.c_str(), &position, &kind, &tree, false);
    if (status == 0 && tree) expression_.SetTree(tree);
    else if (tree) CasFreeTreeWith(tree, std::free);
    return std::uint16_t(status);
}

// ---- the dialog base --------------------------------------------------------

namespace {

// The pane at the middle of the running application's icon area when it is
// the sheet's tool bar.
SheetRefKeyboardPane* IconAreaPane() {
    OsApplication* app = OsCurrentApplication();
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (app == nullptr || pm == nullptr) return nullptr;
    const GuiRect area = app->IconAreaRect();
    const std::uint32_t middle =
        GuiPackPoint(std::int16_t((area.left + area.right) / 2), std::int16_t((area.top + area.bottom) / 2));
    for (GuiObject* o = GuiPresentationManager::ObjectAt(pm, middle); o != nullptr; o = o->Parent())
        if (auto* pane = dynamic_cast<SheetRefKeyboardPane*>(o)) return pane;
    return nullptr;
}

}  // namespace

SheetRangeDialog::SheetRangeDialog(int titleId, int sizeCode)
    : GuiSettingsDialog(sizeCode, 1, OsMessageText(titleId), 0) {
    checks_.SetOwner(Rows());
    Rows()->Validator().SetChained(&checks_);
    if (SheetRefKeyboardPane* pane = IconAreaPane(); pane != nullptr && !pane->KeyboardShown()) {
        pane->ShowKeyboard();
        keyboardPane_ = std::make_unique<GuiWatch>(pane);
    }
}

SheetRangeDialog::~SheetRangeDialog() {
    if (keyboardPane_ != nullptr && keyboardPane_->Get() != nullptr)
        static_cast<SheetRefKeyboardPane*>(keyboardPane_->Get())->HideKeyboard();
}

bool SheetRangeDialog::PointTest(std::uint32_t point) const {
    if (GuiSettingsDialog::PointTest(point)) return true;
    OsApplication* app = OsCurrentApplication();
    return ShowsKeyboard() && app != nullptr && app->IconAreaRect().Contains(point);
}

std::uint16_t SheetRangeDialog::CheckRow(std::uint16_t, GuiObject*) {
    return 0;
}

GuiObject* SheetRangeDialog::Control(std::uint16_t id) const {
    for (GuiObject* c = Rows()->FirstChild(); c; c = c->NextSibling())
        if (c->Id() == id && c->TypeCode() != GuiType::kPrompt) return c;
    return nullptr;
}

std::uint16_t SheetRangeDialog::Checks::CheckControl(std::uint16_t id, GuiObject* control) {
    if (const std::uint16_t code = GuiRowValidator::CheckControl(id, control)) return code;
    return dialog_->CheckRow(id, control);
}

std::uint16_t SheetRangeDialog::Checks::ValidateRows() {
    if (const std::uint16_t code = GuiRowValidator::ValidateRows()) return code;
    return dialog_->CheckAll();
}

// ---- lists ------------------------------------------------------------------

GuiListBox* SheetDialogList(int width, int lines, std::uint16_t id) {
    const GuiFont* font = GuiGetFont(kListFont);
    const int height = lines * (font ? font->height : 8) + (lines > 1 ? 12 : 2);
    auto* list = new GuiDialogList(width - 1, height - 1, id, GuiBorder::kThin);
    if (lines > 1) list->SetScrollMode(GuiScrollMode::kAutoVertical);
    return list;
}

void SheetDialogListAdd(GuiListBox* list, const char* text, std::uint16_t number) {
    list->AddToEnd(GuiPrompt::GuiPromptAt(0, 0, text, number, kItemStyle, nullptr), false);
}

int SheetDialogListIndex(const GuiListBox* list) {
    const int number = list ? list->GetSelectedIndex() : 0;
    return number > 0 ? number - 1 : 0;
}

// ---- Goto Cell, Select Range, Fill Range -----------------------------------

SheetGotoDialog::SheetGotoDialog(const SheetCellRef& cell) : SheetRangeDialog(kGotoTitle) {
    SheetCellRef shown = cell;
    shown.Clamp();
    field_ = new SheetCellField(80, shown, 0);
    Rows()->AddRowById(kCellPrompt, field_, 0);
    Rows()->AttachWithButtons();
}

SheetSelectRangeDialog::SheetSelectRangeDialog(const SheetRange& range) : SheetRangeDialog(kSelectTitle) {
    field_ = new SheetRangeField(60, range, 0);
    Rows()->AddRowById(kRangePrompt, field_, 0);
    Rows()->AttachWithButtons();
}

SheetFillRangeDialog::SheetFillRangeDialog(const SheetRange& range, const std::string& formula)
    : SheetRangeDialog(kFillTitle, 1) {
    formula_ = new SheetFormulaField(90, formula.c_str(), 0);
    range_ = new SheetRangeField(90, range, 0);
    range_->SetCellLimit(kCellLimit);
    Rows()->AddRowById(kFormulaPrompt, formula_, 0);
    Rows()->AddRowById(kRangePrompt, range_, 0);
    Rows()->AttachWithButtonsFocus();
}

// ---- Fill Sequence ----------------------------------------------------------

SheetFillSequenceDialog::SheetFillSequenceDialog(const SheetCellRef& start) : SheetRangeDialog(kSequenceTitle, 2) {
    expr_ = new SheetSeqExprField(90, SheetSeqRow::kExpr);
    var_ = ExprField("x", SheetSeqRow::kVar);
    low_ = ExprField("", SheetSeqRow::kLow);
    high_ = ExprField("", SheetSeqRow::kHigh);
    step_ = ExprField("1", SheetSeqRow::kStep);
    start_ = new SheetCellField(90, start, SheetSeqRow::kStart);
    Rows()->AddRowById(kExprPrompt, expr_, 0);
    Rows()->AddRowById(kVarPrompt, var_, 0);
    Rows()->AddRowById(kLowPrompt, low_, 0);
    Rows()->AddRowById(kHighPrompt, high_, 0);
    Rows()->AddRowById(kStepPrompt, step_, 0);
    Rows()->AddRowById(kStartPrompt, start_, 0);
    Rows()->Attach();
    Rows()->FitToContent(true);
    Rows()->AddOkCancel();
}

std::uint16_t SheetFillSequenceDialog::CheckRow(std::uint16_t id, GuiObject*) {
    switch (id) {
        case SheetSeqRow::kExpr:
            return IsPlainValue(expr_->Expression().GetTree()) ? 0 : kCasWrongArgumentType;
        case SheetSeqRow::kVar: {
            const ExprNode* var = var_->Expression().GetTree();
            if (!var || var->kind != kExprName) return kCasWrongArgumentType;
            SheetCellRef cell;
            return SheetReadCellRef(var_->Text(), &cell) == 1 ? kCasWrongArgumentType : 0;
        }
        case SheetSeqRow::kLow:
        case SheetSeqRow::kHigh: {
            const ExprNode* bound = (id == SheetSeqRow::kLow ? low_ : high_)->Expression().GetTree();
            if (!bound) return kCasInvalidSyntax;
            return IsPlainValue(bound) ? 0 : kCasWrongArgumentType;
        }
        case SheetSeqRow::kStep: {
            if (step_->IsEmpty()) return 0;
            const ExprNode* step = step_->Expression().GetTree();
            if (!IsPlainValue(step)) return kCasWrongArgumentType;
            ExprRef value;
            value.SetTree(CasEvaluateCopy(step, std::malloc, std::free));
            return value.EqualsSmallInt(0) ? kCasDomain : 0;
        }
        default:
            return 0;
    }
}

std::string SheetSequenceText(const std::string& expression, const std::string& var, const std::string& low,
                              const std::string& high, const std::string& step, int startRow) {
    const std::string s = step.empty() ? "1" : step;
    std::string upper = high;
    // The count of steps, when it is a whole number, decides whether the
    // list would run past the last row.
    const std::string countText = "((" + high + ")-(" + low + "))/(" + s + ")";
    std::int32_t code = 0, position = 0;
    ExprNode* count = CasParseCStr(countText.c_str(), &code, &position);
    if (code == 0 && count) {
        ExprRef value;
        value.SetTree(CasEvaluateCopy(count, std::malloc, std::free));
        std::int32_t n = 0;
        if (value.GetKind() == kExprInteger && BcdToIntChecked(value.ToBcd(), n) == 0 && n > 0 &&
            long(startRow) + n > kSheetRows)
            upper = "(" + std::to_string(kSheetRows - startRow) + ")*(" + s + ")+(" + low + ")";
    }
    if (count) CasFreeTreeWith(count, std::free);
    const std::string body = expression[0] == '=' ? expression.substr(1) : expression;
    return "=seq(" + body + "," + var + "," + low + "," + upper + "," + s + ")";
}

std::uint16_t SheetFillSequenceDialog::CheckAll() {
    values_.Release();
    const std::string text = SheetSequenceText(expr_->FormulaText(), var_->Text(), low_->Text(), high_->Text(),
                                               step_->IsEmpty() ? "" : step_->Text(), start_->Cell().AbsRow());
    OsBusyBegin();
    ExprNode* tree = nullptr;
    std::int32_t position = 0;
    int kind = 0;
    int status = SheetClassifyInput(text.c_str(), &position, &kind, &tree, false);
    ExprRef result;
    if (status == 0 && tree) {
        SheetCell scratch;
        scratch.SetResult(SheetEvalWithReferences(tree));
        result = scratch.ResultTree();
    }
    if (tree) CasFreeTreeWith(tree, std::free);
    OsBusyEnd();
    if (status != 0) {
        CasShowError(status);
        return GuiRowCheck::kShown;
    }
    const ExprNode* r = result.GetTree();
    if (r && r->kind == kExprError) {
        CasShowError(SheetTreeErrorCode(r));
        return GuiRowCheck::kShown;
    }
    if (!r || r->kind == kExprUndefined) {
        MbString message;
        if (r) result.GetText(message);
        // The message's own box says why; a second one for its code would
        // only repeat it.
        GuiRowErrorBox(message.Text() ? message.Text() : "");
        return GuiRowCheck::kShown;
    }
    values_ = result;
    return 0;
}

// ---- Sort -------------------------------------------------------------------

SheetSortDialog::SheetSortDialog(const SheetRange& range, bool ascending) : SheetRangeDialog(kSortTitle, 2) {
    SheetRange shown = range;
    if (range.FirstRow() == range.LastRow() && range.FirstColumn() == range.LastColumn())
        shown = SheetRange::WholeSheet();
    range_ = new SheetRangeField(60, shown, 0, false);
    keys_ = SheetDialogList(60, 7, 0);
    const int first = shown.FirstColumn();
    for (int c = first; c <= shown.LastColumn(); ++c) {
        const std::string item = std::string(OsMessageText(kColText)) + " " + SheetColumnText(c);
        SheetDialogListAdd(keys_, item.c_str(), std::uint16_t(c - first + 1));
    }
    keys_->SelectByIndex(0);
    ascending_ = GuiRadioButton::GuiRadioButtonAt(0, 0, OsMessageText(kAscending), 0, GuiButtonStyle::kEnabled);
    descending_ = GuiRadioButton::GuiRadioButtonAt(0, 0, OsMessageText(kDescending), 0, GuiButtonStyle::kEnabled);
    Rows()->AddRowById(kRangePrompt, range_, 0);
    Rows()->AddRowById(kKeyPrompt, keys_, 0);
    Rows()->AddRowById(0, ascending_, 0);
    Rows()->AddRowById(0, descending_, 0);
    (ascending ? ascending_ : descending_)->Select(true);
    Rows()->Attach();
    Rows()->FitToContent(true);
    Rows()->AddOkCancel();
}

int SheetSortDialog::KeyColumn() const {
    return range_->Range().FirstColumn() + SheetDialogListIndex(keys_);
}

bool SheetSortDialog::Ascending() const {
    return ascending_->IsSelected();
}

// ---- Search -----------------------------------------------------------------

SheetSearchDialog::SheetSearchDialog(const SheetRange& range, const SheetSearchSettings& settings)
    : SheetRangeDialog(kSearchTitle, 2) {
    SheetRange shown = range;
    if (range.FirstRow() == range.LastRow() && range.FirstColumn() == range.LastColumn())
        shown = SheetRange::WholeSheet();
    text_ = new GuiTextField(90, settings.text.c_str(), 0, kFieldStyle, kFieldSize);
    range_ = new SheetRangeField(90, shown, 0, false);
    by_ = SheetDialogList(90, 1, 0);
    SheetDialogListAdd(by_, OsMessageText(kColumns), 1);
    SheetDialogListAdd(by_, OsMessageText(kRows), 2);
    by_->SelectByIndex(settings.byColumns ? 0 : 1);
    in_ = SheetDialogList(90, 1, 0);
    SheetDialogListAdd(in_, OsMessageText(kValues), 1);
    SheetDialogListAdd(in_, OsMessageText(kFormulas), 2);
    in_->SelectByIndex(settings.inValues ? 0 : 1);
    matchCase_ = GuiCheckBox::GuiCheckBoxAt(0, 0, OsMessageText(kMatchCase), 0, GuiButtonStyle::kEnabled);
    entireCell_ = GuiCheckBox::GuiCheckBoxAt(0, 0, OsMessageText(kEntireCell), 0, GuiButtonStyle::kEnabled);
    matchCase_->SetChecked(settings.matchCase);
    entireCell_->SetChecked(settings.entireCell);
    Rows()->AddRowById(kSearchPrompt, text_, 0);
    Rows()->AddRowById(kRangePrompt, range_, 0);
    Rows()->AddRowById(kSearchBy, by_, 0);
    Rows()->AddRowById(kLookIn, in_, 0);
    Rows()->AddRowById(0, matchCase_, 0);
    Rows()->AddRowById(0, entireCell_, 0);
    Rows()->Attach();
    Rows()->FitToContent(true);
    Rows()->AddOkCancel();
}

SheetSearchSettings SheetSearchDialog::Settings() const {
    SheetSearchSettings s;
    s.text = text_->Text() ? text_->Text() : "";
    s.matchCase = matchCase_->IsChecked();
    s.entireCell = entireCell_->IsChecked();
    s.byColumns = SheetDialogListIndex(by_) == 0;
    s.inValues = SheetDialogListIndex(in_) == 0;
    return s;
}

// ---- runners ----------------------------------------------------------------


int SheetRunGotoDialog(SheetCellRef& cell) {
    return SheetRunDialogWith(new SheetGotoDialog(cell), [&](SheetGotoDialog& d) { cell = d.Field()->Cell(); });
}

int SheetRunSelectRangeDialog(SheetRange& range) {
    return SheetRunDialogWith(new SheetSelectRangeDialog(range), [&](SheetSelectRangeDialog& d) { range = d.Field()->Range(); });
}

int SheetRunFillRangeDialog(SheetRange& range, std::string& formula) {
    return SheetRunDialogWith(new SheetFillRangeDialog(range, formula), [&](SheetFillRangeDialog& d) {
        range = d.RangeField()->Range();
        formula = d.Formula()->Text() ? d.Formula()->Text() : "";
    });
}

int SheetRunFillSequenceDialog(SheetCellRef& cell, ExprRef& values) {
    return SheetRunDialogWith(new SheetFillSequenceDialog(cell), [&](SheetFillSequenceDialog& d) {
        cell = d.Start()->Cell();
        values = d.Values();
    });
}

int SheetRunSortDialog(SheetRange& range, bool& ascending, int& keyColumn) {
    return SheetRunDialogWith(new SheetSortDialog(range, ascending), [&](SheetSortDialog& d) {
        range = d.RangeField()->Range();
        ascending = d.Ascending();
        keyColumn = d.KeyColumn();
    });
}

int SheetRunSearchDialog(SheetRange& range, SheetSearchSettings& settings) {
    return SheetRunDialogWith(new SheetSearchDialog(range, settings), [&](SheetSearchDialog& d) {
        range = d.RangeField()->Range();
        settings = d.Settings();
        settings.range = range;
    });
}

}  // namespace tl
