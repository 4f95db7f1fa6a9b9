// The program's icon, for every window of it: the desktop theme's
// "tallimor-manager" where one is installed, else the same picture drawn
// here (a handheld whose LCD shows a graph, as src/app/tallimor-manager.svg).
#pragma once

#include <QIcon>

namespace tl {

QIcon HostProgramIcon();

}  // namespace tl
