// GrfEditorRow: a row of a graph editor's sheet. A pen pressed and lifted
// inside the row is a tap; the whole row is the part the sheet scrolls into
// view.
#pragma once

#include <cstdint>

#include "apps/graph/editor/grf_row_field.h"
#include "gui/gui_object.h"

namespace tl {

class GrfEditorRow : public GuiObject, public GrfRowBoxOwner {
public:
    explicit GrfEditorRow(const GuiRect& rect);

    std::uint16_t Message(GuiMessage& message) override;

protected:
    // The pen was pressed on the row and lifted inside it.
    virtual void Tapped(int x, int y) = 0;

private:
    bool penCaptured_ = false;
};

}  // namespace tl
