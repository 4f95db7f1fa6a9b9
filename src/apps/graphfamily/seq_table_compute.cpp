#include "apps/graphfamily/seq_table_compute.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "algebra/kernel/cas_result_codes.h"
#include "algebra/text/txt_program_store.h"
#include "apps/graph/shared/controller/grf_item.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/dialogs/grf_text_values.h"
#include "apps/graphfamily/seq_definitions.h"
#include "base/host_services.h"
#include "base/mb_string.h"
#include "base/mcs_list.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "base/setup_flags.h"
#include "numbers/bcd_real.h"
#include "numbers/os_real_bytes.h"
#include "os/os_busy.h"

namespace tl {

namespace {

constexpr const char* kSystem = "system";
constexpr const char* kWork = "@APLWORK";
constexpr int kErrTableInput = 118;
constexpr int kMaxRows = 9999;
constexpr int kSlots = 6;
constexpr const char* kRecNames[] = {"rec_as", "rec_bs", "rec_cs", "rec_eas",
                                     "rec_ebs", "rec_ecs", "rec_n"};

bool IsExplicitSlot(int slot) {
    return slot >= 3;
}

int SlotSequence(int slot) {
    return slot % 3 + 1;
}

// The definition of a slot (recursive slots of the type, explicit slots).
bool SlotDefinition(int slot, int type, std::string& text, bool& selected) {
    const int t = IsExplicitSlot(slot) ? SeqType::kExplicit : type;
    if (!IsExplicitSlot(slot) && t == SeqType::kExplicit) return false;
    return SeqReadSettingForCommand(SlotSequence(slot), text, selected, t) != 0;
}

BcdReal Zero() {
    return GrfRealInt(0);
}

// Two-byte codes in a token text, each character walked once.
bool UsesAny(const std::string& tokens, std::uint16_t a, std::uint16_t b) {
    for (std::size_t i = 0; i < tokens.size();) {
        const auto lead = std::uint8_t(tokens[i]);
        if (lead >= 0x80 && i + 1 < tokens.size()) {
            const std::uint16_t code = std::uint16_t(lead << 8 | std::uint8_t(tokens[i + 1]));
            if (code == a || code == b) return true;
            i += 2;
        } else {
            ++i;
        }
    }
    return false;
}

std::uint32_t DependencyFlags(int type, int onlySlot) {
    std::array<std::uint32_t, kSlots> marks{};
    std::array<bool, kSlots> selected{};
    std::array<bool, kSlots> defined{};
    for (int slot = 0; slot < kSlots; ++slot) {
        std::string text;
        bool sel = false;
        if (!SlotDefinition(slot, type, text, sel)) continue;
        defined[std::size_t(slot)] = true;
        selected[std::size_t(slot)] = sel;
        MbString tokens;
        int error = 0;
        GrfStrTokenize(tokens, MbString(text.c_str()), &error);
        const std::string t = tokens.Text() ? tokens.Text() : "";
        for (int s = 0; s < 3; ++s) {
            if (UsesAny(t, std::uint16_t(0xE436 + 5 * s), std::uint16_t(0xE437 + 5 * s)))
                marks[std::size_t(slot)] |= 1u << s;
            if (UsesAny(t, std::uint16_t(0xE455 + s), std::uint16_t(0xE455 + s)))
                marks[std::size_t(slot)] |= 1u << (3 + s);
        }
    }
    for (int slot = 0; slot < kSlots; ++slot)
        for (int other = 0; other < kSlots; ++other)
            if (other != slot && (marks[std::size_t(slot)] & (1u << other)))
                marks[std::size_t(slot)] |= marks[std::size_t(other)];
    const bool explicitMode = type == SeqType::kExplicit;
    std::uint32_t flags = 0;
    for (int slot = explicitMode ? 3 : 0; slot < (explicitMode ? 6 : 3); ++slot) {
        if (!defined[std::size_t(slot)]) continue;
        if (onlySlot >= 0 ? slot != onlySlot : !selected[std::size_t(slot)]) continue;
        flags |= (1u << slot) | (0x40u << slot) | marks[std::size_t(slot)];
    }
    return flags;
}

// Stores each explicit definition as a function of the step, so that one
// may call another. The parameter is n: the program store refuses the
// system name nSeq as a parameter, and the call passes nSeq's value in.
void StoreExplicitFunctions() {
    for (int s = 1; s <= 3; ++s) {
        char name[3];
        OsCodeName(SeqExplicitFunctionCode(s), name);
        McsDeleteVar(kSystem, name);
        std::string text;
        bool selected = false;
        if (SeqReadSettingForCommand(s, text, selected, SeqType::kExplicit) == 0 || text.empty())
            continue;
        int position = 0;
        TxtStoreFunctionText(kSystem, name, SeqBuildFormula(text, "n").c_str(), "n",
                             selected ? 1u : 0u, &position);
    }
}

int Order(int type) {
    if (type == SeqType::kExplicit) return 0;
    return SeqIsTwoStep(type) ? 2 : 1;
}

// The first index of the type's recursion, and its initial indices.
int FirstInitial(int type) {
    return type == SeqType::kNext || type == SeqType::kTwoStep ? 0 : 1;
}

bool RangeValid(int type, const BcdReal& start, const BcdReal& end) {
    for (const BcdReal* v : {&start, &end}) {
        if (!GrfIsFinite(*v) || GrfIsNegative(*v)) return false;
        if (!GrfIsZero(*v) && BcdGetExponent(*v) >= 998) return false;
    }
    if ((type == SeqType::kNextFromOne || type == SeqType::kTwoStepFromOne) &&
        (GrfLess(start, GrfRealInt(1)) || GrfLess(end, GrfRealInt(1))))
        return false;
    return !GrfGreater(start, end);
}

int RowCount(const BcdReal& start, const BcdReal& end, int& rows) {
    const BcdReal span = num::Sub(end, start);
    std::int32_t whole = 0;
    if (GrfGreater(span, GrfRealInt(32766)) || BcdToIntChecked(GrfChecked(span), whole) != 0)
        return kErrTableInput;
    // The integer part: the conversion rounds.
    if (GrfGreater(GrfRealInt(whole), span)) --whole;
    rows = whole + 1;
    return rows > kMaxRows ? kErrTableInput : 0;
}

using SeqRow = SeqStepRow;
static_assert(std::tuple_size_v<decltype(SeqRow::term)> == kSlots);
using RowSink = std::function<int(const SeqRow&)>;

int WriteInitialState(int type) {
    if (type == SeqType::kExplicit) {
        for (int code = SeqRec::kExplicitSumA; code < SeqRec::kExplicitSumA + 3; ++code)
            if (SeqRecVariableAccess(code, Zero()) != 0) return kCasInsufficientMemory;
        return 0;
    }
    const int first = FirstInitial(type);
    for (int s = 1; s <= 3; ++s) {
        // Initial k (1-3) names subscript k - 1: a₀ is initial 1.
        const BcdReal current = SeqRecVariableRead(SeqDefinitionCode(type, s, first + 1));
        BcdReal sum = current;
        if (SeqRecVariableAccess(SeqCurrentTermCode(s), current) != 0)
            return kCasInsufficientMemory;
        if (SeqIsTwoStep(type)) {
            const BcdReal next = SeqRecVariableRead(SeqDefinitionCode(type, s, first + 2));
            if (SeqRecVariableAccess(SeqNextTermCode(s), next) != 0) return kCasInsufficientMemory;
            sum = num::Add(sum, next);
        }
        if (SeqRecVariableAccess(SeqRec::kSumA + s - 1, sum) != 0) return kCasInsufficientMemory;
        if (SeqRecVariableAccess(SeqRec::kExplicitSumA + s - 1, Zero()) != 0)
            return kCasInsufficientMemory;
    }
    return 0;
}

// The initial rows that fall at the start, given to the sink; their count
// in written. Sets "rec_n" to the first index to compute.
int FirstRows(int type, const BcdReal& start, const BcdReal& end, int rows, const RowSink& sink,
              int& written) {
    written = 0;
    SeqRecVariableAccess(SeqRec::kNextN, start);
    if (type == SeqType::kExplicit) return 0;
    const int first = FirstInitial(type);
    const bool twoStep = SeqIsTwoStep(type);
    std::int32_t s = -1;
    if (GrfLess(start, GrfRealInt(10)) && BcdToIntChecked(start, s) == 0 &&
        !GrfEqual(GrfRealInt(s), start))
        s = -1;
    SeqRow row;
    for (int slot = 0; slot < 3; ++slot) {
        row.term[std::size_t(slot)] = SeqRecVariableRead(SeqCurrentTermCode(slot + 1));
        row.sum[std::size_t(slot)] = row.term[std::size_t(slot)];
    }
    auto emit = [&](int n, bool second) -> int {
        SeqRow r = row;
        r.n = GrfRealInt(n);
        if (second)
            for (int slot = 0; slot < 3; ++slot) {
                r.term[std::size_t(slot)] = SeqRecVariableRead(SeqNextTermCode(slot + 1));
                r.sum[std::size_t(slot)] = SeqRecVariableRead(SeqRec::kSumA + slot);
            }
        ++written;
        return sink(r);
    };
    if (s == first) {
        if (const int e = emit(first, false)) return e;
        if (twoStep && rows > 1)
            if (const int e = emit(first + 1, true)) return e;
    } else if (twoStep && s == first + 1) {
        if (const int e = emit(first + 1, true)) return e;
    }
    (void)end;
    SeqRecVariableAccess(SeqRec::kNextN, GrfRealInt(first + Order(type)));
    return 0;
}

int Evaluate(const std::string& definition, BcdReal& value) {
    const std::string formula = SeqBuildFormula(definition);
    const int code = GrfTextToReal(formula.c_str(), value, false);
    if (code == 0) return 0;
    if (GrfMapMathErrorToUndefined(code, value)) return 0;
    return code;
}

// Steps until `rows` rows were given to the sink (written counts those
// already given).
int RunSteps(const SeqTableRun& run, int written, const RowSink& sink) {
    while (written < run.rows) {
        if (HostPollBreak() != 0) return kCasBreak;
        SeqRow row;
        const int step = SeqComputeStep(run, row);
        if (step < 0) return -step;
        if (step == 0) continue;
        ++written;
        if (const int code = sink(row)) return code;
    }
    return 0;
}

// Reads and checks the range, and sizes the table: 0 or 118.
int PrepareRange(SeqTableRun& run, BcdReal& start, BcdReal& end) {
    start = SeqRecVariableRead(kSeqStartCode);
    end = SeqRecVariableRead(kSeqEndCode);
    if (!RangeValid(run.type, start, end)) return kErrTableInput;
    return RowCount(start, end, run.rows);
}

int WriteCell(int row, int column, const BcdReal& value) {
    std::uint8_t bytes[kOsRealBytes];
    OsRealToBytes(value, bytes);
    return OsSetMatrixElement(kSystem, kSeqResultName, kOsRealBytes, row, column, kMcsKindReal,
                              bytes) == 0
               ? 0
               : kCasInsufficientMemory;
}

BcdReal Undefined() {
    BcdReal r{};
    BcdSetUndefined(r);
    return r;
}

int Generate(int derived, bool sums) {
    StoreExplicitFunctions();
    OsBusyBegin();
    SeqTableRun run;
    run.type = SeqCurrentType();
    run.sums = sums;
    run.derived = derived >= 0 && derived <= 4 ? derived : 0;
    McsDeleteVar(kSystem, kSeqResultName);
    run.flags = DependencyFlags(run.type, -1);
    BcdReal start{}, end{};
    if (const int code = PrepareRange(run, start, end)) return code;
    std::vector<int> groups;
    for (int slot = 0; slot < kSlots; ++slot)
        if (run.flags & (0x40u << slot)) groups.push_back(slot);
    run.displayed = int(groups.size());
    if (groups.empty()) return kCasInsufficientMemory;
    const int d = SeqGroupWidth(run.derived, sums);
    char folder[9] = "system", name[9] = {};
    std::memcpy(name, kSeqResultName, 3);
    if (OsCreateMatrix(folder, name, kOsRealBytes, run.rows, run.displayed * d + 1, kMcsKindReal) != 0)
        return kCasInsufficientMemory;
    if (WriteInitialState(run.type) != 0) return kCasInsufficientMemory;
    int row = 0;
    std::vector<BcdReal> previous(groups.size()), previousDiff(groups.size());
    const RowSink sink = [&](const SeqRow& r) -> int {
        if (WriteCell(row, 0, r.n)) return kCasInsufficientMemory;
        for (std::size_t j = 0; j < groups.size(); ++j) {
            const auto slot = std::size_t(groups[j]);
            const int base = int(j) * d + 1;
            const int h = d * int(j + 1);
            const BcdReal t = r.term[slot];
            if (WriteCell(row, base, t)) return kCasInsufficientMemory;
            if (sums && WriteCell(row, base + 1, r.sum[slot])) return kCasInsufficientMemory;
            if (run.derived != 0) {
                if (row == 0) {
                    if (WriteCell(row, h, Undefined())) return kCasInsufficientMemory;
                    if (run.derived == 3 && WriteCell(row, h - 1, Undefined()))
                        return kCasInsufficientMemory;
                } else {
                    const BcdReal& p = previous[j];
                    BcdReal v{};
                    if (run.derived == 1) v = num::Sub(t, p);
                    if (run.derived == 2) v = num::Div(t, p);
                    if (run.derived == 4) v = num::Add(t, p);
                    if (run.derived == 3) {
                        const BcdReal diff = num::Sub(t, p);
                        if (WriteCell(row, h - 1, diff)) return kCasInsufficientMemory;
                        v = row == 1 ? Undefined() : num::Div(diff, previousDiff[j]);
                        previousDiff[j] = diff;
                    }
                    if (WriteCell(row, h, v)) return kCasInsufficientMemory;
                }
            }
            previous[j] = t;
        }
        ++row;
        return 0;
    };
    int written = 0;
    if (const int code = FirstRows(run.type, start, end, run.rows, sink, written)) return code;
    return RunSteps(run, written, sink);
}

}  // namespace

int SeqGroupWidth(int derived, bool sums) {
    int d = 1;
    if (derived == 3)
        d = 3;
    else if (derived == 1 || derived == 2 || derived == 4)
        d = 2;
    return d + (sums ? 1 : 0);
}

int SeqRecVariableAccess(int code, const BcdReal& value) {
    std::uint8_t bytes[kOsRealBytes];
    OsRealToBytes(value, bytes);
    if (code >= 0 && code <= 6) return McsStoreVar(kWork, kRecNames[code], kOsTypeReal, kOsRealBytes, bytes);
    return GrfWriteCodeNumber(std::uint16_t(code), value);
}

BcdReal SeqRecVariableRead(int code) {
    if (code >= 0 && code <= 6) {
        std::uint8_t bytes[kOsRealBytes] = {};
        if (McsReadBytes(kWork, kRecNames[code], 0, kOsRealBytes, bytes) != 0) return Zero();
        return OsRealFromBytes(bytes);
    }
    BcdReal out{};
    if (GrfReadCodeNumber(std::uint16_t(code), &out) == 0) return out;
    out = code == kSeqEndCode ? GrfRealInt(5) : Zero();
    GrfWriteCodeNumber(std::uint16_t(code), out);
    return out;
}

int SeqTableGenerate(int derived, bool sums) {
    const int code = Generate(derived, sums);
    OsBusyEnd();
    if (code != 0) McsDeleteVar(kSystem, kSeqResultName);
    return code;
}

int SeqComputeStep(const SeqTableRun& run, SeqStepRow& row) {
    BcdReal start{};
    GrfReadCodeNumber(kSeqStartCode, &start);
    const BcdReal recN = SeqRecVariableRead(SeqRec::kNextN);
    const bool store = !GrfLess(recN, start);
    GrfWriteCodeNumber(kSeqStepCode, num::Sub(recN, GrfRealInt(Order(run.type))));
    row = SeqStepRow{};
    row.n = recN;
    std::array<bool, kSlots> computed{};
    for (int slot = 0; slot < kSlots; ++slot) {
        if (!(run.flags & (1u << slot))) continue;
        std::string text;
        bool selected = false;
        if (!SlotDefinition(slot, run.type, text, selected)) continue;
        BcdReal value{};
        if (const int code = Evaluate(text, value)) return -code;
        computed[std::size_t(slot)] = true;
        row.term[std::size_t(slot)] = value;
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        if (!computed[std::size_t(slot)]) continue;
        const BcdReal sum =
            num::Add(SeqRecVariableRead(SeqRec::kSumA + slot), row.term[std::size_t(slot)]);
        row.sum[std::size_t(slot)] = sum;
        SeqRecVariableAccess(SeqRec::kSumA + slot, sum);
        if (IsExplicitSlot(slot)) continue;
        const int s = SlotSequence(slot);
        if (SeqIsTwoStep(run.type)) {
            SeqRecVariableAccess(SeqCurrentTermCode(s), SeqRecVariableRead(SeqNextTermCode(s)));
            SeqRecVariableAccess(SeqNextTermCode(s), row.term[std::size_t(slot)]);
        } else {
            SeqRecVariableAccess(SeqCurrentTermCode(s), row.term[std::size_t(slot)]);
        }
    }
    SeqRecVariableAccess(SeqRec::kNextN, num::Add(recN, GrfRealInt(1)));
    return store ? 1 : 0;
}

int SeqSumTerms(int sequence, BcdReal& sum, int first, int last, int type) {
    sum = Zero();
    // The range of the table stays as it was, whatever the outcome.
    const BcdReal savedStart = SeqRecVariableRead(kSeqStartCode);
    const BcdReal savedEnd = SeqRecVariableRead(kSeqEndCode);
    struct Restore {
        BcdReal start, end;
        ~Restore() {
            SeqRecVariableAccess(kSeqStartCode, start);
            SeqRecVariableAccess(kSeqEndCode, end);
        }
    } restore{savedStart, savedEnd};
    if (first >= 0) SeqRecVariableAccess(kSeqStartCode, GrfRealInt(first));
    if (last >= 0) SeqRecVariableAccess(kSeqEndCode, GrfRealInt(last));
    StoreExplicitFunctions();
    SeqTableRun run;
    run.type = type;
    int slot = sequence - 1;
    if (type == SeqType::kExplicit && slot < 3) slot += 3;
    if (slot < 0 || slot >= kSlots) return kCasInsufficientMemory;
    run.flags = DependencyFlags(type, slot);
    if (!(run.flags & (0x40u << slot))) return 52;
    BcdReal start{}, end{};
    if (const int code = PrepareRange(run, start, end)) return code;
    if (WriteInitialState(type) != 0) return kCasInsufficientMemory;
    BcdReal total = Zero();
    const RowSink sink = [&](const SeqRow& r) -> int {
        total = num::Add(total, r.term[std::size_t(slot)]);
        return 0;
    };
    int written = 0;
    if (const int code = FirstRows(type, start, end, run.rows, sink, written)) return code;
    if (const int code = RunSteps(run, written, sink)) {
        McsDeleteVar(kSystem, kSeqResultName);
        return code;
    }
    sum = total;
    return 0;
}

}  // namespace tl
