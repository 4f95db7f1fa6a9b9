// GuiChoiceButton: a bitmap button that shows one of a table of choices and
// steps to the next one when pressed. Its id is always the shown choice's
// value, so the parent's signal names the choice.
#pragma once

#include <cstdint>

#include "base/gui_bitmap.h"
#include "gui/gui_bitmap_button.h"

namespace tl {

// A table of choices ends at the first entry without a bitmap.
struct GuiChoice {
    const GuiBitmap* bitmap;
    uint16_t value;
};

class GuiChoiceButton : public GuiBitmapButton {
public:
    // The search for a value looks at this many entries at most.
    static constexpr int kMaxSearch = 257;

    // Shows the first choice; the table is not copied and must outlive the
    // button.
    GuiChoiceButton(const GuiRect& frame, const GuiChoice* table, uint16_t style);

    // Shows the entry and takes its value as id; a shown button redraws. An
    // index outside the table changes nothing.
    void SelectIndex(int index);
    // The first entry with the value; nothing without one.
    void SelectValue(uint16_t value);
    // -1 when no entry has the value.
    int IndexOfValue(uint16_t value) const;
    // The next entry, the first after the last.
    void Next();
    // With cycling on, the next choice is shown first: the parent sees its value.
    void SendSignal(unsigned n) override;
    // Keeps the current value when the new table has it, else selects entry 0;
    // answers 1 when the value was not found.
    int SetChoices(const GuiChoice* table);

    int Index() const { return index_; }
    bool Cycling() const { return cycling_ != 0; }
    void SetCycling(bool on) { cycling_ = on ? 1 : 0; }

private:
    int Count() const;
    void Show(int index);

    const GuiChoice* table_;
    int32_t index_ = 0;
    uint8_t cycling_ = 1;
};

}  // namespace tl
