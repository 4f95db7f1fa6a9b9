// NumSolveWindow (window type 217): the NumSolve application's one window.
// The equation in a natural-display box; under it one row per variable with
// its value and a radio mark choosing the variable to solve for (a lock mark
// for a locked one), then the lower and upper bound. Execute solves from the
// chosen variable's value, stores the root and shows it with Left-Right.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apps/graph/shared/editor/grf_row_field.h"
#include "numbers/bcd_types.h"
#include "os/os_app_view.h"

namespace tl {

class GuiEditLine;
class GuiPrompt;
class GuiRadioButton;
class NumSolveSetupBar;

class NumSolveWindow : public OsAppView, public GrfRowBoxOwner {
public:
    static constexpr std::uint8_t kWindowType = 217;
    static constexpr std::uint16_t kEquationId = 3000;
    static constexpr std::uint16_t kValueLineId = 3001;
    // Execute stores the equation and solves it (the tool bar's button sends
    // the second); Reset Bounds puts the bounds back to their initial values.
    static constexpr std::uint16_t kExecuteCommand = 3006;
    static constexpr std::uint16_t kExecuteButton = 3009;
    static constexpr std::uint16_t kResetBoundsCommand = 3008;

    NumSolveWindow(const GuiRect& rect, OsApplication* app);
    ~NumSolveWindow() override;

    std::uint16_t Message(GuiMessage& message) override;
    // The frame, then the line under the equation.
    void DrawSelf(GuiScreen& screen) override;
    const GuiMenuEntry* MenuDescription() override;
    GuiBottomBar* CreateBottomBar() override;
    void InitBottomBar(GuiBottomBar*) override {}
    // The four tool buttons, then the setup bar's texts with the tolerance.
    void BarsBuilt() override;
    NumSolveSetupBar* SetupBar() const;

    // A menu or tool command: 0, or 1 when it is not the window's.
    int RunCommand(int command);
    // Rebuilds the rows from the equation; errors are shown with showErrors.
    void BuildRows(bool showErrors);
    void RemoveRows();
    // EXE in the equation box: 0, or 4 when "SolveEq" could not be stored.
    int StoreEquation();
    // Every value line with a text: 0 or the first error (focus on its line).
    int CommitAllValues();
    // One solve: true when the user asks to go on from the root.
    bool Solve();

    MthLineField* Equation() const { return equation_; }
    int VariableRows() const { return int(radios_.size()); }
    GuiRadioButton* Radio(int i) const { return radios_[std::size_t(i)]; }
    GuiEditLine* ValueLine(int i) const { return values_[std::size_t(i)]; }
    GuiEditLine* LowerLine() const { return lower_; }
    GuiEditLine* UpperLine() const { return upper_; }
    const std::string& ChosenName() const { return chosen_; }
    const BcdReal& Tolerance() const { return tolerance_; }
    // The texts of the last Result box (name=root, Left-Right=value).
    const std::string& LastResult() const { return lastResult_; }

    void BoxChanged(MthLineField*) override {}
    void BoxExe(MthLineField* box) override;
    void BoxKey(MthLineField* box, std::uint16_t key) override;
    void BoxResized() override;

private:
    void RunExecute();
    void Convergence();
    void RefreshSetupBar();
    void Redraw();
    int Commit(GuiEditLine* line);
    int RowIndex(const GuiEditLine* line) const;

    GuiPrompt* prompt_ = nullptr;
    MthLineField* equation_ = nullptr;
    std::vector<GuiRadioButton*> radios_;
    std::vector<GuiEditLine*> values_;
    std::vector<std::string> names_;
    std::vector<GuiObject*> others_;
    GuiEditLine* lower_ = nullptr;
    GuiEditLine* upper_ = nullptr;
    std::string chosen_;
    BcdReal tolerance_{};
    std::string lastResult_;
    bool pendingBarRefresh_ = true;
};

}  // namespace tl
