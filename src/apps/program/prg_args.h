// Arguments of command statements: split at commas outside brackets and
// strings, evaluated through the algebra, read as names, numbers and words.
// Each reader leaves the cursor after its argument, before the comma; a
// command takes the next one after PrgNextArg.
#pragma once

#include <cstdint>
#include <string>

#include "apps/program/prg_cursor.h"
#include "apps/program/prg_value.h"
#include "apps/program/prg_var_ref.h"

namespace tl {

// Argument flags: bit 0 an argument is present, bit 4 it is the last one.
inline constexpr std::uint8_t kPrgArgPresent = 0x01;
inline constexpr std::uint8_t kPrgArgLast = 0x10;
// PrgFindArgEnd's class for an argument that a comma ends.
inline constexpr int kPrgEndsAtComma = 4;

// The argument's length from the cursor and what ends it: 4 a comma, else
// the terminator's class.
int PrgFindArgEnd(const PrgCursor& c, std::uint32_t* length);
// Over the comma that ends the argument at the cursor: false at a statement's
// end.
bool PrgNextArg(PrgCursor& c);

// One evaluated argument (modes of PrgEvalMode). With no argument `out` is
// empty (kind 0) and 0 is returned.
int PrgParseArg(PrgCursor& c, PrgValue& out, std::uint8_t* flags, int mode);
// The argument's text without blanks around it, unevaluated.
void PrgParseRawArg(PrgCursor& c, std::string* text, std::uint8_t* flags);
// An argument naming a variable; with a folder written (outside mode 6) the
// variable must exist (a missing one, 65, passes).
int PrgParseNameArg(PrgCursor& c, PrgVarRef& ref, std::uint8_t* flags, int mode);
// One real number: 32 for another kind, 2 when absent.
int PrgParseNumberArg(PrgCursor& c, BcdReal& out, std::uint8_t* flags);
// The raw word On gives 1, Off or no argument 0; other text 2.
int PrgParseOnOffArg(PrgCursor& c, std::uint8_t* flags, int* value);
// "<" 1, ">" -1, the not-equal sign 0, anything else 2.
int PrgParseTestDirection(const char* text, std::uint32_t length);
// "L" or "l" -1, "C" or "c" 0, "R" or "r" 1, anything else 2.
int PrgParseTailWord(const char* text, std::uint32_t length);

// A value's text: a string's characters without quotes when raw, else the
// display text.
std::string PrgValueText(const PrgValue& value, bool raw);
// Cuts the text after limit - 2 bytes, keeping a two-byte character whole;
// true when it was already shorter.
bool PrgTruncateText(char* text, int limit);
// An integer of at least 1 from a real; 16 for a fraction or a value below 1.
int PrgToPositiveInt(const BcdReal& value, std::int32_t* out);

}  // namespace tl
