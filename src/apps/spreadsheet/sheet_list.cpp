#include "apps/spreadsheet/sheet_list.h"

#include <algorithm>

namespace tl {

namespace {

template <typename List>
SheetCellFormat* CloneList(const List& list) {
    auto* copy = new List(list);  // entries shared through their handles
    copy->SetCount(0);
    return copy;
}

}  // namespace

SheetCellFormat* SheetCellList::Clone() const { return CloneList(*this); }
SheetCellFormat* SheetFormatList::Clone() const { return CloneList(*this); }
SheetCellFormat* SheetColumn::Clone() const { return CloneList(*this); }

void SheetCellList::SetEntry(int index, SheetCellFormat* object) {
    if (index < 0) return;
    if (index >= EntryCount()) {
        if (!object) return;
        entries_.resize(static_cast<std::size_t>(index) + 1);
    }
    entries_[static_cast<std::size_t>(index)].Reset(object);
}

void SheetCellList::RemoveRun(int first, int count) {
    if (first < 0 || first >= EntryCount() || count <= 0) return;
    const int last = std::min(EntryCount(), first + count);
    entries_.erase(entries_.begin() + first, entries_.begin() + last);
}

void SheetCellList::InsertRun(int first, int count) {
    if (first < 0 || first >= EntryCount() || count <= 0) return;
    entries_.insert(entries_.begin() + first, static_cast<std::size_t>(count), SheetCellHandle());
}

void SheetCellList::CopyAll(const SheetCellList& other) {
    if (&other == this) return;
    entries_ = other.entries_;
    defaultSize_ = other.defaultSize_;
}

void SheetCellList::CopySlice(const SheetCellList& other, int first, int count) {
    entries_.clear();
    for (int i = first; i < first + count && i < other.EntryCount(); ++i)
        entries_.push_back(i >= 0 ? other.entries_[static_cast<std::size_t>(i)] : SheetCellHandle());
}

int SheetCellList::SizeAt(int index) const {
    const SheetCellFormat* e = Entry(index);
    return e ? e->Size() : defaultSize_;
}

int SheetCellList::Distance(int from, int to) const {
    int sum = 0;
    for (int i = std::min(from, to); i < std::max(from, to); ++i) sum += SizeAt(i);
    return to > from ? -sum : sum;
}

int SheetCellList::IndexAtOffset(int start, int pixels) const {
    int index = std::max(start, 0);
    if (pixels >= 0) {
        while (pixels >= SizeAt(index) && SizeAt(index) > 0) {
            pixels -= SizeAt(index);
            ++index;
        }
        return index;
    }
    while (pixels < 0 && index > 0) {
        --index;
        pixels += SizeAt(index);
    }
    return index;
}

}  // namespace tl
