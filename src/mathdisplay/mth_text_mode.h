// The display-mode pass over the text runs of a tree. Modes matter for empty
// runs only: the editor shows empty places inside templates while an empty
// input line shows nothing.
#pragma once

#include <cstdint>

#include "base/ref_counted.h"
#include "mathdisplay/mth_visitor.h"

namespace tl {

class MthTextRunModeVisitor : public MthVisitor {
public:
    MthTextRunModeVisitor(int mode, bool descendAll)
        : mode_(static_cast<std::uint8_t>(mode)), descendAll_(descendAll ? 1 : 0) {}

    // Applies the mode, then goes on into every child with mode 2 or descent,
    // else only into rows.
    int Visit(MthBox* box) override;
    virtual void Apply(MthBox* box);
    int Test(MthBox*) override { return 0; }

private:
    std::uint8_t mode_;
    std::uint8_t descendAll_;
};

// Mode 1 with descent first sets mode 0 everywhere and then mode 1 on the runs
// reached through rows only. An empty handle changes nothing.
void MthSetTextMode(RefHandle root, int mode, bool descendAll);

}  // namespace tl
