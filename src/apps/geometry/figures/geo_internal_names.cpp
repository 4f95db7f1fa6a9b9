#include "apps/geometry/figures/geo_internal_names.h"

#include <cstdlib>

#include "algebra/kernel/expr_node.h"
#include "algebra/text/cas_app_tree_services.h"

namespace tl {

namespace {

struct NamePair {
    const char* user;
    const char* internal;
};

constexpr NamePair kNames[] = {
    {"x", kGeoInternalX}, {"y", kGeoInternalY},           {"t", kGeoInternalT},
    {"r", kGeoInternalR}, {kGeoTheta, kGeoInternalTheta},
};

void Rename(ExprNode* tree, const char* from, const char* to) {
    char field[kExprNameBytes] = {};
    CasCopyName(field, from);
    CasRenameInTree(tree, field, to);
}

// The handle's tree copied, renamed and handed to a new handle.
ExprRef Renamed(const ExprRef& expression, void (*rename)(ExprNode*)) {
    const ExprRefBody* body = expression.Body();
    if (body == nullptr || body->tree == nullptr) return expression;
    ExprRef copy(expression);
    copy.Unshare();
    ExprNode* tree = copy.MakeUnique();
    if (tree == nullptr) return ExprRef();
    rename(tree);
    ExprRef out;
    out.SetTree(tree);
    return out;
}

}  // namespace

void GeoRenameToInternal(ExprNode* tree) {
    if (tree == nullptr) return;
    for (const NamePair& n : kNames) Rename(tree, n.user, n.internal);
}

void GeoRenameFromInternal(ExprNode* tree) {
    if (tree == nullptr) return;
    for (const NamePair& n : kNames) Rename(tree, n.internal, n.user);
}

ExprRef GeoExprToInternal(const ExprRef& expression) {
    return Renamed(expression, &GeoRenameToInternal);
}

MbString GeoExprUserText(const ExprRef& expression) {
    return Renamed(expression, &GeoRenameFromInternal).ToMbString();
}

ExprRef GeoInternalVariable(const char* internalName) {
    ExprRef name;
    name.SetTree(CasNameNodeSafe(internalName));
    return name;
}

}  // namespace tl
