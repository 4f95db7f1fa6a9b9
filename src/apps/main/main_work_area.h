// MainWorkArea: the Main window's calculation area. A scrolling column of
// entry/result pairs: an editable entry row on the left and a read-only
// result row on the right. EXE on an entry evaluates it, shows the result and
// opens a new pair; the rows live in a history variable, so closing and
// reopening the window brings them back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apps/main/main_row_window.h"
#include "base/mb_string.h"
#include "os/os_app_view.h"
#include "os/os_window_owner.h"

namespace tl {

class MthLineField;

namespace MainRowId {
constexpr uint16_t kEntry = 700;
constexpr uint16_t kResult = 701;
}  // namespace MainRowId

class MainWorkArea : public MainRowWindow, public OsWindowOwner {
public:
    static constexpr uint8_t kWindowType = 203;
    // The error code of the "History Full" box.
    static constexpr int kHistoryFullError = 130;
    // The vertical room between a pair and the next.
    static constexpr int kPairGap = 2;

    // A null folder or name stands for "@APLWORK" and "History". The rows
    // come from that variable; a missing or damaged one gives one empty pair
    // (and a damaged one is never written over).
    MainWorkArea(const GuiRect& rect, OsApplication* app, const char* folder = nullptr,
                 const char* name = nullptr);
    // Stores the rows (unless storing is off).
    ~MainWorkArea() override;

    // Every row in order, entries on the left and results on the right; an
    // empty pair at the end is left out.
    bool WriteRtf(OsRtfWriter& writer) override;
    uint16_t HandleMessage(GuiMessage& message) override;
    // The bar with the calculation modes when the dialogs library made one,
    // else the plain bar; it shows the modes again whenever the view is
    // placed and after every settings change.
    GuiBottomBar* CreateBottomBar() override;
    void InitBottomBar(GuiBottomBar* bar) override;
    void BarsBuilt() override;

    // One empty pair is left, its entry focused; the history is stored.
    void ClearAll();
    // One row up or down; false at the first or last row.
    bool PrevRow();
    bool NextRow();
    // One row down (or up), from the last row to the first (or back).
    bool WrapSelect(bool forward);
    // An empty pair below the last row.
    void AddRowPair();
    // Whether the main memory holds the history grown by an empty pair; if
    // not, the "History Full" box is shown and false answered.
    bool CheckHistoryRoom();
    // EXE on the row: an entry is evaluated, a result goes into the last entry.
    virtual void Exe(int row);
    // Stores the rows in the history variable unless storing is off or the
    // variable was found damaged; true when stored.
    bool SaveHistory();

    const std::string& HistoryFolder() const { return VariableFolder(); }
    const std::string& HistoryName() const { return VariableName(); }
    bool HistoryDamaged() const { return damaged_; }

protected:
    // Runs the entry's line; true with the result's text when one was made.
    // The Sequence run window rewrites its own forms here first.
    virtual bool EvaluateEntry(MthLineField& entry, MbString& result);
    // No room within a pair; kPairGap above each entry.
    int GapBefore(int row) const override;
    // An entry shows with its result where it can.
    void ShowRow(int row) override;

private:
    MthLineField* MakeRow(bool result) const;
    void LoadHistory();
    void RefreshBottomBar();

    bool damaged_ = false;
};

}  // namespace tl
