#include "mathdisplay/mth_layout_item.h"

#include <algorithm>

namespace tl {

namespace {

MthLayoutItem* ItemAt(const PtrArray& items, int index) {
    return static_cast<MthLayoutItem*>(items.At(index));
}

template <typename Value>
MthLayoutMeasure Largest(const PtrArray& items, Value value) {
    MthLayoutMeasure best;
    for (int i = 0; i < items.Count(); ++i) {
        const int v = value(*ItemAt(items, i));
        if (best.index < 0 || v > best.value) best = {i, v};
    }
    return best;
}

}  // namespace

void MthLayoutItem::Shift(GuiPoint delta) {
    rect.left = GuiClamp16(rect.left + delta.x);
    rect.top = GuiClamp16(rect.top + delta.y);
    rect.right = GuiClamp16(rect.right + delta.x);
    rect.bottom = GuiClamp16(rect.bottom + delta.y);
}

MthLayoutDescentItem::MthLayoutDescentItem(const GuiRect& r, int d) : descent(GuiClamp16(d)) {
    rect.SetNormalized4(r.left, r.top, r.right, r.bottom);
}

MthLayoutGroup::MthLayoutGroup(const PtrArray& items) {
    for (int i = 0; i < items.Count(); ++i) {
        MthLayoutItem* item = ItemAt(items, i);
        if (i == 0)
            rect = item->rect;
        else
            rect.UnionWith(item->rect);
        members_.push_back(item);
    }
}

void MthLayoutGroup::Shift(GuiPoint delta) {
    MthLayoutItem::Shift(delta);
    for (MthLayoutItem* member : members_) member->Shift(delta);
}

MthLayoutMeasure MthWidestItem(const PtrArray& items) {
    return Largest(items, [](const MthLayoutItem& item) { return item.Width(); });
}

MthLayoutMeasure MthLargestAscent(const PtrArray& items) {
    return Largest(items, [](const MthLayoutItem& item) { return item.Ascent(); });
}

MthLayoutMeasure MthLargestDescent(const PtrArray& items) {
    return Largest(items, [](const MthLayoutItem& item) { return int{item.ItemDescent()}; });
}

MthLayoutDescentItem MthLayoutLine(const PtrArray& items, GuiPoint origin) {
    const int ascent = MthLargestAscent(items).value;
    const int descent = MthLargestDescent(items).value;
    int x = origin.x;
    for (int i = 0; i < items.Count(); ++i) {
        MthLayoutItem* item = ItemAt(items, i);
        const int top = origin.y + ascent - item->Ascent();
        item->Shift(GuiPoint{GuiClamp16(x - item->rect.left), GuiClamp16(top - item->rect.top)});
        x += item->Width();
    }
    MthLayoutDescentItem line;
    line.rect = GuiRect(origin.x, origin.y, GuiClamp16(x), GuiClamp16(origin.y + ascent + descent));
    line.descent = GuiClamp16(descent);
    return line;
}

MthLayoutItem MthLayoutStack(const PtrArray& items, GuiPoint origin, int alignment, bool advance) {
    const int widest = MthWidestItem(items).value;
    int y = origin.y;
    for (int i = 0; i < items.Count(); ++i) {
        MthLayoutItem* item = ItemAt(items, i);
        int dx = origin.x - item->rect.left;
        if (alignment == 1) dx += widest - item->Width();
        if (alignment == 2) dx += (widest - item->Width()) / 2;
        const int dy = advance ? y - item->rect.top : 0;
        item->Shift(GuiPoint{GuiClamp16(dx), GuiClamp16(dy)});
        if (advance) y += item->Height();
    }
    MthLayoutItem stack(GuiRect(origin.x, origin.y, GuiClamp16(origin.x + widest), origin.y));
    if (items.Count() > 0)
        stack.rect.bottom = GuiClamp16(origin.y + ItemAt(items, items.Count() - 1)->rect.bottom -
                                       ItemAt(items, 0)->rect.top);
    return stack;
}

MthLayoutTable::MthLayoutTable(int rows, int columns)
    : rows_(std::max(rows, 0)),
      columns_(std::max(columns, 0)),
      cells_(static_cast<std::size_t>(rows_ * columns_)),
      rowBottoms_(static_cast<std::size_t>(rows_)),
      columnRights_(static_cast<std::size_t>(columns_)) {}

}  // namespace tl
