// MainRowWindow: a window of the Main group that is a column of math rows
// over a variable: the rows stack down the client area, the focused row
// stays in view, and a row that grows moves the rows below it. The work area
// is built on it, and so are the Verify and Probability windows: what those
// two would compute is not known here, so EXE on one of their rows shows the
// "Unavailable" box and changes nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "os/os_app_view.h"

namespace tl {

class MthLineField;

class MainRowWindow : public OsAppView {
public:
    // The vertical room between two rows.
    static constexpr int kRowGap = 2;

    // Empty or null texts: the window has no variable. The rows' editors
    // report under rowId.
    MainRowWindow(const GuiRect& rect, OsApplication* app, uint8_t type, uint16_t rowId,
                  const char* folder, const char* name);
    ~MainRowWindow() override;

    uint16_t Message(GuiMessage& message) override { return HandleMessage(message); }
    virtual uint16_t HandleMessage(GuiMessage& message);

    // Moves the focus to the row; false for no such row.
    bool FocusRow(int row);
    int RowCount() const { return static_cast<int>(rows_.size()); }
    MthLineField* Row(int row) const;
    // The row the focus is in, or -1.
    int FocusedRow() const;
    // The row that is the object or holds it, or -1.
    int RowOf(const GuiObject* object) const;

    const std::string& VariableFolder() const { return folder_; }
    const std::string& VariableName() const { return name_; }
    bool HasVariable() const { return !folder_.empty() && !name_.empty(); }

protected:
    // An empty row below the last, laid out; answers its index.
    int AppendRow();
    // A made row below the last, not laid out and without the focus.
    void AddRow(MthLineField* row);
    // Takes the row out and deletes it; false for no such row.
    bool DeleteRow(int row);
    // Takes every row out and deletes it.
    void DeleteRows();
    // Stacks the rows down the client area, keeping the scroll position.
    void Relayout();
    // Where a new row goes: gap pixels below the last row.
    int NewRowTop(int gap) const;
    // The room above the row (from the second row on).
    virtual int GapBefore(int) const { return kRowGap; }
    // Scrolls the row into view.
    virtual void ShowRow(int row);
    // The rows' own notices (grown, cursor or selection moved): true when
    // the message was one of them.
    bool RowNotice(const GuiMessage& message);

private:
    std::vector<MthLineField*> rows_;
    std::string folder_;
    std::string name_;
    uint16_t rowId_;
};

}  // namespace tl
