// The graph editor's functions as main-memory variables: function n (1 to
// 100) lives in folder "system" under its type's prefix and the number
// ("y1", "r17", a parametric pair "xt"n and "yt"n). The variable is a stored
// program text whose word at data offset 12 is the graph word: type code in
// the low 16 bits, line style in byte 2, the selected flag in byte 3.
#pragma once

#include <cstdint>
#include <string>

namespace tl {

struct GrfSheetRow;

inline constexpr int kGrfFunctionCount = 100;
inline constexpr int kGrfSheetCount = 5;
inline constexpr int kGrfRowsPerSheet = 20;
inline constexpr const char* kGrfSystemFolder = "system";
inline constexpr const char* kGrfSheetList = "Sheet";
inline constexpr std::uint32_t kGrfSheetNameBytes = 16;
// Longest name a user may give a sheet.
inline constexpr int kGrfSheetNameMax = 8;
// Longest row text an editor row shows.
inline constexpr std::size_t kGrfRowTextMax = 500;

// Graph type codes: 3123 + index for the indexes 0 to 11, and ShadeType.
namespace GrfType {
constexpr int kY = 3123;
constexpr int kParam = 3124;
constexpr int kR = 3125;
constexpr int kX = 3126;
constexpr int kYGreater = 3127;
constexpr int kXGreater = 3128;
constexpr int kYLess = 3129;
constexpr int kXLess = 3130;
constexpr int kYGreaterEq = 3131;
constexpr int kXGreaterEq = 3132;
constexpr int kYLessEq = 3133;
constexpr int kXLessEq = 3134;
constexpr int kShade = 3199;
}  // namespace GrfType

// The ShadeType prefix: a two-byte character drawn as y.
inline constexpr const char* kGrfShadePrefix = "\xED\xB9";

// Setup flag 31's index of a type code (12 for ShadeType; -1 for none) and
// back.
int GrfTypeIndex(int code);
int GrfTypeOfIndex(int index);
// The menu text's message id of a type code (0 for none).
int GrfTypeMessage(int code);

// The prefix and the number (none for 0): an unknown code gives an empty
// name.
std::string GrfRowVarName(int code, int number);
// The relation shown after a row's label ("=", ">", the two-byte characters
// of the other inequalities, the diamond of ShadeType).
const char* GrfRelationText(int code);

// The graph word's parts.
inline std::uint32_t GrfMakeGraphWord(int code, int style, bool selected) {
    return std::uint32_t(code & 0xFFFF) | (std::uint32_t(style & 0xFF) << 16) |
           (std::uint32_t(selected ? 1 : 0) << 24);
}
inline int GrfWordType(std::uint32_t word) { return int(word & 0xFFFF); }
inline int GrfWordStyle(std::uint32_t word) { return int((word >> 16) & 0xFF); }
inline bool GrfWordSelected(std::uint32_t word) { return ((word >> 24) & 0xFF) != 0; }

// Which variables of a number go. The plain set is "y", "x", "r" and the
// ShadeType prefix.
namespace GrfDelete {
constexpr int kPlain = 0;
constexpr int kWithXt = 1;
constexpr int kWithYt = 2;
constexpr int kAll = 3;
}  // namespace GrfDelete
void GrfDeleteRowVars(int number, int variant);
// All six variables of the number.
void GrfDeleteParametricPair(int number);

// Looks for the row's variable under "y", "x", "r", the ShadeType prefix and
// "xt", in this order: the first found gives the main text (token form) and
// the graph word; when none is found or the found one is "xt", "yt"n is
// looked up too (its word stands when there is no main variable). 1 when
// either text was found, else 0 with the word zeroed.
int GrfFindRowFunction(int number, std::string& text, std::string& ytText, std::uint32_t& word);

// The graph controller's view of a row (its sheet hook).
int GrfReadSheetRow(int number, GrfSheetRow& out);
// Stores one text (display form) of row n under the name, the row's main
// variable or "yt"n, with the graph word; only then are the number's other
// variables deleted ("xt"n stays beside "yt"n), so a failed store keeps the
// function that was there. A variable of the name is replaced by one made
// under a work name first. 0, or the store's code with the failing
// position (47 when the old variable cannot go, 4 when the new one cannot
// take its name).
int GrfStoreRowText(int number, const std::string& name, const std::string& text,
                    std::uint32_t word, int* position);
// The graph window's writer of a row (its sheet hook): the row's texts in
// token form stored as row n's variables ("yt" first for a parametric
// row). 0, the store's code, or kGrfBadRow for a number out of 1 to 100,
// an unknown type code or a missing text.
inline constexpr int kGrfBadRow = 16;
int GrfWriteSheetRow(int number, const GrfSheetRow& row);

// Sheet names: element 0 to 4 of "Sheet" (empty when unreadable), the
// default name of a sheet (element 5, the base word, and the number 1 to 5),
// and writing a name (NUL-padded to 16 bytes).
std::string GrfSheetName(int sheet);
std::string GrfDefaultSheetName(int sheet);
int GrfSetSheetName(int sheet, const std::string& name);
// Element 5 of "Sheet" (empty when unreadable), and setting it to the current
// language's word (message 774).
std::string GrfSheetBaseWord();
int GrfSetSheetBaseWord();

}  // namespace tl
