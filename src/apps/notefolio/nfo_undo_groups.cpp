// The window's open undo group.
#include "apps/notefolio/nfo_undo_groups.h"

#include "apps/notefolio/nfo_undo.h"
#include "apps/notefolio/nfo_window.h"
#include "os/os_application.h"

namespace tl {

void NfoUndoGroups::BeginUndoGroup() {
    if (group_ != nullptr) {
        group_->Nest();
        return;
    }
    OsApplication* app = window_.App();
    if (app != nullptr) app->SetInputHandler(nullptr);
    if (!NfoColumn::CheckFree(kNfoRowFreeBytes, true)) return;
    group_ = new NfoUndoGroup(window_);
    group_->Nest();
    group_->Add(new NfoWindowUndo(window_));
}

void NfoUndoGroups::AddUndoRecord(OsClientHook* record) {
    if (group_ == nullptr) BeginUndoGroup();
    if (group_ == nullptr) {
        delete record;
        return;
    }
    group_->Add(record);
}

void NfoUndoGroups::EndUndoGroup() {
    if (group_ == nullptr || !group_->Unnest()) return;
    NfoUndoGroup* group = group_;
    group_ = nullptr;
    OsApplication* app = window_.App();
    // An editor's own record stays with the editor: its row may go while the
    // group still holds the rows it changed.
    if (app != nullptr && app->InputHandlerObject() != nullptr)
        app->SetInputHandler(nullptr);
    if (group->Count() > 1) {
        group->Add(new NfoWindowUndo(window_));
        if (app != nullptr)
            app->SetInputHandler(group);
        else
            delete group;
    } else {
        delete group;
    }
}

void NfoUndoGroups::DropUndo() {
    delete group_;
    group_ = nullptr;
    if (OsApplication* app = window_.App())
        if (dynamic_cast<NfoUndoGroup*>(app->InputHandlerObject()) != nullptr)
            app->SetInputHandler(nullptr);
}

}  // namespace tl
