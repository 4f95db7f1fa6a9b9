#include "exchange/views/xch_pane_layout.h"

#include <algorithm>

namespace tl {

XchColumnWidths LayoutPanes(int cx, int paneShown, int onlineCount) {
    XchColumnWidths widths;
    widths.left = paneShown || onlineCount >= 1 ? cx / 2 : 0;
    widths.right = std::max(cx - widths.left, widths.rightMinimum);
    return widths;
}

XchColumnWidths LayoutClientColumns(int cx) {
    XchColumnWidths widths;
    widths.left = static_cast<int>(0.4 * cx);
    widths.right = std::max(static_cast<int>(0.6 * cx), widths.rightMinimum);
    return widths;
}

}  // namespace tl
