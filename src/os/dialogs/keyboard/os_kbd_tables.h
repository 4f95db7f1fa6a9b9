// Key tables: what each key of a key grid shows and does. A key's index is
// row x columns + column.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "os/dialogs/keyboard/os_kbd_output.h"

namespace tl {

struct GuiFont;

// The characters of a handheld text, one or two bytes each (lead bytes 0xEC
// to 0xEE).
std::vector<std::string> OsKbdSplitChars(const char* text);
// Letters change case: a-z and A-Z, and the two-byte letters (lead 0xED
// lower, 0xEC upper, second byte below 0xE0).
std::string OsKbdSwapCase(const std::string& text);

class OsKbdKeyTable {
public:
    virtual ~OsKbdKeyTable() = default;
    virtual std::string Label(int index, bool swapCase) const = 0;
    virtual void Press(const OsKbdOutput& out, int index, bool swapCase) const = 0;
    // The cell is the left half of the key on its right.
    virtual bool IsContinuation(int) const { return false; }
    // The font its labels are drawn in; null: the grid's own.
    virtual const GuiFont* Font() const { return nullptr; }
};

// Key i is the i-th character, typed as it is shown; a tab widens the key
// after it over its own cell.
class OsKbdCharTable : public OsKbdKeyTable {
public:
    explicit OsKbdCharTable(const char* text) : chars_(OsKbdSplitChars(text)) {}
    std::string Label(int index, bool swapCase) const override;
    void Press(const OsKbdOutput& out, int index, bool swapCase) const override;
    bool IsContinuation(int index) const override;
    int Count() const { return int(chars_.size()); }

private:
    std::vector<std::string> chars_;
};

// The i-th character of the labels is shown, the i-th of the typed text typed.
class OsKbdCharPairTable : public OsKbdKeyTable {
public:
    OsKbdCharPairTable(const char* labels, const char* typed)
        : labels_(OsKbdSplitChars(labels)), typed_(OsKbdSplitChars(typed)) {}
    std::string Label(int index, bool swapCase) const override;
    void Press(const OsKbdOutput& out, int index, bool swapCase) const override;

private:
    std::vector<std::string> labels_;
    std::vector<std::string> typed_;
};

struct OsKbdTextKey {
    const char* label;
    const char* typed;
};

// Labels and typed texts by key; a label beginning with byte 8 is drawn,
// without it, in the small font.
class OsKbdTextTable : public OsKbdKeyTable {
public:
    static constexpr char kSmallLabel = 8;
    explicit OsKbdTextTable(std::vector<OsKbdTextKey> keys) : keys_(std::move(keys)) {}
    std::string Label(int index, bool swapCase) const override;
    void Press(const OsKbdOutput& out, int index, bool swapCase) const override;

private:
    std::vector<OsKbdTextKey> keys_;
};

struct OsKbdCommandKey {
    std::uint16_t picture;
    std::uint16_t command;
};

// Each key shows a picture (a character of the picture font) and sends its
// command.
class OsKbdCommandTable : public OsKbdKeyTable {
public:
    OsKbdCommandTable(std::vector<OsKbdCommandKey> keys, const GuiFont* font)
        : keys_(std::move(keys)), font_(font) {}
    std::string Label(int index, bool swapCase) const override;
    void Press(const OsKbdOutput& out, int index, bool swapCase) const override;
    const GuiFont* Font() const override { return font_; }

private:
    std::vector<OsKbdCommandKey> keys_;
    const GuiFont* font_;
};

}  // namespace tl
