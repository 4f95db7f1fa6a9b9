#include "algebra/matrix/cas_list_stats.h"

#include <vector>

#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_assist_eval.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_sign_tests.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/matrix/cas_list_edit.h"
#include "algebra/matrix/cas_mat_elements.h"
#include "algebra/matrix/cas_mat_prep.h"
#include "algebra/matrix/cas_max_pair.h"
#include "algebra/matrix/cas_sort.h"
#include "algebra/solve/cas_compare.h"
#include "base/setup_flags.h"

namespace tl {

namespace {

constexpr std::uint8_t kExprDivide = 122;
// Setup flag 34: the quartiles are data values (1) or medians of halves (0).
constexpr int kQuartileFlag = 34;

enum class Stat { Median, Q1, Q3, Percentile };

ExprNode* Undefined() {
    return CasNewLeaf(kExprUndefined, 0);
}

// The sorted data as groups: element and how often it occurs.
struct Groups {
    std::vector<const ExprNode*> items;
    std::vector<std::int64_t> counts;
    std::int64_t total = 0;

    // The element at 1-based position pos of the expanded data, and its group.
    const ExprNode* At(std::int64_t pos, std::size_t* group = nullptr) const {
        std::int64_t seen = 0;
        for (std::size_t k = 0; k < items.size(); ++k) {
            seen += counts[k];
            if (pos <= seen) {
                if (group) *group = k;
                return items[k];
            }
        }
        if (group) *group = items.size() - 1;
        return items.back();
    }
};

ExprNode* Average(const ExprNode* a, const ExprNode* b) {
    if (CasAssistantOn())
        return CasNewNode2(kExprDivide,
                           CasAssistEvalTree(CasNewNode2(kExprPlus, CasCopyTree(a), CasCopyTree(b))),
                           CasTwo());
    return CasDiv(CasAdd(CasCopyTree(a), CasCopyTree(b)), CasTwo());
}

// The value between positions pos and pos + 1. Unweighted data always
// average; weighted data average two groups only.
ExprNode* Between(const Groups& g, std::int64_t pos, bool weighted) {
    std::size_t ga = 0;
    std::size_t gb = 0;
    const ExprNode* a = g.At(pos, &ga);
    const ExprNode* b = g.At(pos + 1, &gb);
    if (weighted && ga == gb) return CasCopyTree(a);
    return Average(a, b);
}

// The median of the first h positions.
ExprNode* MedianOfFirst(const Groups& g, std::int64_t h, bool weighted) {
    if (h % 2) return CasCopyTree(g.At((h + 1) / 2));
    return Between(g, h / 2, weighted);
}

ExprNode* Hundredths(std::int64_t k) {
    return CasDiv(CasIntegerFromLong(static_cast<std::int32_t>(k)), CasIntegerFromByte(100));
}

ExprNode* Compute(const Groups& g, Stat stat, int p, bool weighted) {
    if (g.items.size() == 1) return CasCopyTree(g.items[0]);
    const std::int64_t t = g.total;
    const bool dataValues = OsGetSetupFlag(kQuartileFlag) == 1;
    switch (stat) {
        case Stat::Median:
            return MedianOfFirst(g, t, weighted);
        case Stat::Q1:
            if (dataValues) return CasCopyTree(g.At((t + 3) / 4));
            return MedianOfFirst(g, t / 2, weighted);
        case Stat::Q3: {
            if (dataValues) return CasCopyTree(g.At((3 * t + 3) / 4));
            const std::int64_t f = t / 4 + (t + 1) / 2;  // 0-based
            if ((t / 2) % 2 == 0) return Between(g, f, weighted);
            return CasCopyTree(g.At(f + 1));
        }
        case Stat::Percentile: {
            const std::int64_t d = p * (t - 1);
            const std::int64_t q = d / 100;
            const std::int64_t r = d % 100;
            ExprNode* v = CasMul(CasCopyTree(g.At(q + 1)), Hundredths(100 - r));
            if (r) v = CasAdd(v, CasMul(CasCopyTree(g.At(q + 2)), Hundredths(r)));
            return v;
        }
    }
    return Undefined();
}

bool TwoLists(const ExprNode* a, const ExprNode* b) {
    return a->kind == kExprList && b->kind == kExprList;
}

// A frequency list's entry checks shared by every weighted form: 43 for a
// list that is not a data list, 9 for lengths that differ.
int CheckPair(const ExprNode* data, const ExprNode* freqs) {
    if (!CasIsDataList(data) || !CasIsDataList(freqs)) {
        if (TwoLists(data, freqs) && data->argc && freqs->argc && data->argc != freqs->argc &&
            !CasHasStringArg(data) && !CasHasStringArg(freqs))
            return kCasInvalidDimension;
        return kCasWrongArgumentType;
    }
    return data->argc != freqs->argc ? kCasInvalidDimension : 0;
}

// The count a frequency stands for: a non-negative integer below 2^31.
int ReadCount(ExprNode* freqs, int i, std::int64_t* count) {
    if (!CasArgToExact(freqs, i)) return kCasDomain;
    const ExprNode* f = CasNthArg(freqs, i);
    if (f->kind != kExprInteger || CasBigIsNegative(f->integer)) return kCasDomain;
    if (CasBigCompareLongMag(f->integer, 0x7FFFFFFFu) == 1) return kCasOverflow;
    *count = CasBigToInt32(f->integer);
    return 0;
}

ExprNode* Unweighted(ExprNode* list, Stat stat, int p) {
    if (!CasIsDataList(list)) return CasFreeAndError(list, kCasWrongArgumentType);
    ExprNode* sorted = CasFnSortA(CasNewNode1(kExprSortA, list));
    if (sorted->kind != kExprList) return sorted;
    Groups g;
    for (ExprNode* x : CasListArgs(sorted)) {
        g.items.push_back(x);
        g.counts.push_back(1);
    }
    g.total = static_cast<std::int64_t>(g.items.size());
    ExprNode* result = Compute(g, stat, p, false);
    CasFreeTree(sorted);
    return result;
}

ExprNode* Weighted(ExprNode* data, ExprNode* freqs, Stat stat, int p) {
    if (const int code = CheckPair(data, freqs)) return CasFreeAndError2(data, freqs, code);
    const bool capped = stat == Stat::Q3 || stat == Stat::Percentile ||
                        (stat == Stat::Q1 && OsGetSetupFlag(kQuartileFlag) == 1);
    std::int64_t total = 0;
    for (int i = 0; i < freqs->argc; ++i) {
        std::int64_t count = 0;
        if (const int code = ReadCount(freqs, i, &count))
            return CasFreeAndError2(data, freqs, code);
        total += count;
        if (capped && total > kCasMaxTotalFrequency)
            return CasFreeAndError2(data, freqs, kCasOverflow);
    }
    if (!CasCoSortByKeys(&data, freqs)) {
        CasFreeTree(freqs);
        return data;
    }
    CasDropZeroFreq(data, freqs);
    if (!CasHasArgs(data)) {
        CasFreeTree(data);
        CasFreeTree(freqs);
        return Undefined();
    }
    Groups g;
    g.total = total;
    for (ExprNode* x : CasListArgs(data)) g.items.push_back(x);
    for (ExprNode* f : CasListArgs(freqs)) g.counts.push_back(CasBigToInt32(f->integer));
    ExprNode* result = Compute(g, stat, p, true);
    CasFreeTree(data);
    CasFreeTree(freqs);
    return result;
}

ExprNode* Statistic(ExprNode* node, Stat stat) {
    if (CasNonRealCall(node)) return CasAttachError(node, kCasNonReal);
    if (node->argc < 1 || node->argc > 2) return CasAttachError(node, kCasArgumentCount);
    if (node->argc == 1) return Unweighted(CasUnwrap(node), stat, 0);
    ExprNode* data = nullptr;
    ExprNode* freqs = nullptr;
    CasSplitBinary(node, &data, &freqs);
    return Weighted(data, freqs, stat, 0);
}

// --- max and min ----------------------------------------------------------------

using PairFn = ExprNode* (*)(ExprNode*, ExprNode*);

bool IsMatrixNode(const ExprNode* x) {
    return x->kind == kExprMatrix;
}

ExprNode* Extremum(ExprNode* node, PairFn pair) {
    if (CasNonRealCall(node)) return CasAttachError(node, kCasNonReal);
    if (node->argc < 1 || node->argc > 2) return CasAttachError(node, kCasArgumentCount);
    if (node->argc == 1) {
        ExprNode* a = CasUnwrap(node);
        if (IsMatrixNode(a) || CasIsRelationOrError(a)) return CasFreeAndError(a, kCasWrongArgumentType);
        if (a->kind != kExprList) return a;
        if (!CasIsDataList(a)) return CasFreeAndError(a, kCasWrongArgumentType);
        ExprNode* r = nullptr;
        for (ExprNode* x : CasListArgs(a)) r = r ? pair(r, CasCopyTree(x)) : CasCopyTree(x);
        CasFreeTree(a);
        return r;
    }
    ExprNode* a = nullptr;
    ExprNode* b = nullptr;
    CasSplitBinary(node, &a, &b);
    const auto bad = [](const ExprNode* x) {
        if (IsMatrixNode(x)) return true;
        if (x->kind == kExprList) return !CasIsDataList(x);
        return CasIsBadListElement(x) != 0;
    };
    if (bad(a) || bad(b)) return CasFreeAndError2(a, b, kCasWrongArgumentType);
    if (a->kind != kExprList && b->kind != kExprList) return pair(a, b);
    if (TwoLists(a, b) && a->argc != b->argc) return CasFreeAndError2(a, b, kCasInvalidDimension);
    const ExprNode* list = a->kind == kExprList ? a : b;
    ExprNode* out = CasNewLeaf(kExprList, 0);
    for (int i = 0; i < list->argc; ++i) {
        ExprNode* x = a->kind == kExprList ? CasCopyArg(a, i) : CasCopyTree(a);
        ExprNode* y = b->kind == kExprList ? CasCopyArg(b, i) : CasCopyTree(b);
        CasAppendArg(out, pair(x, y));
    }
    CasFreeTree(a);
    CasFreeTree(b);
    out->flags |= kExprFlagEvaluated;
    return out;
}

// --- mean ---------------------------------------------------------------------------

// A frequency that no weighted sum takes: 16 for a provably negative or
// complex one.
int FrequencyDomain(ExprNode* f) {
    return CasIsNegative(f) || CasContainsKind(f, kExprComplex) ? kCasDomain : 0;
}

ExprNode* Mean(ExprNode* node) {
    if (node->argc < 1 || node->argc > 2) return CasAttachError(node, kCasArgumentCount);
    const bool assist = CasAssistantOn() != 0;
    if (node->argc == 1) {
        ExprNode* list = CasUnwrap(node);
        if (!CasIsDataList(list)) return CasFreeAndError(list, kCasWrongArgumentType);
        const std::vector<ExprNode*> xs = CasListArgs(list);
        ExprNode* sum = CasChainOfCopies(kExprPlus, xs.data(), static_cast<int>(xs.size()));
        ExprNode* n = CasIntegerFromLong(list->argc);
        CasFreeTree(list);
        if (assist) return CasNewNode2(kExprDivide, CasAssistEvalTree(sum), n);
        return CasDiv(CasEvaluate(sum), n);
    }
    ExprNode* data = nullptr;
    ExprNode* freqs = nullptr;
    CasSplitBinary(node, &data, &freqs);
    if (const int code = CheckPair(data, freqs)) return CasFreeAndError2(data, freqs, code);
    for (ExprNode* f : CasListArgs(freqs))
        if (FrequencyDomain(f)) return CasFreeAndError2(data, freqs, kCasDomain);
    const std::vector<ExprNode*> xs = CasListArgs(data);
    const std::vector<ExprNode*> fs = CasListArgs(freqs);
    ExprNode* sum = CasIsZero(fs[0]) ? CasZero() : nullptr;
    ExprNode* divisor = CasChainOfCopies(kExprPlus, fs.data(), static_cast<int>(fs.size()));
    for (std::size_t i = 0; i < xs.size(); ++i) {
        if (CasIsZero(fs[i])) continue;
        ExprNode* term = CasNewNode2(kExprTimes, CasCopyTree(xs[i]), CasCopyTree(fs[i]));
        sum = sum ? CasNewNode2(kExprPlus, sum, term) : term;
    }
    CasFreeTree(data);
    CasFreeTree(freqs);
    if (assist)
        return CasNewNode2(kExprDivide, CasAssistEvalTree(sum), CasAssistEvalTree(divisor));
    return CasDiv(CasEvaluate(sum), CasEvaluate(divisor));
}

// --- mode ----------------------------------------------------------------------------

bool SameValue(const ExprNode* a, const ExprNode* b) {
    if (CasTreeEqual(a, b)) return true;
    ExprNode* d = CasSub(CasCopyTree(a), CasCopyTree(b));
    const bool zero = CasIsZero(d) != 0;
    CasFreeTree(d);
    return zero;
}

ExprNode* Mode(ExprNode* node) {
    if (CasNonRealCall(node)) return CasAttachError(node, kCasNonReal);
    if (node->argc < 1 || node->argc > 2) return CasAttachError(node, kCasArgumentCount);
    ExprNode* data = nullptr;
    ExprNode* freqs = nullptr;
    if (node->argc == 1) {
        data = CasUnwrap(node);
        if (!CasIsDataList(data)) return CasFreeAndError(data, kCasWrongArgumentType);
        freqs = CasNewLeaf(kExprList, 0);
        for (int i = 0; i < data->argc; ++i) CasAppendArg(freqs, CasOne());
    } else {
        CasSplitBinary(node, &data, &freqs);
        if (const int code = CheckPair(data, freqs)) return CasFreeAndError2(data, freqs, code);
        for (ExprNode* f : CasListArgs(freqs)) {
            if (f->kind == kExprInfinity || f->kind == kExprError || CasIsNegative(f))
                return CasFreeAndError2(data, freqs, kCasDomain);
        }
    }
    CasMergeDuplicates(data, freqs);
    if (!CasCoSortByKeys(&freqs, data)) {
        CasFreeTree(data);
        return freqs;
    }
    const std::vector<ExprNode*> xs = CasListArgs(data);
    const std::vector<ExprNode*> fs = CasListArgs(freqs);
    const ExprNode* largest = fs.back();
    ExprNode* result = nullptr;
    if (CasIsZero(largest)) {
        result = Undefined();
    } else {
        result = CasNewLeaf(kExprList, 0);
        for (std::size_t i = 0; i < xs.size(); ++i)
            if (CasCompare(fs[i], largest) == kCasOrderEqual) CasAppendArg(result, CasCopyTree(xs[i]));
        if (result->argc == 1)
            result = CasUnwrap(result);
        else
            result->flags |= kExprFlagEvaluated;
    }
    CasFreeTree(data);
    CasFreeTree(freqs);
    return result;
}

}  // namespace

void CasMergeDuplicates(ExprNode* data, ExprNode* freqs) {
    for (int i = 0; i < data->argc; ++i) {
        for (int j = i + 1; j < data->argc;) {
            if (!SameValue(CasNthArg(data, i), CasNthArg(data, j))) {
                ++j;
                continue;
            }
            ExprNode* sum = CasAdd(CasCopyArg(freqs, i), CasCopyArg(freqs, j));
            CasSetArg(freqs, sum, i);
            CasDeleteArgAt(data, j);
            CasDeleteArgAt(freqs, j);
        }
    }
}

void CasDropZeroFreq(ExprNode* data, ExprNode* freqs) {
    for (int i = 0; i < freqs->argc;) {
        if (!CasIsZero(CasNthArg(freqs, i))) {
            ++i;
            continue;
        }
        CasDeleteArgAt(data, i);
        CasDeleteArgAt(freqs, i);
    }
}

ExprNode* CasFnMax(ExprNode* node) {
    return Extremum(node, CasMaxPair);
}

ExprNode* CasFnMin(ExprNode* node) {
    return Extremum(node, CasMinPair);
}

ExprNode* CasFnMean(ExprNode* node) {
    return Mean(node);
}

ExprNode* CasFnMedian(ExprNode* node) {
    return Statistic(node, Stat::Median);
}

ExprNode* CasFnQ1(ExprNode* node) {
    return Statistic(node, Stat::Q1);
}

ExprNode* CasFnQ3(ExprNode* node) {
    return Statistic(node, Stat::Q3);
}

ExprNode* CasFnPercentile(ExprNode* node) {
    if (CasNonRealCall(node)) return CasAttachError(node, kCasNonReal);
    if (node->argc < 2 || node->argc > 3) return CasAttachError(node, kCasArgumentCount);
    const int last = node->argc - 1;
    if (!CasArgToExact(node, last) || CasNthArg(node, last)->kind != kExprInteger)
        return CasFreeAndError(node, kCasWrongArgumentType);
    const ExprNode* pn = CasNthArg(node, last);
    if (CasBigIsNegative(pn->integer) || CasBigCompareLongMag(pn->integer, 100) == 1)
        return CasFreeAndError(node, kCasDomain);
    const int p = CasBigToInt32(pn->integer);
    CasDropLastArg(node);
    if (node->argc == 1) return Unweighted(CasUnwrap(node), Stat::Percentile, p);
    ExprNode* data = nullptr;
    ExprNode* freqs = nullptr;
    CasSplitBinary(node, &data, &freqs);
    return Weighted(data, freqs, Stat::Percentile, p);
}

ExprNode* CasFnMode(ExprNode* node) {
    return Mode(node);
}

}  // namespace tl
