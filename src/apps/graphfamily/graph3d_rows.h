// The 3D editor's surfaces as main-memory variables of folder "system": row
// n (1 to 100) is "z"n for z = f(x, y), or "Xst"n, "Yst"n and "Zst"n for a
// parametric surface in s and t. Each is a stored program text whose word
// at data offset 12 is the graph word (type code, line style 0, selected
// flag; a parametric surface keeps its flag in "Xst"n only). The sheet
// names live in the list "Sheet3D", the current sheet in "Graph3D".
#pragma once

#include <cstdint>
#include <string>

namespace tl {

inline constexpr int kGraph3DRows = 100;
inline constexpr int kGraph3DSheets = 5;
inline constexpr int kGraph3DRowsPerSheet = 20;
inline constexpr int kGraph3DZType = 3123;
inline constexpr const char* kGraph3DSheetList = "Sheet3D";

struct Graph3DRowTexts {
    std::string main;  // "z"n or "Xst"n, token form
    std::string yst, zst;
    std::uint32_t word = 0;
};

// "z"n when it exists, else whichever of "Xst"n, "Yst"n, "Zst"n exist; the
// word of the last one read. 1 when any was found, else 0 with the word's
// selected byte cleared.
int Graph3DReadFunctions(int number, Graph3DRowTexts& out);
// "Xst"n for 3124, else "z"n.
std::string Graph3DRowVarName(int number, int type);
// "z"n, "Xst"n, "Yst"n and "Zst"n go.
void Graph3DDeleteRow(int number);
// Stores a display text under the name with the word: 0, or the store's
// code with the failing position. The old variable of the name goes only
// once the new text has been stored.
int Graph3DStoreText(const std::string& name, const std::string& text, std::uint32_t word,
                     int* position);
// Writes the selected byte into the row's word ("z"n or "Xst"n).
void Graph3DWriteSelected(int number, int type, bool selected);

// Sheet names: element 0 to 4 of "Sheet3D"; the default name uses element 5.
std::string Graph3DSheetName(int sheet);
std::string Graph3DDefaultSheetName(int sheet);
int Graph3DSetSheetName(int sheet, const std::string& name);

}  // namespace tl
