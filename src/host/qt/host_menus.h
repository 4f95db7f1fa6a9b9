// The frames' menus: the calculator window's context menu (135), the main
// menu of the resizable window that the floating menu window carries (141),
// the zoomed LCD window's context menu (173) and the resizable window's
// context menu (249). Every item is an action for one command id; what is
// enabled and checked is asked of the frame each time a menu opens, and an
// item whose command nobody handles stays disabled.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class QMenu;
class QMenuBar;
class QWidget;

namespace tl {

class HostCommandTarget;

inline constexpr int kMenuCalculator = 135;
inline constexpr int kMenuMain = 141;
inline constexpr int kMenuZoomLcd = 173;
inline constexpr int kMenuResizable = 249;

struct HostMenuItem {
    const char* path;  // the submenus, "/" between them
    std::uint32_t id;  // 0: a separator
    const char* text;
    unsigned menus;  // bits of the menus that carry it
};

// The items of a menu in order.
std::vector<HostMenuItem> HostMenuItems(int menuId);

// The menu as a pop-up of submenus (the context menus) or as a bar (141),
// its actions sending their ids to the target.
QMenu* HostBuildPopupMenu(int menuId, HostCommandTarget* target, QWidget* parent);
void HostFillMenuBar(QMenuBar* bar, int menuId, HostCommandTarget* target);

}  // namespace tl
