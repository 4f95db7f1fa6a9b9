// What the graph controller reads of the graph editor and of its automatic
// view window. The editor is a later library: it fills these hooks at
// start-up; until then the sheet has no rows and the automatic view cannot
// be computed, so the stored view is kept.
#pragma once

#include <functional>
#include <string>

namespace tl {

class GraphController;

// One row of the graph editor's sheet.
struct GrfSheetRow {
    int typeCommand = 0;  // 3123 y=, 3124 parametric, 3125 r=, 3126 x=, ..., 3199 shade
    std::string text;     // the formula in token form (xt of a parametric row)
    std::string text2;    // yt of a parametric row
    bool selected = false;
    int lineStyle = 0;
};

// What the Draw Shade dialog edits: the lower and upper functions, the x
// bounds, the shade relation it builds from them, and the pattern (1 to 5).
struct GrfShadeEntry {
    std::string lower;
    std::string upper;
    std::string xMin;
    std::string xMax;
    std::string relation;
    int pattern = 0;
};

// The automatic view's answer when no editor computes it.
constexpr int kGrfAutoViewUnavailable = -1;

struct GrfEditorServices {
    // Row 1 to 100 of the editor: non-zero when it holds a formula.
    std::function<int(int row, GrfSheetRow& out)> readSheetRow = [](int, GrfSheetRow&) {
        return 0;
    };
    // The view window fitted to the selected graphs of the controller's
    // window: 0, a failure code, or kGrfAutoViewUnavailable.
    std::function<int(GraphController*)> computeAutoView = [](GraphController*) {
        return kGrfAutoViewUnavailable;
    };
    // Stores a row (1 to 100) of the editor's sheet: 0, or the failure's
    // code. Without the editor nothing can be stored.
    std::function<int(int number, const GrfSheetRow& row)> writeSheetRow =
        [](int, const GrfSheetRow&) { return 1; };
    // The editor shows its rows again (after a row was stored from outside).
    std::function<void()> refreshRows = [] {};
    // The editor's dialogs the graph window opens. Draw Shade: the dialog
    // filled with the four texts, answering 1002 (OK) with the relation it
    // built, the texts and the pattern read back. Built-In: the dialog of
    // entry 0 to 10, answering 1002 with the chosen function's text
    // ("y=..."). Without the editor both show the "Unavailable" box and
    // answer 1003.
    std::function<int(GrfShadeEntry& entry)> drawShadeDialog;
    std::function<int(int entry, std::string& text)> builtInDialog;
};

}  // namespace tl
