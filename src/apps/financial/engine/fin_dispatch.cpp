#include "apps/financial/engine/fin_dispatch.h"

#include <array>

#include "apps/financial/engine/fin_bond.h"
#include "apps/financial/engine/fin_break_even.h"
#include "apps/financial/engine/fin_cash_flow.h"
#include "apps/financial/engine/fin_depreciation.h"
#include "apps/financial/engine/fin_num.h"
#include "apps/financial/engine/fin_simple.h"
#include "apps/financial/engine/fin_tvm.h"
#include "numbers/bcd_text.h"
#include "numbers/bcd_text_buffer.h"

namespace tl {

using namespace fin;

namespace {

using Words = std::vector<const char*>;

// Variable words of kinds 0-13, by sub.
const std::array<Words, 14> kSubWords = {{
    {"si", "sfv"},
    {"n", "i%", "pv", "pmt", "fv", "fi"},
    {"npv", "irr", "pbp", "nfv"},
    {"bal", "int", "prn", "sint", "sprn"},
    {"eff", "apr"},
    {"cst", "sl", "mgn"},
    {"d", "d2", "d1"},
    {"sl", "fp", "syd", "db"},
    {"prc", "yld"},
    {"prc", "vcu", "fc", "prf", "qbe", "sbe", "r%"},
    {"sal", "sbe", "mos"},
    {"sal", "vc", "fc", "dol"},
    {"eit", "itr", "dfl"},
    {"sal", "vc", "fc", "itr", "dcl"},
}};
const Words kCategoryWords = {"si", "ci", "cf",  "am",  "ic",  "cs",  "dc",
                              "dp", "bc", "bev", "mos", "dol", "dfl", "dcl"};

int Find(const Words& set, const std::string& word) {
    for (size_t i = 0; i < set.size(); ++i) {
        if (word == set[i]) return static_cast<int>(i);
    }
    return -1;
}

int ParseIn(const Words& set, std::string& word) {
    FinLowerCaseAscii(word);
    return Find(set, word);
}

// Values each kind takes (kinds 0-16; 14 has no calculation).
constexpr std::array<int, 17> kValueCounts = {3, 7, 1, 7, 2, 3, 3, 6, 7, 7, 3, 4, 3, 5, -1, 6, 10};

// One option: an integer 0..maxValue in stored meaning, or a word whose
// position in its set maps through `fromWord` to the stored value it names.
int OptionValue(const FinOption& option, int (*parse)(std::string&),
                const std::array<int, 3>& fromWord, int maxValue, int& out) {
    if (option.isWord) {
        std::string word = option.word;
        const int position = parse(word);
        if (position < 0) return kFinDomain;
        out = fromWord[static_cast<size_t>(position)];
        return kFinOk;
    }
    if (option.value < 0 || option.value > maxValue) return kFinDomain;
    out = option.value;
    return kFinOk;
}

// Word-set positions to stored values: each word selects what it names.
constexpr std::array<int, 3> kDaysFromWord = {1, 0, 0};       // "360" is stored 1
constexpr std::array<int, 3> kPaymentFromWord = {1, 0, 0};    // "begin" is stored 1
constexpr std::array<int, 3> kOddFromWord = {0, 1, 2};        // ci, si, off as stored
constexpr std::array<int, 3> kFreqFromWord = {0, 1, 0};       // annual, semi as stored
constexpr std::array<int, 3> kIntervalFromWord = {1, 0, 0};   // "term" is stored 1
constexpr std::array<int, 3> kProfitFromWord = {1, 0, 0};     // "ratio" is stored 1
constexpr std::array<int, 3> kBreakEvenFromWord = {1, 0, 0};  // "sales" is stored 1

int Single(std::vector<BcdReal>& out, const BcdReal& value, int status = kFinOk) {
    if (status != kFinOk) return status;
    out.assign(1, value);
    return kFinOk;
}

int DayMove(int sub, const std::vector<BcdReal>& v, const FinCallSettings& s,
            std::vector<BcdReal>& out) {
    FinDate a;
    FinDate b;
    const bool needsFirst = sub != 2;
    const bool needsSecond = sub != 1;
    const int splitA = FinSplitDate(v[0], a.y, a.m, a.d);
    const int splitB = FinSplitDate(v[1], b.y, b.m, b.d);
    if ((needsFirst && splitA != 0) || (needsSecond && splitB != 0)) return kFinDomain;
    const FinDate none{1901, 1, 1};
    const int checked = FinCheckDates(needsFirst ? a.y : none.y, needsFirst ? a.m : none.m,
                                      needsFirst ? a.d : none.d, needsSecond ? b.y : none.y,
                                      needsSecond ? b.m : none.m, needsSecond ? b.d : none.d);
    if (checked != 0 || (needsFirst && (a.m < 1 || a.d < 1)) ||
        (needsSecond && (b.m < 1 || b.d < 1))) {
        return kFinDomain;
    }
    BcdReal r{};
    if (sub == 0) {
        FinCalcDayCount(r, a.y, a.m, a.d, b.y, b.m, b.d, s.daysInYear);
        return Single(out, r);
    }
    const int status = FinCalcDateShift(sub == 1 ? 'r' : 's', s.daysInYear, a, b, v[2]);
    if (status != 0) return status;
    const FinDate& moved = sub == 1 ? b : a;
    FinJoinDate(moved.y, moved.m, moved.d, r);
    return Single(out, r);
}

int Bond(int sub, FinDate settle, FinDate redeem, const BcdReal& n, const BcdReal& rdv,
         const BcdReal& rate, const BcdReal& third, bool asList, int frequency, int interval,
         int days, std::vector<BcdReal>& out) {
    if (sub == 0) {
        BcdReal price{}, accrued{}, total{};
        const int status = FinCalcBondPrice(price, accrued, total, rdv, rate, third, n, settle,
                                            redeem, frequency, interval, days);
        if (status != 0) return status;
        out = asList ? std::vector<BcdReal>{price, accrued, total} : std::vector<BcdReal>{price};
        return kFinOk;
    }
    BcdReal y{};
    return Single(
        out, y,
        FinCalcBondYield(y, rdv, rate, third, n, settle, redeem, frequency, interval, days));
}

}  // namespace

FinCallSettings FinReadCallSettings(FinSettingReader read) {
    FinCallSettings s;
    s.paymentDate = read(0);
    s.daysInYear = read(1);
    s.oddPeriod = read(2);
    s.frequency = read(3);
    s.bondInterval = read(4);
    s.profit = read(5);
    s.breakEven = read(6);
    return s;
}

void FinLowerCaseAscii(std::string& text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
}

void FinParseCalcWords(const std::string* category, const std::string* variable, int& kind,
                       int& sub) {
    if (kind == -1 && category != nullptr) {
        std::string word = *category;
        const int found = ParseIn(kCategoryWords, word);
        // Kinds 0-8 have two-letter words, 9-13 three-letter ones.
        if (found >= 0 && word.size() == (found <= 8 ? 2u : 3u)) kind = found;
    }
    if (sub == -1 && variable != nullptr && kind >= 0 &&
        kind < static_cast<int>(kSubWords.size())) {
        std::string word = *variable;
        int found = ParseIn(kSubWords[static_cast<size_t>(kind)], word);
        if (kind == 1 && word == "ir") found = 1;
        if (found >= 0) sub = found;
    }
}

int FinParseDaysWord(std::string& word) {
    return ParseIn({"360", "365"}, word);
}
int FinParsePaymentWord(std::string& word) {
    return ParseIn({"begin", "end"}, word);
}
int FinParseOddPeriodWord(std::string& word) {
    return ParseIn({"ci", "si", "off"}, word);
}
int FinParseFrequencyWord(std::string& word) {
    return ParseIn({"annual", "semi"}, word);
}
int FinParseBondIntervalWord(std::string& word) {
    return ParseIn({"term", "date"}, word);
}
int FinParseProfitWord(std::string& word) {
    return ParseIn({"ratio", "profit"}, word);
}
int FinParseBreakEvenWord(std::string& word) {
    return ParseIn({"sales", "quantity"}, word);
}

int FinParseTailWord(std::string word) {
    FinLowerCaseAscii(word);
    if (word == "l") return -1;
    if (word == "c") return 0;
    if (word == "r") return 1;
    return 100;
}

int FinApplyOptions(int kind, int sub, std::vector<FinOption> options, FinCallSettings& s) {
    struct Slot {
        int (*parse)(std::string&);
        std::array<int, 3> fromWord;
        int maxValue;
        int* target;
    };
    FinCallSettings next = s;
    std::vector<Slot> slots;
    const Slot days{FinParseDaysWord, kDaysFromWord, 1, &next.daysInYear};
    const Slot profit{FinParseProfitWord, kProfitFromWord, 1, &next.profit};
    const Slot breakEven{FinParseBreakEvenWord, kBreakEvenFromWord, 1, &next.breakEven};
    switch (kind) {
        case 0:
        case 6:
            slots = {days};
            break;
        case 1:
            slots = {{FinParsePaymentWord, kPaymentFromWord, 1, &next.paymentDate},
                     {FinParseOddPeriodWord, kOddFromWord, 2, &next.oddPeriod}};
            break;
        case 3:
            slots = {{FinParsePaymentWord, kPaymentFromWord, 1, &next.paymentDate}};
            break;
        case 8:
            slots = {days,
                     {FinParseFrequencyWord, kFreqFromWord, 1, &next.frequency},
                     {FinParseBondIntervalWord, kIntervalFromWord, 1, &next.bondInterval}};
            break;
        case 9:
            if (sub <= 2) {
                slots = {profit, breakEven};
            } else if (sub == 4 || sub == 5) {
                slots = {profit};
            } else {
                slots = {breakEven};
            }
            break;
        default:
            return kFinOk;  // no options for this kind
    }
    if (options.size() != slots.size()) return kFinWrongCount;
    for (size_t i = 0; i < slots.size(); ++i) {
        const int status = OptionValue(options[i], slots[i].parse, slots[i].fromWord,
                                       slots[i].maxValue, *slots[i].target);
        if (status != 0) return status;
    }
    s = next;
    return kFinOk;
}

int FinSplitDate(const BcdReal& number, std::int32_t& y, std::int32_t& m, std::int32_t& d) {
    Num rest = Of(number);
    Num part = rest / Int(10000);
    FinIntPart(part.Real());
    std::int16_t out = 0;
    if (BcdToShortChecked(part.Real(), out) != 0) return kFinRange;
    y = out;
    rest = rest - part * Int(10000);
    part = rest / Int(100);
    FinIntPart(part.Real());
    if (BcdToShortChecked(part.Real(), out) != 0) return kFinRange;
    m = out;
    rest = rest - part * Int(100);
    if (BcdToShortChecked(rest.Real(), out) != 0) return kFinRange;
    d = out;
    return kFinOk;
}

void FinJoinDate(std::int32_t y, std::int32_t m, std::int32_t d, BcdReal& out) {
    FinFromInt(y * 10000 + m * 100 + d, out);
}

int FinCheckPositiveInteger(const BcdReal& value) {
    if (FinClassify(value) == kBcdClassError) return FinErrorCode(value);
    if (FinSign(value) != kFinSignPositive) return kFinDomain;
    if (!IsFinite(Of(value))) return kFinDomain;
    Num frac = Of(value);
    FinFracPart(frac.Real());
    return IsZero(frac) ? kFinOk : kFinWrongType;
}

namespace {

bool DateOk(std::int32_t y, std::int32_t m, std::int32_t d, std::int32_t firstYear,
            std::int32_t lastYear) {
    if (y < firstYear || y > lastYear || m > 12 || d > 31) return false;
    std::int32_t len = 0;
    FinMonthLength(m, len);
    if (m == 2 && y % 4 == 0) len = 29;
    return d <= len;
}

}  // namespace

int FinCheckDates(std::int32_t y1, std::int32_t m1, std::int32_t d1, std::int32_t y2,
                  std::int32_t m2, std::int32_t d2) {
    return DateOk(y1, m1, d1, 1901, 2099) && DateOk(y2, m2, d2, 1901, 2099) ? kFinOk : kFinDomain;
}

int FinCheckBondDates(std::int32_t y1, std::int32_t m1, std::int32_t d1, std::int32_t y2,
                      std::int32_t m2, std::int32_t d2) {
    return DateOk(y1, m1, d1, 1902, 2097) && DateOk(y2, m2, d2, 1902, 2097) ? kFinOk : kFinDomain;
}

int FinGetFinVal(std::int32_t n, bool hasValue, std::int32_t v, FinSettingReader read,
                 FinSettingWriter write, std::int32_t& result) {
    if (n < 0 || n > 7) return kFinDomain;
    // The odd period (2) and the date format (7) have three values, the others two.
    if (hasValue && (v < 0 || v > (n == 2 || n == 7 ? 2 : 1))) return kFinDomain;
    const int old = read(n);
    if (old < 0) return kFinDomain;
    if (hasValue) write(n, v);
    result = old;
    return kFinOk;
}

void FinSetDistributionHook(FinDistributionHook hook) {
    FinState().distribution = hook;
}

int FinCalcDispatch(int kind, int sub, const std::vector<BcdReal>& v, const FinCallSettings& s,
                    const std::vector<BcdReal>* flows, std::int32_t tail,
                    std::vector<BcdReal>& out) {
    out.clear();
    if (kind == kFinKindDistribution || kind == kFinKindInverse) {
        if (FinState().distribution == nullptr) return kFinUnevaluated;
        const int status = FinState().distribution(kind, sub, v, tail, out);
        if (status != 0) out.clear();
        return status;
    }
    if (kind < 0 || kind > 16 || kind == 14) return kFinDomain;
    if (static_cast<int>(v.size()) != kValueCounts[static_cast<size_t>(kind)])
        return kFinWrongCount;
    if (kind == 2 && flows == nullptr) return kFinWrongCount;
    BcdReal r{};
    switch (kind) {
        case 0:
            if (sub == 0) {
                FinCalcSimpleInterest(r, v[0], v[1], v[2], s.daysInYear);
            } else if (sub == 1) {
                FinCalcSimpleFutureValue(r, v[0], v[1], v[2], s.daysInYear);
            } else {
                return kFinDomain;
            }
            return Single(out, r);
        case 1:
            if (sub < 0 || sub > 5) return kFinDomain;
            return Single(out, r,
                          FinCalcTvm(kFinTvmN + sub, r, v[0], v[1], v[2], v[3], v[4], v[5], v[6],
                                     s.paymentDate, s.oddPeriod));
        case 2:
            if (sub < 0 || sub > 3) return kFinDomain;
            return Single(out, r,
                          FinCalcCashFlow(kFinCashNpv + sub, r, v[0],
                                          static_cast<int>(flows->size()), flows->data()));
        case 3:
            if (sub < 0 || sub > 4) return kFinDomain;
            return Single(out, r,
                          FinCalcAmortization(kFinAmortBal + sub, r, v[0], v[1], v[5], v[6],
                                              s.paymentDate, v[2], v[3], v[4]));
        case 4:
            if (sub == 0) {
                FinCalcEffectiveRate(r, v[1], v[0]);
            } else if (sub == 1) {
                FinCalcNominalRate(r, v[1], v[0]);
            } else {
                return kFinDomain;
            }
            return Single(out, r);
        case 5:
            if (sub == 0) {
                FinCalcCost(r, v[2], v[1]);
            } else if (sub == 1) {
                FinCalcSell(r, v[0], v[2]);
            } else if (sub == 2) {
                FinCalcMargin(r, v[0], v[1]);
            } else {
                return kFinDomain;
            }
            return Single(out, r);
        case 6:
            if (sub < 0 || sub > 2) return kFinDomain;
            return DayMove(sub, v, s, out);
        case 7: {
            if (sub < 0 || sub > 3) return kFinDomain;
            BcdReal dep{}, rest{}, year{};
            const int status = FinCalcDepreciation(kFinDepSl + sub, dep, rest, year, v[0], v[1],
                                                   v[2], v[3], v[4], v[5]);
            if (status != 0) return status;
            out = {dep, rest, year};
            return kFinOk;
        }
        case 8: {
            if (sub < 0 || sub > 1) return kFinDomain;
            FinDate a;
            FinDate b;
            if (FinSplitDate(v[0], a.y, a.m, a.d) != 0 || FinSplitDate(v[1], b.y, b.m, b.d) != 0)
                return kFinDomain;
            if (s.bondInterval != 1 && (FinCheckBondDates(a.y, a.m, a.d, b.y, b.m, b.d) != 0 ||
                                        a.m < 1 || a.d < 1 || b.m < 1 || b.d < 1)) {
                return kFinDomain;
            }
            return Bond(sub, a, b, v[2], v[3], v[4], sub == 0 ? v[6] : v[5], false, s.frequency,
                        s.bondInterval, s.daysInYear, out);
        }
        case 9: {
            const int value = s.breakEven;
            const int profit = s.profit;
            switch (sub) {
                case 0:
                    FinCalcBevPrice(r, v[2], v[3], v[4], v[6], v[5], v[1], value, profit);
                    break;
                case 1:
                    FinCalcBevUnitCost(r, v[2], v[0], v[3], v[4], v[6], v[5], value, profit);
                    break;
                case 2:
                    FinCalcBevFixedCost(r, v[0], v[3], v[4], v[6], v[5], v[1], value, profit);
                    break;
                case 3:
                    FinCalcBevProfit(r, v[2], v[0], v[4], v[5], v[1], value);
                    break;
                case 4:
                    FinCalcBevQuantity(r, v[2], v[0], v[3], v[6], v[1], profit);
                    break;
                case 5:
                    FinCalcBevSales(r, v[2], v[0], v[3], v[6], v[1], profit);
                    break;
                case 6:
                    FinCalcBevRatio(r, v[2], v[0], v[4], v[5], v[1], value);
                    break;
                default:
                    return kFinDomain;
            }
            return Single(out, r);
        }
        case 10:
            if (sub == 0) {
                FinCalcMosSales(r, v[2], v[1]);
            } else if (sub == 1) {
                FinCalcMosBreakEven(r, v[0], v[2]);
            } else if (sub == 2) {
                FinCalcMos(r, v[0], v[1]);
            } else {
                return kFinDomain;
            }
            return Single(out, r);
        case 11:
            switch (sub) {
                case 0:
                    FinCalcDolSales(r, v[3], v[2], v[1]);
                    break;
                case 1:
                    FinCalcDolVariableCost(r, v[3], v[2], v[0]);
                    break;
                case 2:
                    FinCalcDolFixedCost(r, v[3], v[1], v[0]);
                    break;
                case 3:
                    FinCalcDol(r, v[2], v[1], v[0]);
                    break;
                default:
                    return kFinDomain;
            }
            return Single(out, r);
        case 12:
            if (sub == 0) {
                FinCalcDflEbit(r, v[2], v[1]);
            } else if (sub == 1) {
                FinCalcDflInterest(r, v[2], v[0]);
            } else if (sub == 2) {
                FinCalcDfl(r, v[1], v[0]);
            } else {
                return kFinDomain;
            }
            return Single(out, r);
        case 13:
            switch (sub) {
                case 0:
                    FinCalcDclSales(r, v[4], v[2], v[3], v[1]);
                    break;
                case 1:
                    FinCalcDclVariableCost(r, v[4], v[2], v[3], v[0]);
                    break;
                case 2:
                    FinCalcDclFixedCost(r, v[4], v[3], v[0], v[1]);
                    break;
                case 3:
                    FinCalcDclInterest(r, v[4], v[2], v[1], v[0]);
                    break;
                case 4:
                    FinCalcDcl(r, v[0], v[2], v[3], v[1]);
                    break;
                default:
                    return kFinDomain;
            }
            return Single(out, r);
        case 15:
        case 16: {
            // Month, day, year of each date; every part a positive integer first.
            std::array<std::int32_t, 6> parts{};
            for (size_t i = 0; i < 6; ++i) {
                const int status = FinCheckPositiveInteger(v[i]);
                if (status != 0) return status;
                FinToInt(v[i], parts[i]);
            }
            const FinDate a{parts[2], parts[0], parts[1]};
            const FinDate b{parts[5], parts[3], parts[4]};
            const int checked = kind == 15 ? FinCheckDates(a.y, a.m, a.d, b.y, b.m, b.d)
                                           : FinCheckBondDates(a.y, a.m, a.d, b.y, b.m, b.d);
            if (checked != 0) return checked;
            if (kind == 15) {
                FinCalcDayCount(r, a.y, a.m, a.d, b.y, b.m, b.d, s.daysInYear);
                return Single(out, r);
            }
            if (sub < 0 || sub > 3) return kFinDomain;
            const int interval = sub <= 1 ? kFinBondByDate : kFinBondByTerm;
            return Bond(sub % 2, a, b, v[6], v[7], v[8], v[9], true, s.frequency, interval,
                        s.daysInYear, out);
        }
        default:
            return kFinDomain;
    }
}

bool FinInverseHasCheckNote(int kind, int sub) {
    return kind == kFinKindInverse && (sub == 3 || sub == 4 || sub == 5 || sub == 7);
}

bool FinLastDigitUnit(const BcdReal& value, BcdReal& lowered, BcdReal& unit) {
    BcdDisplayDigits d{};
    if (BcdSplitForDisplay(value, d) != 0) return false;
    int last = kBcdDigits - 1;
    while (last >= 0 && d.digits[last] == 0) --last;
    if (last < 0) return false;
    // Digit i stands for 10^(exponent - i).
    int power = d.exponent - last;
    if (power >= 0) power = -1;
    BcdFromSmallInt(1, unit);
    BcdScalePow10(unit, static_cast<std::int16_t>(power));
    BcdCopy(value, lowered);
    BcdSub(lowered, unit);
    return true;
}

std::string FinFormatInverseNote(const BcdReal& probability, const BcdReal& answer,
                                 const BcdReal& lowered, const BcdReal& loweredAnswer,
                                 const BcdReal& unit) {
    auto text = [](const BcdReal& x) {
        char buffer[64] = {};
        BcdToTextNormalZ(x, buffer);
        return std::string(buffer);
    };
    const std::string unitText = text(unit);
    // Aligned on characters: the exponent and minus signs take two bytes each.
    const std::string pad(static_cast<std::size_t>(BcdTextCharCount(unitText.c_str())), ' ');
    std::string note;
    note += pad + " prob = " + text(probability) + "\n";
    note += pad + " xInv = " + text(answer) + "\n";
    note += std::string(20, '-') + "\n";
    note += "prob-" + unitText + " = " + text(lowered) + "\n";
    note += pad + "*xInv = " + text(loweredAnswer);
    return note;
}

}  // namespace tl
