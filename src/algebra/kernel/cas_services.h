// What the algebra kernel needs from outside itself, grouped by the layer
// that supplies it: the host, the expression text library, the algebra
// libraries, the statistics engine and the program language. Each layer
// registers its own entries at start-up (one setter per layer below); until
// then the defaults serve, and they never pretend: decisions answer
// "undecided", rewritings give their argument back, computations give the
// unevaluated node where a kind exists for it, and producers report failure
// through their own failure channel.
//
// The handlers of node kinds are not here: they go into the dispatch table
// (cas_dispatch.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "algebra/kernel/expr_node.h"
#include "numbers/bcd_types.h"

namespace tl {

struct BcdComplex;  // numbers/bcd_complex.h
class MbString;     // base/mb_string.h
class RefHandle;  // base/ref_counted.h

// The expression text library (algebra/text).
struct CasTextServices {
    // Parse the kernel text buffer into a tree; *status 0, else the parser's
    // error code. Default: no tree, Invalid Syntax.
    ExprNode* (*parseExpr)(int* status) = nullptr;
    ExprNode* (*parseStructure)(int* status) =
        nullptr;  // the same, keeping the structure (Assistant)
    // A stored expression (16-bit length, then nodes) of `size` bytes read into
    // a new tree. Default: the error node 8.
    ExprNode* (*readStoredExpr)(const std::uint8_t* data, std::size_t size) = nullptr;
    // Bytes the tree takes as a stored expression. Default: 0.
    std::size_t (*storedSize)(const ExprNode* tree) = nullptr;
    // Writes the tree in the slot into buffer (size bytes); the buffer, or
    // null on failure. Default: null.
    std::uint8_t* (*writeStoredExpr)(ExprNode** slot, std::uint8_t* buffer,
                                     std::size_t size) = nullptr;
    // The output ordering of a result (takes it over).
    ExprNode* (*sortForDisplayLevel1)(ExprNode* tree) = nullptr;
    // The same at the current evaluation level, and the Assistant's display
    // form of a result (which sets the Assistant-display word). Default: the
    // tree as it is.
    ExprNode* (*sortForDisplay)(ExprNode* tree) = nullptr;
    ExprNode* (*assistantDisplayForm)(ExprNode* tree) = nullptr;
    // Appends the tree's linear text at `position` through the output counter
    // and returns the position of the terminating NUL. Default: no writer
    // yet, the empty text.
    char* (*treeToText)(ExprNode* tree, char* position) = nullptr;
    // A result prepared for display (simplify 0 for collect, 1 otherwise).
    ExprNode* (*prepareForOutput)(ExprNode* tree, int simplify) = nullptr;
    // A function node rebuilt with the parser's argument checks.
    ExprNode* (*buildFunctionNode)(ExprNode* node) = nullptr;
    // A user function or text variable: 0 found (mode 4 function with its
    // parameter and body texts, 2 text, else program), 32 or another code when
    // it cannot be used. Default: 48, not found.
    int (*getTextVarMode)(const char* folder, const char* name, const char** params,
                          const char** body, std::uint8_t* mode) = nullptr;
    // Token form of a line of handheld text into `out` of kCasTextBufferSize
    // bytes: 0 with its length, or an error code with the byte position of the
    // failing token. Default: Invalid Syntax (no tokenizer yet).
    int (*textToTokens)(const char* text, char* out, int* length, int* errorPos) = nullptr;
    // 1 for a reserved system variable name, with its stored form in `stored`;
    // otherwise 0 and the name cut to 8 bytes there. Default: the variable
    // services' name hooks.
    int (*isSystemVarName)(const char* name, char stored[9]) = nullptr;
    // 0 for a valid variable name; 35 for a command word, 38 for a bad
    // character, 39 for more than 8 bytes; sets *symbol for a name of one
    // letter-like symbol. Default: the variable services' name hooks.
    int (*checkVarName)(const char* name, bool* symbol) = nullptr;
    // The start step of every computation (plain and for the structure-
    // keeping entries), its end step, and the reset of the whole service
    // layer (the second also clears its busy switch). Default: the kernel's
    // own part of each.
    void (*resetModes)() = nullptr;
    void (*resetModesAssist)() = nullptr;
    void (*endCall)() = nullptr;
    void (*resetAll)() = nullptr;
    void (*resetAllIdle)() = nullptr;
    // A node from a decimal value (TRUE, FALSE, infinities and errors among
    // them), with a status; and a result node's value as a decimal, non-zero
    // for the nodes that have one. Default: the kernel's number node, and 0.
    ExprNode* (*nodeFromNumber)(const BcdReal& value, int* status) = nullptr;
    int (*nodeToNumber)(const ExprNode* node, BcdReal* out) = nullptr;
    // The natural-display boxes of a result tree into `out` (the tree is only
    // read); returns `out`. Default: the empty handle, no box.
    RefHandle& (*treeToMathBox)(RefHandle& out, ExprNode* tree) = nullptr;
    // The boxes of a line of text into `out`, which is returned; *code 0 when
    // it was converted (errorPos and code may be null). Default: no box, code 1.
    RefHandle& (*evalLineToMathBox)(RefHandle& out, const MbString& line, std::uint8_t plain,
                                    std::uint8_t show, std::uint8_t fresh, int* errorPos,
                                    int* code) = nullptr;
    // The line replaced by the display text of its expression: 1, or 0 with
    // the line unchanged. Default: 0.
    int (*evalToMbString)(MbString& line) = nullptr;
};

// The equation, factoring and simplification library (algebra/solve).
// Trees are taken over unless the entry reads `const`.
struct CasSolveServices {
    // Decisions. Orders: 0 equal, 1 greater, 2 smaller, 3 undecided.
    int (*sign)(const ExprNode* tree) = nullptr;  // 1 +, 2 -, 0 zero, 3 undecided
    int (*compare)(const ExprNode* a, const ExprNode* b) = nullptr;
    int (*compareNumeric)(ExprNode* a, ExprNode* b, int absolute) = nullptr;  // approximated
    int (*compareWithOne)(const ExprNode* x) = nullptr;
    int (*compareWithOneApprox)(const ExprNode* x) = nullptr;
    // 0 real, 1 non-real, 2 undecided.
    int (*nonRealCheck)(const ExprNode* expr, int mode) = nullptr;
    int (*isNonNegative)(const ExprNode* expr) = nullptr;                    // 1 known to be >= 0
    int (*conditionsEqual)(const ExprNode* a, const ExprNode* b) = nullptr;  // 1 the same
    int (*sameMagnitude)(const ExprNode* a, const ExprNode* b) = nullptr;    // 1 equal |a|, |b|
    // 1 for special forms and functions (the default, which leaves such trees alone).
    int (*hasSpecialFn)(const ExprNode* tree) = nullptr;
    int (*reducePiMultiple)(ExprNode** x) = nullptr;  // 1 when *x became k pi, mod 2 pi

    // Rewritings; the default gives the argument back.
    ExprNode* (*argOfComplex)(ExprNode* argNode) = nullptr;     // arg(z) of a complex z
    ExprNode* (*complexExpandTree)(ExprNode* expr) = nullptr;   // real part + i imaginary part
    ExprNode* (*complexToSum)(ExprNode* expr) = nullptr;        // symbolic complex values as sums
    ExprNode* (*complexToSumEval)(ExprNode* expr) = nullptr;    // the same, dispatched
    ExprNode* (*factorExpr)(ExprNode* expr) = nullptr;          // the polynomial factoring
    ExprNode* (*factorNumDen)(ExprNode* expr) = nullptr;        // over one denominator, factored
    ExprNode* (*lnComplexArg)(ExprNode* lnNode) = nullptr;      // ln z as ln|z| + i arg z
    ExprNode* (*logComplexArg)(ExprNode* logNode) = nullptr;    // the same for log
    ExprNode* (*logToLn)(ExprNode* tree) = nullptr;             // log(x) as ln(x)/ln(10)
    ExprNode* (*collectLnTerms)(ExprNode* tree) = nullptr;      // ln terms of sums joined
    ExprNode* (*collectLogTerms)(ExprNode* tree) = nullptr;     // log terms of sums joined
    ExprNode* (*normalizeRelations)(ExprNode* tree) = nullptr;  // relations in the inequality form
    ExprNode* (*productTidyPass)(ExprNode* tree) = nullptr;     // the simplifier's pass on products
    ExprNode* (*simplifyExpr)(ExprNode* expr) = nullptr;        // the simplifier
    ExprNode* (*simplifyPass)(ExprNode* expr) = nullptr;        // one pass of it, evaluated
    ExprNode* (*sinOfPiMultiple)(ExprNode* sinNode) = nullptr;  // exact sines of multiples of pi
    ExprNode* (*swapRelationSides)(ExprNode* rel) = nullptr;    // b > a for a < b
    // Powers of equal rational exponents joined (a^(1/2) b^(1/2) as (a b)^(1/2)).
    ExprNode* (*mergeEqualRationalPowers)(ExprNode* tree) = nullptr;
    ExprNode* (*fnEquation)(ExprNode* eq) = nullptr;                 // an equation result tidied
    ExprNode* (*reduceModP)(ExprNode* expr, ExprNode* p) = nullptr;  // integers mod p (p freed)
    // A list of solution conditions for var (var stays the caller's); the
    // default gives the relation back, as for a relation it does not handle.
    ExprNode* (*solveInequality)(ExprNode* rel, const ExprNode* var) = nullptr;
    // Numerator and denominator (denominator 1 when there is none).
    void (*splitNumDen)(ExprNode* expr, ExprNode** num, ExprNode** den) = nullptr;
    // Assistant-mode actions and preparation steps (each takes a node over).
    ExprNode* (*assistTimes)(ExprNode* node) = nullptr;
    ExprNode* (*assistPlus)(ExprNode* node) = nullptr;
    ExprNode* (*assistPower)(ExprNode* node) = nullptr;
    ExprNode* (*assistAbs)(ExprNode* node) = nullptr;
    ExprNode* (*assistExp)(ExprNode* node) = nullptr;
    ExprNode* (*assistElementary)(ExprNode* node) = nullptr;
    ExprNode* (*assistExpand)(ExprNode* node) = nullptr;
    ExprNode* (*assistSimplify)(ExprNode* node) = nullptr;
    ExprNode* (*assistLogic)(ExprNode* node) = nullptr;
    ExprNode* (*assistNegate)(ExprNode* node) = nullptr;
    ExprNode* (*assistSubtract)(ExprNode* node) = nullptr;
    ExprNode* (*assistDivide)(ExprNode* node) = nullptr;
    ExprNode* (*assistSqrt)(ExprNode* node) = nullptr;
    ExprNode* (*assistPercent)(ExprNode* node) = nullptr;
    ExprNode* (*assistKind55)(ExprNode* node) = nullptr;
    ExprNode* (*assistKind123)(ExprNode* node) = nullptr;
    ExprNode* (*assistPiecewisePrep)(ExprNode* node) = nullptr;
    ExprNode* (*assistInsertPrep)(ExprNode* node) = nullptr;
    ExprNode* (*assistEvalTailArgs)(ExprNode* node) = nullptr;
    // The derivative of an integral in the same variable replaced by the
    // integrand: the new tree, or null (tree freed) when there is none, the
    // default.
    ExprNode* (*cancelDiffOfIntegral)(ExprNode* tree) = nullptr;

    // Computations; the default is the unevaluated node named.
    // arg of the symbolic complex value re + i im.
    ExprNode* (*angleOfParts)(ExprNode* re, ExprNode* im) = nullptr;
    // The symbolic complex value (kind 118).
    ExprNode* (*makeComplex)(ExprNode* re, ExprNode* im) = nullptr;
    ExprNode* (*imCore)(ExprNode* expr) = nullptr;                       // im(expr)
    ExprNode* (*reCore)(ExprNode* expr) = nullptr;                       // re(expr)
    ExprNode* (*conjoinConditions)(ExprNode* a, ExprNode* b) = nullptr;  // a and b
    ExprNode* (*exprMod)(ExprNode* a, ExprNode* b) = nullptr;            // mod(a, b)
    // expr (consumed) factored over the rationals in var (borrowed); the
    // default gives expr back unfactored.
    ExprNode* (*factorInVar)(ExprNode* expr, const ExprNode* var) = nullptr;
    // The signed degree of expr in var (x^-2 has degree -2, 0 has -32767);
    // the default answers -1, which callers read as unknown.
    int (*degreeIn)(const ExprNode* expr, const ExprNode* var) = nullptr;

    // Polynomial term lists (var stays the caller's unless freed); the
    // defaults are the kernel's own (cas_term_list_convert.h).
    ExprNode* (*polyTermList)(ExprNode* expr, const ExprNode* var) = nullptr;
    ExprNode* (*polyTermListNoExpand)(ExprNode* expr, const ExprNode* var) = nullptr;
    ExprNode* (*polyFromTermList)(ExprNode* list, ExprNode* var) = nullptr;        // var freed
    ExprNode* (*termListToFactoredExpr)(ExprNode* list, ExprNode* var) = nullptr;  // var freed

    // The first name leaf met depth first, copied; null when none (default).
    ExprNode* (*firstName)(const ExprNode* tree) = nullptr;
    // An integer-valued node as a 16-bit integer; raises 15 otherwise (the
    // default raises 15 for every node).
    int (*nodeToInt16Overflow)(const ExprNode* node) = nullptr;
    // The same, raising 16 (the default raises 16 for every node).
    int (*nodeToInt16Domain)(const ExprNode* node) = nullptr;
    // Equations as left side minus right side, through lists and matrices;
    // other trees unchanged (the default gives the argument back).
    ExprNode* (*equationToDiff)(ExprNode* tree) = nullptr;

    // Graph and numeric-solve services (the calculus and equation layers).
    // lim(expr, var, point) from below (-1), above (1) or both sides (0);
    // all consumed but var. Default: the unevaluated lim node.
    ExprNode* (*limitInternal)(ExprNode* expr, const ExprNode* var, ExprNode* point,
                               int direction) = nullptr;
    // 1 when a part of expr has the edge of its real domain at point, on the
    // side that `direction` (0 or 1) names. Default: 0, no edge known.
    int (*domainEdgeTest)(const ExprNode* expr, const ExprNode* var, const ExprNode* point,
                          int direction) = nullptr;
    // Stored variables of the tree replaced by their values. Default: the
    // tree back.
    ExprNode* (*substituteVariables)(ExprNode* tree) = nullptr;
    // Solutions of expr = 0 for var (borrowed) as a list of equations, or an
    // error node. Default: the unevaluated solve(expr = 0, var), which no
    // caller may read as a list of solutions.
    ExprNode* (*solveExprForVar)(ExprNode* expr, const ExprNode* var, int context) = nullptr;
    // The tree over one denominator. Default: the tree back.
    ExprNode* (*toSingleFraction)(ExprNode* tree) = nullptr;
    // Singular factors of f in var that a plot must not connect across:
    // tangent poles, piecewise boundaries, finCalc cases. A factor, or null
    // for none (the default).
    ExprNode* (*tangentPoleFactor)(const ExprNode* f, const ExprNode* var) = nullptr;
    ExprNode* (*piecewiseBoundaryFactor)(const ExprNode* f, const ExprNode* var) = nullptr;
    ExprNode* (*finCalcCaseFactor)(const ExprNode* f, const ExprNode* var) = nullptr;
    // The instances of a solution holding constn between lo and hi, as a
    // list, or an error node. Default: the solution back, unexpanded.
    ExprNode* (*expandConstnInRange)(ExprNode* solution, const ExprNode* lo, const ExprNode* hi,
                                     int mode) = nullptr;

    // Modular arithmetic on big integers (operands consumed); the defaults
    // are the kernel's own (big_int_mod.h).
    BigInt* (*bigModP)(BigInt* a, BigInt* p) = nullptr;
    BigInt* (*bigSubModP)(BigInt* a, BigInt* b, BigInt* p) = nullptr;
    BigInt* (*bigMulModP)(BigInt* a, BigInt* b, BigInt* p) = nullptr;
    BigInt* (*bigInvModP)(BigInt* a, BigInt* p) = nullptr;
    BigInt* (*bigSymmetricMod)(BigInt* a, BigInt* p) = nullptr;
};

// The matrix, list and number-function library (algebra/matrix).
struct CasMatrixServices {
    // 1 for numbers and constants only. Default: the kernel's own walk
    // (cas_numeric_const.h), as is the next entry's.
    int (*isNumericConst)(const ExprNode* tree) = nullptr;
    // 1 when *value (a new tree) is a numeric value of expr that differs from
    // it; 0 and *value untouched otherwise.
    int (*tryNumericValue)(const ExprNode* expr, ExprNode** value) = nullptr;
    ExprNode* (*matDet)(ExprNode* m) = nullptr;      // det(m)
    ExprNode* (*matInverse)(ExprNode* m) = nullptr;  // m^-1
    // Eigenvectors of m for the listed eigenvalues; default eigVc(m), the
    // list freed.
    ExprNode* (*eigenVectorsFor)(ExprNode* m, ExprNode* eigenvalues, int normalized) = nullptr;
    ExprNode* (*scalarMatrix)(ExprNode* v, int n) = nullptr;  // v times ident(n)
    // A real or integer node as a decimal value; default Undefined.
    void (*nodeToBcd)(const ExprNode* node, BcdReal* out) = nullptr;
    // The augment handler on a call node; default the call unevaluated.
    ExprNode* (*fnAugment)(ExprNode* call) = nullptr;
    // The next random number of the system's seed; default Undefined.
    void (*readRandomSeed)(BcdReal* out) = nullptr;
    // The handlers of n!, nCr and intg on a call node; default the node
    // unevaluated.
    ExprNode* (*fnFactorial)(ExprNode* node) = nullptr;
    ExprNode* (*fnNCr)(ExprNode* node) = nullptr;
    ExprNode* (*fnIntg)(ExprNode* node) = nullptr;
    // The definite integral of a stored integrand over numeric bounds into
    // *out; 0 or a code. Default: Undefined and 27 (cannot integrate).
    int (*numIntegrate)(const std::uint8_t* integrand, const std::uint8_t* variable,
                        const BcdReal* lower, const BcdReal* upper, BcdReal* tolerance,
                        int angleUnit, int complexMode, BcdComplex* out, int trigFlag) = nullptr;
};

// The statistics engine (stats); defaults give Undefined and status
// 201.
struct CasStatServices {
    // The inverse normal distribution; the status, 0 or an error code.
    int (*invNormCDValue)(int selector, const BcdReal* probability, const BcdReal* sigma,
                          const BcdReal* mean, BcdReal* out) = nullptr;
    // ln(n choose k), with the first failing step's code in *status.
    BcdReal (*lnBinomial)(const BcdReal* n, const BcdReal* k, int* status) = nullptr;
};

// The program language (apps/program).
struct CasProgramServices {
    // Runs a program in function mode on the stored argument list in the
    // 15360-byte buffer and leaves its result there; 0 or the code to raise.
    // Default: 43, programs cannot run.
    int (*runFromExpression)(const char* folder, const char* name, std::uint8_t* buffer) = nullptr;
    // Opens the text-variable editor on the variable (default: nothing).
    void (*openTextEditor)(const char* folder, const char* name) = nullptr;
    // The graph window's pixel at (column, row counted from 1) and at the
    // world point (x, y): 1 set, 0 clear, -2 outside the view, -1 without a
    // graph window. Default: -1, there is no graph window.
    int (*graphPixelTest)(int column, int row) = nullptr;
    int (*graphPointTest)(const BcdReal& x, const BcdReal& y) = nullptr;
};

struct CasServices {
    // 0, or the result code to raise (1 when a break key was pressed).
    int (*pollBreak)() = nullptr;
    // Sets the expression scanner's input position word to 0; every raise
    // calls it before unwinding. The default does nothing (no parser yet).
    void (*resetInputPosition)() = nullptr;
    // The system allocator: a block of `bytes` or null, and its release.
    void* (*allocateBlock)(std::size_t bytes) = nullptr;
    void (*releaseBlock)(void* block) = nullptr;

    CasTextServices text;
    CasSolveServices solve;
    CasMatrixServices matrix;
    CasStatServices stat;
    CasProgramServices program;

    // Copies the text of the "Answer" variable into `buffer` (room for
    // kCasTextBufferSize bytes and a terminator): 0, -1 when there is no
    // Answer variable, 4 when it is longer. Default: the kernel's own
    // CasReadAnswerText. Base-N's "ans" reads it.
    int (*readAnswerText)(char* buffer) = nullptr;
};

CasServices CasDefaultServices();
const CasServices& CasGetServices();
// Installs services; a null member leaves its entry as it is, so that each
// layer names only its own entries:
//     CasSetSolveServices({.sign = CasSign, .compare = CasCompare});
void CasSetServices(const CasServices& services);
void CasSetTextServices(const CasTextServices& services);
void CasSetSolveServices(const CasSolveServices& services);
void CasSetMatrixServices(const CasMatrixServices& services);
void CasSetStatServices(const CasStatServices& services);
void CasSetProgramServices(const CasProgramServices& services);
// Back to the defaults (part of resetting the kernel's state).
void CasResetServices();

}  // namespace tl
