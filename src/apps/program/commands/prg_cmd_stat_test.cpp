#include "apps/program/commands/prg_cmd_stat_test.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "algebra/text/txt_program_store.h"
#include "apps/program/commands/prg_cmd_stat_results.h"
#include "apps/program/prg_args.h"
#include "apps/program/prg_codes.h"
#include "apps/program/prg_stat_args.h"
#include "apps/program/prg_value.h"
#include "apps/program/prg_var_ref.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_text.h"
#include "stats/stat_anova.h"
#include "stats/stat_chi_tests.h"
#include "stats/stat_list_copy.h"
#include "stats/stat_list_ref.h"
#include "stats/stat_result_vars.h"
#include "stats/stat_sys_vars.h"
#include "stats/stat_t_procs.h"
#include "stats/stat_z_procs.h"

namespace tl {

namespace {

using R = StatResult;

constexpr std::uint32_t kFlagStats = 1;
constexpr std::uint32_t kFlagData = 2;
constexpr std::uint32_t kFlagUnpooled = 4;
constexpr std::uint32_t kFlagPooled = 8;
constexpr std::uint32_t kFlagGreater = 256;
constexpr std::uint32_t kFlagLess = 512;
constexpr int kErrFormulaText = 22;
// A graph function's definition word: type 3123, selected.
constexpr std::uint32_t kGraphFunctionWord = 3123u | 1u << 24;
// The matrices of the chi-square test.
constexpr std::uint16_t kObservedCode = 0xE4DD;
constexpr std::uint16_t kExpectedCode = 0xE4AC;
constexpr std::uint16_t kContribCode = 0xE4DF;

std::uint32_t DirectionFlags(TestCondition dir) {
    return dir == kTestUpperTail ? kFlagGreater : dir == kTestLowerTail ? kFlagLess : 0;
}

// A list the engine reads: the list itself, or its evaluated work copy.
struct DataList {
    char folder[9] = {};
    char name[9] = {};
    StatListRef Ref() const { return {folder, name}; }
};

// The two-byte name of a result variable of "system".
struct CodeName {
    char name[3];
    explicit CodeName(std::uint16_t code)
        : name{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF), 0} {}
};

// Reads one statement's arguments position by position.
class Args {
public:
    Args(PrgCursor& c, PrgStatRecord& record) : c_(c), record_(record) {}

    // Over the comma to the next position: 45 when the statement ended.
    int Need() {
        if (PrgIsLastArg(flags_)) return kPrgErrArgCount;
        PrgNextArg(c_);
        return 0;
    }
    // Over the comma when there is another position.
    bool Optional() {
        if (PrgIsLastArg(flags_)) return false;
        PrgNextArg(c_);
        return true;
    }
    bool More() const { return !PrgIsLastArg(flags_); }

    int Direction(TestCondition* dir) {
        std::string text;
        PrgParseRawArg(c_, &text, &flags_);
        if (!(flags_ & kPrgArgPresent)) return kPrgErrSyntax;
        const int d = PrgParseTestDirection(text.data(), static_cast<std::uint32_t>(text.size()));
        if (d == 2) return kPrgErrSyntax;
        *dir = d;
        return 0;
    }

    // A finite real: 16 complex, 43 any other kind, 2 absent.
    int Real(BcdReal* out) {
        PrgValue v;
        if (int rc = PrgParseArg(c_, v, &flags_, kPrgEvalNumber)) return rc;
        if (!(flags_ & kPrgArgPresent)) return kPrgErrSyntax;
        if (v.kind == kPrgKindComplex) return kPrgErrDomain;
        if (v.kind != kPrgKindReal || BcdClassify(v.number.re) != kBcdClassFinite) return kPrgErrArgType;
        *out = v.number.re;
        return 0;
    }

    // A real where the stats form has one after its first value: 16 complex,
    // 32 a list or any other kind.
    int StatsReal(BcdReal* out) {
        PrgListArg arg;
        if (int rc = PrgParseListArg(c_, &flags_, &arg)) return rc;
        if (arg.isList || BcdClassify(arg.number) != kBcdClassFinite) return kPrgErrDataType;
        *out = arg.number;
        return 0;
    }

    // The position that decides the form: a list name is the data form.
    int Form(PrgListArg* out, bool* data) {
        if (int rc = PrgParseListOrNumberArg(c_, &flags_, true, out)) return rc;
        *data = out->isList;
        record_.flags = (record_.flags & ~(kFlagStats | kFlagData)) | (*data ? kFlagData : kFlagStats);
        return 0;
    }

    // The data form's second list: a number there gives 32.
    int SecondList(PrgListArg* out) {
        if (int rc = PrgParseListOrNumberArg(c_, &flags_, true, out)) return rc;
        return out->isList ? 0 : kPrgErrDataType;
    }

    // A position that must name a list: `other` for anything else.
    int ListName(PrgListArg* out, int other) {
        PrgCursor look = c_;
        std::string text;
        PrgParseRawArg(look, &text, &flags_);
        if (!(flags_ & kPrgArgPresent)) return kPrgErrSyntax;
        const int rc = PrgParseListOrNumberArg(c_, &flags_, true, out);
        if (rc == kPrgErrDomain || rc == kPrgErrArgType) return other;
        if (rc) return rc;
        return out->isList ? 0 : other;
    }

    // A frequency position of the data form: a list, or the number 1.
    int Freq(PrgListArg* out) {
        if (int rc = PrgParseListArg(c_, &flags_, out)) return rc;
        if (out->isList) return 0;
        BcdReal one{};
        BcdFromInt(1, one);
        return BcdEqualTest(out->number, one) == kBcdEqual ? 0 : kPrgErrDomain;
    }

    // The pooled switch: On 1, Off 0, other text 2.
    int Pooled(int* pooled) { return PrgParseOnOffArg(c_, &flags_, pooled); }

    // A raw argument's text.
    void Raw(std::string* text) { PrgParseRawArg(c_, text, &flags_); }

    // The list checked and, when it holds expressions, evaluated into work
    // list n; `out` names what the engine reads.
    int Data(const PrgListArg& arg, int n, DataList* out) {
        record_.usedWork = true;
        char work[9];
        PrgStatWorkName(n, work);
        int copied = 0;
        if (int rc = StatCopyListVar({arg.folder, arg.name}, {kStatWorkFolder, work}, copied)) return rc;
        if (copied) {
            std::strncpy(out->folder, kStatWorkFolder, sizeof out->folder);
            std::strncpy(out->name, work, 8);
        } else {
            std::memcpy(out->folder, arg.folder, 9);
            std::memcpy(out->name, arg.name, 9);
        }
        return 0;
    }
    // A frequency argument: a list is copied like a data list; 1 is none.
    int FreqData(const PrgListArg& arg, int n, DataList* out, std::uint16_t* isList) {
        *isList = arg.isList ? 1 : 0;
        return arg.isList ? Data(arg, n, out) : 0;
    }

private:
    PrgCursor& c_;
    PrgStatRecord& record_;
    std::uint8_t flags_ = 0;
};

int Store(R result, const BcdReal& value) {
    return PrgStoreStatResult(StatResultCode(result), value);
}

int StoreIfNumber(R result, const BcdReal& value) {
    return PrgStoreStatResultIfNumber(StatResultCode(result), value);
}

// Results in order; the first failing store ends the list.
struct Out {
    R result;
    const BcdReal* value;
    bool store = true;        // false: left out under its condition
    bool ifNumber = false;    // stored only when a number
};

int StoreAll(std::initializer_list<Out> outs) {
    for (const Out& o : outs) {
        if (!o.store) continue;
        if (int rc = o.ifNumber ? StoreIfNumber(o.result, *o.value) : Store(o.result, *o.value))
            return rc;
    }
    return 0;
}

// ---- one sample ----

// One sample from the position that decides the form: a list with an
// optional frequency, or x-bar, [sx,] n.
struct OneSample {
    PrgListArg first, freq;
    bool data = false;
    bool hasFreq = false;
    BcdReal xbar{}, sx{}, n{};
    DataList list, freqList;
};

int ReadOneSample(Args& a, bool withSx, OneSample& s) {
    if (int rc = a.Form(&s.first, &s.data)) return rc;
    if (s.data) {
        if (a.Optional()) {
            if (int rc = a.Freq(&s.freq)) return rc;
            s.hasFreq = true;
        }
    } else {
        s.xbar = s.first.number;
        if (withSx) {
            if (int rc = a.Need()) return rc;
            if (int rc = a.StatsReal(&s.sx)) return rc;
        }
        if (int rc = a.Need()) return rc;
        if (int rc = a.StatsReal(&s.n)) return rc;
    }
    return a.More() ? kPrgErrArgument : 0;
}

// The data form's lists into "prg_k1" and "prg_k2", named in the record.
template <typename E>
int OneSampleData(Args& a, OneSample& s, E& e) {
    if (!s.data) return 0;
    if (int rc = a.Data(s.first, 1, &s.list)) return rc;
    if (s.hasFreq)
        if (int rc = a.FreqData(s.freq, 2, &s.freqList, &e.freqIsList)) return rc;
    e.list = s.list.Ref();
    e.freq = s.freqList.Ref();
    return 0;
}

std::int16_t FormCode(const OneSample& s) {
    return s.data ? kStatDataForm : kStatValueForm;
}

int OneSampleZTest(PrgCursor& c, PrgStatRecord& record) {
    Args a(c, record);
    StatOneSampleZTestArgs e;
    OneSample s;
    if (int rc = a.Direction(&e.condition)) return rc;
    for (BcdReal* v : {&e.mu0, &e.sigma}) {
        if (int rc = a.Need()) return rc;
        if (int rc = a.Real(v)) return rc;
    }
    if (int rc = a.Need()) return rc;
    if (int rc = ReadOneSample(a, false, s)) return rc;
    record.kind = 100;
    record.flags |= DirectionFlags(e.condition);
    e.xbarIn = s.xbar, e.nIn = s.n;
    if (int rc = OneSampleData(a, s, e)) return rc;
    if (int rc = StatOneSampleZTest(FormCode(s), e)) return rc;
    if (!s.data) e.xbar = s.xbar, e.n = s.n;
    StatWriteAnswer(e.mu0);
    return StoreAll({{R::kZValue, &e.z},
                     {R::kProb, &e.p},
                     {R::kMeanX, &e.xbar},
                     {R::kSampleSdX, &e.sx, s.data, true},
                     {R::kNStat, &e.n},
                     {R::kSX, &e.sx, s.data}});
}

int OneSampleTTest(PrgCursor& c, PrgStatRecord& record) {
    Args a(c, record);
    StatOneSampleTTestArgs e;
    OneSample s;
    if (int rc = a.Direction(&e.condition)) return rc;
    if (int rc = a.Need()) return rc;
    if (int rc = a.Real(&e.mu0)) return rc;
    if (int rc = a.Need()) return rc;
    if (int rc = ReadOneSample(a, true, s)) return rc;
    record.kind = 104;
    record.flags |= DirectionFlags(e.condition);
    e.xbarIn = s.xbar, e.sxIn = s.sx, e.nIn = s.n;
    if (int rc = OneSampleData(a, s, e)) return rc;
    if (int rc = StatOneSampleTTest(FormCode(s), e)) return rc;
    if (!s.data) e.xbar = s.xbar, e.sx = s.sx, e.n = s.n;
    StatWriteAnswer(e.mu0);
    return StoreAll({{R::kTValue, &e.t},
                     {R::kProb, &e.p},
                     {R::kMeanX, &e.xbar},
                     {R::kSampleSdX, &e.sx},
                     {R::kNStat, &e.n},
                     {R::kSX, &e.sx}});
}

int OneSampleZInt(PrgCursor& c, PrgStatRecord& record) {
    Args a(c, record);
    StatOneSampleZIntArgs e;
    OneSample s;
    if (int rc = a.Real(&e.level)) return rc;
    if (int rc = a.Need()) return rc;
    if (int rc = a.Real(&e.sigma)) return rc;
    if (int rc = a.Need()) return rc;
    if (int rc = ReadOneSample(a, false, s)) return rc;
    record.kind = 112;
    e.xbarIn = s.xbar, e.nIn = s.n;
    if (int rc = OneSampleData(a, s, e)) return rc;
    if (int rc = StatOneSampleZInt(FormCode(s), e)) return rc;
    if (!s.data) e.xbar = s.xbar, e.n = s.n;
    return StoreAll({{R::kLInterval, &e.lower},
                     {R::kRInterval, &e.upper},
                     {R::kSampleSdX, &e.sx, s.data, true},
                     {R::kMeanX, &e.xbar},
                     {R::kNStat, &e.n},
                     {R::kSX, &e.sx, s.data}});
}

int OneSampleTInt(PrgCursor& c, PrgStatRecord& record) {
    Args a(c, record);
    StatOneSampleTIntArgs e;
    OneSample s;
    if (int rc = a.Real(&e.level)) return rc;
    if (int rc = a.Need()) return rc;
    if (int rc = ReadOneSample(a, true, s)) return rc;
    record.kind = 116;
    e.xbarIn = s.xbar, e.sxIn = s.sx, e.nIn = s.n;
    if (int rc = OneSampleData(a, s, e)) return rc;
    if (int rc = StatOneSampleTInt(FormCode(s), e)) return rc;
    if (!s.data) e.xbar = s.xbar, e.sx = s.sx, e.n = s.n;
    return StoreAll({{R::kLInterval, &e.lower},
                     {R::kRInterval, &e.upper},
                     {R::kSampleSdX, &e.sx},
                     {R::kMeanX, &e.xbar},
                     {R::kNStat, &e.n},
                     {R::kSX, &e.sx}});
}

// ---- two samples ----

// The two lists and their frequencies of a two-sample data form, from the
// position of the second list on; `pooled` reads the sixth argument too.
struct TwoLists {
    PrgListArg first, second, freq1, freq2;
    bool hasFreq1 = false, hasFreq2 = false;
};

int ReadTwoListTail(Args& a, TwoLists& t, int* pooled) {
    if (int rc = a.Need()) return rc;
    if (int rc = a.SecondList(&t.second)) return rc;
    if (a.Optional()) {
        if (int rc = a.Freq(&t.freq1)) return rc;
        t.hasFreq1 = true;
        if (a.Optional()) {
            if (int rc = a.Freq(&t.freq2)) return rc;
            t.hasFreq2 = true;
            if (pooled && a.Optional()) {
                if (int rc = a.Pooled(pooled)) return rc;
                if (a.More()) return kPrgErrSyntax;
            }
        }
    }
    return a.More() ? kPrgErrArgument : 0;
}

// Copies the lists into "prg_k1" to "prg_k4".
template <typename E>
int TwoListData(Args& a, TwoLists& t, E& e, DataList (&lists)[4]) {
    if (int rc = a.Data(t.first, 1, &lists[0])) return rc;
    if (int rc = a.Data(t.second, 2, &lists[1])) return rc;
    if (t.hasFreq1)
        if (int rc = a.FreqData(t.freq1, 3, &lists[2], &e.freq1IsList)) return rc;
    if (t.hasFreq2)
        if (int rc = a.FreqData(t.freq2, 4, &lists[3], &e.freq2IsList)) return rc;
    e.list1 = lists[0].Ref();
    e.list2 = lists[1].Ref();
    e.freq1 = lists[2].Ref();
    e.freq2 = lists[3].Ref();
    return 0;
}

int TwoSampleZ(PrgCursor& c, PrgStatRecord& record, bool test) {
    Args a(c, record);
    StatTwoSampleZTestArgs zt;
    StatTwoSampleZIntArgs zi;
    BcdReal sigma1{}, sigma2{}, xbar1{}, n1{}, xbar2{}, n2{};
    TwoLists t;
    bool data = false;
    if (test) {
        if (int rc = a.Direction(&zt.condition)) return rc;
    } else if (int rc = a.Real(&zi.level)) {
        return rc;
    }
    if (int rc = a.Need()) return rc;
    if (int rc = a.Real(&sigma1)) return rc;
    if (int rc = a.Need()) return rc;
    if (int rc = a.Real(&sigma2)) return rc;
    if (int rc = a.Need()) return rc;
    if (int rc = a.Form(&t.first, &data)) return rc;
    if (data) {
        if (int rc = ReadTwoListTail(a, t, nullptr)) return rc;
    } else {
        xbar1 = t.first.number;
        for (BcdReal* v : {&n1, &xbar2, &n2}) {
            if (int rc = a.Need()) return rc;
            if (int rc = a.StatsReal(v)) return rc;
        }
        if (a.More()) return kPrgErrArgument;
    }
    DataList lists[4];
    const std::int16_t form = data ? kStatDataForm : kStatValueForm;
    if (test) {
        record.kind = 101;
        record.flags |= DirectionFlags(zt.condition);
        zt.sigma1 = sigma1, zt.sigma2 = sigma2;
        zt.xbar1In = xbar1, zt.n1In = n1, zt.xbar2In = xbar2, zt.n2In = n2;
        if (data)
            if (int rc = TwoListData(a, t, zt, lists)) return rc;
        if (int rc = StatTwoSampleZTest(form, zt)) return rc;
        if (!data) zt.xbar1 = xbar1, zt.n1 = n1, zt.xbar2 = xbar2, zt.n2 = n2;
        return StoreAll({{R::kZValue, &zt.z},
                         {R::kProb, &zt.p},
                         {R::kMean1, &zt.xbar1},
                         {R::kMean2, &zt.xbar2},
                         {R::kSd1, &zt.sx1, data, true},
                         {R::kSd2, &zt.sx2, data, true},
                         {R::kN1, &zt.n1},
                         {R::kN2, &zt.n2},
                         {R::kSX1, &zt.sx1, data},
                         {R::kSX2, &zt.sx2, data}});
    }
    record.kind = 113;
    zi.sigma1 = sigma1, zi.sigma2 = sigma2;
    zi.xbar1In = xbar1, zi.n1In = n1, zi.xbar2In = xbar2, zi.n2In = n2;
    if (data)
        if (int rc = TwoListData(a, t, zi, lists)) return rc;
    if (int rc = StatTwoSampleZInt(form, zi)) return rc;
    if (!data) zi.xbar1 = xbar1, zi.n1 = n1, zi.xbar2 = xbar2, zi.n2 = n2;
    return StoreAll({{R::kLInterval, &zi.lower},
                     {R::kRInterval, &zi.upper},
                     {R::kSd1, &zi.sx1, data, true},
                     {R::kSd2, &zi.sx2, data, true},
                     {R::kMean1, &zi.xbar1},
                     {R::kMean2, &zi.xbar2},
                     {R::kN1, &zi.n1},
                     {R::kN2, &zi.n2},
                     {R::kSX1, &zi.sx1, data},
                     {R::kSX2, &zi.sx2, data}});
}

int TwoSampleZTest(PrgCursor& c, PrgStatRecord& record) {
    return TwoSampleZ(c, record, true);
}

int TwoSampleZInt(PrgCursor& c, PrgStatRecord& record) {
    return TwoSampleZ(c, record, false);
}

int TwoSampleT(PrgCursor& c, PrgStatRecord& record, bool test) {
    Args a(c, record);
    StatTwoSampleTTestArgs tt;
    StatTwoSampleTIntArgs ti;
    BcdReal xbar1{}, sx1{}, n1{}, xbar2{}, sx2{}, n2{};
    TwoLists t;
    bool data = false;
    int pooled = 0;
    if (test) {
        if (int rc = a.Direction(&tt.condition)) return rc;
    } else if (int rc = a.Real(&ti.level)) {
        return rc;
    }
    if (int rc = a.Need()) return rc;
    if (int rc = a.Form(&t.first, &data)) return rc;
    if (data) {
        if (int rc = ReadTwoListTail(a, t, &pooled)) return rc;
    } else {
        xbar1 = t.first.number;
        for (BcdReal* v : {&sx1, &n1, &xbar2, &sx2, &n2}) {
            if (int rc = a.Need()) return rc;
            if (int rc = a.StatsReal(v)) return rc;
        }
        if (a.Optional())
            if (int rc = a.Pooled(&pooled)) return rc;
        if (a.More()) return kPrgErrArgument;
    }
    record.flags |= pooled ? kFlagPooled : kFlagUnpooled;
    DataList lists[4];
    const std::int16_t form = data ? kStatDataForm : kStatValueForm;
    if (test) {
        record.kind = 105;
        record.flags |= DirectionFlags(tt.condition);
        tt.pooled = pooled;
        tt.xbar1In = xbar1, tt.sx1In = sx1, tt.n1In = n1;
        tt.xbar2In = xbar2, tt.sx2In = sx2, tt.n2In = n2;
        if (data)
            if (int rc = TwoListData(a, t, tt, lists)) return rc;
        if (int rc = StatTwoSampleTTest(form, tt)) return rc;
        if (!data) {
            tt.xbar1 = xbar1, tt.sx1 = sx1, tt.n1 = n1;
            tt.xbar2 = xbar2, tt.sx2 = sx2, tt.n2 = n2;
        }
        return StoreAll({{R::kTValue, &tt.t},
                         {R::kProb, &tt.p},
                         {R::kDf, &tt.df},
                         {R::kMean1, &tt.xbar1},
                         {R::kMean2, &tt.xbar2},
                         {R::kSd1, &tt.sx1},
                         {R::kSd2, &tt.sx2},
                         {R::kN1, &tt.n1},
                         {R::kN2, &tt.n2},
                         {R::kPooledSd, &tt.sp, pooled != 0, true},
                         {R::kSX1, &tt.sx1},
                         {R::kSX2, &tt.sx2},
                         {R::kSPX, &tt.sp, pooled != 0}});
    }
    record.kind = 117;
    ti.pooled = pooled;
    ti.xbar1In = xbar1, ti.sx1In = sx1, ti.n1In = n1;
    ti.xbar2In = xbar2, ti.sx2In = sx2, ti.n2In = n2;
    if (data)
        if (int rc = TwoListData(a, t, ti, lists)) return rc;
    if (int rc = StatTwoSampleTInt(form, ti)) return rc;
    if (!data) {
        ti.xbar1 = xbar1, ti.sx1 = sx1, ti.n1 = n1;
        ti.xbar2 = xbar2, ti.sx2 = sx2, ti.n2 = n2;
    }
    return StoreAll({{R::kLInterval, &ti.lower},
                     {R::kRInterval, &ti.upper},
                     {R::kDf, &ti.df},
                     {R::kSd1, &ti.sx1},
                     {R::kSd2, &ti.sx2},
                     {R::kMean1, &ti.xbar1},
                     {R::kMean2, &ti.xbar2},
                     {R::kN1, &ti.n1},
                     {R::kN2, &ti.n2},
                     {R::kPooledSd, &ti.sp, pooled != 0, true},
                     {R::kSX1, &ti.sx1},
                     {R::kSX2, &ti.sx2},
                     {R::kSPX, &ti.sp, pooled != 0}});
}

int TwoSampleTTest(PrgCursor& c, PrgStatRecord& record) {
    return TwoSampleT(c, record, true);
}

int TwoSampleTInt(PrgCursor& c, PrgStatRecord& record) {
    return TwoSampleT(c, record, false);
}

int TwoSampleFTest(PrgCursor& c, PrgStatRecord& record) {
    Args a(c, record);
    StatTwoSampleFTestArgs e;
    TwoLists t;
    bool data = false;
    if (int rc = a.Direction(&e.condition)) return rc;
    if (int rc = a.Need()) return rc;
    if (int rc = a.Form(&t.first, &data)) return rc;
    if (data) {
        if (int rc = ReadTwoListTail(a, t, nullptr)) return rc;
    } else {
        e.sx1In = t.first.number;
        for (BcdReal* v : {&e.n1In, &e.sx2In, &e.n2In}) {
            if (int rc = a.Need()) return rc;
            if (int rc = a.StatsReal(v)) return rc;
        }
        if (a.More()) return kPrgErrArgument;
    }
    record.kind = 108;
    record.flags |= DirectionFlags(e.condition);
    DataList lists[4];
    if (data)
        if (int rc = TwoListData(a, t, e, lists)) return rc;
    if (int rc = StatTwoSampleFTest(data ? kStatDataForm : kStatValueForm, e)) return rc;
    if (!data) e.sx1 = e.sx1In, e.n1 = e.n1In, e.sx2 = e.sx2In, e.n2 = e.n2In;
    return StoreAll({{R::kFValue, &e.f},
                     {R::kProb, &e.p},
                     {R::kSd1, &e.sx1},
                     {R::kSd2, &e.sx2},
                     {R::kMean1, &e.xbar1, data, true},
                     {R::kMean2, &e.xbar2, data, true},
                     {R::kN1, &e.n1},
                     {R::kN2, &e.n2},
                     {R::kSX1, &e.sx1},
                     {R::kSX2, &e.sx2}});
}

// ---- proportions ----

int OnePropZTest(PrgCursor& c, PrgStatRecord& record) {
    Args a(c, record);
    StatOnePropZTestArgs e;
    if (int rc = a.Direction(&e.condition)) return rc;
    for (BcdReal* v : {&e.p0, &e.x, &e.n}) {
        if (int rc = a.Need()) return rc;
        if (int rc = a.Real(v)) return rc;
    }
    if (a.More()) return kPrgErrArgument;
    record.kind = 102;
    record.flags |= DirectionFlags(e.condition);
    if (int rc = StatOnePropZTest(kStatValueForm, e)) return rc;
    StatWriteAnswer(e.p0);
    return StoreAll({{R::kZValue, &e.z}, {R::kProb, &e.p}, {R::kPHat, &e.phat}, {R::kNStat, &e.n}});
}

int TwoPropZTest(PrgCursor& c, PrgStatRecord& record) {
    Args a(c, record);
    StatTwoPropZTestArgs e;
    if (int rc = a.Direction(&e.condition)) return rc;
    for (BcdReal* v : {&e.x1, &e.n1, &e.x2, &e.n2}) {
        if (int rc = a.Need()) return rc;
        if (int rc = a.Real(v)) return rc;
    }
    if (a.More()) return kPrgErrArgument;
    record.kind = 103;
    record.flags |= DirectionFlags(e.condition);
    if (int rc = StatTwoPropZTest(kStatValueForm, e)) return rc;
    return StoreAll({{R::kZValue, &e.z},
                     {R::kProb, &e.p},
                     {R::kPHat1, &e.phat1},
                     {R::kPHat2, &e.phat2},
                     {R::kPHat, &e.phat},
                     {R::kN1, &e.n1},
                     {R::kN2, &e.n2}});
}

// Exactly n reals (more give 45).
int NumbersExactly(PrgCursor& c, int n, BcdReal* values) {
    int read = 0;
    if (int rc = PrgParseNumberArgsIndexed(c, n, values, 0, &read)) return rc;
    return read < n ? kPrgErrArgCount : 0;
}

int OnePropZInt(PrgCursor& c, PrgStatRecord& record) {
    BcdReal v[3];
    if (int rc = NumbersExactly(c, 3, v)) return rc;
    StatOnePropZIntArgs e;
    e.level = v[0], e.x = v[1], e.n = v[2];
    record.kind = 114;
    if (int rc = StatOnePropZInt(kStatValueForm, e)) return rc;
    return StoreAll({{R::kLInterval, &e.lower},
                     {R::kRInterval, &e.upper},
                     {R::kPHat, &e.phat},
                     {R::kNStat, &e.n}});
}

int TwoPropZInt(PrgCursor& c, PrgStatRecord& record) {
    BcdReal v[5];
    if (int rc = NumbersExactly(c, 5, v)) return rc;
    StatTwoPropZIntArgs e;
    e.level = v[0], e.x1 = v[1], e.n1 = v[2], e.x2 = v[3], e.n2 = v[4];
    record.kind = 115;
    if (int rc = StatTwoPropZInt(kStatValueForm, e)) return rc;
    return StoreAll({{R::kLInterval, &e.lower},
                     {R::kRInterval, &e.upper},
                     {R::kPHat1, &e.phat1},
                     {R::kPHat2, &e.phat2},
                     {R::kN1, &e.n1},
                     {R::kN2, &e.n2}});
}

// ---- regression, chi-square and variance analyses ----

// The optional function argument of LinRegTTest: a graph function y1 to
// y99 (not yt); 2 for anything else.
int GraphFunctionName(const std::string& text, std::string* name) {
    PrgVarRef ref;
    if (text.size() < 2 || text.size() > 4 || text[0] != 'y' || text[1] == 't') return kPrgErrSyntax;
    if (PrgParseVarRef(text.data(), static_cast<std::uint32_t>(text.size()), ref, kPrgRefAny, false) != 0 ||
        ref.kind != kPrgRefShortName)
        return kPrgErrSyntax;
    *name = ref.name;
    return 0;
}

// y = a+(b)*x as the graph function's definition in "system".
int DefineRegressionLine(const std::string& name, const BcdReal& a, const BcdReal& b) {
    if (BcdClassify(a) != kBcdClassFinite || BcdClassify(b) != kBcdClassFinite) return kErrFormulaText;
    char at[kBcdTextCapacity] = {}, bt[kBcdTextCapacity] = {};
    BcdToTextNormalZ(a, at);
    BcdToTextNormalZ(b, bt);
    const std::string body = std::string(at) + "+(" + bt + ")*x";
    int position = 0;
    return TxtStoreProgramText(kStatSystemFolder, name.c_str(), body.c_str(), "x", kGraphFunctionWord,
                               &position);
}

int LinRegTTest(PrgCursor& c, PrgStatRecord& record) {
    Args a(c, record);
    StatLinRegTTestArgs e;
    PrgListArg x, y, freq;
    bool hasFreq = false;
    std::string function;
    if (int rc = a.Direction(&e.condition)) return rc;
    if (int rc = a.Need()) return rc;
    if (int rc = a.ListName(&x, kPrgErrArgType)) return rc;
    if (int rc = a.Need()) return rc;
    if (int rc = a.ListName(&y, kPrgErrArgType)) return rc;
    if (a.Optional()) {
        if (int rc = a.Freq(&freq)) return rc;
        hasFreq = true;
        if (a.Optional()) {
            std::string text;
            a.Raw(&text);
            if (int rc = GraphFunctionName(text, &function)) return rc;
        }
    }
    if (a.More()) return kPrgErrArgument;
    record.kind = 106;
    record.flags = kFlagData | DirectionFlags(e.condition);
    DataList lists[3];
    if (int rc = a.Data(x, 1, &lists[0])) return rc;
    if (int rc = a.Data(y, 2, &lists[1])) return rc;
    if (hasFreq)
        if (int rc = a.FreqData(freq, 3, &lists[2], &e.freqIsList)) return rc;
    e.xList = lists[0].Ref(), e.yList = lists[1].Ref(), e.freq = lists[2].Ref();
    if (int rc = StatLinRegTTest(kStatDataForm, e)) return rc;
    if (int rc = StoreAll({{R::kTValue, &e.t},
                           {R::kProb, &e.p},
                           {R::kDf, &e.df},
                           {R::kACoef, &e.a},
                           {R::kBCoef, &e.b},
                           {R::kSStat, &e.se, true, true},
                           {R::kRCorr, &e.r, true, true},
                           {R::kR2Corr, &e.r2, true, true}}))
        return rc;
    if (int rc = PrgStoreStatResult(kStatSlopeErrorCode, e.seb)) return rc;
    return function.empty() ? 0 : DefineRegressionLine(function, e.a, e.b);
}

int ChiTest(PrgCursor& c, PrgStatRecord& record) {
    PrgValue matrix;
    std::uint8_t flags = 0;
    if (int rc = PrgParseArg(c, matrix, &flags, kPrgEvalNumber)) return rc;
    if (!(flags & kPrgArgPresent)) return kPrgErrSyntax;
    if (!PrgIsLastArg(flags)) return kPrgErrArgument;
    if (PrgStoredKind(matrix.stored) != kPrgKindMatrix) return kPrgErrDataType;
    record.kind = 107;
    for (std::uint16_t code : {kObservedCode, kExpectedCode}) {
        PrgVarRef ref;
        std::strcpy(ref.folder, kStatSystemFolder);
        const CodeName n(code);
        std::memcpy(ref.name, n.name, 3);
        if (int rc = PrgStoreToVarRef(matrix, ref)) return rc;
    }
    const CodeName expected(kExpectedCode);
    StatChiTestArgs e;
    e.matrix = {kStatSystemFolder, expected.name};
    if (int rc = StatChiTest(kStatValueForm, e)) return rc;
    return StoreAll({{R::kChi2Value, &e.chi2}, {R::kProb, &e.p}, {R::kDf, &e.df}});
}

int ChiGOFTest(PrgCursor& c, PrgStatRecord& record) {
    Args a(c, record);
    StatChiGOFTestArgs e;
    PrgListArg observed, expected;
    if (int rc = a.ListName(&observed, kPrgErrDataType)) return rc;
    if (int rc = a.Need()) return rc;
    if (int rc = a.ListName(&expected, kPrgErrDataType)) return rc;
    if (int rc = a.Need()) return rc;
    if (int rc = a.StatsReal(&e.dfIn)) return rc;
    if (a.More()) return kPrgErrArgument;
    record.kind = 143;
    record.flags = kFlagData;
    DataList lists[2];
    if (int rc = a.Data(observed, 1, &lists[0])) return rc;
    if (int rc = a.Data(expected, 2, &lists[1])) return rc;
    const CodeName contrib(kContribCode);
    e.observed = lists[0].Ref(), e.expected = lists[1].Ref();
    e.contrib = {kStatSystemFolder, contrib.name};
    if (int rc = StatChiGOFTest(kStatDataForm, e)) return rc;
    return StoreAll({{R::kChi2Value, &e.chi2}, {R::kProb, &e.p}, {R::kDf, &e.df}});
}

int OneWayANOVA(PrgCursor& c, PrgStatRecord& record) {
    Args a(c, record);
    PrgListArg factor, values;
    if (int rc = a.ListName(&factor, kPrgErrArgType)) return rc;
    if (int rc = a.Need()) return rc;
    if (int rc = a.ListName(&values, kPrgErrArgType)) return rc;
    if (a.More()) return kPrgErrArgument;
    record.kind = 109;
    DataList lists[2];
    if (int rc = a.Data(factor, 1, &lists[0])) return rc;
    if (int rc = a.Data(values, 2, &lists[1])) return rc;
    StatOneWayANOVAArgs e;
    e.factor = lists[0].Ref(), e.data = lists[1].Ref();
    if (int rc = StatOneWayANOVA(kStatDataForm, e)) return rc;
    return StoreAll({{R::kFValueA, &e.a.f},
                     {R::kProbA, &e.a.p},
                     {R::kDfA, &e.a.df},
                     {R::kSumSA, &e.a.ss},
                     {R::kMeanSA, &e.a.ms},
                     {R::kDfErr, &e.err.df},
                     {R::kSumSErr, &e.err.ss},
                     {R::kMeanSErr, &e.err.ms}});
}

int TwoWayANOVA(PrgCursor& c, PrgStatRecord& record) {
    Args a(c, record);
    PrgListArg factorA, factorB, values;
    if (int rc = a.ListName(&factorA, kPrgErrArgType)) return rc;
    if (int rc = a.Need()) return rc;
    if (int rc = a.ListName(&factorB, kPrgErrArgType)) return rc;
    if (int rc = a.Need()) return rc;
    if (int rc = a.ListName(&values, kPrgErrArgType)) return rc;
    if (a.More()) return kPrgErrArgument;
    DataList lists[3];
    if (int rc = a.Data(factorA, 1, &lists[0])) return rc;
    if (int rc = a.Data(factorB, 2, &lists[1])) return rc;
    if (int rc = a.Data(values, 3, &lists[2])) return rc;
    StatTwoWayANOVAArgs e;
    e.factorA = lists[0].Ref(), e.factorB = lists[1].Ref(), e.data = lists[2].Ref();
    if (int rc = StatTwoWayANOVA(kStatDataForm, e)) return rc;
    const bool interaction = e.noRepetition == 0;
    record.kind = interaction ? 110 : 111;
    return StoreAll({{R::kFValueA, &e.a.f},
                     {R::kProbA, &e.a.p},
                     {R::kDfA, &e.a.df},
                     {R::kSumSA, &e.a.ss},
                     {R::kMeanSA, &e.a.ms},
                     {R::kFValueB, &e.b.f},
                     {R::kProbB, &e.b.p},
                     {R::kDfB, &e.b.df},
                     {R::kSumSB, &e.b.ss},
                     {R::kMeanSB, &e.b.ms},
                     {R::kDfErr, &e.err.df},
                     {R::kSumSErr, &e.err.ss},
                     {R::kMeanSErr, &e.err.ms},
                     {R::kFValueAB, &e.ab.f, interaction},
                     {R::kProbAB, &e.ab.p, interaction},
                     {R::kDfAB, &e.ab.df, interaction},
                     {R::kSumSAB, &e.ab.ss, interaction},
                     {R::kMeanSAB, &e.ab.ms, interaction}});
}

template <PrgStatBody Body>
int Command(PrgCursor& c) {
    return PrgRunStatCommand(c, Body);
}

constexpr std::array kCommands = {
    PrgCommandEntry{0xE898, Command<OneSampleZTest>}, PrgCommandEntry{0xE899, Command<TwoSampleZTest>},
    PrgCommandEntry{0xE89A, Command<OnePropZTest>},   PrgCommandEntry{0xE89B, Command<TwoPropZTest>},
    PrgCommandEntry{0xE89C, Command<OneSampleTTest>}, PrgCommandEntry{0xE89D, Command<TwoSampleTTest>},
    PrgCommandEntry{0xE89E, Command<LinRegTTest>},    PrgCommandEntry{0xE89F, Command<ChiTest>},
    PrgCommandEntry{0xE8A0, Command<TwoSampleFTest>}, PrgCommandEntry{0xE8A1, Command<OneWayANOVA>},
    PrgCommandEntry{0xE8A2, Command<TwoWayANOVA>},    PrgCommandEntry{0xE8A3, Command<OneSampleZInt>},
    PrgCommandEntry{0xE8A4, Command<TwoSampleZInt>},  PrgCommandEntry{0xE8A5, Command<OnePropZInt>},
    PrgCommandEntry{0xE8A6, Command<TwoPropZInt>},    PrgCommandEntry{0xE8A7, Command<OneSampleTInt>},
    PrgCommandEntry{0xE8A8, Command<TwoSampleTInt>},  PrgCommandEntry{0xE934, Command<ChiGOFTest>},
};

}  // namespace

std::span<const PrgCommandEntry> PrgStatTestCommands() {
    return kCommands;
}

}  // namespace tl
