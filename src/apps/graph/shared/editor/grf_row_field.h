// The edit box of a function row in the graph editors: its editor's changes,
// EXE (the editor's signal) and the up and down keys go to the row that owns
// it.
#pragma once

#include <cstdint>

#include "mathdisplay/mth_line_field.h"

namespace tl {

class GrfRowBoxOwner {
public:
    virtual ~GrfRowBoxOwner() = default;
    virtual void BoxChanged(MthLineField* box) = 0;
    virtual void BoxExe(MthLineField* box) = 0;
    virtual void BoxKey(MthLineField* box, std::uint16_t key) = 0;
    virtual void BoxResized() = 0;
};

class GrfRowField : public MthLineField {
public:
    // The id is the box's and its editor's; the limits are the editor's
    // box and text limits.
    GrfRowField(GrfRowBoxOwner* row, GuiPoint topLeft, GuiPoint bottomRight, std::uint16_t id,
                int boxLimit, int textLimit);

    std::uint16_t HandleMessage(GuiMessage& message) override;

private:
    GrfRowBoxOwner* row_;
};

}  // namespace tl
