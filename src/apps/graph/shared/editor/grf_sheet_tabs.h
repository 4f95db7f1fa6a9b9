// GrfSheetTabs: the tab panel of the graph editors (id 2550): one scrolling
// page a sheet, a pen-down on a tab first stores the rows of the sheet shown
// (a failure keeps the sheet), a tap on the current tab asks the window to
// rename it (command 3155), and the page is filled again whenever the panel
// comes on the screen. The left and right keys stay on the panel.
#pragma once

#include <cstdint>
#include <vector>

#include "gui/gui_tab_panel.h"

namespace tl {

class GuiObject;
class GuiWindow;

class GrfSheetTabs : public GuiTabPanel {
public:
    static constexpr std::uint16_t kId = 2550;
    static constexpr std::uint16_t kRenameCommand = 3155;

    GrfSheetTabs(const GuiRect& rect, int sheets);

    std::uint16_t Message(GuiMessage& message) override;

    // The rows of the current sheet again from main memory.
    virtual void FillSheet() = 0;
    // Commits the rows of the current sheet: true when one failed.
    virtual bool StoreAllRows(bool report) = 0;

    int Sheet() const { return CurrentTab(); }
    GuiWindow* Page(int sheet) const { return pages_[std::size_t(sheet)]; }

protected:
    // The tab under a point, or -1.
    int TabUnder(std::uint32_t point) const;

    // Stacks the rows down the current page, gap pixels apart, clear of the
    // scroll bar; a row that moves or changes width lays itself out again.
    template <class Row>
    void StackRows(const std::vector<Row*>& rows, int gap) {
        int top = StackTop();
        for (Row* row : rows) {
            if (PlaceRow(*row, top)) row->Layout();
            top = RowBottom(*row) + gap;
        }
        EndStack();
    }

    std::vector<GuiWindow*> pages_;

private:
    int StackTop() const;
    // True when the row was moved or resized to stand at top.
    bool PlaceRow(GuiObject& row, int top) const;
    static int RowBottom(const GuiObject& row);
    void EndStack();

    bool renameArmed_ = false;
};

}  // namespace tl
