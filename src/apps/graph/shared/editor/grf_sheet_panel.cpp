#include "apps/graph/shared/editor/grf_sheet_panel.h"

#include "base/host_services.h"
#include "gui/gui_object_watch.h"
#include "gui/gui_os_services.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "gui/gui_widget_paint.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_line_field.h"
#include "os/os_app_view.h"
#include "os/os_application.h"
#include "os/os_boxes.h"
#include "os/os_busy.h"
#include "os/os_input_dialog.h"
#include "os/os_window_holder.h"

namespace tl {

void GrfSheetPanelBase::FocusRowBox(GuiObject* row, MthLineField* box) {
    OsScrollToObject(*pages_[std::size_t(Sheet())], row);
    GuiSetFocus(box->GetEditor());
    if (MthEditor* e = box->GetEditor()) PlaceCaret(*e);
}

void GrfSheetPanelBase::PlaceCaret(MthEditor& editor) const {
    if (caretAtEnd_)
        editor.Caret().PlaceCursorAtEnd();
    else
        editor.Caret().PlaceCursorAtStart();
}

void GrfSheetPanelBase::FocusActiveWindow() {
    if (OsApplication* app = OsCurrentApplication())
        if (OsAppView* w = app->ActiveWindow()) GuiSetFocus(w);
}

void GrfSheetPanelBase::ShowFilled(MthLineField* firstBox) {
    GuiWindow* page = pages_[std::size_t(Sheet())];
    page->CheckScrollBars();
    if (!IsShown()) return;
    GuiRepaint(page);
    GuiPresentationManager* pm = GuiGetPresentationManager();
    MthEditor* editor = firstBox ? firstBox->GetEditor() : nullptr;
    if (!pm || !editor) return;
    const GuiWatch watch(editor);
    pm->MoveFocusTo(editor);
    // The focus may have rebuilt the rows.
    if (caretAtEnd_ && watch) editor->Caret().PlaceCursorAtEnd();
}

bool GrfSheetPanelBase::AskSheetName(std::string& name, int max) {
    std::string buffer(std::size_t(max) + 1, '\0');
    OsWindowHolder holder(new OsInputDialog(GuiOsMessageText(672), GuiOsMessageText(162),
                                            buffer.data(), max, 0));
    const std::uint16_t answer = holder.Execute();
    holder.DestroyWindow();
    if (answer != GuiButtonId::kOk) return false;
    name = buffer.c_str();
    return true;
}

void GrfSheetPanelBase::BeginBusy() {
    OsBusyBegin();
}

bool GrfSheetPanelBase::BreakPolled(bool report) {
    if (!report || !HostPollBreak()) return false;
    OsErrorBox(1, false);
    return true;
}

}  // namespace tl
