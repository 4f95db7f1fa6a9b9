// Texts of complex numbers: rectangular (a+bi) in the display formats and in
// a width, and polar (r e^(ti)) in a width. Out buffers hold kBcdTextCapacity
// bytes. The formatters return 1; the width formatters return 0 with an empty
// text for a style other than 0 to 3.
#pragma once

#include "numbers/bcd_complex.h"
#include "numbers/bcd_text_buffer.h"

namespace tl {

int BcdComplexToText(const BcdComplex& z, char* out, int mode);       // Normal 1 (2) or 2 (3)
int BcdComplexToTextB(const BcdComplex& z, char* out, int decimals);  // Fix
int BcdComplexToTextC(const BcdComplex& z, char* out, int digits);    // Sci
int BcdComplexToTextNormal(const BcdComplex& z, char* out);           // 15 digits
int BcdComplexToTextDigits(const BcdComplex& z, char* out, int w, int f, int g);
int BcdComplexToTextPolar(const BcdComplex& z, char* out, int w, int f, int g, int unit);

// The same, with an empty text when the formatter returns 0.
void BcdComplexToTextZ(const BcdComplex& z, char* out, int mode);
void BcdComplexToTextBZ(const BcdComplex& z, char* out, int decimals);
void BcdComplexToTextCZ(const BcdComplex& z, char* out, int digits);
void BcdComplexToTextNormalZ(const BcdComplex& z, char* out);
void BcdComplexToTextDigitsZ(const BcdComplex& z, char* out, int w, int f, int g);
void BcdComplexToTextPolarZ(const BcdComplex& z, char* out, int w, int f, int g, int unit);

}  // namespace tl
