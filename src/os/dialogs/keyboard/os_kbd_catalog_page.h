// The "cat" page of the soft keyboard: the catalog's names of one category
// in a list, a row of letter keys that jumps to the first name with that
// initial, a drop-down of the categories, INPUT and EXE. A chosen name is
// typed into the application's focused field.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "algebra/text/txt_catalog.h"
#include "os/dialogs/keyboard/os_kbd_catalog_list.h"
#include "os/dialogs/keyboard/os_kbd_page.h"

namespace tl {

class GuiPrompt;
class OsKbdButton;
class OsKbdKey;
class OsKbdKeyGrid;

// The catalog's names of a category, seven at a time.
class OsKbdCatalogSource : public OsKbdListModel {
public:
    static constexpr int kEntries = kTxtCatalogPageRows;
    static constexpr int kEntryBytes = kTxtCatalogRowBytes;

    explicit OsKbdCatalogSource(int kind);
    OsKbdCatalogSource(const OsKbdCatalogSource& other);

    int Count() const override { return int16_t(count_); }
    const char* ItemText(int index) override;
    std::unique_ptr<OsKbdListModel> Clone() const override;

    // The names from the position on, or from the first one the letter
    // selects (letter 0: none).
    void Fill(int position, std::uint16_t letter);
    // The index of the first name the letter selects, or -1.
    int Seek(std::uint16_t letter);
    // The names are fetched anew on the next access.
    void Forget() { end_ = start_; }
    int Kind() const { return kind_; }

private:
    int kind_;
    int count_ = 0;
    int start_ = 0;
    int end_ = 0;
    std::array<char, kTxtCatalogPageBytes> buffer_{};
};

// The user's functions of every folder as the catalog lists them
// ("folder\name" rows), in a block for TxtCatalogFree; null for none.
char* OsKbdAllFunctionNames();

class OsKbdCatalogPage : public OsKbdPage {
public:
    static constexpr int kGroups = 3;
    // Drop-down position to catalog kind; -1 for none.
    static int KindOf(int position);

    explicit OsKbdCatalogPage(const GuiRect& rect);

    uint16_t Message(GuiMessage& message) override;
    void DrawSelf(GuiScreen& screen) override;

    void Refill();
    void UpdateLetterRow();
    void UpdateArrows();

    int Kind() const { return kind_; }
    int Group() const { return group_; }
    OsKbdCatalogList* List() const { return list_; }
    OsKbdCatalogDropDown* DropDown() const { return dropDown_; }
    OsKbdKeyGrid* LetterRow() const { return letters_; }
    OsKbdButton* LeftArrow() const { return left_; }
    OsKbdButton* RightArrow() const { return right_; }
    OsKbdButton* InputButton() const { return input_; }
    OsKbdKey* ExeKey() const { return exe_; }

private:
    void DrawSeparator(GuiScreen& s);
    void TypeSelected();
    void Letter(std::uint16_t code);

    int kind_ = kTxtPageAll;
    OsKbdKey* sender_ = nullptr;
    OsKbdButton* left_ = nullptr;
    OsKbdKeyGrid* letters_ = nullptr;
    OsKbdButton* right_ = nullptr;
    OsKbdCatalogList* list_ = nullptr;
    OsKbdButton* input_ = nullptr;
    OsKbdCatalogDropDown* dropDown_ = nullptr;
    OsKbdKey* exe_ = nullptr;
    GuiPrompt* caption_ = nullptr;
    int group_ = 0;
    const char* filters_[6] = {};
};

}  // namespace tl
