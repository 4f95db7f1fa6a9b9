// The "Set Calculation" dialog: the lists of a one- or two-variable
// calculation or a regression, where to copy the regression formula and
// where to store the residuals; OK runs the calculation, stores its results,
// points the Previous Reg graph at the data and shows the result page.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "apps/statistics/stat_list_choice.h"
#include "gui/gui_list_box.h"
#include "os/os_dialog.h"
#include "stats/stat_calc_setup.h"

namespace tl {

class StatResultPage;

// The opener's record: the calculation kind (1 one-variable, 2 two-variable,
// 3 to 13 the regressions; 3 becomes 14 for the a+b·x form when shown), and
// whether the frequency chosen was the number 1.
struct StatCalcRequest {
    std::int16_t kind = 1;
    std::uint8_t freqIsNumber = 0;
};

// "Off", then the graph functions "y1" to "y20"; index n is yn, 0 is Off.
class StatGraphFuncPicker : public GuiListBox {
public:
    static constexpr int kFunctions = 20;
    StatGraphFuncPicker(const GuiRect& rect, std::uint16_t id);
    int Function() const { return SelectedIndex(); }
};

// The Copy Residual choice: "Off", "On", then the lists not excluded.
class StatResidualPicker : public GuiListBox {
public:
    StatResidualPicker(const GuiRect& rect, std::uint16_t id, const std::vector<int>& leaveOut);
    // The items after "Off" and "On".
    const std::vector<StatListItem>& Lists() const { return lists_; }
    // Selects the list of the given item number; false when it is not offered.
    bool SelectNumber(int number);
    // The item number of the selected list; 0 for Off and On.
    int SelectedNumber() const;

private:
    std::vector<StatListItem> lists_;
};

// The item number of "system\residual" among all the lists offered (the
// constant "1" left out), or -1.
int StatFindResidualListItem();

class StatCalcDialog : public OsDialog {
public:
    static constexpr std::uint16_t kXListId = 100;
    static constexpr std::uint16_t kYListId = 101;
    static constexpr std::uint16_t kFreqId = 102;
    static constexpr std::uint16_t kFormulaId = 103;
    static constexpr std::uint16_t kResidualId = 104;
    static constexpr int kTitleMessage = 656;

    // `request` is the opener's and outlives the dialog.
    StatCalcDialog(int x, int y, StatCalcRequest* request);
    ~StatCalcDialog() override;

    std::uint16_t Message(GuiMessage& message) override;
    // Runs the calculation from the current choices: 0 or an error code.
    int RunCalculation();
    void RebuildResidualPicker();

    StatListChoice* XChoice() const { return x_; }
    StatListChoice* YChoice() const { return y_; }
    StatListChoice* FreqChoice() const { return freq_; }
    StatGraphFuncPicker* FormulaChoice() const { return formula_; }
    StatResidualPicker* ResidualChoice() const { return residual_; }
    const std::vector<int>& Excluded() const { return excluded_; }
    int LastError() const { return lastError_; }
    const StatCalcSetup* Setup() const { return setup_.get(); }
    // The kind of the page the last OK showed (0 before).
    int ShownKind() const { return shownKind_; }

private:
    // OK: the calculation, then the result page; 0 or the code shown.
    int RunAndShow();
    GuiRect ResidualRect() const;

    StatCalcRequest* request_;
    std::unique_ptr<StatCalcSetup> setup_;
    int lastError_ = 18;
    char xFolder_[9] = {}, xName_[9] = {};
    char yFolder_[9] = {}, yName_[9] = {};
    char freqFolder_[9] = {}, freqName_[9] = {};
    StatListChoice* x_ = nullptr;
    StatListChoice* y_ = nullptr;
    StatListChoice* freq_ = nullptr;
    StatGraphFuncPicker* formula_ = nullptr;
    StatResidualPicker* residual_ = nullptr;
    std::vector<int> excluded_;
    int residualItem_ = 0;
    int shownKind_ = 0;
};

// Runs the dialog for the kind modally, then deletes it; answers the last
// error (18 when cancelled before any run).
int StatRunCalcDialog(StatCalcRequest& request);

}  // namespace tl
