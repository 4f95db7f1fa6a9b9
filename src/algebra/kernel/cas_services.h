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

// The expression text library (subsystem 4).
struct CasTextServices {
    // Parse the kernel text buffer into a tree; *status 0, else the parser's
    // error code. Default: no tree, Invalid Syntax.
    ExprNode* (*parseExpr)(int* status);
    ExprNode* (*parseStructure)(int* status);  // the same, keeping the structure (Assistant)
    // A stored expression (16-bit length, then nodes) of `size` bytes read into
    // a new tree. Default: the error node 8.
    ExprNode* (*readStoredExpr)(const std::uint8_t* data, std::size_t size);
    // Bytes the tree takes as a stored expression. Default: 0.
    std::size_t (*storedSize)(const ExprNode* tree);
    // Writes the tree in the slot into buffer (size bytes); the buffer, or
    // null on failure. Default: null.
    std::uint8_t* (*writeStoredExpr)(ExprNode** slot, std::uint8_t* buffer, std::size_t size);
    // The output ordering of a result (takes it over).
    ExprNode* (*sortForDisplayLevel1)(ExprNode* tree);
    // A result prepared for display (simplify 0 for collect, 1 otherwise).
    ExprNode* (*prepareForOutput)(ExprNode* tree, int simplify);
    // A function node rebuilt with the parser's argument checks.
    ExprNode* (*buildFunctionNode)(ExprNode* node);
    // A user function or text variable: 0 found (mode 4 function with its
    // parameter and body texts, 2 text, else program), 32 or another code when
    // it cannot be used. Default: 48, not found.
    int (*getTextVarMode)(const char* folder, const char* name, const char** params,
                          const char** body, std::uint8_t* mode);
};

// The equation, factoring and simplification library (subsystem 10).
// Trees are taken over unless the entry reads `const`.
struct CasSolveServices {
    // Decisions.
    int (*sign)(const ExprNode* tree);                      // 1 +, 2 -, 0 zero, 3 undecided
    int (*compare)(const ExprNode* a, const ExprNode* b);   // 0 =, 1 >, 2 <, 3 undecided
    int (*compareNumeric)(ExprNode* a, ExprNode* b, int absolute);  // the same, approximated
    int (*compareWithOne)(const ExprNode* x);               // x against 1, codes as compare
    int (*compareWithOneApprox)(const ExprNode* x);         // the same after approximating
    int (*nonRealCheck)(const ExprNode* expr, int mode);    // 0 real, 1 non-real, 2 undecided
    int (*isNonNegative)(const ExprNode* expr);             // 1 known to be >= 0
    int (*conditionsEqual)(const ExprNode* a, const ExprNode* b);  // 1 the same condition
    int (*sameMagnitude)(const ExprNode* a, const ExprNode* b);    // 1 equal absolute values
    int (*hasSpecialFn)(const ExprNode* tree);  // 1 special forms or functions (default 1)
    int (*reducePiMultiple)(ExprNode** x);      // 1 when *x became a multiple of pi mod 2 pi

    // Rewritings; the default gives the argument back.
    ExprNode* (*argOfComplex)(ExprNode* argNode);  // arg(z) of a complex z
    ExprNode* (*complexExpandTree)(ExprNode* expr);  // real part + i imaginary part
    ExprNode* (*complexToSum)(ExprNode* expr);       // symbolic complex values as sums
    ExprNode* (*complexToSumEval)(ExprNode* expr);   // the same, dispatched
    ExprNode* (*factorExpr)(ExprNode* expr);         // the polynomial factoring
    ExprNode* (*factorNumDen)(ExprNode* expr);       // over one denominator, factored
    ExprNode* (*lnComplexArg)(ExprNode* lnNode);     // ln z as ln|z| + i arg z
    ExprNode* (*logComplexArg)(ExprNode* logNode);   // the same for log
    ExprNode* (*logToLn)(ExprNode* tree);            // log(x) as ln(x)/ln(10)
    ExprNode* (*collectLnTerms)(ExprNode* tree);     // ln terms of sums joined
    ExprNode* (*collectLogTerms)(ExprNode* tree);    // log terms of sums joined
    ExprNode* (*normalizeRelations)(ExprNode* tree);  // relations in the inequality form
    ExprNode* (*productTidyPass)(ExprNode* tree);    // the simplifier's pass on products
    ExprNode* (*simplifyExpr)(ExprNode* expr);       // the simplifier
    ExprNode* (*simplifyPass)(ExprNode* expr);       // one pass of it, evaluated
    ExprNode* (*sinOfPiMultiple)(ExprNode* sinNode);  // exact sines of multiples of pi
    ExprNode* (*swapRelationSides)(ExprNode* rel);   // b > a for a < b
    ExprNode* (*reduceModP)(ExprNode* expr, ExprNode* p);  // integers mod p (p freed)
    // A list of solution conditions for var (var stays the caller's); the
    // default gives the relation back, as for a relation it does not handle.
    ExprNode* (*solveInequality)(ExprNode* rel, const ExprNode* var);
    // Numerator and denominator (denominator 1 when there is none).
    void (*splitNumDen)(ExprNode* expr, ExprNode** num, ExprNode** den);
    // Assistant-mode actions and preparation steps (each takes a node over).
    ExprNode* (*assistTimes)(ExprNode* node);
    ExprNode* (*assistPlus)(ExprNode* node);
    ExprNode* (*assistPower)(ExprNode* node);
    ExprNode* (*assistAbs)(ExprNode* node);
    ExprNode* (*assistExp)(ExprNode* node);
    ExprNode* (*assistElementary)(ExprNode* node);
    ExprNode* (*assistExpand)(ExprNode* node);
    ExprNode* (*assistSimplify)(ExprNode* node);
    ExprNode* (*assistLogic)(ExprNode* node);
    ExprNode* (*assistNegate)(ExprNode* node);
    ExprNode* (*assistSubtract)(ExprNode* node);
    ExprNode* (*assistDivide)(ExprNode* node);
    ExprNode* (*assistSqrt)(ExprNode* node);
    ExprNode* (*assistPercent)(ExprNode* node);
    ExprNode* (*assistKind55)(ExprNode* node);
    ExprNode* (*assistKind123)(ExprNode* node);
    ExprNode* (*assistPiecewisePrep)(ExprNode* node);
    ExprNode* (*assistInsertPrep)(ExprNode* node);
    ExprNode* (*assistEvalTailArgs)(ExprNode* node);

    // Computations; the default is the unevaluated node named.
    ExprNode* (*angleOfParts)(ExprNode* re, ExprNode* im);  // arg of the symbolic complex value
    ExprNode* (*makeComplex)(ExprNode* re, ExprNode* im);   // the symbolic complex value (118)
    ExprNode* (*imCore)(ExprNode* expr);                    // im(expr)
    ExprNode* (*reCore)(ExprNode* expr);                    // re(expr)
    ExprNode* (*conjoinConditions)(ExprNode* a, ExprNode* b);  // a and b
    ExprNode* (*exprMod)(ExprNode* a, ExprNode* b);            // mod(a, b)

    // Polynomial term lists; the default gives the argument back, which the
    // term-list code sees as "not a term list" (var stays the caller's).
    ExprNode* (*polyTermList)(ExprNode* expr, const ExprNode* var);
    ExprNode* (*polyTermListNoExpand)(ExprNode* expr, const ExprNode* var);
    ExprNode* (*polyFromTermList)(ExprNode* list, ExprNode* var);  // var freed
    ExprNode* (*termListToFactoredExpr)(ExprNode* list, ExprNode* var);  // var freed

    // The first name leaf met depth first, copied; null when none (default).
    ExprNode* (*firstName)(const ExprNode* tree);
    // An integer-valued node as a 16-bit integer; raises 15 otherwise (the
    // default raises 15 for every node).
    int (*nodeToInt16Overflow)(const ExprNode* node);

    // Modular arithmetic on big integers (operands consumed); the default
    // gives a special value, which becomes Undefined in a tree.
    BigInt* (*bigModP)(BigInt* a, BigInt* p);
    BigInt* (*bigSubModP)(BigInt* a, BigInt* b, BigInt* p);
    BigInt* (*bigMulModP)(BigInt* a, BigInt* b, BigInt* p);
    BigInt* (*bigInvModP)(BigInt* a, BigInt* p);
    BigInt* (*bigSymmetricMod)(BigInt* a, BigInt* p);
};

// The matrix, list and number-function library (subsystem 12).
struct CasMatrixServices {
    int (*isNumericConst)(const ExprNode* tree);  // 1 numbers and constants only (default 0)
    // 1 when *value (a new tree) is a numeric value of expr that differs from
    // it; 0 and *value untouched otherwise (default).
    int (*tryNumericValue)(const ExprNode* expr, ExprNode** value);
    ExprNode* (*matDet)(ExprNode* m);      // det(m)
    ExprNode* (*matInverse)(ExprNode* m);  // m^-1
    // Eigenvectors of m for the listed eigenvalues; default eigVc(m), the
    // list freed.
    ExprNode* (*eigenVectorsFor)(ExprNode* m, ExprNode* eigenvalues, int normalized);
    ExprNode* (*scalarMatrix)(ExprNode* v, int n);  // v times ident(n)
    // The next random number of the system's seed; default Undefined.
    void (*readRandomSeed)(BcdReal* out);
};

// The statistics engine (subsystem 19); defaults give Undefined and status
// 201.
struct CasStatServices {
    // The inverse normal distribution; the status, 0 or an error code.
    int (*invNormCDValue)(int selector, const BcdReal* probability, const BcdReal* sigma,
                          const BcdReal* mean, BcdReal* out);
    // ln(n choose k), with the first failing step's code in *status.
    BcdReal (*lnBinomial)(const BcdReal* n, const BcdReal* k, int* status);
};

// The program language (subsystem 25).
struct CasProgramServices {
    // Runs a program in function mode on the stored argument list in the
    // 15360-byte buffer and leaves its result there; 0 or the code to raise.
    // Default: 43, programs cannot run.
    int (*runFromExpression)(const char* folder, const char* name, std::uint8_t* buffer);
    // Opens the text-variable editor on the variable (default: nothing).
    void (*openTextEditor)(const char* folder, const char* name);
};

struct CasServices {
    // 0, or the result code to raise (1 when a break key was pressed).
    int (*pollBreak)();
    // Sets the expression scanner's input position word to 0; every raise
    // calls it before unwinding. The default does nothing (no parser yet).
    void (*resetInputPosition)();
    // The system allocator: a block of `bytes` or null, and its release.
    void* (*allocateBlock)(std::size_t bytes);
    void (*releaseBlock)(void* block);

    CasTextServices text;
    CasSolveServices solve;
    CasMatrixServices matrix;
    CasStatServices stat;
    CasProgramServices program;
};

CasServices CasDefaultServices();
const CasServices& CasGetServices();
// Installs services; a null member leaves its entry as it is.
void CasSetServices(const CasServices& services);
void CasSetTextServices(const CasTextServices& services);
void CasSetSolveServices(const CasSolveServices& services);
void CasSetMatrixServices(const CasMatrixServices& services);
void CasSetStatServices(const CasStatServices& services);
void CasSetProgramServices(const CasProgramServices& services);
// Back to the defaults (part of resetting the kernel's state).
void CasResetServices();

}  // namespace tl
