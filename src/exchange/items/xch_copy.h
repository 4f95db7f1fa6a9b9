// Copies between items. Every copy is the destination's CopyInto (job,
// source); a destination that must choose where the source goes overrides
// it, a source that knows how to travel overrides CopyTo. These are the
// shared bodies of those overrides for the handheld and storage-area kinds
// and for containers; the kinds call them with themselves. Each answers 1
// for success (a copy the user chose to skip counts as one) and 0 for
// failure or cancellation.
#pragma once

#include <string>

#include "exchange/items/xch_item.h"

namespace tl {

class CFileItem;
class XchWindow;

// The window that prompts of a job go under.
XchWindow* XchJobWindow(CProgressDialog* job);

// Has the item's client make a folder of that name and answers the child of
// that name (found, or made); empty when the folder could not be made.
CExchangeItemRef XchCreateChildFolder(CExchangeItemRef item, const std::string& name);

// Copies the container's children into the destination in order, stopping
// at the first failure; when all went, the destination is read again (event
// 7). The Handheld Assistant folder's CopyTo.
int XchCopyChildrenTo(CProgressDialog* job, CExchangeItem& container, CExchangeItemRef destination);
// A storage area's or image's CopyTo: its children, read afresh, into the
// destination, stopping at the first failure.
int XchCopyContentsTo(CProgressDialog* job, CExchangeItem& container, CExchangeItemRef destination);
// A handheld folder's CopyTo: into the destination's folder of its name.
int XchCopyFolderTo(CProgressDialog* job, CExchangeItem& folder, CExchangeItemRef destination);

// A handheld's storage area of that store kind (Notefolios first), or none.
CExchangeItemRef XchStorageAreaOf(CExchangeItem& handheld, std::uint32_t storeKind);

// A handheld as destination: whole handhelds and the Handheld Assistant
// folder copy themselves in; anything else goes to the storage area of its
// store.
int XchHandheldCopyInto(CProgressDialog* job, CExchangeItem& handheld, CExchangeItemRef source);
// A real handheld as destination: add-in applications go to its "user_bin",
// languages to its "resources", when it has them.
int XchRealHandheldCopyInto(CProgressDialog* job, CExchangeItem& handheld, CExchangeItemRef source);
// A whole handheld as source: into a storage area its matching area's
// contents, else the Notefolio area and then the Other Data area.
int XchHandheldCopyTo(CProgressDialog* job, CExchangeItem& handheld, CExchangeItemRef destination);
// A virtual handheld as source: into a handheld or storage area as above;
// into a PC folder its document file.
int XchVirtualHandheldCopyTo(CProgressDialog* job, CExchangeItem& handheld, CExchangeItemRef destination);
// A storage area as destination: a variable or file goes into the area's
// folder named like the one that held it (made when missing).
int XchStorageAreaCopyInto(CProgressDialog* job, CExchangeItem& area, CExchangeItemRef source);

// A ".tla" file: a stored name with more than one "." is refused with a
// message, the rest travel as files.
int XchCopyAddinAppFileTo(CProgressDialog* job, CFileItem& file, CExchangeItemRef destination);

}  // namespace tl
