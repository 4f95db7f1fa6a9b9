#include "algebra/solve/cas_conditions.h"

#include <algorithm>
#include <vector>

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_normal_relations.h"
#include "algebra/solve/cas_truth.h"

namespace tl {

namespace {

using Atoms = std::vector<ExprNode*>;

void FreeAll(Atoms& atoms) {
    for (ExprNode* t : atoms) CasFreeTree(t);
    atoms.clear();
}

// The members of an and, nested ands spliced in; the tree is taken over.
void Flatten(ExprNode* cond, Atoms* out) {
    if (cond->kind != kExprAnd || !CasHasArgs(cond)) {
        out->push_back(cond);
        return;
    }
    while (cond->argc > 0 && cond->args.first) Flatten(CasPopFirstArg(cond), out);
    CasFreeTree(cond);
}

// Left-nested binary nodes of `kind`; no members give `empty`.
ExprNode* Join(int kind, Atoms& atoms, int empty) {
    if (atoms.empty()) return CasError(empty);
    ExprNode* result = atoms.front();
    for (std::size_t i = 1; i < atoms.size(); ++i) result = CasNewNode2(kind, result, atoms[i]);
    atoms.clear();
    return result;
}

ExprNode* Side(const ExprNode* rel) {
    return rel->args.rest->node;
}

bool IsStrict(const ExprNode* rel) {
    return rel->kind == kExprLess || rel->kind == kExprGreater;
}

bool IsLower(const ExprNode* rel) {
    return rel->kind == kExprGreater || rel->kind == kExprGreaterEqual;
}

bool IsUpper(const ExprNode* rel) {
    return rel->kind == kExprLess || rel->kind == kExprLessEqual;
}

// The conditions on one name: at most one lower and one upper bound or one
// equation, the not-equal relations, and what did not compare.
struct NameGroup {
    ExprNode* name = nullptr;  // a copy
    ExprNode* lo = nullptr;
    ExprNode* hi = nullptr;
    ExprNode* point = nullptr;
    Atoms notEqual;
    Atoms extra;

    void FreeAll() {
        for (ExprNode* t : {name, lo, hi, point}) CasFreeTree(t);
        name = lo = hi = point = nullptr;
        tl::FreeAll(notEqual);
        tl::FreeAll(extra);
    }
};

// One slot of the result, in the order the conditions came: a name's group
// or a condition kept as it is.
struct Entry {
    int group = -1;
    ExprNode* atom = nullptr;
};

class Merger {
public:
    explicit Merger(int* steps) : steps_(steps) {}

    // Takes the conditions over; the merged condition, the error node 247
    // when they contradict each other, 246 when none is left.
    ExprNode* Merge(Atoms atoms) {
        for (std::size_t i = 0; i < atoms.size(); ++i) {
            if (!Add(atoms[i])) {
                for (std::size_t j = i + 1; j < atoms.size(); ++j) CasFreeTree(atoms[j]);
                return Contradiction();
            }
        }
        Atoms out;
        bool empty = false;
        for (Entry& e : entries_) {
            if (e.group < 0) {
                out.push_back(e.atom);
                e.atom = nullptr;
            } else if (!empty) {
                empty = !Finish(groups_[static_cast<std::size_t>(e.group)], &out);
            }
        }
        if (empty) {
            FreeAll(out);
            return Contradiction();
        }
        entries_.clear();
        for (NameGroup& g : groups_) g.FreeAll();
        groups_.clear();
        return Join(kExprAnd, out, kCasTrue);
    }

    ~Merger() {
        for (Entry& e : entries_) CasFreeTree(e.atom);
        for (NameGroup& g : groups_) g.FreeAll();
    }

private:
    ExprNode* Contradiction() {
        for (Entry& e : entries_) {
            CasFreeTree(e.atom);
            e.atom = nullptr;
        }
        entries_.clear();
        for (NameGroup& g : groups_) g.FreeAll();
        groups_.clear();
        return CasError(kCasFalse);
    }

    // False when the condition contradicts what is there.
    bool Add(ExprNode* atom) {
        const CasTruth t = CasJudgeCondition(atom);
        if (t != CasTruth::kUndecided) {
            CasFreeTree(atom);
            return t == CasTruth::kTrue;
        }
        if (!CasIsNormalRelation(atom)) {
            entries_.push_back({-1, atom});
            return true;
        }
        const ExprNode* name = atom->args.first;
        for (std::size_t i = 0; i < groups_.size(); ++i) {
            if (!CasTreeEqual(groups_[i].name, name)) continue;
            if (*steps_ >= kCasMaxMergeSteps) break;
            ++*steps_;
            return Into(groups_[i], atom);
        }
        if (*steps_ >= kCasMaxMergeSteps && HasGroup(name)) {
            entries_.push_back({-1, atom});
            return true;
        }
        groups_.emplace_back();
        groups_.back().name = CasCopyTree(name);
        entries_.push_back({static_cast<int>(groups_.size() - 1), nullptr});
        return Into(groups_.back(), atom);
    }

    bool HasGroup(const ExprNode* name) const {
        return std::any_of(groups_.begin(), groups_.end(),
                           [&](const NameGroup& g) { return CasTreeEqual(g.name, name); });
    }

    // Keeps the tighter of two bounds; `better` is the order in which the new
    // bound is the tighter one.
    static void Tighten(ExprNode** slot, ExprNode* atom, int better, NameGroup& g) {
        if (!*slot) {
            *slot = atom;
            return;
        }
        const int order = CasCompare(Side(atom), Side(*slot));
        if (order == better || (order == kCasOrderEqual && IsStrict(atom) && !IsStrict(*slot))) {
            std::swap(*slot, atom);
            CasFreeTree(atom);
        } else if (order == kCasUndecided) {
            g.extra.push_back(atom);
        } else {
            CasFreeTree(atom);
        }
    }

    static bool Into(NameGroup& g, ExprNode* atom) {
        if (IsLower(atom)) {
            Tighten(&g.lo, atom, kCasOrderGreater, g);
        } else if (IsUpper(atom)) {
            Tighten(&g.hi, atom, kCasOrderLess, g);
        } else if (atom->kind == kExprEqual) {
            if (!g.point) {
                g.point = atom;
                return true;
            }
            const int order = CasCompare(Side(atom), Side(g.point));
            if (order == kCasUndecided) {
                g.extra.push_back(atom);
                return true;
            }
            CasFreeTree(atom);
            return order == kCasOrderEqual;
        } else {
            for (const ExprNode* n : g.notEqual) {
                if (CasCompare(Side(atom), Side(n)) == kCasOrderEqual) {
                    CasFreeTree(atom);
                    return true;
                }
            }
            g.notEqual.push_back(atom);
        }
        return true;
    }

    // A point against a bound: false when the point lies outside; the bound
    // goes when the point lies inside.
    static bool PointWithin(NameGroup& g, ExprNode** bound, int inside) {
        if (!*bound) return true;
        const int order = CasCompare(Side(g.point), Side(*bound));
        if (order == kCasUndecided) return true;
        if (order == kCasOrderEqual ? IsStrict(*bound) : order != inside) return false;
        CasFreeTree(*bound);
        *bound = nullptr;
        return true;
    }

    // A not-equal on a bound opens it; outside the interval it vanishes.
    static bool NotEqualGoes(const ExprNode* ne, ExprNode* bound, int outside) {
        if (!bound) return false;
        const int order = CasCompare(Side(ne), Side(bound));
        if (order == kCasOrderEqual) {
            if (bound->kind == kExprGreaterEqual) bound->kind = kExprGreater;
            if (bound->kind == kExprLessEqual) bound->kind = kExprLess;
            return true;
        }
        return order == outside;
    }

    // Appends the group's conditions to out; false when they contradict.
    static bool Finish(NameGroup& g, Atoms* out) {
        if (g.lo && g.hi && !g.point) {
            const int order = CasCompare(Side(g.lo), Side(g.hi));
            if (order == kCasOrderGreater) return false;
            if (order == kCasOrderEqual) {
                if (IsStrict(g.lo) || IsStrict(g.hi)) return false;
                g.point = g.lo;
                g.point->kind = kExprEqual;
                g.lo = nullptr;
                CasFreeTree(g.hi);
                g.hi = nullptr;
            }
        }
        if (g.point) {
            if (!PointWithin(g, &g.lo, kCasOrderGreater) || !PointWithin(g, &g.hi, kCasOrderLess))
                return false;
            Atoms kept;
            bool contradicts = false;
            for (ExprNode* n : g.notEqual) {
                const int order = CasCompare(Side(g.point), Side(n));
                contradicts |= order == kCasOrderEqual;
                if (order == kCasUndecided)
                    kept.push_back(n);
                else
                    CasFreeTree(n);
            }
            g.notEqual = kept;
            if (contradicts) return false;
        } else {
            Atoms kept;
            for (ExprNode* n : g.notEqual) {
                if (NotEqualGoes(n, g.lo, kCasOrderLess) || NotEqualGoes(n, g.hi, kCasOrderGreater))
                    CasFreeTree(n);
                else
                    kept.push_back(n);
            }
            g.notEqual = kept;
        }
        for (ExprNode** a : {&g.point, &g.lo, &g.hi}) {
            if (*a) out->push_back(*a);
            *a = nullptr;
        }
        for (Atoms* list : {&g.notEqual, &g.extra}) {
            out->insert(out->end(), list->begin(), list->end());
            list->clear();
        }
        return true;
    }

    int* steps_;
    std::vector<Entry> entries_;
    std::vector<NameGroup> groups_;
};

ExprNode* MergeAtoms(Atoms atoms, int* steps);

// (p or q) and r as (p and r) or (q and r), each merged; false members go,
// a true one decides.
ExprNode* Distribute(Atoms atoms, std::size_t orAt, int* steps) {
    ExprNode* alternatives = atoms[orAt];
    atoms.erase(atoms.begin() + static_cast<std::ptrdiff_t>(orAt));
    Atoms choices;
    while (alternatives->argc > 0 && alternatives->args.first) {
        ExprNode* choice = CasPopFirstArg(alternatives);
        if (choice->kind == kExprOr) {
            // Nested ors are alternatives of the same list.
            while (choice->argc > 0 && choice->args.first)
                CasAppendArg(alternatives, CasPopFirstArg(choice));
            CasFreeTree(choice);
            continue;
        }
        choices.push_back(choice);
    }
    CasFreeTree(alternatives);
    Atoms results;
    bool alwaysTrue = false;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        Atoms branch;
        for (const ExprNode* a : atoms) branch.push_back(CasCopyTree(a));
        Flatten(choices[i], &branch);
        ExprNode* r = MergeAtoms(std::move(branch), steps);
        const CasTruth t = CasTruthOf(r);
        if (t == CasTruth::kFalse) {
            CasFreeTree(r);
        } else if (t == CasTruth::kTrue) {
            CasFreeTree(r);
            alwaysTrue = true;
            for (std::size_t j = i + 1; j < choices.size(); ++j) CasFreeTree(choices[j]);
            break;
        } else {
            results.push_back(r);
        }
    }
    FreeAll(atoms);
    if (alwaysTrue) {
        FreeAll(results);
        return CasError(kCasTrue);
    }
    return Join(kExprOr, results, kCasFalse);
}

ExprNode* MergeAtoms(Atoms atoms, int* steps) {
    if (*steps < kCasMaxMergeSteps) {
        for (std::size_t i = 0; i < atoms.size(); ++i)
            if (atoms[i]->kind == kExprOr && CasHasArgs(atoms[i]))
                return Distribute(std::move(atoms), i, steps);
    }
    Merger merger(steps);
    return merger.Merge(std::move(atoms));
}

bool IsPassedOn(const ExprNode* c) {
    return c->kind == kExprError && !CasErrorHasCode(c, kCasTrue) &&
           !CasErrorHasCode(c, kCasFalse) && !CasErrorHasCode(c, kCasIdentity) &&
           !CasErrorHasCode(c, kCasUndefined);
}

// Both lists hold equal trees, each matched once.
bool SameMembers(const Atoms& a, const Atoms& b) {
    if (a.size() != b.size()) return false;
    std::vector<bool> used(b.size(), false);
    for (const ExprNode* x : a) {
        bool found = false;
        for (std::size_t j = 0; j < b.size() && !found; ++j) {
            if (used[j] || !CasTreeEqual(x, b[j])) continue;
            used[j] = found = true;
        }
        if (!found) return false;
    }
    return true;
}

bool SameNormalForm(const ExprNode* a, const ExprNode* b) {
    Atoms xa;
    Atoms xb;
    Flatten(CasNormalizeRelations(CasCopyTree(a)), &xa);
    Flatten(CasNormalizeRelations(CasCopyTree(b)), &xb);
    const bool same = SameMembers(xa, xb);
    FreeAll(xa);
    FreeAll(xb);
    return same;
}

}  // namespace

ExprNode* CasConjoinConditions(ExprNode* a, ExprNode* b) {
    if (!a || !b) {
        CasFreeTree(a);
        CasFreeTree(b);
        return CasError(kCasWrongArgumentType);
    }
    for (ExprNode* c : {a, b}) {
        if (!IsPassedOn(c)) continue;
        CasFreeTree(c == a ? b : a);
        return c;
    }
    const CasTruth ta = CasJudgeCondition(a);
    const CasTruth tb = CasJudgeCondition(b);
    if (ta == CasTruth::kFalse || tb == CasTruth::kFalse) return CasFreeAndError2(a, b, kCasFalse);
    if (ta == CasTruth::kTrue) {
        CasFreeTree(a);
        return b;
    }
    if (tb == CasTruth::kTrue) {
        CasFreeTree(b);
        return a;
    }
    if (CasConditionsEqual(a, b)) {
        CasFreeTree(b);
        return a;
    }
    Atoms atoms;
    Flatten(CasNormalizeRelations(a), &atoms);
    Flatten(CasNormalizeRelations(b), &atoms);
    int steps = 0;
    return MergeAtoms(std::move(atoms), &steps);
}

int CasConditionsEqual(const ExprNode* a, const ExprNode* b) {
    if (!a || !b) return a == b;
    if (CasTreeEqual(a, b)) return 1;
    const CasTruth ta = CasTruthOf(a);
    if (ta != CasTruth::kUndecided) return ta == CasTruthOf(b);
    if (a->kind == b->kind && a->argc == 2 && b->argc == 2 &&
        (a->kind == kExprAnd || a->kind == kExprOr || a->kind == kExprXor)) {
        const ExprNode* a1 = a->args.first;
        const ExprNode* a2 = a->args.rest->node;
        const ExprNode* b1 = b->args.first;
        const ExprNode* b2 = b->args.rest->node;
        if ((CasConditionsEqual(a1, b1) && CasConditionsEqual(a2, b2)) ||
            (CasConditionsEqual(a1, b2) && CasConditionsEqual(a2, b1)))
            return 1;
    }
    if (CasTruthOf(b) != CasTruth::kUndecided) return 0;
    return SameNormalForm(a, b) ? 1 : 0;
}

}  // namespace tl
