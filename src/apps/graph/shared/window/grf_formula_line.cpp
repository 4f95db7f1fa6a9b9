#include "apps/graph/shared/window/grf_formula_line.h"

#include "base/gui_rect_of.h"
#include "gui/gui_formula_line.h"

namespace tl {

namespace {
constexpr std::uint16_t kStyle = 0x2102;
}  // namespace

GuiRect GrfFormulaLineRect(const GuiRect& frame) {
    return GuiRectOf(frame.left, frame.bottom - kGrfFormulaLineHeight, frame.right, frame.bottom);
}

GuiRect GrfAboveFormulaLine(const GuiRect& client) {
    return GuiRectOf(client.left, client.top, client.right, client.bottom - kGrfFormulaLineHeight);
}

GuiFormulaLine* GrfNewFormulaLine(const GuiRect& frame, std::uint16_t id, int maxLength) {
    return new GuiFormulaLine(GrfFormulaLineRect(frame), "", id, kStyle, maxLength);
}

}  // namespace tl
