// StatResultPage: the outcome of one statistics calculation as a titled page
// of labelled values, built from the set-up after the calculation has run.
// The same page fills the "Stat Calculation" dialog with its own widgets or,
// given a line sink, hands its title and lines to the result window.
#pragma once

#include <cstdint>
#include <string>

#include "numbers/bcd_types.h"
#include "os/os_dialog.h"
#include "stats/stat_calc_setup.h"

namespace tl {

class GuiListBox;
class GuiPrompt;
class GuiTextBox;
class GuiWindow;

// Relation codes between a line's label and its value.
enum StatRelation : int {
    kStatRelEqual = 0,
    kStatRelNotEqual = 1,
    kStatRelGreater = 2,
    kStatRelLess = 3,
    kStatRelNone = 4,
};
// The sign written for a relation code ("=" for unknown codes); empty for 4.
const char* StatRelationSign(int relation);

// Takes a page's title and lines in place of the page's own widgets.
class StatResultLineSink {
public:
    virtual ~StatResultLineSink() = default;
    virtual void BeginPage(const char* title, const char* formula) = 0;
    virtual void AddLine(const char* label, int relation, const char* value) = 0;
};

namespace StatResultPageType {
constexpr std::uint8_t kOwnWidgets = 97;
constexpr std::uint8_t kSheet = 98;
}  // namespace StatResultPageType

class StatResultPage : public OsDialog {
public:
    static constexpr std::uint16_t kFormListId = 509;
    static constexpr int kTitleMessage = 586;

    // An empty page without title that draws its own widgets.
    StatResultPage();
    // A page whose lines go to the sink (kept, not owned).
    explicit StatResultPage(StatResultLineSink* sink);
    ~StatResultPage() override;

    // Builds the page of the set-up's kind; answers the build error (only the
    // one-variable page can fail, and then the error box shows the code).
    int Build(const StatCalcSetup& setup, bool closeOnCommand);
    void BeginPage(int x, int y, const char* title, const char* formula);
    void BeginDataPage(int x, int y, int titleId, int dataForm);
    int AddValueLine(const char* label, const BcdReal& value, bool first, int relation);
    void AddTextLine(const char* label, const char* text, bool first, int relation);
    // 0, 1 (break) or 32.
    int AddModeLines(const char* label, std::uint16_t code, bool first, int relation);

    std::uint16_t Message(GuiMessage& message) override;
    // Runs the page modally unless its build failed, when it is deleted at once.
    std::uint16_t RunUnlessFailed();

    // "Stat Calculation" dialogs.
    static StatResultPage* CreateDialog(const StatCalcSetup& setup);
    static StatResultPage* CreateOneVariableDialog(const StatCalcSetup& setup, int x, int y);
    static StatResultPage* CreateTwoVariableDialog(const StatCalcSetup& setup, int x, int y);
    static StatResultPage* CreateRegressionDialog(const StatCalcSetup& setup, int kind, int x, int y);

    std::uint8_t PageType() const { return pageType_; }
    int BuildError() const { return buildError_; }
    // What the page shows: title, formula line, the two columns.
    const std::string& TitleText() const { return title_; }
    const std::string& FormulaText() const { return formula_; }
    const std::string& LabelColumn() const { return labels_; }
    const std::string& ValueColumn() const { return values_; }
    GuiListBox* FormList() const { return formList_; }

private:
    friend class StatResultBuilder;
    // A "Stat Calculation" dialog.
    StatResultPage(const char* title, bool dialog);
    static StatResultPage* NewDialog();
    void ShowColumns();
    void SwitchLinearForm(std::uint16_t selected);

    std::uint8_t pageType_ = StatResultPageType::kOwnWidgets;
    std::uint16_t buildError_ = 0;
    bool closeOnCommand_ = false;
    StatResultLineSink* sink_ = nullptr;
    std::string title_;
    std::string formula_;
    std::string labels_;
    std::string values_;
    int columnBottom_ = 0;
    GuiTextBox* labelBox_ = nullptr;
    GuiTextBox* valueBox_ = nullptr;
    GuiListBox* formList_ = nullptr;
};

// Builds the lines of every kind on a page; Build dispatches here.
class StatResultBuilder {
public:
    StatResultBuilder(StatResultPage& page, int x, int y) : page_(page), x_(x), y_(y) {}
    // 0, or the one-variable page's failure code.
    int Build(int kind, const StatValueArea& values);
    int OneVariable(const StatValueArea& values);
    void TwoVariable(const StatValueArea& values);
    void Regression(int kind, const StatValueArea& values);

private:
    void Test(int kind, const StatValueArea& values);
    StatResultPage& page_;
    int x_;
    int y_;
};

// The linear-regression page being shown (one for the program: only one
// such page is live at a time); kind 0 when none.
struct StatLinearPageState {
    int kind = 0;
    int x = 0;
    int y = 0;
    StatValueArea values;
    StatResultPage* page = nullptr;
};
StatLinearPageState& StatLinearPage();
void StatResetLinearPage();

}  // namespace tl
