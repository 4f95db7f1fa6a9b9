// Stand-ins for algebra the graph tests need before the algebra has it:
// the integer part of a number, and a solver that answers given singular
// points.
#pragma once

#include <utility>
#include <vector>

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/expr_node.h"
#include "algebra/text/cas_number_services.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "numbers/bcd_rounding.h"

namespace tl {

inline constexpr int kKindIntPart = 181;

// int of a number: the greatest integer not above it (other arguments are
// left as they are).
inline ExprNode* FloorOfNumber(ExprNode* node) {
    BcdReal v{};
    if (CasNodeToReal(CasNthArg(node, 0), &v) != 0) return node;
    BcdReal whole = v;
    BcdIntPart(whole);
    if (GrfLess(v, whole)) whole = num::Sub(whole, GrfRealInt(1));
    int status = 0;
    ExprNode* out = CasNodeFromNumber(whole, &status);
    return status == 0 ? out : node;
}

// While it lives, the denominator's factor is the variable itself and its
// solutions are the equations variable = each of the given values.
class PoleSolver {
public:
    explicit PoleSolver(std::vector<const char*> poles) : saved_(CasGetServices()) {
        Poles() = std::move(poles);
        CasServices fake = saved_;
        fake.solve.tangentPoleFactor = [](const ExprNode*, const ExprNode* var) {
            return CasCopyTree(var);
        };
        fake.solve.solveExprForVar = [](ExprNode*, const ExprNode* var, int) {
            ExprNode* list = CasNewLeaf(kExprList, 0);
            for (const char* pole : Poles()) {
                int status = 0;
                ExprNode* value = CasNodeFromNumber(GrfReal(pole), &status);
                CasAppendArg(list, CasNewNode2Flags(kExprEqual, CasCopyTree(var), value));
            }
            return list;
        };
        CasSetServices(fake);
    }
    ~PoleSolver() { CasSetServices(saved_); }
    PoleSolver(const PoleSolver&) = delete;
    PoleSolver& operator=(const PoleSolver&) = delete;

private:
    static std::vector<const char*>& Poles() {
        static std::vector<const char*> poles;
        return poles;
    }
    CasServices saved_;
};

}  // namespace tl
