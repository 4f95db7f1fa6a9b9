// A transfer: the items of one Cut, Copy, drag or command, in order, with
// whether they are to be moved or copied, and the paste that runs them into
// a target under one job and one set of remembered answers. An item leaving
// a list in move mode gets event 23, so that its cut mark goes.
#pragma once

#include <vector>

#include "exchange/items/xch_item.h"

namespace tl {

class CExchangeSession;
class CProgressDialog;

inline constexpr int kXchTransferMove = 0;
inline constexpr int kXchTransferCopy = 1;
inline constexpr int kXchTransferLink = 2;  // pasted as a copy
inline constexpr int kXchTransferUnset = 3;

class CTransferList {
public:
    CTransferList() = default;
    ~CTransferList();
    CTransferList(const CTransferList&) = delete;
    CTransferList& operator=(const CTransferList&) = delete;

    void SetMode(int mode) { mode_ = mode; }
    int Mode() const { return mode_; }
    int IsEmpty() const { return items_.empty() ? 1 : 0; }
    const std::vector<CExchangeItemRef>& Items() const { return items_; }

    void Add(CExchangeItemRef item);
    // Takes out every entry of that very item.
    void Remove(CExchangeItemRef item);
    int Contains(CExchangeItemRef item) const;

    int AllCanMove() const;
    int AllAcceptedBy(CExchangeItemRef target) const;
    // None is the target, one of its children or above it.
    int AllNewChildrenOf(CExchangeItemRef target) const;
    int TargetAcceptsAll(CExchangeItemRef target) const;
    // Whether some item lies below the folder; and taking those out.
    int AnyInside(CExchangeItemRef folder) const;
    void RemoveInside(CExchangeItemRef folder);
    // The session the first item belongs to; none for an empty list.
    CExchangeSession* SourceSession() const;

    // Moves or copies every item into the target, in order, under the job's
    // window; the first item that fails stops the rest (what went stays).
    // 1 when every item went.
    int PasteInto(CProgressDialog* job, CExchangeItemRef target);

private:
    void Uncut(const CExchangeItemRef& item) const;

    int mode_ = kXchTransferUnset;
    std::vector<CExchangeItemRef> items_;
};

// Whether a paste of the list into the target may start: a list that is not
// empty, whose items the target accepts and could all take as new children.
int XchCanPasteInto(CExchangeItemRef target, const CTransferList& list);

// The source of a move, once copied: deleted when it may be, and then taken
// out of its folder, which counts as changed.
void XchDeleteMovedSource(CExchangeItemRef item);

}  // namespace tl
