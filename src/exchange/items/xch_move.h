// Moves inside one back-end: the back-end that holds the item moves it (a
// variable moves inside its handheld, without a copy and a delete), then the
// item changes its place in the tree, keeping its identity and contents.
// Each answers 1 when the move is done or the user chose to skip it, 0 when
// it failed or was cancelled.
#pragma once

#include "exchange/items/xch_item.h"

namespace tl {

// A file or variable into a folder, asking about one of its name there.
int XchMoveFileTo(CProgressDialog* job, CExchangeItem& item, CExchangeItemRef destination);
// A folder into a folder.
int XchMoveFolderTo(CProgressDialog* job, CExchangeItem& folder, CExchangeItemRef destination);

}  // namespace tl
