// What the graph controller reads of the graph editor and of its automatic
// view window. The editor is a later library: it fills these hooks at
// start-up; until then the sheet has no rows and the automatic view cannot
// be computed, so the stored view is kept.
#pragma once

#include <functional>
#include <string>

namespace tl {

// One row of the graph editor's sheet.
struct GrfSheetRow {
    int typeCommand = 0;  // 3123 y=, 3124 parametric, 3125 r=, 3126 x=, ..., 3199 shade
    std::string text;     // the formula in token form (xt of a parametric row)
    std::string text2;    // yt of a parametric row
    bool selected = false;
    int lineStyle = 0;
};

// The automatic view's answer when no editor computes it.
constexpr int kGrfAutoViewUnavailable = -1;

struct GrfEditorServices {
    // Row 1 to 100 of the editor: non-zero when it holds a formula.
    std::function<int(int row, GrfSheetRow& out)> readSheetRow = [](int, GrfSheetRow&) {
        return 0;
    };
    // The view window fitted to the selected graphs: 0, a failure code, or
    // kGrfAutoViewUnavailable.
    std::function<int()> computeAutoView = [] { return kGrfAutoViewUnavailable; };
};

}  // namespace tl
