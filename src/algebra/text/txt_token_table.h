// Lookups in the command-token table: the name hash, the name comparison of
// the tokenizer, code <-> name, the code groups, argument counts and the
// reserved system variable names.
#pragma once

#include <cstdint>

#include "algebra/text/cmd_token.h"

namespace tl {

// The code of a graph-function name (y1, xt3, ...), which has no table row.
inline constexpr std::uint16_t kTxtGraphNameCode = 1;
// Room for any row's name and its NUL, and for "Unknown".
inline constexpr int kTxtTokenNameBytes = 32;

// Code groups (TxtTokenGroup).
enum TxtTokenGroupId : int {
    kTxtGroupNone = 0,       // code 0
    kTxtGroupOperator = 1,   // E001-E009
    kTxtGroupFunction = 2,   // E020-E3FF
    kTxtGroupConstant = 3,   // E401-E40B
    kTxtGroupSystemVar = 4,  // E410-E7FF
    kTxtGroupReserved = 5,   // E801-E80A
    kTxtGroupCommand = 6,    // E810-EBFF, program commands and parameter words
    kTxtGroupGraphName = 7,  // 1
    kTxtGroupOther = 8,
};

inline constexpr std::uint16_t kTxtCodeStoreArrow = 0xE009;
inline constexpr std::uint16_t kTxtCodeExponent = 0xE404;
inline constexpr std::uint16_t kTxtCodeExp = 0xE0C6;
inline constexpr std::uint16_t kTxtCodeE = 0xE403;

// 0-634 from three bytes of the text (length in bytes; 0 gives 0).
int TxtTokenHash(const char* text, int length);
// 0 when the first `length` bytes of the text spell the whole name, with A-Z
// folded and the capital and small forms of a two-byte letter alike.
int TxtTokenNameEquals(const char* text, const char* name, int length);
// The token code of the text, kTxtGraphNameCode for a graph-function name, or
// 0. `record` gets the matching row's number when a row matched by name.
std::uint16_t TxtFindToken(const char* text, int length, int* record);
std::uint16_t TxtLookupToken(const char* text);
// The row of a code, or -1.
int TxtRecordOfCode(std::uint16_t code);
const CmdToken& TxtTokenRecord(int record);
// Copies the code's name into `out` (kTxtTokenNameBytes); "Unknown" and false
// for a code without a row.
bool TxtTokenName(std::uint16_t code, char* out);
int TxtTokenGroup(std::uint16_t code);
// Writes the code high byte first and returns the bytes written: 2, or 3 for
// exp, which is written as the constant e followed by "^".
int TxtWriteTokenCode(char* buffer, std::uint16_t code);
std::uint16_t TxtReadCharCode(const char* text);
// 0 when `count` arguments are allowed, else 45.
int TxtCheckArgCount(int count, const TxtArgSpec& rule);
// True for a reserved system variable name, with its stored form in
// `canonical`: a code E40A-E7FF written directly and graph-function names as
// they are, the name of a system variable as its code. Otherwise false with
// the name cut to 8 bytes.
bool TxtIsSystemVarName(const char* name, char canonical[9]);

}  // namespace tl
