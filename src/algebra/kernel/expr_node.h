// The two records every expression tree is made of: the node and the cell
// that chains a node's arguments after the first. Both are plain structures
// allocated from the kernel's pools (cas_memory.h), which count in the host
// sizes of these records.
#pragma once

#include <cstdint>

#include "numbers/bcd_types.h"

namespace tl {

struct ExprNode;
struct BigInt;  // big_int.h

// Arguments 2 to argc of a function node.
struct ArgCell {
    ExprNode* node;
    ArgCell* next;
};

// A function node's arguments: the first, then the cell chain of the others
// (null when argc is 0 or 1).
struct ExprArgs {
    ExprNode* first;
    ArgCell* rest;
};

inline constexpr int kExprNameBytes = 8;

// Name leaf: zero padded, not terminated when all eight bytes are used.
struct ExprName {
    char text[kExprNameBytes];
    std::uint8_t assume;  // kExprAssume... bits
};

struct ExprNode {
    std::uint8_t kind;   // 0 is never valid; 1 to 4 leaves; 5 to 255 functions
    std::uint8_t flags;  // kExprFlag... bits
    // Number of arguments; an integer leaf mirrors its big integer's length
    // byte here, the other leaves keep 0.
    std::uint16_t argc;
    union {
        ExprArgs args;    // function nodes
        BigInt* integer;  // kExprInteger, owned by the node
        BcdReal real;     // kExprReal, the whole 12-byte value
        ExprName name;    // kExprName
        char* text;       // kExprString, owned; null for the empty text
    };
};

// Leaf kinds.
inline constexpr std::uint8_t kExprInteger = 1;
inline constexpr std::uint8_t kExprReal = 2;
inline constexpr std::uint8_t kExprName = 3;
inline constexpr std::uint8_t kExprString = 4;
inline constexpr std::uint8_t kExprLastLeaf = 4;

// Function kinds the kernel builds or tests by number.
inline constexpr std::uint8_t kExprRational = 5;  // numerator, denominator
inline constexpr std::uint8_t kExprComplex = 6;   // real part, imaginary part
inline constexpr std::uint8_t kExprList = 7;
inline constexpr std::uint8_t kExprPi = 8;     // one argument: the decimal value
inline constexpr std::uint8_t kExprEuler = 9;  // one argument: the decimal value
inline constexpr std::uint8_t kExprImagSymbol = 10;
inline constexpr std::uint8_t kExprInfinity = 11;  // one integer: 0 unsigned, 1 plus, -1 minus
inline constexpr std::uint8_t kExprTimes = 12;
inline constexpr std::uint8_t kExprPlus = 13;
inline constexpr std::uint8_t kExprPower = 14;
inline constexpr std::uint8_t kExprSignum = 15;
inline constexpr std::uint8_t kExprAbs = 16;
inline constexpr std::uint8_t kExprArg = 17;
inline constexpr std::uint8_t kExprExp = 18;
inline constexpr std::uint8_t kExprLn = 19;
inline constexpr std::uint8_t kExprLog = 20;
inline constexpr std::uint8_t kExprDiff = 34;
inline constexpr std::uint8_t kExprIntegral = 35;
inline constexpr std::uint8_t kExprLim = 36;
inline constexpr std::uint8_t kExprTaylor = 37;
inline constexpr std::uint8_t kExprPiProduct = 39;
inline constexpr std::uint8_t kExprSigmaSum = 40;
inline constexpr std::uint8_t kExprNumerator = 44;
inline constexpr std::uint8_t kExprDenominator = 45;
inline constexpr std::uint8_t kExprGetLeft = 47;   // the left side of a relation
inline constexpr std::uint8_t kExprGetRight = 48;  // the right side
inline constexpr std::uint8_t kExprCollect = 57;
inline constexpr std::uint8_t kExprCollectAssist = 58;  // collect in the Assistant display
inline constexpr std::uint8_t kExprCombine = 60;
inline constexpr std::uint8_t kExprExpand = 61;
inline constexpr std::uint8_t kExprFactor = 62;
inline constexpr std::uint8_t kExprTCollect = 63;
inline constexpr std::uint8_t kExprTExpand = 64;
inline constexpr std::uint8_t kExprSimplify = 65;
inline constexpr std::uint8_t kExprSolve = 66;
inline constexpr std::uint8_t kExprExpToTrig = 68;
inline constexpr std::uint8_t kExprTrigToExp = 69;
inline constexpr std::uint8_t kExprEqual = 70;
inline constexpr std::uint8_t kExprLess = 71;
inline constexpr std::uint8_t kExprGreater = 72;
inline constexpr std::uint8_t kExprLessEqual = 73;
inline constexpr std::uint8_t kExprGreaterEqual = 74;
inline constexpr std::uint8_t kExprAnd = 75;
inline constexpr std::uint8_t kExprOr = 76;
inline constexpr std::uint8_t kExprNot = 77;
inline constexpr std::uint8_t kExprXor = 78;
inline constexpr std::uint8_t kExprWith = 79;  // expression, condition
inline constexpr std::uint8_t kExprCExpand = 81;  // real part + i imaginary part
inline constexpr std::uint8_t kExprUndefined = 85;
// The node that carries result codes inside a tree.
inline constexpr std::uint8_t kExprError = 87;
// The bare no-result marker of the limit, series and factoring routines.
inline constexpr std::uint8_t kExprNoResult = 88;
// One argument that evaluation leaves alone.
inline constexpr std::uint8_t kExprHold = 89;
// Put on a factor by the factor order: its exponent joins that of the equal
// base beside it.
inline constexpr std::uint8_t kExprPowerMarker = 92;
// The parser's forms that wrap one name (derivative markers among them).
inline constexpr std::uint8_t kExprFirstNameWrapper = 93;
inline constexpr std::uint8_t kExprLastNameWrapper = 95;
inline constexpr std::uint8_t kExprConst = 97;
inline constexpr std::uint8_t kExprConstN = 98;
inline constexpr std::uint8_t kExprSeq = 113;
inline constexpr std::uint8_t kExprMod = 115;
inline constexpr std::uint8_t kExprLocalBinding = 116;     // expression, name
inline constexpr std::uint8_t kExprSymbolicComplex = 118;  // real part, imaginary part
inline constexpr std::uint8_t kExprGrouping = 119;         // parentheses as typed
inline constexpr std::uint8_t kExprNegate = 120;
inline constexpr std::uint8_t kExprMatrix = 129;  // rows are matrix nodes too
inline constexpr std::uint8_t kExprDet = 130;
inline constexpr std::uint8_t kExprIdent = 134;
inline constexpr std::uint8_t kExprEigVc = 161;
inline constexpr std::uint8_t kExprRe = 171;
inline constexpr std::uint8_t kExprIm = 172;
inline constexpr std::uint8_t kExprNotEqual = 174;
inline constexpr std::uint8_t kExprFMin = 199;
inline constexpr std::uint8_t kExprFMax = 200;
inline constexpr std::uint8_t kExprFactorOut = 201;
inline constexpr std::uint8_t kExprJudge = 202;  // the truth of a condition
inline constexpr std::uint8_t kExprPiecewise = 206;
inline constexpr std::uint8_t kExprFalse = 211;
inline constexpr std::uint8_t kExprTrue = 212;
inline constexpr std::uint8_t kExprText = 213;  // one string leaf
inline constexpr std::uint8_t kExprIFunc = 235;
inline constexpr std::uint8_t kExprFinCalc = 239;
inline constexpr std::uint8_t kExprCall = 255;

inline bool CasIsLeafKind(int kind) {
    return kind >= kExprInteger && kind <= kExprLastLeaf;
}
// Kinds whose nodes own no child nodes: the real and name leaves, the
// no-result marker and the truth values.
inline bool CasOwnsNoChildren(int kind) {
    return kind == kExprReal || kind == kExprName || kind == kExprNoResult || kind == kExprFalse ||
           kind == kExprTrue;
}

// A function node holding at least one argument (leaves and the kinds that
// own no children hold none, whatever their payload).
inline bool CasHasArgs(const ExprNode* n) {
    return n && !CasIsLeafKind(n->kind) && !CasOwnsNoChildren(n->kind) && n->argc != 0 &&
           n->args.first;
}

// Flag bits.
inline constexpr std::uint8_t kExprFlagEvaluated = 0x01;
inline constexpr std::uint8_t kExprFlagTouched = 0x02;
inline constexpr std::uint8_t kExprFlagNumeric = 0x04;
inline constexpr std::uint8_t kExprFlagKeepOrder = 0x08;
// Bits 4 to 7: a field copies carry unchanged (the sign mark of limit markers).
inline constexpr std::uint8_t kExprFlagMarkField = 0xF0;

// Assumption bits of a name leaf.
inline constexpr std::uint8_t kExprAssumeReal = 0x01;
inline constexpr std::uint8_t kExprAssumePositive = 0x02;
inline constexpr std::uint8_t kExprAssumeNegative = 0x04;

// The pools hand out cells of exactly these sizes; pointer-holding records
// must stay 8-aligned wherever they are allocated.
static_assert(sizeof(ArgCell) == 16);
static_assert(sizeof(ExprNode) == 24);
static_assert(alignof(ExprNode) == 8 && alignof(ArgCell) == 8);

}  // namespace tl
