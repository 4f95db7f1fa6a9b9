// What the list editor does with the committed text of a cell: a list name on
// the name row, an element on rows 1 to 9999, a list formula on the "Cal"
// row. Every edit goes straight to main memory.
#pragma once

#include <cstdint>

namespace tl {

inline constexpr int kStatNameRow = 0;
inline constexpr int kStatLastElementRow = 9999;
inline constexpr int kStatFormulaRow = 10000;

struct StatCellEntryHooks {
    // Asked before a variable of another type is deleted to make a list of
    // its name; true means delete. The default refuses.
    bool (*askRedefine)() = nullptr;
    // Runs the hexadecimal/decimal tool when the access word is typed on a
    // formula row. The default does nothing.
    void (*runHexDec)() = nullptr;
};
StatCellEntryHooks& StatCellEntryGlobals();

struct StatCellEntryResult {
    int code = 0;         // 0, or the code for the error box
    int errorPos = -1;    // the tokenizer's error position, when it gave one
    bool cancelled = false;  // the user declined: nothing changed, no error
};

// Processes the text for column c (1 to 99) and row r.
StatCellEntryResult StatEnterCell(int c, int r, const char* text);

}  // namespace tl
