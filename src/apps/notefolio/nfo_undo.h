// The notebook's undo records and the group that holds them while a command
// runs. A group is the application's one undo record; performing it toggles
// every record (newest first) and reverses the list, so the next performing
// redoes in the other order.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/gui_point.h"
#include "base/gui_rect.h"
#include "gui/os_client_hook.h"
#include "mathdisplay/mth_editor.h"

namespace tl {

class GuiObject;
class MthEditor;
class NfoWindow;

class NfoUndoGroup : public OsClientHookList {
public:
    explicit NfoUndoGroup(NfoWindow& window) : window_(window) {}

    void Run() override;
    std::uint16_t Nesting() const { return nesting_; }
    void Nest() { ++nesting_; }
    // Lowers the nesting; true when it reached 0.
    bool Unnest() { return nesting_ > 0 && --nesting_ == 0; }
    bool Performing() const { return performing_; }
    // The rows its records take out of or put into the document, in or out.
    void AddHeldRows(std::vector<GuiObject*>& rows) const;

private:
    NfoWindow& window_;
    std::uint16_t nesting_ = 0;
    bool performing_ = false;
};

// Rows that leave (state 0) or enter (state 1) the document, and the row
// after which they belong (none: at the front).
class NfoRowsUndo : public OsClientHook {
public:
    NfoRowsUndo(NfoWindow& window, GuiObject* row, GuiObject* anchor, int state);
    ~NfoRowsUndo() override;

    void Run() override;
    bool KeepAlive() override { return false; }
    int State() const { return state_; }
    const std::vector<GuiObject*>& Rows() const { return rows_; }

private:
    NfoWindow& window_;
    std::vector<GuiObject*> rows_;
    GuiObject* anchor_;
    int state_;
};

// A snapshot of the window: its scroll, the focused row and, with it, the
// focused editor's own state. The first toggle takes a new snapshot, the next
// restores it, and so on.
class NfoWindowUndo : public OsClientHook {
public:
    explicit NfoWindowUndo(NfoWindow& window);

    void Run() override;
    bool KeepAlive() override { return false; }

private:
    struct Snapshot {
        GuiRect frame;
        int firstTop = 0;
        GuiObject* focusRow = nullptr;
        MthEditorSnapshot editor;
    };
    Snapshot Take() const;
    void Restore(const Snapshot& snapshot);

    NfoWindow& window_;
    Snapshot saved_;
    bool restoreNext_ = false;
};

// A row editor's state, swapped with its present one at each toggle.
class NfoEditorUndo : public OsClientHook {
public:
    NfoEditorUndo(NfoWindow& window, GuiObject* row);

    void Run() override;
    bool KeepAlive() override { return false; }

private:
    NfoWindow& window_;
    GuiObject* row_;
    MthEditorSnapshot saved_;
};

// A row's content as linear text, set back from the text at each toggle.
class NfoRowTextUndo : public OsClientHook {
public:
    NfoRowTextUndo(NfoWindow& window, GuiObject* row);

    void Run() override;
    bool KeepAlive() override { return false; }

private:
    NfoWindow& window_;
    GuiObject* row_;
    MbString text_;
};

// The row selection's points and whether it was there, swapped with the
// present ones at each toggle: undoing a deletion across rows brings the
// highlighted selection back with the rows.
class NfoSelectionUndo : public OsClientHook {
public:
    NfoSelectionUndo(NfoWindow& window, GuiPoint anchor, GuiPoint current, bool active)
        : window_(window), anchor_(anchor), current_(current), active_(active) {}

    void Run() override;
    bool KeepAlive() override { return false; }

private:
    NfoWindow& window_;
    GuiPoint anchor_;
    GuiPoint current_;
    bool active_;
};

// An input row's number mode, swapped with its present one at each toggle.
class NfoNumberModeUndo : public OsClientHook {
public:
    NfoNumberModeUndo(NfoWindow& window, GuiObject* row);

    void Run() override;
    bool KeepAlive() override { return false; }

private:
    NfoWindow& window_;
    GuiObject* row_;
    std::uint8_t mode_ = 0;
};

}  // namespace tl
