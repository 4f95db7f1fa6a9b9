// The sheet's one level of Undo: a snapshot of the whole document, and a
// snapshot of the chart's settings. Each record's Undo exchanges the saved
// state with the current one, so that Undo run again is Redo. A record
// becomes the running application's input handler; command 3846 runs it.
#pragma once

#include <memory>

#include "apps/spreadsheet/chart_settings.h"
#include "gui/os_client_hook.h"

namespace tl {

class SheetDocument;

class SheetUndoRecord : public OsClientHook {
public:
    // Holds a copy of the document sharing its cells and formats.
    explicit SheetUndoRecord(SheetDocument& document);
    ~SheetUndoRecord() override;
    void Run() override;
    bool KeepAlive() override { return false; }
    void Finish() override;
    bool HasCopy() const { return saved_ != nullptr; }

private:
    SheetDocument* document_;
    SheetDocument* saved_ = nullptr;
};

// What the chart window does for a chart record.
class ChartUndoTarget {
public:
    virtual ~ChartUndoTarget() = default;
    virtual SheetDocument& ChartDocument() = 0;
    // The settings and the series orientation become the document's, without
    // registering another record.
    virtual void RestoreChart(ChartSettings* settings, int orientation) = 0;
};

class ChartUndoRecord : public OsClientHook {
public:
    explicit ChartUndoRecord(ChartUndoTarget& window);
    void Run() override;
    bool KeepAlive() override { return false; }
    void Finish() override { saved_.Release(); }
    const ChartSettingsRef& Saved() const { return saved_; }

private:
    ChartUndoTarget& window_;
    ChartSettingsRef saved_;
    int savedOrientation_;
};

}  // namespace tl
