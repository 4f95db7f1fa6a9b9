// Small pieces shared by the graph, table and numeric-solve services: names
// bound for the length of a call and given back on every way out, and the
// truth-value tests of evaluated conditions.
#pragma once

#include <vector>

#include "algebra/kernel/expr_node.h"

namespace tl {

ExprNode* CasFirstArgOf(const ExprNode* node);
ExprNode* CasSecondArgOf(const ExprNode* node);

// FALSE, or the error node of FALSE.
bool CasIsFalseLike(const ExprNode* node);
// TRUE, or the error node of TRUE.
bool CasIsTrueLike(const ExprNode* node);
// No Solution as a leaf or as an error node.
bool CasIsNoSolution(const ExprNode* node);

// Names bound unless they were bound already; the ones this bound are
// unbound by Release or at the latest when it goes out of scope.
class CasBindings {
public:
    CasBindings() = default;
    CasBindings(const CasBindings&) = delete;
    CasBindings& operator=(const CasBindings&) = delete;
    ~CasBindings() { Release(); }

    // 0, 35 for a reserved system name, 4 when the table is full.
    int Bind(const ExprNode* name);
    int BindText(const char* text);
    // The variable, then its companions as `companions` names them.
    template <typename CompanionsOf>
    int BindWithCompanions(const ExprNode* var, CompanionsOf companionsOf) {
        if (const int code = Bind(var)) return code;
        if (var->kind != kExprName) return 0;
        char text[kExprNameBytes + 1] = {};
        for (int i = 0; i < kExprNameBytes; ++i) text[i] = var->name.text[i];
        for (const char* name : companionsOf(text)) {
            companions_.push_back(name);
            if (const int code = BindText(name)) return code;
        }
        return 0;
    }
    const std::vector<const char*>& Companions() const { return companions_; }
    void Release();

private:
    std::vector<std::vector<char>> bound_;
    std::vector<const char*> companions_;
};

}  // namespace tl
