#include "stats/stat_calc_setup.h"

#include <cstring>
#include <string>

#include "algebra/text/txt_program_store.h"
#include "base/busy_hooks.h"
#include "base/host_services.h"
#include "base/mb_text.h"
#include "base/mcs_list.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "numbers/bcd_real.h"
#include "stats/stat_bcd.h"
#include "stats/stat_calc_util.h"
#include "stats/stat_fit_log.h"
#include "stats/stat_fit_medmed.h"
#include "stats/stat_formula_text.h"
#include "stats/stat_list_copy.h"
#include "stats/stat_list_elements.h"
#include "stats/stat_result_vars.h"
#include "stats/stat_sys_vars.h"
#include "stats/stat_two_var.h"

namespace tl {

namespace {

using namespace stat_code;

constexpr const char* kWorkNames[3] = {"staHCALX", "staHCALY", "staHCALF"};
constexpr int kLocked = 47;
// A graph function of x: type 3123 ("y="), then 0 and 1, in memory order.
constexpr std::uint32_t kGraphFunctionWord = 3123u | 0u << 16 | 1u << 24;

// An 8-byte text copied into a 9-byte field; a missing or longer text
// leaves the field empty, so that the later list read fails on it.
void CopyText(char field[9], const char* text) {
    std::memset(field, 0, 9);
    if (text && std::strlen(text) <= 8) std::memcpy(field, text, std::strlen(text));
}

// Frequency names that stand for the constant frequency 1.
bool IsConstantFreqName(const char* name) {
    return name[0] == 0 || MbStrCompareNoCase(name, "1") == 0;
}

void DefaultNotify(bool) {}

void DefaultDeletePair(int n) {
    const std::string number = std::to_string(n);
    McsDeleteVar(kStatSystemFolder, ("xt" + number).c_str());
    McsDeleteVar(kStatSystemFolder, ("yt" + number).c_str());
}

int GraphTypeOfKind(int kind) {
    if (kind == kStatKindLinear || kind == kStatKindLinearAB) return kStatGraphLinearR;
    if (kind == kStatKindMedMed) return kStatGraphMedMed;
    if (kind >= kStatKindQuad && kind <= kStatKindLogistic) return kind + 6;
    return 0;
}

bool IsLocked(const char* folder, const char* name) {
    std::uint8_t flags = 0;
    return McsGetVarFlags(folder, name, &flags) == 0 && (flags & kMcsFlagLocked);
}

}  // namespace

// ---- the value area ----

BcdReal StatValueArea::Get(int slot) const {
    return GetAt(slot * kStatSlotBytes);
}

void StatValueArea::Set(int slot, const BcdReal& value) {
    SetAt(slot * kStatSlotBytes, value);
}

BcdReal StatValueArea::GetAt(int offset) const {
    BcdReal r{};
    if (offset >= 0 && offset + kStatSlotBytes <= static_cast<int>(bytes_.size()))
        std::memcpy(&r, bytes_.data() + offset, sizeof r);
    return r;
}

void StatValueArea::SetAt(int offset, const BcdReal& value) {
    if (offset >= 0 && offset + kStatSlotBytes <= static_cast<int>(bytes_.size()))
        std::memcpy(bytes_.data() + offset, &value, sizeof value);
}

// ---- process-wide state ----

StatCalcState& StatCalcGlobals() {
    static StatCalcState state = [] {
        StatCalcState s;
        s.graph.notifyGraphEditors = DefaultNotify;
        s.graph.deleteParametricPair = DefaultDeletePair;
        return s;
    }();
    return state;
}

void StatResetCalcState() {
    StatCalcState& s = StatCalcGlobals();
    s = StatCalcState{};
    s.graph.notifyGraphEditors = DefaultNotify;
    s.graph.deleteParametricPair = DefaultDeletePair;
}

void StatRegisterFit(int kind, StatFitFn fit) {
    if (kind >= 0 && kind < static_cast<int>(StatCalcGlobals().fits.size()))
        StatCalcGlobals().fits[static_cast<std::size_t>(kind)] = fit;
}

// ---- references and kind ----

void StatCalcSetup::GetXList(char folder[9], char name[9]) const {
    std::memcpy(folder, xFolder, 9);
    std::memcpy(name, xName, 9);
}

void StatCalcSetup::GetYList(char folder[9], char name[9]) const {
    std::memcpy(folder, yFolder, 9);
    std::memcpy(name, yName, 9);
}

void StatCalcSetup::GetFreq(char folder[9], char name[9], std::uint8_t& isNumber) const {
    std::memcpy(folder, freqFolder, 9);
    std::memcpy(name, freqName, 9);
    isNumber = freqIsNumber;
}

void StatCalcSetup::SetXList(const char* folder, const char* name, bool clear) {
    if (clear) ClearResultVars();
    CopyText(xFolder, folder);
    CopyText(xName, name);
    xRef = {xFolder, xName};
}

void StatCalcSetup::SetYList(const char* folder, const char* name, bool clear) {
    if (clear) ClearResultVars();
    CopyText(yFolder, folder);
    CopyText(yName, name);
    yRef = {yFolder, yName};
}

void StatCalcSetup::SetFreq(const char* folder, const char* name, std::uint8_t isNumber,
                            bool clear) {
    if (clear) ClearResultVars();
    if (folder && name) {
        CopyText(freqFolder, folder);
        CopyText(freqName, name);
        freqIsNumber = isNumber;
    } else {
        CopyText(freqFolder, nullptr);
        CopyText(freqName, nullptr);
        freqIsNumber = 1;
    }
    freqRef = {freqFolder, freqName};
}

void StatCalcSetup::SetKind(int newKind, bool clear) {
    kind = static_cast<std::int16_t>(newKind);
    if (clear) ClearResultVars();
}

// ---- work copies ----

int StatCalcSetup::WorkCopy(int which, int mode) {
    if (mode != 0 && mode != 1) return which;
    const int k = which == 1 || which == 2 ? which : 0;
    StatListRef& ref = k == 1 ? yRef : k == 2 ? freqRef : xRef;
    if (mode == 1) {
        McsDeleteVar(kStatWorkFolder, kWorkNames[k]);
        return 0;
    }
    int copied = 0;
    const int code = StatCopyListVar(ref, {kStatWorkFolder, kWorkNames[k]}, copied);
    if (code == 0 && copied) ref = {kStatWorkFolder, kWorkNames[k]};
    return code;
}

int StatCalcSetup::MakeWorkCopies(int forKind) {
    if (int code = WorkCopy(0, 0)) return code;
    const bool pairs = (forKind >= kStatKindTwoVar && forKind <= kStatKindPower) ||
                       forKind == kStatKindLinearAB;
    const bool xyOnly = forKind == kStatKindSin || forKind == kStatKindLogistic;
    const bool freqOnly =
        forKind == kStatKindOneVar || forKind == kStatKindMedBox || forKind == kStatKindModBox;
    if (pairs || xyOnly)
        if (int code = WorkCopy(1, 0)) return code;
    if ((pairs || freqOnly) && !IsConstantFreqName(freqName))
        if (int code = WorkCopy(2, 0)) return code;
    return 0;
}

void StatCalcSetup::DeleteWorkCopies() {
    WorkCopy(0, 1);
    WorkCopy(1, 1);
    if (!IsConstantFreqName(freqName)) WorkCopy(2, 1);
}

// ---- runs ----

int StatCalcSetup::Run(bool clear) {
    DeleteWorkCopies();
    if (int code = MakeWorkCopies(kind)) {
        DeleteWorkCopies();
        return code;
    }
    BaseBusyBegin();
    if (clear) ClearResultVars();
    int code = 0;
    switch (kind) {
        case kStatKindOneVar: code = RunOneVariable(true); break;
        case kStatKindTwoVar: code = RunTwoVariable(); break;
        case kStatKindLinear:
        case kStatKindLinearAB: code = RunPolynomial(1); break;
        case kStatKindMedMed: code = RunMedMed(); break;
        case kStatKindQuad:
        case kStatKindCubic:
        case kStatKindQuart: code = RunPolynomial(kind - 3); break;
        case kStatKindLog: code = RunLog(); break;
        case kStatKindExp: code = RunExp(); break;
        case kStatKindAbExp: code = RunAbExp(); break;
        case kStatKindPower: code = RunPower(); break;
        case kStatKindSin: code = RunSin(); break;
        case kStatKindLogistic: code = RunLogistic(); break;
        case kStatKindMedBox: code = RunBoxStats(false); break;
        case kStatKindModBox: code = RunBoxStats(true); break;
        default: return 0;
    }
    if (code != 0) DeleteWorkCopies();
    return code;
}

int StatCalcSetup::FinishFit(int statsType, const BcdReal fit[7], int slotCount, bool weighted,
                             const StatLogSides* logs) {
    // A negative count names the transformed fits: a, b, r and r squared.
    static constexpr int kTransformedSlots[4] = {0, 1, 5, 6};
    if (slotCount < 0) {
        for (int s : kTransformedSlots) values.Set(s, fit[s]);
    } else {
        for (int s = 0; s < slotCount; ++s) values.Set(s, fit[s]);
    }
    BcdReal coefs[5];
    for (int i = 0; i < 5; ++i) coefs[i] = values.Get(i);
    BcdReal mse{}, r2{};
    const int code =
        StatFitStatistics(statsType, xRef, yRef, freqRef, coefs, weighted, mse, r2, logs);
    if (code == kBreak || code == kMemory) {
        valid = 0;
        return code;
    }
    values.Set(7, mse);
    if (statsType >= kStatModelQuad && statsType <= kStatModelQuart) values.Set(6, r2);
    valid = 1;
    return 0;
}

int StatCalcSetup::RunPolynomial(int degree) {
    const int newKind = degree == 1 ? (OsGetSetupFlag(kFlagRegression) == 1 ? kStatKindLinearAB
                                                                            : kStatKindLinear)
                                    : degree + 3;
    if (degree != 1 && !StatCalcGlobals().fits[static_cast<std::size_t>(newKind)])
        return kStatUnavailable;
    kind = static_cast<std::int16_t>(newKind);
    const bool weighted = Weighted();
    BcdReal fit[7] = {};
    if (int code = StatFitPolynomial(xRef, yRef, freqRef, weighted ? 1 : 0, degree, fit)) {
        valid = 0;
        return code;
    }
    return FinishFit(degree, fit, 7, weighted);
}

int StatCalcSetup::RunTransformedFit(int newKind,
                                     int (*fit)(const StatListRef&, const StatListRef&,
                                                const StatListRef&, int, BcdReal*,
                                                StatLogSides*),
                                     int statsType) {
    kind = static_cast<std::int16_t>(newKind);
    const bool weighted = Weighted();
    BcdReal out[7] = {};
    // The residual figures read the same lists: the fit's logarithms serve.
    StatLogSides logs;
    if (int code = fit(xRef, yRef, freqRef, weighted ? 1 : 0, out, &logs)) {
        valid = 0;
        return code;
    }
    return FinishFit(statsType, out, -1, weighted, &logs);
}

int StatCalcSetup::RunLog() {
    return RunTransformedFit(kStatKindLog, StatFitLog, kStatModelLog);
}

int StatCalcSetup::RunExp() {
    return RunTransformedFit(kStatKindExp, StatFitExp, kStatModelExp);
}

int StatCalcSetup::RunAbExp() {
    return RunTransformedFit(kStatKindAbExp, StatFitAbExp, kStatModelAbExp);
}

int StatCalcSetup::RunPower() {
    return RunTransformedFit(kStatKindPower, StatFitPower, kStatModelPower);
}

int StatCalcSetup::RunMedMed() {
    kind = kStatKindMedMed;
    BcdReal out[8] = {};
    if (int code = StatFitMedMed(xRef, yRef, freqRef, Weighted() ? 1 : 0, out)) {
        valid = 0;
        return code;
    }
    static constexpr int kSlots[8] = {0, 1, 8, 11, 9, 12, 10, 13};
    for (int i = 0; i < 8; ++i) values.Set(kSlots[i], out[i]);
    valid = 1;
    return 0;
}

int StatCalcSetup::RunSin() {
    const StatFitFn fit = StatCalcGlobals().fits[kStatKindSin];
    if (!fit) return kStatUnavailable;
    kind = kStatKindSin;
    BcdReal out[7] = {};
    if (int code = fit(xRef, yRef, freqRef, 0, 0, out)) {
        valid = 0;
        return code;
    }
    return FinishFit(kStatModelSin, out, 4, false);
}

int StatCalcSetup::RunLogistic() {
    const StatFitFn fit = StatCalcGlobals().fits[kStatKindLogistic];
    if (!fit) return kStatUnavailable;
    kind = kStatKindLogistic;
    BcdReal out[7] = {};
    if (int code = fit(xRef, yRef, freqRef, 0, 0, out)) {
        valid = 0;
        return code;
    }
    return FinishFit(kStatModelLogistic, out, 3, false);
}

// ---- the model and its uses ----

void StatCalcSetup::EvaluateModel(const BcdReal& x, BcdReal& y) const {
    const BcdReal s0 = values.Get(0), s1 = values.Get(1), s2 = values.Get(2);
    BcdReal v{};
    switch (kind) {
        case kStatKindLinear:
        case kStatKindMedMed:
        case kStatKindLinearAB:
        case kStatKindQuad:
        case kStatKindCubic:
        case kStatKindQuart: {
            // Horner's rule over S0 to S(degree).
            const int degree = kind >= kStatKindQuad && kind <= kStatKindQuart ? kind - 3 : 1;
            v = s0;
            for (int i = 1; i <= degree; ++i) {
                StatBcdMul(v, x);
                StatBcdAdd(v, values.Get(i));
            }
            break;
        }
        case kStatKindLog:
            v = x;
            StatBcdLn(v);
            StatBcdMul(v, s1);
            StatBcdAdd(v, s0);
            break;
        case kStatKindExp:
            v = s1;
            StatBcdMul(v, x);
            StatBcdExp(v);
            StatBcdMul(v, s0);
            break;
        case kStatKindAbExp:
            v = s1;
            StatBcdPower(v, x);
            StatBcdMul(v, s0);
            break;
        case kStatKindPower:
            v = x;
            StatBcdPower(v, s1);
            StatBcdMul(v, s0);
            break;
        case kStatKindSin:
            v = s1;
            StatBcdMul(v, x);
            StatBcdAdd(v, s2);
            StatBcdSin(v);
            StatBcdMul(v, s0);
            StatBcdAdd(v, values.Get(3));
            break;
        case kStatKindLogistic: {
            v = s1;
            BcdNegate(v);
            StatBcdMul(v, x);
            StatBcdExp(v);
            StatBcdMul(v, s0);
            StatBcdAdd(v, StatSmallInt(1));
            BcdReal c = s2;
            StatBcdDiv(c, v);
            v = c;
            break;
        }
        default:
            v = x;
            break;
    }
    y = v;
}

bool StatCalcSetup::CopyFormulaToGraph(int n) {
    if (n == 0 || kind < kStatKindLinear || kind > kStatKindLinearAB) return true;
    const int type = GraphTypeOfKind(kind);
    if (kind == kStatKindLinearAB) {
        // The a+bx text puts the constant term first.
        const BcdReal slope = values.Get(0);
        values.Set(0, values.Get(1));
        values.Set(1, slope);
    }
    BcdReal coefs[5];
    for (int i = 0; i < 5; ++i) coefs[i] = values.Get(i);
    std::string text;
    if (!StatRegressionFormulaText(type, coefs, text)) return false;
    const std::string name = "y" + std::to_string(n);
    int position = 0;
    int code = TxtStoreProgramText(kStatSystemFolder, name.c_str(), text.c_str(), "x",
                                   kGraphFunctionWord, &position);
    if (code == kMemory) {
        StatCalcGlobals().graph.deleteParametricPair(n);
        code = TxtStoreProgramText(kStatSystemFolder, name.c_str(), text.c_str(), "x",
                                   kGraphFunctionWord, &position);
    }
    if (code != 0) return false;
    StatCalcGlobals().graph.notifyGraphEditors(false);
    return true;
}

int StatCalcSetup::StoreResidualList(const char* folder, const char* name) {
    const std::uint16_t residualCode = StatResultCode(StatResult::kResidual);
    StatDeleteResultVar(residualCode);
    if (!name || !name[0]) return 0;
    StatVarName target(folder, name);
    if (!StatIsSystemFolder(target.folder) || McsDeleteVar(target.folder, target.name) != 0) {
        StatVarName buffers(folder, name);
        OsCreateList(buffers.folder, buffers.name, 12, 0, kMcsKindReal);
    }
    if (kind < kStatKindLinear || kind > kStatKindLinearAB || !valid) return 0;
    const int n = StatListLength(xRef.folder, xRef.name);
    if (n <= 0) return 0;
    BaseBusyBegin();
    for (int i = 1; i <= n; ++i) {
        BcdReal x{}, y{}, residual{};
        BcdSetUndefined(residual);
        if (StatReadListElement(xRef.folder, xRef.name, i, x) == 0 &&
            StatReadListElement(yRef.folder, yRef.name, i, y) == 0) {
            BcdReal model{};
            EvaluateModel(x, model);
            residual = y;
            StatBcdSub(residual, model);
        }
        int code = StatWriteListReal(target.folder, target.name, i, residual) ? 0 : kMemory;
        if (code == 0) code = HostPollBreak();
        if (code == 0) continue;
        if (IsLocked(target.folder, target.name)) code = kLocked;
        StatDeleteResultVar(residualCode);
        DeleteWorkCopies();
        ClearResultVars();
        valid = 0;
        return code;
    }
    return 0;
}

void StatCalcSetup::CopyRegressionSlots(BcdReal out[14]) const {
    for (int i = 0; i < 14; ++i) out[i] = values.Get(i);
}

void StatCalcSetup::CopyTestSlots(std::uint8_t out[kStatTestSlotBytes]) const {
    std::memcpy(out, values.Bytes(), kStatTestSlotBytes);
}

bool StatCalcSetup::Weighted() const {
    return freqIsNumber == 0 && !IsConstantFreqName(freqName);
}

bool StatCalcSetup::IsFatalError(const BcdReal& value, int& code) {
    code = BcdGetErrorCode(value);
    return code == kBreak || code == kMemory;
}

int StatCalcSetup::AlternativeCode() const {
    const int alternative = (flags >> 8) & 7;
    return alternative == 1 ? 2 : alternative == 2 ? 3 : 1;
}

// ---- the Previous Reg graph ----

int StatClearGraphForCalc() {
    StatGraphSetting graph;
    if (int code = graph.Read(0)) return code;
    graph.on = 0;
    return graph.Write(0);
}

int StatSaveGraphForCalc(const StatCalcSetup& setup) {
    if (setup.kind == kStatKindOneVar || setup.kind == kStatKindTwoVar) return 0;
    StatGraphSetting graph;
    if (int code = graph.Read(0)) return code;
    const int type = GraphTypeOfKind(setup.kind);
    if (type != 0) {
        graph.type = type;
        graph.on = 1;
        std::memcpy(graph.xFolder, setup.xFolder, 9);
        std::memcpy(graph.xName, setup.xName, 9);
        std::memcpy(graph.yFolder, setup.yFolder, 9);
        std::memcpy(graph.yName, setup.yName, 9);
        std::memcpy(graph.freqFolder, setup.freqFolder, 9);
        // An empty frequency name is the graph's constant frequency 1.
        if (setup.freqIsNumber || IsConstantFreqName(setup.freqName))
            std::memset(graph.freqName, 0, 9);
        else
            std::memcpy(graph.freqName, setup.freqName, 9);
    } else {
        graph.on = 0;
    }
    // The record that was read: the user's StatGraph1 stays as it is.
    return graph.Write(0);
}

}  // namespace tl
