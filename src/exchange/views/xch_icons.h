// The 16 x 16 icons of the trees and lists, drawn by the program: the index
// is what the items answer (GetImage): 0 folder, 1 open folder, 2 handhelds,
// 3 computer, 4 flash image, 5 virtual handheld or memory image, 6 and 7
// storage area, 8 file, 9 add-in, 10 the link overlay.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace tl {

inline constexpr int kXchIconCount = 11;
inline constexpr int kXchLinkOverlay = 10;

QPixmap XchIconPixmap(int index);
// With the link arrow drawn over it when linked.
QIcon XchIcon(int index, bool linked = false);

}  // namespace tl
