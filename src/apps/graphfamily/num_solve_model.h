// What the NumSolve window does with main memory and the algebra, apart
// from its rows: the equation "SolveEq" and the bounds "SolveLwr" and
// "SolveUpr" of "system", the variable list "num_vlst" of "@APLWORK", the
// commitment of a typed value, the convergence setting, and one solve.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "numbers/bcd_types.h"

namespace tl {

inline constexpr int kNumSolveMaxVariables = 99;
inline constexpr std::uint16_t kNumSolveLowerRow = 3002;
inline constexpr std::uint16_t kNumSolveUpperRow = 3003;

// Stores 9E999 as "SolveUpr" and -9E999 as "SolveLwr": 0 or 4.
int NumSolveResetBounds();
// The bounds; missing or unreadable ones are reset first. 0 or 4.
int NumSolveReadBounds(BcdReal& lower, BcdReal& upper);
// "SolveEq": its text (empty when missing), and storing it (0 or 4).
std::string NumSolveReadEquation();
int NumSolveStoreEquation(const std::string& text);

// The equation's variables in order of first occurrence (also stored as
// "num_vlst"): 0, 20 without any, 74 for more than 99, or the algebra's code.
int NumSolveListVariables(const std::string& equation, std::vector<std::string>& names);

// The value text of a row for the variable of the current folder: empty
// when it does not exist; 58 for a type without a value text.
int NumSolveValueText(const std::string& name, std::string& text);
// A typed value stored into the variable of a row (the name for a variable
// row, ignored for the bound rows): 0 with the stored value's text, 2, 32,
// 47 (locked), 64 (protected), 4, or the algebra's code.
int NumSolveCommitValue(int row, const std::string& name, const std::string& typed,
                        std::string& shown);
bool NumSolveIsLocked(const std::string& name);

// The convergence text: empty keeps the tolerance; 1 to 13 sets 1E-n; 16
// outside; 43 for a stray character.
int NumSolveReadConvergence(const std::string& text, BcdReal& tolerance);
// 1E-n.
BcdReal NumSolveTolerance(int n);
// The n of 1E-n (1 to 13).
int NumSolveConvergenceDigits(const BcdReal& tolerance);

struct NumSolveOutcome {
    int code = 0;  // the solver's: 0, 29, 27 or an error code
    BcdReal root{};
    BcdReal left{};
    BcdReal right{};
    std::string lineA;  // name=root
    std::string lineB;  // Left-Right=value
};
// Solves the equation for the variable from its value (made 0 when it is no
// real): 0 with the outcome (the root stored into the variable for codes 0
// and 29; its store status in storeCode), or the code that stopped it
// before the solver (47 locked, 4, the preparation's code).
int NumSolveRun(const std::string& equation, const std::string& name, const BcdReal& tolerance,
                NumSolveOutcome& outcome, int& storeCode);

}  // namespace tl
