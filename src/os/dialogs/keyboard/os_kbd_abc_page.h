// The "abc" page of the soft keyboard: four rows of letters in the QWERTY,
// AZERTY or QWERTZ arrangement of the layout setting, with Shift (one key
// only), Caps and DEL, and three symbol sets that take the letters' place
// while their key in the bottom row is selected.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/gui_bitmap.h"
#include "os/dialogs/keyboard/os_kbd_page.h"

namespace tl {

class OsKbdButton;
class OsKbdCapsKey;
class OsKbdKeyGrid;
class OsKbdKeyRow;
class OsKbdPanel;

class OsKbdAbcPage : public OsKbdPage {
public:
    static constexpr std::uint16_t kGreek = 2252;
    static constexpr std::uint16_t kMath = 2253;
    static constexpr std::uint16_t kSigns = 2254;
    static constexpr int kRowsPerPage = 5;

    explicit OsKbdAbcPage(const GuiRect& rect);
    ~OsKbdAbcPage() override;

    uint16_t Message(GuiMessage& message) override;
    void KeyPressed() override;
    void SelectionChanged(std::uint16_t oldId, std::uint16_t newId) override;

    OsKbdKeyGrid* LetterRow(int i) const { return letters_[std::size_t(i)]; }
    OsKbdKeyGrid* SymbolRow(int i) const { return symbols_[std::size_t(i)]; }
    OsKbdButton* UpArrow() const { return up_; }
    OsKbdButton* DownArrow() const { return down_; }
    OsKbdKeyRow* Row() const { return row_; }
    OsKbdPanel* LetterView() const { return letterView_; }
    OsKbdPanel* SymbolView() const { return symbolView_; }
    OsKbdCapsKey* SymbolCaps() const { return symbolCaps_; }
    int SymbolPage() const { return pageIndex_; }
    int SymbolPageCount() const { return pageCount_; }

private:
    void BuildLetters();
    void BuildSymbols();
    void FillSymbolRows();
    void UpdateArrows();

    OsKbdPanel* letterView_ = nullptr;
    OsKbdPanel* symbolView_ = nullptr;
    std::array<OsKbdKeyGrid*, 4> letters_{};
    std::array<OsKbdKeyGrid*, kRowsPerPage> symbols_{};
    OsKbdButton* up_ = nullptr;
    OsKbdButton* down_ = nullptr;
    OsKbdCapsKey* symbolCaps_ = nullptr;
    OsKbdKeyRow* row_ = nullptr;
    const char* const (*set_)[kRowsPerPage] = nullptr;  // the pages of the current set
    int pageCount_ = 0;
    int pageIndex_ = 0;
};

}  // namespace tl
