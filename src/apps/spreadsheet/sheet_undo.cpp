#include "apps/spreadsheet/sheet_undo.h"

#include <new>

#include "apps/spreadsheet/sheet_document.h"
#include "gui/gui_state.h"

namespace tl {

namespace {

// A new document holding a copy of another; null when it cannot be made.
SheetDocument* CopyOf(const SheetDocument& document) {
    auto* copy = new (std::nothrow) SheetDocument(0, 0);
    if (copy && !copy->CopyFrom(document)) {
        delete copy;
        return nullptr;
    }
    return copy;
}

}  // namespace

SheetUndoRecord::SheetUndoRecord(SheetDocument& document) : document_(&document) {
    saved_ = CopyOf(document);
}

SheetUndoRecord::~SheetUndoRecord() { Finish(); }

void SheetUndoRecord::Finish() {
    delete saved_;
    saved_ = nullptr;
}

void SheetUndoRecord::Run() {
    if (!saved_) return;
    SheetDocument* before = CopyOf(*document_);
    if (!before) {
        Finish();
        return;
    }
    if (document_->CopyFrom(*saved_)) {
        delete saved_;
        saved_ = before;
        document_->Tidy();
        // The restored cells carry results computed from the cells of
        // either side: every dependent is calculated again.
        document_->MarkAllDirty();
        document_->AnnounceChange();
    } else {
        Finish();
        document_->CopyFrom(*before);
        delete before;
    }
}

bool SheetDocument::TakeUndoSnapshot() {
    auto* record = new (std::nothrow) SheetUndoRecord(*this);
    if (!record) return false;
    if (record->HasCopy()) {
        record->OsSetInputHandlerToApp();
        // Taken over by the running application, which deletes it.
        const auto& current = GuiGlobals().os.inputHandler;
        if (current && current() == record) return true;
    }
    delete record;
    return false;
}

ChartUndoRecord::ChartUndoRecord(ChartUndoTarget& window)
    : window_(window), saved_(window.ChartDocument().Chart()),
      savedOrientation_(window.ChartDocument().SeriesOrientation()) {
    saved_.MakeUnique();
}

void ChartUndoRecord::Run() {
    SheetDocument& document = window_.ChartDocument();
    ChartSettingsRef current(document.Chart());
    const int orientation = document.SeriesOrientation();
    window_.RestoreChart(saved_.Get(), savedOrientation_);
    saved_ = current;
    savedOrientation_ = orientation;
}

}  // namespace tl
