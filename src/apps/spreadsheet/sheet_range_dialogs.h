// The Spreadsheet's range dialogs (Goto Cell, Select Range, Fill Range, Fill
// Sequence, Sort, Search): the fields that read cells, ranges and formulas,
// the dialog base they share, and the runners the window calls. A runner
// answers 1 when the dialog closed with OK (its results written back), else 0.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "algebra/text/expr_ref.h"
#include "gui/gui_object_watch.h"
#include "gui/gui_window.h"
#include "apps/spreadsheet/sheet_ref.h"
#include "apps/spreadsheet/sheet_search_settings.h"
#include "os/dialogs/kit/gui_row_fields.h"
#include "os/dialogs/kit/gui_settings_dialog.h"

namespace tl {

class GuiCheckBox;
class GuiListBox;
class GuiRadioButton;

namespace SheetDlgMsg {
constexpr int kCellOutOfRange = 1503;
constexpr int kRangeTooLarge = 1452;
}  // namespace SheetDlgMsg

// A cell reference. Absolute fields drop the $ signs (a 0 part becomes 1).
class SheetCellField : public GuiRowField {
public:
    SheetCellField(int width, const SheetCellRef& cell, std::uint16_t id, bool absolute = true);
    std::uint16_t Validate() override;
    const SheetCellRef& Cell() const { return cell_; }

private:
    SheetCellRef cell_;
    bool absolute_;
};

// A range. Absolute fields order the corners and widen whole rows and
// columns; with a cell limit a larger range shows the range box.
class SheetRangeField : public GuiRowField {
public:
    SheetRangeField(int width, const SheetRange& range, std::uint16_t id, bool absolute = true);
    std::uint16_t Validate() override;
    const SheetRange& Range() const { return range_; }
    void SetCellLimit(int limit) { limit_ = limit; }

private:
    SheetRange range_;
    bool absolute_;
    int limit_ = 0;
};

// A cell entry: references only inside a formula ("=").
class SheetFormulaField : public GuiRowField {
public:
    SheetFormulaField(int width, const char* text, std::uint16_t id);
    std::uint16_t Validate() override;
};

// The expression of a sequence, read as a formula ("=" added when missing).
class SheetSeqExprField : public GuiRowField {
public:
    SheetSeqExprField(int width, std::uint16_t id);
    std::uint16_t Validate() override;
    // The text as read (with its "="); the tree (null until read).
    const std::string& FormulaText() const { return formula_; }
    const ExprRef& Expression() const { return expression_; }

private:
    std::string formula_;
    ExprRef expression_;
};

// The settings dialog of the range commands: its own checks run after each
// field's, and an overall check before OK closes it.
class SheetRangeDialog : public GuiSettingsDialog {
public:
    // While it is open, the window's cell-reference keyboard stands in the
    // icon area, and a pen point there counts as inside the dialog.
    SheetRangeDialog(int titleId, int sizeCode = 0);
    ~SheetRangeDialog() override;

    bool PointTest(std::uint32_t point) const override;
    bool ShowsKeyboard() const { return keyboardPane_ != nullptr; }

    // A row's check after the field's own; 0 passes.
    virtual std::uint16_t CheckRow(std::uint16_t id, GuiObject* control);
    // Once every row passed, before OK closes; 0 passes.
    virtual std::uint16_t CheckAll() { return 0; }
    // What OK runs: every row, then CheckAll.
    std::uint16_t Accept() { return checks_.ValidateRows(); }
    // The control of the id among the rows.
    GuiObject* Control(std::uint16_t id) const;

private:
    class Checks : public GuiRowValidator {
    public:
        explicit Checks(SheetRangeDialog* dialog) : dialog_(dialog) {}
        std::uint16_t CheckControl(std::uint16_t id, GuiObject* control) override;
        std::uint16_t ValidateRows() override;

    private:
        SheetRangeDialog* dialog_;
    };
    Checks checks_{this};
    // The pane whose keyboard this dialog showed.
    std::unique_ptr<GuiWatch> keyboardPane_;
};

class SheetGotoDialog : public SheetRangeDialog {
public:
    explicit SheetGotoDialog(const SheetCellRef& cell);
    SheetCellField* Field() const { return field_; }

private:
    SheetCellField* field_;
};

class SheetSelectRangeDialog : public SheetRangeDialog {
public:
    explicit SheetSelectRangeDialog(const SheetRange& range);
    SheetRangeField* Field() const { return field_; }

private:
    SheetRangeField* field_;
};

class SheetFillRangeDialog : public SheetRangeDialog {
public:
    static constexpr int kCellLimit = 500;
    SheetFillRangeDialog(const SheetRange& range, const std::string& formula);
    SheetFormulaField* Formula() const { return formula_; }
    SheetRangeField* RangeField() const { return range_; }

private:
    SheetFormulaField* formula_;
    SheetRangeField* range_;
};

namespace SheetSeqRow {
constexpr std::uint16_t kExpr = 1;
constexpr std::uint16_t kVar = 2;
constexpr std::uint16_t kLow = 3;
constexpr std::uint16_t kHigh = 4;
constexpr std::uint16_t kStep = 5;
constexpr std::uint16_t kStart = 6;
}  // namespace SheetSeqRow

class SheetFillSequenceDialog : public SheetRangeDialog {
public:
    explicit SheetFillSequenceDialog(const SheetCellRef& start);
    std::uint16_t CheckRow(std::uint16_t id, GuiObject* control) override;
    // Builds the sequence; an error keeps the dialog open.
    std::uint16_t CheckAll() override;
    SheetCellField* Start() const { return start_; }
    // The values (a list) once CheckAll passed.
    const ExprRef& Values() const { return values_; }

private:
    SheetSeqExprField* expr_;
    GuiExprField* var_;
    GuiExprField* low_;
    GuiExprField* high_;
    GuiExprField* step_;
    SheetCellField* start_;
    ExprRef values_;
};

// The text of seq() that fills from the start row: an empty step counts as
// 1, and a count that would run past row 999 is cut to end there.
std::string SheetSequenceText(const std::string& expression, const std::string& var,
                              const std::string& low, const std::string& high,
                              const std::string& step, int startRow);

class SheetSortDialog : public SheetRangeDialog {
public:
    SheetSortDialog(const SheetRange& range, bool ascending);
    SheetRangeField* RangeField() const { return range_; }
    GuiListBox* KeyList() const { return keys_; }
    int KeyColumn() const;
    bool Ascending() const;

private:
    SheetRangeField* range_;
    GuiListBox* keys_;
    GuiRadioButton* ascending_;
    GuiRadioButton* descending_;
};

class SheetSearchDialog : public SheetRangeDialog {
public:
    SheetSearchDialog(const SheetRange& range, const SheetSearchSettings& settings);
    GuiTextField* TextField() const { return text_; }
    SheetRangeField* RangeField() const { return range_; }
    SheetSearchSettings Settings() const;

private:
    GuiTextField* text_;
    SheetRangeField* range_;
    GuiListBox* by_;
    GuiListBox* in_;
    GuiCheckBox* matchCase_;
    GuiCheckBox* entireCell_;
};

// Runners.
int SheetRunGotoDialog(SheetCellRef& cell);
int SheetRunSelectRangeDialog(SheetRange& range);
int SheetRunFillRangeDialog(SheetRange& range, std::string& formula);
// The start cell and the list of values.
int SheetRunFillSequenceDialog(SheetCellRef& cell, ExprRef& values);
int SheetRunSortDialog(SheetRange& range, bool& ascending, int& keyColumn);
// The settings' range is what the dialog gives.
int SheetRunSearchDialog(SheetRange& range, SheetSearchSettings& settings);

// Helpers the other sheet dialogs share: a one-line list of message texts
// and the index chosen in it.
GuiListBox* SheetDialogList(int width, int lines, std::uint16_t id);
void SheetDialogListAdd(GuiListBox* list, const char* text, std::uint16_t number);
int SheetDialogListIndex(const GuiListBox* list);

// Runs the dialog modally; on OK `read` takes its results. The dialog is
// deleted (unless it went under its own loop). 1 for OK, else 0.
template <typename Dialog, typename Read>
int SheetRunDialogWith(Dialog* dialog, Read read) {
    const GuiWatch watch(dialog);
    const bool ok = dialog->Execute(true, false) == GuiButtonId::kOk;
    if (!watch) return 0;
    if (ok) read(*dialog);
    delete dialog;
    return ok ? 1 : 0;
}

}  // namespace tl
