// The Spreadsheet's status bar with its entry line, as the calculation wizard
// uses it: a bottom bar whose entry line takes the place of its fields while
// it is open, and whose bitmap buttons (the distribution graph, the link back
// to the sheet) stand in the application's icon area.
#pragma once

#include <cstdint>
#include <vector>

#include "gui/gui_bottom_bar.h"

namespace tl {

class GuiBitmapButton;
class GuiEditLine;
class OsToolPanel;

class SheetEntryBar : public GuiBottomBar {
public:
    static constexpr std::uint16_t kEntryLineId = 3099;
    static constexpr int kButtonWidth = 21;
    static constexpr int kButtonHeight = 15;

    SheetEntryBar();
    ~SheetEntryBar() override;

    void Place() override;

    // Saves the bar's rectangle and font and shows the entry line over the
    // whole bar in place of the fields; nothing when it is open already.
    void Open();
    // Takes the entry line away and gives the fields, rectangle and font
    // back, redrawing the bar; nothing when it is not open.
    void Close();
    bool IsOpen() const { return open_; }
    GuiEditLine* EntryLine() const { return entry_; }

    // Puts the bar's buttons in the icon panel afresh: the graph button (id
    // 3097) when asked, then the Link button (id 2630) when asked. The panel
    // owns them; the ones it held before are taken out and deleted.
    static void RebuildButtons(OsToolPanel* panel, bool graph, bool link);
    // The button of the id in the panel, if it is there.
    static GuiBitmapButton* FindButton(const OsToolPanel* panel, std::uint16_t id);

private:
    bool open_ = false;
    GuiRect savedFrame_;
    const GuiFont* savedFont_ = nullptr;
    GuiEditLine* entry_ = nullptr;
    // The fields while the entry line stands in their place.
    std::vector<GuiObject*> hidden_;
};

}  // namespace tl
