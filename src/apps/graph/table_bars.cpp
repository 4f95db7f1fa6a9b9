// The function and summary tables' menus.
#include "apps/graph/shared/grf_menus.h"
#include "apps/graph/function_table_window.h"
#include "apps/graph/summary_table_window.h"
#include "gui/gui_menu_table.h"

namespace tl {

namespace {

constexpr std::uint16_t kOn = GuiMenuFlag::kEnabled;

// The toolkit reads a table bottom-up: the last entry before the
// terminator is shown first.
constexpr GuiMenuEntry kEditMenu[] = {
    GrfMenu::ClearAll(kGrfClearAll), {"Delete", 123, 3113, kOn, nullptr}, GrfMenu::kEnd};

constexpr GuiMenuEntry kFunctionCellMenu[] = {{"Delete", 123, 3118, kOn, nullptr},
                                              {"Add", 111, 3117, kOn, nullptr},
                                              {"Insert", 754, 3116, kOn, nullptr},
                                              GrfMenu::kEnd};
constexpr GuiMenuEntry kFunctionGraphMenu[] = {{"G-Plot", 793, 3110, kOn, nullptr},
                                               {"G-Connect", 792, 3109, kOn, nullptr},
                                               {"Link", 760, 3009, kOn, nullptr},
                                               GrfMenu::kEnd};
constexpr GuiMenuEntry kFunctionToolsMenu[] = {{"Table Input", 302, 3005, kOn, nullptr},
                                               GrfMenu::kSeparator,
                                               {"Table to List", 766, 3119, kOn, nullptr},
                                               GrfMenu::kEnd};
constexpr GuiMenuEntry kFunctionBar[] = {GrfMenu::kIcon.Over(kFunctionToolsMenu),
                                         {"Graph", 19, 0, kOn, kFunctionGraphMenu},
                                         {"Cell", 117, 0, kOn, kFunctionCellMenu},
                                         GrfMenu::kEdit.Over(kEditMenu),
                                         GrfMenu::kEnd};

constexpr GuiMenuEntry kSummaryGraphMenu[] = {{"G-Plot", 793, 3110, kOn, nullptr},
                                              {"Link", 760, 3011, kOn, nullptr},
                                              GrfMenu::kEnd};
constexpr GuiMenuEntry kSummaryBar[] = {
    {"Graph", 19, 0, kOn, kSummaryGraphMenu}, GrfMenu::kEdit.Over(kEditMenu), GrfMenu::kEnd};

}  // namespace

const GuiMenuEntry* FunctionTableWindow::MenuDescription() {
    return kFunctionBar;
}

const GuiMenuEntry* SummaryTableWindow::MenuDescription() {
    return kSummaryBar;
}

}  // namespace tl
