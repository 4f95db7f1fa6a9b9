// The reserved names under which Geometry keeps the variables x, y, t, r and
// theta inside its curve expressions, so that stored variables of the same
// names cannot change a curve. Texts shown to the user carry the plain names.
#pragma once

#include "algebra/text/expr_ref.h"
#include "base/mb_string.h"

namespace tl {

struct ExprNode;

// Internal names: 0xED 0xEB followed by "x", "y", "t", "r" or "th".
inline constexpr const char* kGeoInternalX = "\xED\xEBx";
inline constexpr const char* kGeoInternalY = "\xED\xEBy";
inline constexpr const char* kGeoInternalT = "\xED\xEBt";
inline constexpr const char* kGeoInternalR = "\xED\xEBr";
inline constexpr const char* kGeoInternalTheta = "\xED\xEBth";
// The handheld's theta character.
inline constexpr const char* kGeoTheta = "\xED\x6E";

// In place; a null tree is left alone.
void GeoRenameToInternal(ExprNode* tree);
void GeoRenameFromInternal(ExprNode* tree);

// A handle on a renamed copy of the expression (the argument is not
// changed); an empty or invalid handle comes back as it is.
ExprRef GeoExprToInternal(const ExprRef& expression);
// The expression's text with the plain names in place of the internal ones.
MbString GeoExprUserText(const ExprRef& expression);
// The name leaf of an internal variable, as an expression handle.
ExprRef GeoInternalVariable(const char* internalName);

}  // namespace tl
