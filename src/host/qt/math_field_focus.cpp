#include "host/qt/math_field_focus.h"

#include "gui/gui_object.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "documents/host_state.h"

namespace tl {

void HostSetNotebookPort(HostNotebookPort* port) {
    HostGlobals().notebook = port;
}

void HostMathFieldFocus() {
    HostNotebookPort* port = HostGlobals().notebook;
    auto* pm = dynamic_cast<GuiPresentationManager*>(GuiGetPresentation());
    if (!port || !pm) return;
    GuiObject* window = pm->FirstChild();
    if (!window || !port->IsNotebookWindow(window)) return;
    GuiObject* rows = port->RowContainer(window);
    if (!rows) return;
    GuiObject* field = nullptr;
    for (GuiObject* c = rows->FirstChild(); c && !field; c = c->NextSibling()) {
        if (c->TypeCode() != kNotebookFieldType) continue;
        const char kind = port->FieldKind(c);
        if (kind == '[' || kind == 'R') field = c;
    }
    if (!field) return;
    GuiObject* target = field;
    // A field that cannot take the focus passes it down its first children,
    // stopping at a focus boundary.
    while (target && !(target->Status() & GuiStatus::kCanFocus)) {
        target = target->FirstChild();
        if (target && (target->Status() & GuiStatus::kFocusStop)) target = nullptr;
    }
    if (target) pm->MoveFocusTo(target);
    GuiObject* child = field->FirstChild();
    if (child && port->FieldWantsSignal(field) && port->ChildFlagSet(child)) field->SendSignal(8);
}

}  // namespace tl
