// A list of items in move, copy or link mode that a paste runs into a target.
#pragma once

#include "exchange/items/xch_item.h"

namespace tl {

class CProgressDialog;

class CTransferList {
public:
    virtual ~CTransferList() = default;
    // Runs the list into the target under the job; 0 on failure.
    virtual int PasteInto(CProgressDialog* job, CExchangeItemRef target) = 0;
};

}  // namespace tl
