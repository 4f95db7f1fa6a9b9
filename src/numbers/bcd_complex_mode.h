// The complex format that decides whether complex operations may give
// non-real results: 1 real, 2 complex, as the complex-format setup flag.
//
// The setup flags own the setting; until they are wired in, the format comes
// from a hook (null: the start-up default, real). Process-wide; reset with
// BcdResetComplexMode, which the engine's reset (BcdResetEngineState) calls.
#pragma once

namespace tl {

inline constexpr int kBcdComplexFormatReal = 1;
inline constexpr int kBcdComplexFormatComplex = 2;

using BcdComplexFormatHook = int (*)();

void BcdSetComplexFormatHook(BcdComplexFormatHook hook);
int BcdComplexFormat();
// 1 in the real format: non-real results are errors.
int BcdComplexRealModeFlag();
// 1 in the complex format: complex results are allowed.
int BcdComplexAllowedFlag();

// Back to the start-up state: no hook, real format.
void BcdResetComplexMode();

}  // namespace tl
