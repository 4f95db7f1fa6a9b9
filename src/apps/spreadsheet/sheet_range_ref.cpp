#include "apps/spreadsheet/sheet_range_ref.h"

#include <new>

#include "apps/spreadsheet/sheet_document.h"

namespace tl {

SheetRangeRef::SheetRangeRef(SheetDocument* document, const SheetRange& range)
    : document_(static_cast<StoredCollection*>(document)), range_(range) {
    range_.Normalise();
}

SheetDocument* SheetRangeRef::Document() const {
    return static_cast<SheetDocument*>(static_cast<StoredCollection*>(document_.Get()));
}

void SheetRangeRef::Link(SheetDocument* document) {
    document_.AttachObject(static_cast<StoredCollection*>(document));
}

bool SheetRangeRef::MakePrivateCopy() {
    SheetDocument* source = Document();
    if (!source) return false;
    auto* copy = new (std::nothrow) SheetDocument(0, 0);
    if (!copy) return false;
    copy->CopyRange(*source, range_);
    Link(copy);
    return true;
}

SheetRange SheetRangeRef::AtOrigin() const {
    SheetRange r = range_;
    if (r.row1 != 0) {
        const int shift = r.FirstRow() - 1;
        r.row1 = static_cast<std::int16_t>(r.FirstRow() - shift);
        r.row2 = static_cast<std::int16_t>(r.LastRow() - shift);
    }
    if (r.col1 != 0) {
        const int shift = r.FirstColumn() - 1;
        r.col1 = static_cast<std::int16_t>(r.FirstColumn() - shift);
        r.col2 = static_cast<std::int16_t>(r.LastColumn() - shift);
    }
    return r;
}

int SheetRangeRef::ClampRows(int n) const {
    const SheetDocument* doc = Document();
    if (doc && n < doc->RowsInUse()) return doc->RowsInUse();
    return n < range_.RowCount() ? n : range_.RowCount();
}

int SheetRangeRef::ClampColumns(int n) const {
    const SheetDocument* doc = Document();
    if (doc && n < doc->ColumnsInUse()) return doc->ColumnsInUse();
    return n < range_.ColumnCount() ? n : range_.ColumnCount();
}

}  // namespace tl
