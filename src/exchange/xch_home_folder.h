// The home folder that the Exchange window organises the user's PC files
// under, and the backups folder inside it.
#pragma once

#include <string>

namespace tl {

inline constexpr char kXchBackupsFolderName[] = "Backups";

// The default home folder, made when missing; the setting's value instead
// when one is recorded, else the default is recorded. Empty when no default
// can be made (the setting is then left alone).
std::string XchDefaultHomeFolder();
// The current home folder: the default on the first call, then whatever the
// setting says.
std::string XchGetHomeFolder();
std::string XchGetBackupsFolder();
// Makes the backups folder when it is missing.
void XchCreateBackupsFolder();
// "LastImagePath" when it names an existing folder, else the home folder.
std::string XchGetLastImagePath();

// Reads or writes the setting "HomeFolder".
std::string XchReadHomeFolderSetting();
void XchWriteHomeFolderSetting(const std::string& path);

}  // namespace tl
