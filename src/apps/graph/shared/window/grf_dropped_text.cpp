#include "apps/graph/shared/window/grf_dropped_text.h"

#include <memory>

#include "apps/graph/shared/dialogs/grf_text_values.h"
#include "base/mb_string.h"
#include "base/os_clip_data.h"
#include "gui/gui_dragged_clip.h"
#include "gui/gui_message.h"
#include "gui/gui_object.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"

namespace tl {

namespace {

bool Inside(const GuiObject* object, const GuiObject* window) {
    for (const GuiObject* p = object; p; p = p->Parent())
        if (p == window) return true;
    return false;
}

}  // namespace

std::unique_ptr<OsClipData> GrfRequestDraggedContent(GuiObject* window) {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    GuiObject* owner = pm ? pm->GetFocusObject() : nullptr;
    if (!owner || (window && Inside(owner, window))) return nullptr;
    return GuiRequestDraggedClip(owner, window);
}

int GrfClipDisplayText(std::string& out, const OsClipData& clip) {
    if (!(clip.IsKind(OsClipKind::kExpr) || clip.IsKind(OsClipKind::kText))) return 0;
    MbString text;
    clip.GetText(text);
    if (!text.Text() || !text.Text()[0]) return 0;
    MbString tokens;
    int error = 0;
    GrfStrTokenize(tokens, text, &error);
    MbString display;
    if (error == 0) GrfStrDetokenize(display, tokens);
    out = display.Text() && display.Text()[0] ? display.Text() : text.Text();
    return 1;
}

int GrfTakeDroppedText(std::string& out, GuiObject* window) {
    std::unique_ptr<OsClipData> slot = GrfRequestDraggedContent(window);
    return slot ? GrfClipDisplayText(out, *slot) : 0;
}

}  // namespace tl
