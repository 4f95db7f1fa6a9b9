// Values of the program language as its commands handle them: a number (a
// real or a complex number) or a stored expression, with the kind the
// algebra gives it, and the evaluation of token text into such a value.
#pragma once

#include <cstdint>
#include <vector>

#include "numbers/bcd_complex.h"

namespace tl {

// Value kinds (variable type codes).
enum PrgValueKind : int {
    kPrgKindNone = 0,
    kPrgKindReal = 1,
    kPrgKindComplex = 2,
    kPrgKindString = 5,
    kPrgKindList = 10,
    kPrgKindMatrix = 12,
    kPrgKindExpr = 18,
};

struct PrgValue {
    int kind = kPrgKindNone;
    BcdComplex number{};               // kinds 1 and 2
    std::vector<std::uint8_t> stored;  // the other kinds: a stored expression

    bool IsNumber() const { return kind == kPrgKindReal || kind == kPrgKindComplex; }
};

// Evaluation modes: 0 numbers come back as stored expressions (kind 18), 1
// a stored expression that is a number becomes kind 1 or 2, 2 as 1 when
// set-up flag 4 (decimal results) is set, else as 0; higher modes keep the
// value as the algebra gives it.
enum PrgEvalMode : int { kPrgEvalStored = 0, kPrgEvalNumber = 1, kPrgEvalBySetup = 2, kPrgEvalAsIs = 3 };

// `length` bytes of token text evaluated into `out` with room for
// `bufferBytes` of stored form; modes 1 (and 2 by the setting) ask the
// algebra for decimals. A number comes back as kind 1 or 2, anything else
// as its stored expression. 0, 106 for blank text (nothing to evaluate), an
// error value's code, or the algebra's code.
int PrgEvalExpression(const char* text, std::uint32_t length, PrgValue& out, int mode,
                      int bufferBytes);
// The same with a 15360-byte buffer.
int PrgEvalText(const char* text, std::uint32_t length, PrgValue& out, int mode);

// Kinds 1 and 2 become a stored expression (7 when it would not fit 15360
// bytes), kind 18 a number; other kinds give 32.
int PrgConvertValue(PrgValue& value);
// A number as its stored expression (the value's kind becomes 18); 0 or a
// code.
int PrgNumberToStored(PrgValue& value);
// Kind 18 holding a number: becomes kind 1 or 2; 0, or the code of an error
// value or of a stored form that is no number.
int PrgStoredToNumber(PrgValue& value);

// The value of the stored expression's algebra class: 1, 2 and 6 (numbers
// as expressions) count as 18; 0 for an empty one.
int PrgStoredKind(const std::vector<std::uint8_t>& stored);

// The 12 bytes of a real as main memory keeps them, and back.
void PrgRealToBytes(const BcdReal& value, std::uint8_t out[12]);
BcdReal PrgRealFromBytes(const std::uint8_t in[12]);

}  // namespace tl
