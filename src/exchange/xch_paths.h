// Paths of the PC's file system as the Exchange items use them: joined with
// "/", compared exactly, and changed only whole: a copy goes to a temporary
// file first, a rename never replaces a file unless asked to.
#pragma once

#include <string>

namespace tl {

std::string XchJoinPath(const std::string& folder, const std::string& name);
// The last component ("" for a path ending in "/").
std::string XchLastComponent(const std::string& path);
// Everything before the last component, without the "/" ("" for none).
std::string XchParentPath(const std::string& path);
// The extension of the last component with its dot, or "".
std::string XchPathExtension(const std::string& path);
std::string XchRemovePathExtension(const std::string& path);
// A file, folder or link (also a broken one) is there.
bool XchPathExists(const std::string& path);

// The path without its extension, then that extension: the first of stem +
// extension, stem-1 + extension, stem-2 + extension ... that names nothing.
std::string XchMakeUniqueFileName(const std::string& path, const std::string& extension);

// Renames without replacing anything; 0, or the error number (EEXIST when
// the target is there).
int XchRenameNoReplace(const std::string& from, const std::string& to);
// Copies a file over the target, through a temporary file beside it.
bool XchCopyFileWhole(const std::string& from, const std::string& to);
// Moves a file or folder, replacing a file at the target; across file
// systems by a whole copy and a removal.
bool XchMoveFile(const std::string& from, const std::string& to);

}  // namespace tl
