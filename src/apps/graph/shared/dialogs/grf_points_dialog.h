// The value entry of the Circle, Line and Distance sketch tools: a centre and
// a radius, or two points, typed into rows of value fields. OK needs every
// row filled with a value; EXE in a row shows its value and moves on.
#pragma once

#include <cstdint>

#include "numbers/bcd_types.h"
#include "os/os_dialog.h"

namespace tl {

class GrfEditLine;

class GrfPointsEntryDialog : public OsDialog {
public:
    static constexpr std::uint16_t kFirstId = 3000;
    static constexpr int kMaxRows = 4;

    // Rows of prompts and outputs; the first row starts with the typed key.
    GrfPointsEntryDialog(int rows, const char* const* prompts, BcdReal* const* outputs, int top,
                         std::uint16_t initialKey);

    std::uint16_t Message(GuiMessage& message) override;
    GrfEditLine* Row(int index) const;
    bool Accepted() const { return accepted_; }

private:
    std::uint16_t Ok(GuiMessage& message);
    // The row of a signal with n (11 up, 12 down, 13 EXE); -1 for none.
    int RowOfSignal(std::uint16_t type, unsigned n) const;

    int rows_ = 0;
    BcdReal* outputs_[kMaxRows] = {};
    bool keyPending_ = false;
    bool accepted_ = false;
};

// "x-value:", "y-value:" and "Radius".
GrfPointsEntryDialog* GrfMakeCircleEntryDialog(BcdReal& x, BcdReal& y, BcdReal& r,
                                               std::uint16_t initialKey);
// "x1:", "y1:", "x2:" and "y2:".
GrfPointsEntryDialog* GrfMakeTwoPointEntryDialog(BcdReal& x1, BcdReal& y1, BcdReal& x2,
                                                 BcdReal& y2, std::uint16_t initialKey);

}  // namespace tl
