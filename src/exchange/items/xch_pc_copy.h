// What a PC folder does with what is copied or moved into it, by the kind of
// the source: a PC file is copied or moved on disk, a handheld or image
// becomes a new virtual handheld (.vtl), a handheld variable or file is
// exported as an .xtl file. The folder's path is its GetPath; the PC folder
// kinds call these with themselves.
#pragma once

#include <string>

#include "exchange/items/xch_item.h"

namespace tl {

// A PC file (a .vtl, .xtl, .tla or .lng file) copied into the folder, asking
// before it replaces one of its name.
int XchCopyFileHere(CProgressDialog* job, CExchangeItem& folder, CExchangeItemRef source);
// A PC file or folder moved into the folder, asking likewise.
int XchMoveFileHere(CProgressDialog* job, CExchangeItem& folder, CExchangeItemRef source);
// A new virtual handheld named after the source, never over an existing
// document, filled from the source; the job must exist.
int XchCreateVirtualHandheld(CProgressDialog* job, CExchangeItem& folder, CExchangeItemRef source);
// A handheld variable or file written as "<name>-(<type>).xtl" (made unique).
int XchExportItem(CProgressDialog* job, CExchangeItem& folder, CExchangeItemRef source);

// A handheld name (display text) as a file name: converted to UTF-8, with a
// separator, a control byte or a leading "." made "_", so the file stays in
// its folder.
std::string XchFileNameOfHandheldName(const std::string& name);

}  // namespace tl
