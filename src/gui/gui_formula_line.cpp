#include "gui/gui_formula_line.h"

namespace tl {

void GuiFormulaLine::Resize(const GuiRect& frame) {
    frame_ = frame;
    Layout();
}

}  // namespace tl
