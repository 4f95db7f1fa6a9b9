// The row of named keys at the bottom of a key page: EXE and SPACE type
// their character, the others select a view of the page. Pressing a key
// selects it (its label becomes a return mark); pressing it again, or
// another key, changes the selection, and the listener is told.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/gui_object.h"

namespace tl {

class OsKbdButton;
class OsKbdRowListener;

struct OsKbdRowKey {
    const char* text;
    std::uint16_t id;
};

class OsKbdKeyRow : public GuiObject {
public:
    static constexpr std::uint16_t kExe = 2250;
    static constexpr std::uint16_t kSpace = 2251;
    static constexpr std::uint16_t kFirstSelectable = 2250;
    static constexpr std::uint16_t kLastSelectable = 2262;

    OsKbdKeyRow(OsKbdRowListener* listener, const GuiRect& rect, const OsKbdRowKey* keys,
                int count);

    uint16_t Message(GuiMessage& message) override;

    // The listed keys take the width of the widest of them.
    void SameWidth(const std::uint16_t* ids, int count);
    // The key takes the row's remaining width.
    void FillWith(std::uint16_t id);
    // The key keeps its width; the others share the rest of the row.
    void Spread(std::uint16_t id);

    OsKbdButton* Key(std::uint16_t id) const;
    int Count() const { return int(keys_.size()); }
    OsKbdButton* KeyAt(int index) const { return keys_[std::size_t(index)]; }
    // The selected key's id, 0 for none.
    std::uint16_t Selected() const;
    // Selects or deselects as a press of the key does.
    void Press(std::uint16_t id);

private:
    int Width(int index) const;
    void SetWidth(int index, int width);
    // Each key's left edge on the previous key's right edge.
    void Pack();
    int IndexOf(std::uint16_t id) const;

    OsKbdRowListener* listener_;
    std::vector<OsKbdButton*> keys_;  // children
    int selected_ = -1;
    std::string savedLabel_;
};

}  // namespace tl
