// Saving a variable or Notefolio that came from an exported-data file writes
// that file again: the running handheld's item is found through a temporary
// document's active-document tree and exported over the file.
#pragma once

#include <cstdint>
#include <string>

#include "exchange/items/xch_item.h"
#include "exchange/items/xch_selection.h"
#include "documents/mcs_block_scope.h"

namespace tl {

// Keeps the main-memory block that is current now, and puts it back at its
// end: the items switch the block while they read another document.
class McsBlockGuard : public McsBlockScope {
public:
    McsBlockGuard() : McsBlockScope(McsGetStoreBlock()) {}
};

// Finds the item of one variable (or flash file) in one folder of one store.
class XtlItemFinder {
public:
    XtlItemFinder(std::string folder, std::string name, std::uint32_t kind)
        : folder_(std::move(folder)), name_(std::move(name)), kind_(kind) {}
    // 1 when the walk goes on into the item's children.
    int Visit(CExchangeItemRef item);
    const CExchangeItemRef& Found() const { return found_; }

private:
    std::string folder_;
    std::string name_;
    std::uint32_t kind_;
    CExchangeItemRef found_;
};

// Visits the item, then (when the finder says so) each child in order, depth first.
void XchWalkItemTree(CExchangeItemRef item, XtlItemFinder& finder);

// Case-blind comparison that never folds the second byte of a two-byte
// handheld character.
bool XchSameNameIgnoringCase(const std::string& a, const std::string& b);

// Called after a handheld application saved folder\name of that store kind:
// when it is the write-back target, rewrites the target file. A rewrite that
// fails is reported naming the file.
void XchWriteBackOpenedFile(const std::string& folder, const std::string& name, std::uint32_t kind);

}  // namespace tl
