// MainRowWindow: a window of the Main group that is a column of editable math
// rows over a variable it never writes. The Verify and Probability windows
// are built on it: what they would compute is not known here, so EXE on a row
// shows the "Unavailable" box and changes nothing.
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
    // Takes the row out and deletes it; false for no such row.
    bool DeleteRow(int row);
    // Stacks the rows down the client area, keeping the scroll position.
    void Relayout();

private:
    void ShowRow(int row);

    std::vector<MthLineField*> rows_;
    std::string folder_;
    std::string name_;
    uint16_t rowId_;
};

}  // namespace tl
