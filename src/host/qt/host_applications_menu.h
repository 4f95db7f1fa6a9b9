// The "&Applications" menu of the frames: "Menu" (the icon menu) and the
// handheld's applications by name, rebuilt each time it opens so that it
// follows the installed applications and the current language; choosing
// one restarts the handheld into it.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class QMenu;

namespace tl {

class CHostFrame;
class HostCommandTarget;
struct HostCommandUi;

namespace AppsMenu {
constexpr std::uint32_t kPlaceholder = 32916;
// The icon menu; application n has kIconMenu + n.
constexpr std::uint32_t kIconMenu = 32917;
constexpr std::uint32_t kLast = 33017;
}  // namespace AppsMenu

struct HostAppsMenuEntry {
    QString text;  // menu text: an ampersand shows as itself
    std::uint32_t id;
};

// "Menu", then the applications' names in case-insensitive order (an equal
// name keeps the later application).
std::vector<HostAppsMenuEntry> HostAppsMenuEntries();
// A handheld name as menu text: its ampersands doubled, two-byte characters
// through the PC character map (unlisted ones as their second byte).
QString HostAppsMenuText(const char* handheldName);

// Replaces the menu's items by the entries, a separator after "Menu".
void HostRebuildAppsMenu(QMenu* menu, HostCommandTarget* frame);

// Launching (the ids from kIconMenu to kLast); false for other ids.
bool HostAppsCommand(std::uint32_t id, CHostFrame& frame);
bool HostAppsUpdateCommand(std::uint32_t id, HostCommandUi& ui);

}  // namespace tl
