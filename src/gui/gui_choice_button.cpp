#include "gui/gui_choice_button.h"

namespace tl {

namespace {

const GuiBitmap* FirstBitmap(const GuiChoice* table) {
    return table ? table[0].bitmap : nullptr;
}

uint16_t FirstValue(const GuiChoice* table) {
    return table && table[0].bitmap ? table[0].value : 0;
}

}  // namespace

GuiChoiceButton::GuiChoiceButton(const GuiRect& frame, const GuiChoice* table, uint16_t style)
    : GuiBitmapButton(frame, FirstBitmap(table), FirstValue(table), style, GuiType::kBitmapButton,
                      true),
      table_(table) {}

int GuiChoiceButton::Count() const {
    int n = 0;
    while (table_ && n < kMaxSearch && table_[n].bitmap) ++n;
    return n;
}

void GuiChoiceButton::Show(int index) {
    index_ = index;
    SetBitmap(table_[index].bitmap);
    id_ = table_[index].value;
    if (IsShown()) {
        InvalidateClient();
        Draw();
    }
}

void GuiChoiceButton::SelectIndex(int index) {
    if (index < 0 || index >= Count()) return;
    Show(index);
}

void GuiChoiceButton::SelectValue(uint16_t value) {
    const int index = IndexOfValue(value);
    if (index >= 0) Show(index);
}

int GuiChoiceButton::IndexOfValue(uint16_t value) const {
    const int n = Count();
    for (int i = 0; i < n; ++i)
        if (table_[i].value == value) return i;
    return -1;
}

void GuiChoiceButton::Next() {
    const int n = Count();
    if (n == 0) return;
    Show(index_ + 1 < n ? index_ + 1 : 0);
}

void GuiChoiceButton::SendSignal(unsigned n) {
    if (cycling_) Next();
    GuiBitmapButton::SendSignal(n);
}

int GuiChoiceButton::SetChoices(const GuiChoice* table) {
    const uint16_t value = id_;
    table_ = table;
    const int found = IndexOfValue(value);
    if (Count() > 0) {
        Show(found >= 0 ? found : 0);
    } else {
        index_ = 0;
        SetBitmap(nullptr);
    }
    return found < 0 ? 1 : 0;
}

}  // namespace tl
