// SummaryTableWindow (window type 218): the summary table of one function
// of x. Its matrix "summary" holds, per summary column, a text and a value:
// the row labels, then intervals and critical points alternating, with the
// sign of f' (and f'') and an arrow for f's behaviour. It also turns the
// points into a function table and drives the graph's automatic view.
#pragma once

#include <string>

#include "apps/graph/function_table_window.h"
#include "os/os_window_command.h"

namespace tl {

class SummaryTableWindow : public FunctionTableWindow {
public:
    static constexpr std::uint16_t kWindowType = 218;
    // The label prompts below the x row while a function is present.
    static constexpr std::uint16_t kLabelId = 1200;

    SummaryTableWindow(const GuiRect& rect, OsApplication* app);

    std::uint16_t Message(GuiMessage& message) override;
    void MarkActive() override;
    void MarkInactive() override;
    int ColumnToItem(int) const override { return 0; }
    int ItemToColumn(int) const override { return 1; }
    int GetTableSize(int& rows, int& columns) override;
    void DrawCells() override;
    int Generate() override;
    std::uint16_t HandleKey(GuiMessage& message) override;
    void BuildGrid() override;
    void Reset() override;
    std::vector<std::uint16_t> ToolCommands() const override {
        return {3097, 3110, 208, OsSettingsCommand::kViewWindow, 3005};
    }
    const GuiMenuEntry* MenuDescription() override;

    // The first selected row of the current sheet in y: 0, 49 or 117.
    int SummaryFindFunction();
    // Summary column c (from 0) at row r (from 0): the value element as a
    // cell shows it (with the value flag) or the text element.
    std::string SummaryCellText(int column, int row, bool value) const;
    // The value element of row 0 (the x of a point or interval).
    bool ColumnX(int column, BcdReal& x) const;
    void SummaryLinkToGraph(const BcdReal& value, int flag);

    const std::string& FunctionText() const { return function_; }
    const std::string& FirstDerivative() const { return d1_; }
    const std::string& SecondDerivative() const { return d2_; }
    bool AutoRange() const { return autoRange_; }
    int SummaryRows() const { return derivatives_ ? 4 : 3; }

protected:
    void CellClicked(int screenColumn, int screenRow) override;

private:
    // 0 after the table was recomputed, 1 after the failure was shown.
    std::uint16_t Recompute();
    std::uint16_t RunDrawTable(int request);
    // The label row's edit text: the derivative or the function.
    std::string LabelEditText(int row) const;
    bool OwnSummaryMessage(GuiMessage& message, std::uint16_t& result);

    std::string function_;
    std::string d1_;
    std::string d2_;
    bool autoRange_ = false;
    bool fromDrop_ = false;
};

}  // namespace tl
