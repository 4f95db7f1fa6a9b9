// The home folder that both windows share: one setting and one default
// folder under the user's documents, made when missing.
#pragma once

#include <string>

namespace tl {

// The setting "HomeFolder" of the "Settings" file.
inline constexpr char kHostHomeFolderSection[] = "App";
inline constexpr char kHostHomeFolderKey[] = "HomeFolder";
inline constexpr char kHostMakerFolder[] = "KELVO";
inline constexpr char kHostProductFolder[] = "Tallimor Manager";

// The documents folder + "/KELVO/Tallimor Manager", each level made when
// missing; empty when the documents folder is unknown or a level cannot be
// made.
std::string HostMakeDefaultHomeFolder();

}  // namespace tl
