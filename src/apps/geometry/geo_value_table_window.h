// The animation table's window: the Geometry window opens it in the other
// half of the screen with the values measured along a run. Its view draws the
// columns and selects one at a tap; its Edit menu deletes, clears, moves and
// copies the selected columns.
#pragma once

#include <cstdint>
#include <string>

#include "apps/geometry/geo_value_table.h"
#include "gui/gui_menu_table.h"
#include "gui/gui_tool.h"
#include "gui/gui_tool_view.h"
#include "os/os_app_view.h"
#include "os/os_window_command.h"

namespace tl {

class GeoDocument;
class GeoMeasurement;

// The measurement at every step of one run of the sheet's animations, from
// the start: columns "x" and "y" for a pair of values, else one named after
// the measurement, appended to the table. The run is settled afterwards.
void GeoFillTableColumns(GeoDocument& doc, GeoMeasurement& m, GeoValueTable& table);

namespace GeoTableCmd {
constexpr std::uint16_t kCut = GuiEditCommand::kCut;
constexpr std::uint16_t kCopy = GuiEditCommand::kCopy;
constexpr std::uint16_t kPaste = GuiEditCommand::kPaste;
constexpr std::uint16_t kDelete = GuiEditCommand::kDelete;
constexpr std::uint16_t kSelectAll = 1030;
constexpr std::uint16_t kClear = 1031;
constexpr std::uint16_t kMoveToFront = 2094;
constexpr std::uint16_t kViewWindow = OsSettingsCommand::kViewWindow;
}  // namespace GeoTableCmd

class GeoValueTableView : public GuiToolView {
public:
    static constexpr int kColumnWidth = 53;
    static constexpr int kRowHeight = 12;
    static constexpr int kHeaderHeight = 12;

    GeoValueTableView(const GuiRect& rect, GeoValueTable* table);

    // The dragged-content request (GuiMsg::kDraggedClip): while the pen
    // holds the view, the selected columns replace what the slot held.
    std::uint16_t Message(GuiMessage& message) override;
    void DrawSelf(GuiScreen& screen) override;
    GeoValueTable& Table() const { return *table_; }
    // Width 53 a column, height 12 a row and 10 more.
    GuiPoint ContentSize() const;
    // The column under a client x; -1 past the last one.
    std::int32_t ColumnAt(int x) const;
    // A value's text as a cell shows it: Normal 1 in 8 characters, and
    // "Undefined" for what has no value.
    static std::string CellText(const BcdValue& value);

private:
    GeoValueTable* table_;
};

// A tap selects or deselects the column under the pen.
class GeoTableTool : public GuiTool {
public:
    explicit GeoTableTool(GeoValueTableView* view) : GuiTool(view), view_(view) {}
    void PenDown(const GuiEvent& event) override;
    void PenUp(const GuiEvent& event) override;
    GuiTool* Clone() const override { return new GeoTableTool(view_); }

private:
    GeoValueTableView* view_;
    bool pressed_ = false;
};

class GeoValueTableWindow : public OsAppView {
public:
    static constexpr std::uint8_t kWindowType = 219;

    // The window takes the table as its document.
    GeoValueTableWindow(const GuiRect& rect, OsApplication* app, GeoValueTable* table);

    std::uint16_t Message(GuiMessage& message) override;
    const GuiMenuEntry* MenuDescription() override;

    GeoValueTable& Table() const;
    GeoValueTableView* View() const { return view_; }
    // The view measured again, the window's content resized to it, and
    // everything drawn again.
    void Relayout();
    bool Command(std::uint16_t command);

private:
    GeoValueTableView* view_ = nullptr;
};

}  // namespace tl
