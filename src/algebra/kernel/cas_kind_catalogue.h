// The catalogue of node kinds: for every kind from 1 to 255 its function name,
// who supplies its handler, and the rules the dispatcher applies before the
// handler runs. The names also serve the parser's recogniser of names typed
// without a command token, through the grouped function-name table.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"

namespace tl {

// A kind's handler: takes over a node whose arguments are evaluated and
// returns the result tree.
using CasHandler = ExprNode* (*)(ExprNode* node);

// Who supplies a kind's handler: nobody (the node comes back as it is), the
// kernel itself, or one of the algebra libraries that register at start-up.
enum CasHandlerLibrary : std::uint8_t {
    kCasNoHandler = 0,
    kCasKernelHandler = 3,
    kCasSolveLibrary = 10,      // equations, factoring and simplification
    kCasCalculusLibrary = 11,   // calculus, differential and recurrence equations
    kCasMatrixLibrary = 12,     // matrices, lists and number functions
    kCasFinancialLibrary = 27,  // financial calculations
};

// Dispatch rules of a kind (bits).
inline constexpr std::uint8_t kCasHeldNoSymbolic = 0x01;   // unchanged while CasNoSymbolicMode
inline constexpr std::uint8_t kCasHeldWhenBlocked = 0x02;  // unchanged while CasSymbolicBlocked
inline constexpr std::uint8_t kCasHeldInAssistant = 0x04;  // unchanged while Assistant mode is on
inline constexpr std::uint8_t kCasEvaluateResult = 0x08;  // the handler's result is evaluated again

struct CasKindInfo {
    const char* name;  // as stored (two-byte handheld characters included); null for none
    CasHandlerLibrary library;
    std::uint8_t rules;
    CasHandler kernelHandler;  // the kernel's own handler, when it has one
};

// Kinds 0 to 255; kind 0 and unlisted kinds have no name and no handler.
const CasKindInfo& CasKindInfoOf(int kind);

// The fewest arguments a node of the kind carries before its handler or the
// evaluator's step for it may read them: 1 for every kind that has either,
// 0 for the leaves, the kinds without one, and the kinds whose nodes may be
// empty (list, matrix, sum, product, "ans", the functions typed without
// arguments, and the kinds whose actions read no argument). The parser never
// builds a node with fewer; a stored expression from outside may hold one.
int CasKindLeastArgs(int kind);

// The evaluator's steps that run before a node's arguments are evaluated,
// for the kernel parts that prepare their own arguments. Null lets the node
// pass on to the evaluation of its arguments.
struct CasEvalSteps {
    CasHandler localBinding;  // kind 116, before anything else
    CasHandler call;          // kind 255
    CasHandler withPrepare;   // kind 79
};
const CasEvalSteps& CasKernelEvalSteps();

// The catalogue name of a kind; "unknown" for kinds without a name and for
// kinds below 8 or above 244.
const char* CasFunctionName(int kind);

// A {name, kind} pair of the name tables.
struct CasNamePair {
    const char* name;
    std::uint8_t kind;
};

// The kind of a function name typed as text: the group of its first
// character (ASCII case folded) is searched ignoring ASCII letter case; 0 when
// the name is none. The ten reserved names are not function names.
int CasLookupFunctionName(const char* text);
// The kind of one of the ten reserved names ("ans", "TRUE", the pi sign...),
// compared exactly; 0 when it is none.
int CasLookupReservedName(const char* text);
// Entries from..to-1 of a name table searched for `text`, exactly or ignoring
// ASCII letter case; the kind of the first match, 0 when none.
int CasLookupKeyword(int from, int to, const CasNamePair* table, const char* text);
int CasLookupKeywordNoCase(int from, int to, const CasNamePair* table, const char* text);

// The grouped function-name table: names that begin with a, c, d, ..., v,
// then the names that begin with another character and "diff" once more.
int CasFunctionNameCount();
const CasNamePair* CasFunctionNameTable();

}  // namespace tl
