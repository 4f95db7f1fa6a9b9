// SequenceRunWindow (window type 216): the Sequence application's
// calculation area, the Main work area's entry and result rows with their
// own history "seq_hist" in "system", where an entry may sum a sequence over
// an index range or apply rSolve to the stored recursions.
#pragma once

#include <cstdint>
#include <string>

#include "apps/graph/shared/dialogs/grf_graph_apps.h"
#include "apps/main/main_work_area.h"

namespace tl {

class GuiFormulaLine;
class GuiIconButton;

class SequenceRunWindow : public MainWorkArea {
public:
    static constexpr std::uint16_t kWindowType = GrfWindowType::kSequenceRun;
    static constexpr std::uint16_t kFormulaLineId = 2623;
    static constexpr int kFormulaLineHeight = 16;

    SequenceRunWindow(const GuiRect& rect, OsApplication* app);

    std::uint16_t HandleMessage(GuiMessage& message) override;
    // The sequence names, the initial values and the sum sign.
    const GuiMenuEntry* MenuDescription() override;
    // The derived-column choice, the editor, View Window and the range.
    void BarsBuilt() override;
    // The choice shows element 4 of "Sequence" again.
    void MarkActive() override;
    GuiFormulaLine* FormulaLine() const { return formulaLine_; }

protected:
    bool EvaluateEntry(MthLineField& entry, MbString& result) override;

private:
    GuiFormulaLine* formulaLine_ = nullptr;
    // The formula line shows this text: the line keeps a pointer, not a copy.
    std::string formulaText_;
    GuiIconButton* choice_ = nullptr;  // in the tool bar
};

}  // namespace tl
