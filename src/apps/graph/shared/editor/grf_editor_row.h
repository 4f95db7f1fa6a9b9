// GrfEditorRow: a row of a graph editor's sheet. A pen pressed and lifted
// inside the row is a tap; the whole row is the part the sheet scrolls into
// view.
#pragma once

#include <cstdint>
#include <functional>

#include "apps/graph/shared/editor/grf_row_field.h"
#include "gui/gui_object.h"

namespace tl {

// What a row asks of its sheet (a row kind leaves out what it never asks).
template <class Row>
struct GrfRowOwner {
    std::function<int()> sheetType;            // the code empty rows take
    std::function<void(Row*, bool down)> move;  // up or down past the row's boxes
    std::function<void(Row*)> exeDone;         // EXE stored the last box
    std::function<void(Row*)> selecting;       // selected: the others let go
    std::function<void(Row*)> emptied;         // the row's definition went
    std::function<void()> layout;              // a row changed its height
};

class GrfEditorRow : public GuiObject, public GrfRowBoxOwner {
public:
    // The row's boxes take ids from kFirstBoxId on, each a box height high;
    // labels are in the label font, the selection mark is a square.
    static constexpr std::uint16_t kFirstBoxId = 2501;
    static constexpr int kBoxHeight = 14;
    static constexpr int kLabelFont = 18;
    static constexpr int kMarkSize = 7;

    explicit GrfEditorRow(const GuiRect& rect);

    std::uint16_t Message(GuiMessage& message) override;

protected:
    // The pen was pressed on the row and lifted inside it.
    virtual void Tapped(int x, int y) = 0;

private:
    bool penCaptured_ = false;
};

}  // namespace tl
