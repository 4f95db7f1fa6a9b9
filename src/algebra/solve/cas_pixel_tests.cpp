#include "algebra/solve/cas_pixel_tests.h"

#include <cstdint>

#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

int IsNameLeaf(const ExprNode* node) {
    return node->kind == kExprName ? 1 : 0;
}

// The two arguments as reals: 0, 1 when a name keeps them symbolic, or an
// error code.
int ReadPoint(const ExprNode* node, BcdReal out[2]) {
    if (node->argc != 2 || !node->args.rest) return kCasArgumentCount;
    const ExprNode* args[2] = {node->args.first, node->args.rest->node};
    for (const ExprNode* a : args)
        if (CasTreeAny(a, IsNameLeaf)) return 1;
    for (int i = 0; i < 2; ++i) {
        ExprNode* value = CasApproximate(CasCopyTree(args[i]));
        const bool real = value->kind == kExprReal;
        if (real) out[i] = value->real;
        CasFreeTree(value);
        if (!real) return kCasWrongArgumentType;
        if (BcdClassify(out[i]) != kBcdClassFinite) return kCasDomain;
    }
    return 0;
}

// The service's answer as the result, the node freed.
ExprNode* Answer(ExprNode* node, int answer) {
    CasFreeTree(node);
    return CasIntegerFromLong(answer);
}

}  // namespace

ExprNode* CasFnPlotTest(ExprNode* node) {
    BcdReal point[2]{};
    const int code = ReadPoint(node, point);
    if (code == 1) return node;
    if (code != 0) return CasAttachError(node, code);
    return Answer(node, CasGetServices().program.graphPointTest(point[0], point[1]));
}

ExprNode* CasFnPxlTest(ExprNode* node) {
    BcdReal pixel[2]{};
    const int code = ReadPoint(node, pixel);
    if (code == 1) return node;
    if (code != 0) return CasAttachError(node, code);
    std::int32_t column = 0;
    std::int32_t row = 0;
    if (BcdHasFraction(pixel[0]) || BcdHasFraction(pixel[1]) ||
        BcdToIntChecked(pixel[0], column) != 0 || BcdToIntChecked(pixel[1], row) != 0)
        return CasAttachError(node, kCasDomain);
    return Answer(node, CasGetServices().program.graphPixelTest(column, row));
}

}  // namespace tl
