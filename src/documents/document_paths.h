// Host paths of documents: "/" separates, paths compare exactly, and an
// extension matches without regard to case.
#pragma once

#include <string>

namespace tl {

// True when the file name ends in the extension (".vtl"), any case.
bool HostPathHasExtension(const std::string& path, const char* extension);
// The path with the extension of its file name replaced (or added).
std::string HostPathWithExtension(const std::string& path, const char* extension);
// The part before the last "/", empty when there is none.
std::string HostPathFolder(const std::string& path);

// The recent-file list of the file "Settings", section [Recent File List]:
// four entries File1 to File4, the newest first.
inline constexpr int kRecentFileCount = 4;
void HostAddRecentFile(const std::string& path);
std::string HostRecentFile(int index);
// Takes entry index out of the list; the later ones move up.
void HostRemoveRecentFile(int index);
// Takes the path out of the list, wherever it stands (a file that failed to
// open).
void HostForgetRecentFile(const std::string& path);

}  // namespace tl
