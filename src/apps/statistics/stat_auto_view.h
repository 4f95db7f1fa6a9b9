// The view window made from the StatGraphs' data (Stat Window Auto), the
// proposed histogram bar width, and the "Set Interval" dialog that confirms
// the bar start and width (the result variables HStart and HStep).
#pragma once

#include <cstdint>

#include "apps/statistics/stat_plot_data.h"
#include "numbers/bcd_complex.h"
#include "numbers/bcd_types.h"
#include "os/os_dialog.h"

namespace tl {

class GuiEditLine;

// The x range widened by a tenth on each side, then the y range of the
// records 1 to count - 1 that are on, widened by a fifth: 0 or a code (53
// for a range of zero width, the writes' and the list reads' codes).
int StatAutoViewWindow(const BcdReal& xmin, const BcdReal& xmax, const StatPlotArray& records,
                       int count);
// Writes xmin, xmax and xdot (isX) or ymin, ymax and ydot: 84 for a value
// out of the view window's range, 4 for a failed write (the old minimum is
// put back when the maximum cannot be written).
int StatWriteViewRange(const BcdReal& min, const BcdReal& max, bool isX);
// (max - floor(min)) / 9 to 4 decimals; 1 instead of 0.
BcdReal StatHistogramDefaultStep(const BcdReal& min, const BcdReal& max);

class StatIntervalDialog : public OsDialog {
public:
    static constexpr std::uint16_t kStartId = 100;
    static constexpr std::uint16_t kStepId = 101;
    // What ends the dialog when a program's command arrives while it runs.
    static constexpr std::uint16_t kProgramEnd = 1167;

    explicit StatIntervalDialog(bool programFlag);

    std::uint16_t Message(GuiMessage& message) override;
    // Field 1 HStart, 2 HStep: the typed value checked and stored; 0 or a
    // code (2 no text, 17 not real, 32 no number, 51 out of range or a step
    // not above 0, 4 not stored, or the evaluation's own code).
    int CheckField(int field);
    // The evaluation's outcome (a CasEvalTextToNumber result, its status and
    // number) checked and stored for the field as CheckField does.
    static int CheckValue(int field, int result, int status, const BcdComplex& number);

    GuiEditLine* StartLine() const { return start_; }
    GuiEditLine* StepLine() const { return step_; }

private:
    void Focus(GuiObject* object);

    bool program_;
    GuiEditLine* start_ = nullptr;
    GuiEditLine* step_ = nullptr;
};

// Runs the dialog modally: 1002 OK, 1003 Cancel or 1167.
std::uint16_t StatRunIntervalDialog(bool programFlag);

}  // namespace tl
