// The program's folders on this desktop: data and settings under the
// freedesktop per-user folders, the home folder's default under the user's
// documents.
#pragma once

#include <string>

namespace tl {

// Called once at start-up, before any setting is used.
void HostInitSettingsFolders(const std::string& programName);

}  // namespace tl
