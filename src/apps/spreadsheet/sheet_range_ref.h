// A range of one document: the document held by its count, and the range.
#pragma once

#include "apps/spreadsheet/sheet_ref.h"
#include "base/ref_counted.h"

namespace tl {

class SheetDocument;

class SheetRangeRef {
public:
    // No document, the whole sheet.
    SheetRangeRef() : range_(SheetRange::WholeSheet()) {}
    SheetRangeRef(SheetDocument* document, const SheetRange& range);

    SheetDocument* Document() const;
    void Link(SheetDocument* document);
    const SheetRange& Range() const { return range_; }
    void SetRange(const SheetRange& range) { range_ = range; }
    // The link moves to a new document holding a copy of the range; false
    // (the link as it was) when the copy cannot be made.
    bool MakePrivateCopy();
    // The range moved so that its first row and column are 1 (a first part of
    // 0 stays 0).
    SheetRange AtOrigin() const;
    // n raised to the document's rows (columns) in use when below them, else
    // cut to the range's row (column) count.
    int ClampRows(int n) const;
    int ClampColumns(int n) const;

private:
    ObjRef document_;
    SheetRange range_;
};

}  // namespace tl
