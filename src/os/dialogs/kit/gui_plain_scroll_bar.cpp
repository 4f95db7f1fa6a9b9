#include "os/dialogs/kit/gui_plain_scroll_bar.h"

namespace tl {

void GuiMakePlain(GuiObject& bar) {
    bar.RemoveStatus(GuiStatus::kCanFocus);
    for (GuiObject* child = bar.FirstChild(); child != nullptr; child = child->NextSibling())
        GuiMakePlain(*child);
}

}  // namespace tl
