#include "apps/graph/shared/editor/grf_editor_row.h"

#include "base/gui_point.h"
#include "gui/gui_message.h"

namespace tl {

namespace {
constexpr std::uint16_t kVisibleAreaQuery = 61;
}  // namespace

GrfEditorRow::GrfEditorRow(const GuiRect& rect) : GuiObject(rect, 0, 0) {}

std::uint16_t GrfEditorRow::Message(GuiMessage& m) {
    switch (m.type) {
        case GuiMsg::kPenDown:
            penCaptured_ = true;
            return 1;
        case GuiMsg::kPenUp:
            if (!penCaptured_) return 0;
            penCaptured_ = false;
            if (Frame().Contains(m.Point())) Tapped(GuiPackedX(m.Point()), GuiPackedY(m.Point()));
            return 1;
        case kVisibleAreaQuery: {
            // The whole row is the part to bring into view; a plain object
            // refuses, and the sheet would not scroll to the row. The scroll
            // takes the far edge as the first row after the area.
            GuiRect area = m.PayloadRect();
            area.bottom = std::int16_t(area.bottom + 1);
            m.SetPayloadRect(area);
            return 1;
        }
        default:
            return GuiObject::Message(m);
    }
}

}  // namespace tl
