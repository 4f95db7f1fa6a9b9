// Opening files and web addresses with the desktop's applications, with
// result codes in the style the host's messages are keyed by: above 32 on
// success, 2 for a file that is not there, 31 when no application took it.
#pragma once

#include <string>

namespace tl {

inline constexpr int kHostShellOk = 42;
inline constexpr int kHostShellFileNotFound = 2;
inline constexpr int kHostShellNoAssociation = 31;

// Through the installed port's OpenUrl (tests script it).
int HostShellOpen(const std::string& target);

// The file of that name beside the program's executable.
std::string HostModuleFilePath(const std::string& fileName);

// The text of a result code for the hyperlink's error report.
std::string HostShellErrorText(int code);

}  // namespace tl
