// Expressions dropped on the DiffEq graph. A dropped text becomes equations
// (a list of right-hand sides, a derivative equation of order up to three,
// or the pair x' = f, y' = g), a graph y = f(x), or a matrix of initial
// conditions. Derivative equations are rewritten into the first-order
// system the solver integrates: y' = f gives {f}, y'' = f gives {y2, f} with
// y as y1 and y' as y2, and the pair gives {f, g}.
#pragma once

#include <string>

namespace tl {

class DeqDocument;
struct ExprNode;

// The rewrite's kinds: none recognised, a system from an equation of order 2
// or 3, one first-order equation, a phase-plane pair.
namespace DeqRewriteKind {
constexpr int kNone = -1;
constexpr int kSystem = 0;
constexpr int kFirstOrder = 1;
constexpr int kPhasePlane = 2;
}  // namespace DeqRewriteKind

// The rewritten tree (C-allocated, the caller frees it with
// CasFreeTreeWith(tree, std::free)), a copy of the input when nothing is
// recognised; the kind into outKind.
ExprNode* DeqRewriteEquations(const ExprNode* tree, int& outKind);

// Stores what the text holds in the document; false when the text does not
// parse or nothing was stored.
bool DeqDropText(DeqDocument& document, const std::string& text);

}  // namespace tl
