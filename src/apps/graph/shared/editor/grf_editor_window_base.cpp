#include "apps/graph/shared/editor/grf_editor_window_base.h"

#include "apps/graph/shared/editor/graph_status_bar.h"
#include "apps/graph/shared/editor/grf_sheet_tabs.h"
#include "base/mcs_store.h"
#include "gui/gui_window.h"
#include "os/os_messages.h"
#include "os/os_window_command.h"

namespace tl {

GrfEditorWindowBase::GrfEditorWindowBase(const GuiRect& rect, OsApplication* app,
                                         std::uint8_t type)
    : OsAppView(rect, nullptr, nullptr, app), observer_(type) {
    type_ = type;
}

void GrfEditorWindowBase::SetSheets(GrfSheetTabs* sheets) {
    ClearChanges();
    sheets_ = sheets;
    Add(sheets_, false);
    SetFocusChild(sheets_);
}

void GrfEditorWindowBase::ClearChanges() {
    McsTestAndClearChanged(observer_);
}

void GrfEditorWindowBase::MarkInactive() {
    OsAppView::MarkInactive();
    if (clearOnLeave_) ClearChanges();
}

GraphStatusBar* GrfEditorWindowBase::StatusBar() const {
    return dynamic_cast<GraphStatusBar*>(BottomBar());
}

GuiBottomBar* GrfEditorWindowBase::CreateBottomBar() {
    return new GraphStatusBar(false);
}

void GrfEditorWindowBase::Resize(const GuiRect& frame) {
    OsAppView::Resize(frame);
    if (sheets_) sheets_->Resize(Client());
}

void GrfEditorWindowBase::RefreshStatus() {
    if (GraphStatusBar* bar = StatusBar()) bar->UpdateSettings();
}

bool GrfEditorWindowBase::AfterLoop(int notice) {
    if (notice != OsSettingsCommand::kResetSetup && notice != OsSettingsCommand::kBasicFormat)
        return false;
    RefreshStatus();
    return true;
}

std::uint16_t GrfEditorWindowBase::Message(GuiMessage& m) {
    switch (m.type) {
        case GuiMsg::kCloseApplication:
        case GuiMsg::kPowerOff:
        case OsMsg::kMayClose:
            if (sheets_) sheets_->StoreAllRows(false);
            return OsAppView::Message(m);
        case OsMsg::kAfterLoop:
            if (AfterLoop(m.data)) return 1;
            break;
        default:
            break;
    }
    const int command = GrfCommandOf(m);
    if (command >= 0 && TakeCommand(command) == 0) return 0;
    return OsAppView::Message(m);
}

}  // namespace tl
