#include "apps/financial/engine/fin_cas_calc.h"

#include <string>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/text/cas_check_result.h"
#include "apps/financial/engine/fin_stat_bridge.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

constexpr int kUndefinedResult = 201;
constexpr int kMaxCashFlows = 80;

ExprNode* Arg(const ExprNode* node, int n) {
    return CasNthArg(const_cast<ExprNode*>(node), n);
}

int IsName(const ExprNode* n) {
    return n->kind == kExprName ? 1 : 0;
}

// An integer leaf small enough for a setting, a kind or a sub; anything
// larger reads as a value no range admits.
std::int32_t SmallInt(const ExprNode* leaf) {
    if (leaf->argc > 2) return leaf->integer && CasBigToInt32(leaf->integer) < 0 ? -100000 : 100000;
    return CasBigToInt32(leaf->integer);
}

std::string Text(const ExprNode* leaf) {
    return leaf->text ? std::string(leaf->text) : std::string();
}

// An application reports every failure as Undefined.
ExprNode* Failed(ExprNode* node, int code) {
    return CasAttachError(node, CasInAppCall() ? kUndefinedResult : code);
}

ExprNode* ToNode(const std::vector<BcdReal>& out) {
    if (out.size() == 1) return CasBcdToNode(out[0]);
    ExprNode* list = CasNewLeaf(kExprList, 0);
    for (const BcdReal& value : out) CasAppendArg(list, CasBcdToNode(value));
    return list;
}

// The call's settings: the stored ones, replaced by the options argument for
// the kinds that take options. 0 or an error code.
int CallSettings(const ExprNode* node, int kind, int sub, FinCallSettings& settings) {
    settings = FinReadCallSettings(FinState().readSetting);
    if (node->argc < 4) return 0;
    const ExprNode* options = Arg(node, 3);
    if (options->kind != kExprList) return kCasWrongArgumentType;
    switch (kind) {
        case 0:
        case 1:
        case 3:
        case 6:
        case 8:
        case 9:
            break;
        default:
            return 0;
    }
    std::vector<FinOption> read;
    for (int i = 0; i < options->argc; ++i) {
        ExprNode* option = CasIntegralRealsToExact(CasCopyTree(Arg(options, i)));
        FinOption o;
        if (option->kind == kExprInteger) {
            o.value = SmallInt(option);
        } else if (option->kind == kExprString) {
            o.isWord = true;
            o.word = Text(option);
        } else {
            CasFreeTree(option);
            return kCasWrongArgumentType;
        }
        CasFreeTree(option);
        read.push_back(o);
    }
    return FinApplyOptions(kind, sub, read, settings);
}

// The values of one call, approximated: 0, an error code, or the Undefined
// member itself in *undefined.
int CollectValues(const ExprNode* list, int kind, int sub, std::vector<BcdReal>& values,
                  std::int32_t& tail, ExprNode** undefined) {
    ExprNode* copy = CasApproximate(CasCopyTree(list));
    int status = 0;
    tail = -1;
    int first = 0;
    if (kind == kFinKindInverse && sub == 6 && copy->argc > 0) {
        const ExprNode* lead = Arg(copy, 0);
        if (lead->kind == kExprString) {
            tail = FinParseTailWord(Text(lead));
            if (tail == 100) status = kCasWrongArgumentType;
            first = 1;
            if (copy->argc != 4) status = kFinWrongCount;
        } else if (copy->argc == 4) {
            if (lead->kind != kExprReal || !CasRealIsInteger(lead->real)) {
                status = kCasWrongArgumentType;
            } else {
                std::int32_t t = 0;
                FinToInt(lead->real, t);
                if (t < -1 || t > 1) status = kCasDomain;
                tail = t;
            }
            first = 1;
        } else if (copy->argc != 3) {
            status = kFinWrongCount;
        }
    }
    for (int i = first; status == 0 && i < copy->argc; ++i) {
        const ExprNode* member = Arg(copy, i);
        const int slot = i - first;
        if (member->kind == kExprUndefined) {
            *undefined = CasCopyTree(member);
            break;
        }
        if (slot >= kFinMaxValues) {
            status = kFinWrongCount;
        } else if (slot == 7 && kind != 16) {
            status = kCasWrongArgumentType;
        } else if (kind == kFinKindDistribution && CasIsSignedInfinity(member)) {
            BcdReal inf{};
            if (CasIsPlusInfinity(member)) {
                BcdMakePosInf(inf);
            } else {
                BcdMakeNegInf(inf);
            }
            values.push_back(inf);
        } else if (member->kind == kExprReal) {
            values.push_back(member->real);
        } else {
            status = kCasWrongArgumentType;
        }
    }
    CasFreeTree(copy);
    return status;
}

// The cash flows of kind 2: the fourth argument, approximated, at most 80.
int CollectFlows(const ExprNode* node, std::vector<BcdReal>& flows) {
    if (node->argc < 4) return kFinWrongCount;
    ExprNode* copy = CasApproximate(CasCopyTree(Arg(node, 3)));
    int status = copy->kind == kExprList ? 0 : kCasWrongArgumentType;
    for (int i = 0; status == 0 && i < copy->argc; ++i) {
        const ExprNode* member = Arg(copy, i);
        if (member->kind != kExprReal) {
            status = kCasWrongArgumentType;
        } else if (i < kMaxCashFlows) {
            flows.push_back(member->real);
        }
    }
    CasFreeTree(copy);
    return status;
}

// A member of the first two arguments: an integer (-1 becomes -2, since -1
// marks a word) or a word. False for anything else.
bool KindOrSub(ExprNode* node, int n, int& out, std::string& word, bool& isWord) {
    CasArgToExact(node, n);
    const ExprNode* arg = Arg(node, n);
    isWord = arg->kind == kExprString;
    if (isWord) {
        out = -1;
        word = Text(arg);
        return true;
    }
    if (arg->kind != kExprInteger) return false;
    out = SmallInt(arg);
    if (out == -1) out = -2;
    return true;
}

// The call for element i of the list members.
ExprNode* ElementCall(const ExprNode* node, int i) {
    const ExprNode* values = Arg(node, 2);
    ExprNode* element = CasNewLeaf(kExprList, 0);
    for (int k = 0; k < values->argc; ++k) {
        const ExprNode* member = Arg(values, k);
        CasAppendArg(element, CasCopyTree(member->kind == kExprList ? Arg(member, i) : member));
    }
    ExprNode* call = CasNewNode2(kExprFinCalc, CasCopyTree(Arg(node, 0)), CasCopyTree(Arg(node, 1)));
    CasAppendArg(call, element);
    if (node->argc > 3) CasAppendArg(call, CasCopyTree(Arg(node, 3)));
    return call;
}

// A count found for a probability may change just below it: the answer for
// the probability lowered by one unit of its last digit goes into the result
// note when it differs; otherwise the note is cleared.
void NoteLowerProbability(int kind, int sub, std::vector<BcdReal> values,
                          const FinCallSettings& settings, std::int32_t tail,
                          const BcdReal& answer) {
    const BcdReal probability = values[0];
    BcdReal unit{};
    std::vector<BcdReal> again;
    if (FinLastDigitUnit(probability, values[0], unit) &&
        FinCalcDispatch(kind, sub, values, settings, nullptr, tail, again) == 0 &&
        again.size() == 1 && BcdEqualTest(again[0], answer) != 1) {
        CasSetResultNote(
            FinFormatInverseNote(probability, answer, values[0], again[0], unit).c_str());
        return;
    }
    CasResetResultNote(1);
}

}  // namespace

ExprNode* FinCalcDispatch(const ExprNode* node, int kind, int sub,
                          const FinCallSettings& settings) {
    std::vector<BcdReal> values;
    std::int32_t tail = -1;
    ExprNode* undefined = nullptr;
    int status = CollectValues(Arg(node, 2), kind, sub, values, tail, &undefined);
    if (undefined != nullptr) return undefined;
    std::vector<BcdReal> flows;
    if (status == 0 && kind == 2) status = CollectFlows(node, flows);
    if (status != 0) return CasError(status);
    std::vector<BcdReal> out;
    status = FinCalcDispatch(kind, sub, values, settings, kind == 2 ? &flows : nullptr, tail, out);
    if (status == kFinUnevaluated) return nullptr;
    if (status != 0) return CasError(status);
    if (FinInverseHasCheckNote(kind, sub) && CasResultNoteValue() != 0)
        NoteLowerProbability(kind, sub, values, settings, tail, out[0]);
    return ToNode(out);
}

ExprNode* CasFinCalcOverLists(ExprNode* node, int kind, int sub) {
    const ExprNode* values = Arg(node, 2);
    int length = -1;
    for (int k = 0; k < values->argc; ++k) {
        const ExprNode* member = Arg(values, k);
        if (member->kind != kExprList) continue;
        if (member->argc == 0 || (length >= 0 && member->argc != length))
            return Failed(node, kCasInvalidDimension);
        length = member->argc;
    }
    FinCallSettings settings;
    if (const int status = CallSettings(node, kind, sub, settings); status != 0)
        return Failed(node, status);
    if (length < 0) {
        if (CasInAppCall() && CasTreeAny(node, IsName)) return node;
        ExprNode* result = FinCalcDispatch(node, kind, sub, settings);
        if (result == nullptr) return node;
        if (CasInAppCall() && result->kind == kExprError) {
            CasFreeTree(result);
            result = CasError(kUndefinedResult);
        }
        CasFreeTree(node);
        return result;
    }
    ExprNode* results = CasNewLeaf(kExprList, 0);
    for (int i = 0; i < length; ++i) {
        ExprNode* call = ElementCall(node, i);
        ExprNode* result = nullptr;
        if (!(CasInAppCall() && CasTreeAny(call, IsName)))
            result = FinCalcDispatch(call, kind, sub, settings);
        if (result == nullptr) {
            result = call;
        } else {
            CasFreeTree(call);
        }
        CasAppendArg(results, result);
    }
    CasFreeTree(node);
    return results;
}

ExprNode* CasFinCalc(ExprNode* node) {
    if (node->argc < 3 || node->argc > 4) return Failed(node, kFinWrongCount);
    int kind = 0;
    int sub = 0;
    std::string category;
    std::string variable;
    bool kindIsWord = false;
    bool subIsWord = false;
    if (!KindOrSub(node, 0, kind, category, kindIsWord) ||
        !KindOrSub(node, 1, sub, variable, subIsWord)) {
        return Failed(node, kCasWrongArgumentType);
    }
    if (kind == -1 || sub == -1)
        FinParseCalcWords(kindIsWord ? &category : nullptr, subIsWord ? &variable : nullptr, kind,
                          sub);
    if (!(kind == kFinKindDistribution || kind == kFinKindInverse || (kind >= 0 && kind <= 16)))
        return Failed(node, kCasDomain);
    if (Arg(node, 2)->kind != kExprList) return Failed(node, kCasWrongArgumentType);
    if (FinState().readSetting == nullptr) return node;
    if (kind != 2) return CasFinCalcOverLists(node, kind, sub);
    // Cash flows: the fourth argument is the flows, not options.
    if (CasInAppCall() && CasTreeAny(node, IsName)) return node;
    if (CasInAppCall()) {
        std::uint16_t checked = 0;
        node = CasCheckResult(node, &checked);
        if (checked != 0 || node->kind != kExprFinCalc)
            return CasFreeAndError(node, kUndefinedResult);
    }
    if (CasTreeAny(node, [](const ExprNode* n) { return n->kind == kExprUndefined ? 1 : 0; }))
        return CasFreeAndError(node, kUndefinedResult);
    FinCallSettings settings = FinReadCallSettings(FinState().readSetting);
    ExprNode* result = FinCalcDispatch(node, kind, sub, settings);
    if (result == nullptr) return node;
    if (CasInAppCall() && result->kind == kExprError) {
        CasFreeTree(result);
        result = CasError(kUndefinedResult);
    }
    CasFreeTree(node);
    return result;
}

ExprNode* CasGetFinVal(ExprNode* node) {
    if (node->argc < 1 || node->argc > 2) return CasAttachError(node, kFinWrongCount);
    const FinEngineState& state = FinState();
    if (state.readSetting == nullptr || state.writeSetting == nullptr) return node;
    std::int32_t args[2] = {0, 0};
    for (int i = 0; i < node->argc; ++i) {
        if (!CasArgToExact(node, i)) return CasAttachError(node, kCasWrongArgumentType);
        args[i] = SmallInt(Arg(node, i));
    }
    std::int32_t result = 0;
    const int status = FinGetFinVal(args[0], node->argc == 2, args[1], state.readSetting,
                                    state.writeSetting, result);
    if (status != 0) return CasAttachError(node, status);
    CasFreeTree(node);
    return CasIntegerFromLong(result);
}

void FinRegisterServices() {
    static constexpr CasHandlerEntry kHandlers[] = {
        {kExprFinCalc, CasFinCalc},
        {kExprGetFinVal, CasGetFinVal},
    };
    CasRegisterHandlers(kHandlers);
    FinUseStatDistributions();
}

}  // namespace tl
