#include "stats/stat_result_vars.h"

#include <array>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "algebra/kernel/cas_result_codes.h"
#include "algebra/text/txt_token_table.h"
#include "base/setup_flags.h"
#include "numbers/bcd_real.h"
#include "stats/stat_calc_setup.h"
#include "stats/stat_sys_vars.h"

namespace tl {

namespace {

using R = StatResult;

// Keywords in the order of StatResult, as the token table spells them.
constexpr std::array<const char*, static_cast<int>(R::kCount)> kKeywords = {
    "residual", "nStat", "\xEE\x0C", "\xEC\x78x", "\xEC\x78x\xED\xF2", "x\xED\x78\xEC\xFE",
    "x\xED\x78\xEC\xFE\xEC\xFB\xEC\xF1", "minX", "maxX", "\xEE\x0D", "\xEC\x78y",
    "\xEC\x78y\xED\xF2", "\xEC\x78xy", "y\xED\x78\xEC\xFE", "y\xED\x78\xEC\xFE\xEC\xFB\xEC\xF1",
    "minY", "maxY", "aCoef", "bCoef", "cCoef", "dCoef", "eCoef", "rCorr", "r\xED\xF2" "Corr",
    "MSe", "Q\xEC\xF1Stat", "MedStat", "Q\xEC\xF3Stat", "ModeStat", "ModeNStat", "ModeFStat",
    "HStart", "HStep", "medx\xEC\xF1", "medx\xEC\xF2", "medx\xEC\xF3", "medy\xEC\xF1",
    "medy\xEC\xF2", "medy\xEC\xF3", "prob", "Zvalue", "\xEE\x0C\xEC\xF1", "\xEE\x0C\xEC\xF2",
    "x\xEC\xF1\xED\x78\xEC\xFE\xEC\xFB\xEC\xF1", "x\xEC\xF2\xED\x78\xEC\xFE\xEC\xFB\xEC\xF1",
    "xp\xED\x78\xEC\xFE\xEC\xFB\xEC\xF1", "n\xEC\xF1Stat", "n\xEC\xF2Stat", "\xEE\x0E",
    "\xEE\x0E\xEC\xF1", "\xEE\x0E\xEC\xF2", "Tvalue", "df", "sStat", "\xED\x7C\xED\xF2value",
    "Expected", "Fvalue", "dfA", "SumSA", "MeanSA", "FvalueA", "probA", "dfB", "SumSB",
    "MeanSB", "FvalueB", "probB", "dfAB", "SumSAB", "MeanSAB", "FvalueAB", "probAB", "dfErr",
    "SumSErr", "MeanSErr", "LInterval", "RInterval", "zLower", "zUpper", "x\xEC\xF1InvN",
    "x\xEC\xF2InvN", "tLower", "tUpper", "xInv", "\xED\x78\xED\xE6", "s\xED\xE6",
    "\xED\x78\xED\xE7", "s\xED\xE7", "s\xED\xE6\xEC\xF1", "s\xED\xE6\xEC\xF2", "sp\xED\xE6",
};

constexpr int kBadReference = 33;

struct Saved {
    R result;
    int slot;
};

using Set = std::vector<Saved>;

// Result sets of the calculation kinds, in the order the save writes them;
// the load reads the paired names in another order (below).
Set SaveSet(int kind) {
    switch (kind) {
        case kStatKindOneVar:
            return {{R::kNStat, 0}, {R::kMeanX, 1},  {R::kSumX, 2},      {R::kSumX2, 3},
                    {R::kPopSdX, 4}, {R::kSigmaX, 4}, {R::kSampleSdX, 5}, {R::kSX, 5},
                    {R::kMinX, 6},  {R::kQ1, 7},     {R::kMed, 8},       {R::kQ3, 9},
                    {R::kMaxX, 10}, {R::kModeN, 11}, {R::kModeF, 12}};
        case kStatKindTwoVar:
            return {{R::kNStat, 0},      {R::kMeanX, 1},  {R::kSumX, 2},      {R::kSumX2, 3},
                    {R::kPopSdX, 4},     {R::kSigmaX, 4}, {R::kSampleSdX, 5}, {R::kSX, 5},
                    {R::kMeanY, 6},      {R::kSumY, 7},   {R::kSumY2, 8},     {R::kPopSdY, 9},
                    {R::kSigmaY, 9},     {R::kSampleSdY, 10}, {R::kSY, 10},   {R::kSumXY, 11},
                    {R::kMinX, 12},      {R::kMaxX, 13},  {R::kMinY, 14},     {R::kMaxY, 15}};
        case kStatKindLinear:
        case kStatKindLog:
        case kStatKindExp:
        case kStatKindAbExp:
        case kStatKindPower:
            return {{R::kACoef, 0}, {R::kBCoef, 1}, {R::kRCorr, 5}, {R::kR2Corr, 6}, {R::kMSe, 7}};
        case kStatKindLinearAB:
            return {{R::kBCoef, 0}, {R::kACoef, 1}, {R::kRCorr, 5}, {R::kR2Corr, 6}, {R::kMSe, 7}};
        case kStatKindMedMed:
            return {{R::kACoef, 0},  {R::kBCoef, 1},  {R::kMedX1, 8},  {R::kMedX2, 9},
                    {R::kMedX3, 10}, {R::kMedY1, 11}, {R::kMedY2, 12}, {R::kMedY3, 13}};
        case kStatKindQuad:
            return {{R::kACoef, 0}, {R::kBCoef, 1}, {R::kCCoef, 2}, {R::kR2Corr, 6}, {R::kMSe, 7}};
        case kStatKindCubic:
            return {{R::kACoef, 0}, {R::kBCoef, 1}, {R::kCCoef, 2},
                    {R::kDCoef, 3}, {R::kR2Corr, 6}, {R::kMSe, 7}};
        case kStatKindQuart:
            return {{R::kACoef, 0}, {R::kBCoef, 1},  {R::kCCoef, 2}, {R::kDCoef, 3},
                    {R::kECoef, 4}, {R::kR2Corr, 6}, {R::kMSe, 7}};
        case kStatKindSin:
            return {{R::kACoef, 0}, {R::kBCoef, 1}, {R::kCCoef, 2}, {R::kDCoef, 3}, {R::kMSe, 7}};
        case kStatKindLogistic:
            return {{R::kACoef, 0}, {R::kBCoef, 1}, {R::kCCoef, 2}, {R::kMSe, 7}};
        default:
            return {};
    }
}

// The first name of a pair; the load reads both first names, then both
// second names, so the second name decides.
bool IsSecondName(R r) {
    return r == R::kSigmaX || r == R::kSX || r == R::kSigmaY || r == R::kSY;
}

void ReadInto(StatCalcSetup& s, R result, int offset) {
    BcdReal value{};
    StatReadResultVar(StatResultCode(result), value);
    s.values.SetAt(offset, value);
}

void LoadCalcKind(StatCalcSetup& s) {
    for (const Saved& item : SaveSet(s.kind)) {
        // The summary points of the median-median line come back only from a run.
        if (s.kind == kStatKindMedMed && item.slot >= 8) continue;
        if (IsSecondName(item.result)) continue;
        ReadInto(s, item.result, item.slot * kStatSlotBytes);
        // Both first names of a deviation pair are read before both second ones.
        if (item.result == R::kSampleSdX || item.result == R::kSampleSdY) {
            const bool x = item.result == R::kSampleSdX;
            ReadInto(s, x ? R::kSigmaX : R::kSigmaY, (item.slot - 1) * kStatSlotBytes);
            ReadInto(s, x ? R::kSX : R::kSY, item.slot * kStatSlotBytes);
        }
    }
}

// The field-by-field reads of the tests' results.
class TestReader {
public:
    explicit TestReader(StatCalcSetup& s) : s_(s) {}

    void Header(std::uint8_t a, std::uint8_t b, bool writeB) {
        s_.values.Bytes()[0] = a;
        if (writeB) s_.values.Bytes()[1] = b;
        at_ = 4;
    }
    void Condition() {
        const std::int32_t code = s_.AlternativeCode();
        std::uint8_t* p = s_.values.Bytes() + at_;
        for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(code >> (8 * i));
        at_ += 4;
    }
    // The hypothesised value; false when it cannot be read.
    bool Answer() {
        BcdReal value{};
        if (!StatReadAnswer(value)) return false;
        s_.values.SetAt(at_, value);
        at_ += kStatSlotBytes;
        any_ = true;
        return true;
    }
    // One output from one or two names (the second read decides), or a
    // field kept as it was.
    void Field(R first, bool read = true) { Field2(first, first, read); }
    void Field2(R first, R second, bool read = true) {
        if (read) {
            Read(StatResultCode(first));
            if (second != first) Read(StatResultCode(second));
        }
        at_ += kStatSlotBytes;
    }
    void FieldCode(std::uint16_t code) {
        Read(code);
        at_ += kStatSlotBytes;
    }
    // Slot layouts: the names into S0 on.
    void Slots(std::initializer_list<R> names) {
        at_ = 0;
        for (R r : names) Field(r);
    }
    int Result() const { return any_ ? 0 : kBadReference; }

private:
    void Read(std::uint16_t code) {
        BcdReal value{};
        if (StatReadResultVar(code, value)) any_ = true;
        s_.values.SetAt(at_, value);
    }

    StatCalcSetup& s_;
    int at_ = 0;
    bool any_ = false;
};

int LoadTestKind(StatCalcSetup& s) {
    TestReader t(s);
    const std::uint8_t bit0 = s.flags & 1;
    const bool bit3 = (s.flags & 8) != 0;
    const bool bit4 = (s.flags & 16) != 0;
    const bool a0 = bit0 == 0;
    switch (s.kind) {
        case 100:
            t.Header(bit0, 0, false);
            t.Condition();
            if (!t.Answer()) return kBadReference;
            t.Field(R::kZValue), t.Field(R::kProb), t.Field(R::kMeanX);
            t.Field2(R::kSampleSdX, R::kSX, a0), t.Field(R::kNStat);
            break;
        case 101:
            t.Header(bit0, 0, false);
            t.Condition();
            t.Field(R::kZValue), t.Field(R::kProb), t.Field(R::kMean1), t.Field(R::kMean2);
            t.Field2(R::kSd1, R::kSX1, a0), t.Field2(R::kSd2, R::kSX2, a0);
            t.Field(R::kN1), t.Field(R::kN2);
            break;
        case 102:
            t.Condition();
            if (!t.Answer()) return kBadReference;
            t.Field(R::kZValue), t.Field(R::kProb), t.Field(R::kPHat), t.Field(R::kNStat);
            break;
        case 103:
            t.Condition();
            t.Field(R::kZValue), t.Field(R::kProb), t.Field(R::kPHat1), t.Field(R::kPHat2);
            t.Field(R::kPHat), t.Field(R::kN1), t.Field(R::kN2);
            break;
        case 104:
            t.Header(bit0, 0, false);
            t.Condition();
            if (!t.Answer()) return kBadReference;
            t.Field(R::kTValue), t.Field(R::kProb), t.Field(R::kMeanX);
            t.Field2(R::kSampleSdX, R::kSX), t.Field(R::kNStat);
            break;
        case 105:
        case 117:
            if (s.kind == 105)
                t.Header(bit0, bit3 ? 1 : 0, true);
            else
                t.Header(static_cast<std::uint8_t>(s.flags & 0xFF), bit3 ? 1 : 0, true);
            if (s.kind == 105) {
                t.Condition();
                t.Field(R::kTValue), t.Field(R::kProb);
            } else {
                t.Field(R::kLInterval), t.Field(R::kRInterval);
            }
            t.Field(R::kDf), t.Field(R::kMean1), t.Field(R::kMean2);
            t.Field2(R::kSd1, R::kSX1), t.Field2(R::kSd2, R::kSX2);
            t.Field2(R::kPooledSd, R::kSPX, bit3);
            t.Field(R::kN1), t.Field(R::kN2);
            break;
        case 106:
            t.Condition();
            t.Field(R::kTValue), t.Field(R::kProb), t.Field(R::kDf), t.Field(R::kACoef);
            t.Field(R::kBCoef), t.Field(R::kSStat), t.Field(R::kRCorr), t.Field(R::kR2Corr);
            t.FieldCode(kStatSlopeErrorCode);
            break;
        case 107:
        case 143:
            t.Slots({R::kChi2Value, R::kProb, R::kDf});
            break;
        case 108:
            t.Header(bit0, 0, false);
            t.Condition();
            t.Field(R::kFValue), t.Field(R::kProb);
            t.Field(R::kMean1, a0), t.Field(R::kMean2, a0);
            t.Field2(R::kSd1, R::kSX1), t.Field2(R::kSd2, R::kSX2);
            t.Field(R::kN1), t.Field(R::kN2);
            break;
        case 109:
            t.Slots({R::kDfA, R::kDfErr, R::kSumSA, R::kSumSErr, R::kMeanSA, R::kMeanSErr,
                     R::kFValueA, R::kProbA});
            break;
        case 110:
            t.Slots({R::kDfA, R::kDfB, R::kDfAB, R::kDfErr, R::kSumSA, R::kSumSB, R::kSumSAB,
                     R::kSumSErr, R::kMeanSA, R::kMeanSB, R::kMeanSAB, R::kMeanSErr, R::kFValueA,
                     R::kFValueB, R::kFValueAB, R::kProbA, R::kProbB, R::kProbAB});
            break;
        case 111:
            t.Slots({R::kDfA, R::kDfB});
            t.Field(R::kDfAB, false), t.Field(R::kDfErr), t.Field(R::kSumSA), t.Field(R::kSumSB);
            t.Field(R::kSumSAB, false), t.Field(R::kSumSErr), t.Field(R::kMeanSA);
            t.Field(R::kMeanSB), t.Field(R::kMeanSAB, false), t.Field(R::kMeanSErr);
            t.Field(R::kFValueA), t.Field(R::kFValueB), t.Field(R::kFValueAB, false);
            t.Field(R::kProbA), t.Field(R::kProbB);
            break;
        case 112:
        case 116:
            t.Header(s.kind == 112 ? bit0 : static_cast<std::uint8_t>(s.flags & 0xFF), 0, false);
            t.Field(R::kLInterval), t.Field(R::kRInterval), t.Field(R::kMeanX);
            t.Field2(R::kSampleSdX, R::kSX, s.kind == 116 || a0), t.Field(R::kNStat);
            break;
        case 113:
            t.Header(bit0, 0, false);
            t.Field(R::kLInterval), t.Field(R::kRInterval), t.Field(R::kMean1), t.Field(R::kMean2);
            t.Field2(R::kSd1, R::kSX1, a0), t.Field2(R::kSd2, R::kSX2, a0);
            t.Field(R::kN1), t.Field(R::kN2);
            break;
        case 114:
            t.Slots({R::kLInterval, R::kRInterval, R::kPHat, R::kNStat});
            break;
        case 115:
            t.Slots({R::kLInterval, R::kRInterval, R::kPHat1, R::kPHat2, R::kN1, R::kN2});
            break;
        case 118: case 121: case 124: case 125: case 126: case 127: case 128: case 129:
        case 130: case 131: case 132: case 133: case 140: case 141:
            t.Slots({R::kProb});
            break;
        case 119:
            t.Slots({R::kProb, R::kZLower, R::kZUpper});
            break;
        case 120:
            t.Header(bit4 ? 1 : 0, 0, false);
            t.Field(R::kInvN1), t.Field(R::kInvN2, !bit4);
            break;
        case 122:
            t.Slots({R::kProb, R::kTLower, R::kTUpper});
            break;
        case 134: case 135: case 136: case 137: case 138: case 139: case 142:
            t.Slots({R::kXInv});
            break;
        default:
            return kBadReference;
    }
    return t.Result();
}

void DeleteRange(R first, R last) {
    for (std::uint32_t c = StatResultCode(first); c <= StatResultCode(last); ++c)
        StatDeleteResultVar(static_cast<std::uint16_t>(c));
}

}  // namespace

std::uint16_t StatResultCode(StatResult result) {
    // Looked up once, on first use.
    static const std::array<std::uint16_t, kKeywords.size()> codes = [] {
        std::array<std::uint16_t, kKeywords.size()> out{};
        for (std::size_t i = 0; i < kKeywords.size(); ++i) out[i] = TxtLookupToken(kKeywords[i]);
        return out;
    }();
    const auto i = static_cast<std::size_t>(result);
    return i < codes.size() ? codes[i] : 0;
}

int StatCalcSetup::ClearResultVars() {
    valid = 0;
    StatClearCalcState();
    StatDeleteResultVar(StatResultCode(R::kResidual));
    DeleteRange(R::kNStat, R::kModeF);
    DeleteRange(R::kMedX1, R::kRInterval);
    DeleteRange(R::kZLower, R::kTUpper);
    for (R r : {R::kXInv, R::kSX, R::kSY, R::kSigmaX, R::kSigmaY, R::kSX1, R::kSX2, R::kSPX})
        StatDeleteResultVar(StatResultCode(r));
    const int deleted = StatDeleteAnswer();
    if (StatCalcGlobals().forgetResultPage) StatCalcGlobals().forgetResultPage();
    return deleted;
}

int StatCalcSetup::SaveResultVars() {
    StatWriteCalcState(kind, 0);
    if (kind < kStatKindOneVar || kind > kStatKindLinearAB) return 0;
    for (const Saved& item : SaveSet(kind)) {
        if (StatStoreResultValue(StatResultCode(item.result), values.Get(item.slot)) !=
            kCasInsufficientMemory)
            continue;
        DeleteWorkCopies();
        ClearResultVars();
        valid = 0;
        return kCasInsufficientMemory;
    }
    if (kind == kStatKindLinear) OsSetSetupFlag(kFlagRegression, 0);
    if (kind == kStatKindLinearAB) OsSetSetupFlag(kFlagRegression, 1);
    return 0;
}

int StatCalcSetup::LoadResultVars() {
    flags = static_cast<std::int16_t>(StatReadCalcFlags());
    kind = static_cast<std::int16_t>(StatReadCalcKind());
    if (kind >= kStatKindOneVar && kind <= kStatKindLinearAB) {
        LoadCalcKind(*this);
        return 0;
    }
    if (kind >= kStatKindFirstTest && kind <= kStatKindLastTest && kind != 123)
        return LoadTestKind(*this);
    return kBadReference;
}

}  // namespace tl
