// The calculation wizard's pages: the base of every page, and the input page
// built from one command's input rows. The input page lets the user move
// through its fields with the keys, writes the command line from the field
// values and runs it once per data set (in cell mode, once per row of the
// sheet ranges its fields name), loading the results into set-ups.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "apps/statistics/stat_result_lines.h"
#include "gui/gui_window.h"
#include "numbers/bcd_types.h"
#include "stats/stat_calc_setup.h"

namespace tl {

class StatWizardField;

namespace StatWizardMsg {
// A page tells the wizard that its selection or focus changed.
constexpr std::uint16_t kPageChanged = 14;
}  // namespace StatWizardMsg

using StatSetups = std::vector<std::unique_ptr<StatCalcSetup>>;

class StatWizardPage : public GuiWindow {
public:
    explicit StatWizardPage(const GuiRect& rect);
    virtual std::string HelpText() const { return {}; }
    virtual std::string HelpSummary() const { return {}; }
    virtual void FocusCurrent() {}
    virtual void Relayout() {}
    // The page's field of a row (20 at most); none in the base.
    virtual StatWizardField* FieldAt(int row) const {
        (void)row;
        return nullptr;
    }
    // The run chosen on a result page of several runs; 0 in the base.
    virtual int SelectedRun() const { return 0; }
    void Resize(const GuiRect& frame) override;
    int NextRow() const { return nextRow_; }

protected:
    // Sends the wizard (the parent) message 14.
    void TellChanged();
    std::int16_t nextRow_ = 0;
};

class StatInputPage : public StatWizardPage {
public:
    static constexpr int kMaxRows = 20;
    static constexpr int kAnovaSlots = 6;

    StatInputPage(const GuiRect& rect, int command, int form, bool cellMode);
    ~StatInputPage() override;

    std::uint16_t Message(GuiMessage& message) override;
    std::string HelpText() const override;
    void FocusCurrent() override;
    void Relayout() override;
    StatWizardField* FieldAt(int row) const override;

    // 0 or a code; one set-up per data set.
    virtual int Run(StatSetups& setups);
    virtual bool HasSecondStage() const { return false; }
    virtual void EnterSecondStage() {}
    virtual void LeaveSecondStage() {}
    virtual void FillFromSelection();

    // The arguments for data set k in command or function form.
    std::string Arguments(int k, bool functionForm);
    std::string CommandText(int k) { return CommandName() + " " + Arguments(k, false); }
    std::string FunctionText(int k) { return CommandName() + "f(" + Arguments(k, true) + ")"; }
    std::string CommandName() const;

    std::string FieldTextByCaption(const std::string& caption) const;
    std::string FieldTextByCaption(const std::string& caption, int k) const;
    // 1 when the first OnOff field says On.
    int OnOffState() const;
    int RememberedChoice() const { return remembered_; }
    // Runs the command text and reads xInv: the evaluation's code.
    int EvaluateWithXInv(const std::string& text, BcdReal& xInv);

    int Command() const { return command_; }
    int Form() const { return form_; }
    bool CellMode() const { return cellMode_ != 0; }
    int DataSetCount() const { return dataSets_; }
    int FieldCount() const { return fieldCount_; }
    int FocusedRow() const { return focused_; }
    int ListIndex(int row) const {
        return row >= 0 && row < kMaxRows ? listIndex_[std::size_t(row)] : -1;
    }
    bool SingleValue(int row) const {
        return row >= 0 && row < kMaxRows && single_[std::size_t(row)];
    }
    const std::vector<std::string>& CommandTexts() const { return commandTexts_; }
    const std::vector<std::string>& FunctionTexts() const { return functionTexts_; }
    StatWizardField* AnovaField(int i) const {
        return i >= 0 && i < kAnovaSlots ? anova_[std::size_t(i)] : nullptr;
    }
    // The field whose row comes after (or before) the row, skipping rows
    // without a field; -1 at an end.
    int NeighbourRow(int row, bool forward) const;
    void FocusRow(int row);

protected:
    // A page without rows (the Two-Way ANOVA page starts from it).
    StatInputPage(const GuiRect& rect, int command, int form, bool cellMode, bool noRows);
    // Copies the fields' cell ranges into cell lists: 0, 8 or 9.
    int CopyCellRanges();
    // Evaluates the text as a statement and loads the results.
    static int EvaluateInto(const std::string& text, StatCalcSetup& setup);
    void DeleteFields();

    int command_;
    int form_;
    std::array<StatWizardField*, kMaxRows> fields_{};
    std::array<std::uint8_t, kMaxRows> single_{};
    int fieldCount_ = 0;
    std::vector<std::string> commandTexts_;
    std::vector<std::string> functionTexts_;
    int focused_ = 0;
    int remembered_ = 3;
    int keysMoveFocus_ = 1;
    std::string offText_;
    std::string onText_;
    std::uint8_t cellMode_;
    std::array<StatWizardField*, kMaxRows> listFields_{};
    std::array<StatWizardField*, kAnovaSlots> anova_{};
    int dataSets_ = 0;
    std::array<int, kMaxRows> listIndex_{};
    std::array<StatCellRange, kMaxRows> ranges_{};

private:
    void BuildRows();
    std::string CellArgument(int row, int k, bool functionForm) const;
};

// The ChiTest page: its Matrix field takes the selection's range and, in
// cell mode, the sheet's matrix text.
class StatChiTestPage : public StatInputPage {
public:
    StatChiTestPage(const GuiRect& rect, int form, bool cellMode);
    int Run(StatSetups& setups) override;
    void FillFromSelection() override;
};

// The page for a command and form (the ANOVA and ChiTest variants too).
StatInputPage* StatMakeInputPage(const GuiRect& rect, int command, int form, bool cellMode);

// Evaluates a command line as a program statement: 0 or the code.
int StatEvaluateCommandLine(const std::string& text);

}  // namespace tl
