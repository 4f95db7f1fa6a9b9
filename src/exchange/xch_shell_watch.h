// Showing items in the desktop's file manager.
#pragma once

#include <string>

#include "exchange/items/xch_item.h"

namespace tl {

// Shows the path selected in its folder.
void XchShowInExplorer(const std::string& path);
// The Locate command's action on one item.
void XchLocateItem(CExchangeItemRef item);
// Opens a folder in the file manager.
void XchShellOpen(const std::string& path);

// Whether the path is the folder or lies below it (whole components,
// compared exactly).
bool XchPathInFolder(const std::string& path, const std::string& folder);

}  // namespace tl
