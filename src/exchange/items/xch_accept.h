// What an item takes when something is copied, moved or dropped onto it, by
// the kind of the item that comes. "Same store" means that the item's store
// kind equals the taker's.
#pragma once

#include "exchange/items/xch_item.h"

namespace tl {

// Storage areas, their base, the PC folder base and the container files:
// handhelds; images and handheld folders of the same store.
int XchFolderHolderAccepts(CExchangeItem& taker, CExchangeItemRef item);
// A handheld folder: variables and .xtl files of the same store, unless the
// folder is read-only.
int XchHandheldFolderAccepts(CExchangeItem& taker, CExchangeItemRef item);
// A storage area: a storage area of the same store; else the folder-holder
// rule, and where that refuses, an .xtl file of the same store.
int XchStorageAreaAccepts(CExchangeItem& taker, CExchangeItemRef item);
// Items a storage area lets be moved into it: folders and .xtl files.
int XchStorageAreaCanPaste(CExchangeItemRef item);
// A connected real handheld: handhelds, images, folders, .xtl files and
// storage areas; add-ins when it runs a compatible OS (an installed one not
// when it is already its own).
int XchRealHandheldAccepts(CExchangeItem& taker, CExchangeItemRef item);
// A virtual handheld that can be changed: as a real one, without add-ins.
int XchVirtualHandheldAccepts(CExchangeItem& taker, CExchangeItemRef item);
// An image file that can be changed: the folder-holder rule.
int XchImageAccepts(CExchangeItem& taker, CExchangeItemRef item);
// A PC folder: handhelds, images, variables, .xtl files, add-in files and PC
// folders.
int XchPcFolderAccepts(CExchangeItemRef item);
// The Handheld Assistant folder: nothing of a real handheld, no folders,
// storage areas or PC folders.
int XchAssistantFolderAccepts(CExchangeItemRef item);
// The Active Document folder: a virtual handheld, when it holds none or one
// of another name (letter case ignored).
int XchActiveDocumentFolderAccepts(CExchangeItemRef held, CExchangeItemRef item);

}  // namespace tl
