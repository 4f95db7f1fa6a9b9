// The value level of the finCalc and getFinVal entry: words for kinds, subs
// and options, date numbers and their checks, and one calculation of a kind
// and sub on plain decimal values with the settings that apply to the call.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apps/financial/engine/fin_number.h"
#include "numbers/bcd_types.h"

namespace tl {

inline constexpr int kFinKindDistribution = 98;
inline constexpr int kFinKindInverse = 99;
inline constexpr int kFinWrongCount = 45;
// Not an algebra code: the call stays unevaluated (a distribution whose
// statistics routine is not registered).
inline constexpr int kFinUnevaluated = -1;
// Values a call may carry; the eighth is only for kind 16.
inline constexpr int kFinMaxValues = 10;

// The settings a calculation reads, in their stored meaning: payment date 1 is
// the beginning of the period, days in year 1 is 360 days, bond interval 1 is
// term, profit 1 is the ratio and break-even value 1 is sales.
struct FinCallSettings {
    int paymentDate = 0;
    int daysInYear = 0;
    int oddPeriod = 2;
    int frequency = 0;
    int bondInterval = 1;
    int profit = 0;
    int breakEven = 0;
};

FinCallSettings FinReadCallSettings(FinSettingReader read);

void FinLowerCaseAscii(std::string& text);
// Fills kind and sub where they are -1 from the category and variable words
// (either may be null); an unknown word leaves its member at -1.
void FinParseCalcWords(const std::string* category, const std::string* variable, int& kind,
                       int& sub);

// Position of the word in its set, -1 for another word; the text is lowered.
int FinParseDaysWord(std::string& word);          // "360", "365"
int FinParsePaymentWord(std::string& word);       // "begin", "end"
int FinParseOddPeriodWord(std::string& word);     // "ci", "si", "off"
int FinParseFrequencyWord(std::string& word);     // "annual", "semi"
int FinParseBondIntervalWord(std::string& word);  // "term", "date"
int FinParseProfitWord(std::string& word);        // "ratio", "profit"
int FinParseBreakEvenWord(std::string& word);     // "sales", "quantity"
// "l" -1, "c" 0, "r" 1, anything else 100.
int FinParseTailWord(std::string word);

// One option of the fourth argument: an integer or a word.
struct FinOption {
    bool isWord = false;
    std::int32_t value = 0;
    std::string word;
};
// Replaces the settings of the kind (0, 1, 3, 6, 8, 9) by the options: 45 for
// the wrong count, 16 for a value out of range or an unknown word. Integers
// carry stored values; a word selects the setting it names.
int FinApplyOptions(int kind, int sub, std::vector<FinOption> options, FinCallSettings& settings);

int FinSplitDate(const BcdReal& number, std::int32_t& y, std::int32_t& m, std::int32_t& d);
void FinJoinDate(std::int32_t y, std::int32_t m, std::int32_t d, BcdReal& out);
// 0 positive integer, 16 zero or negative, 43 a fraction, an error value's code.
int FinCheckPositiveInteger(const BcdReal& value);
// 16 unless both years lie in 1901-2099 and months and days are valid.
int FinCheckDates(std::int32_t y1, std::int32_t m1, std::int32_t d1, std::int32_t y2,
                  std::int32_t m2, std::int32_t d2);
// The same with years 1902-2097.
int FinCheckBondDates(std::int32_t y1, std::int32_t m1, std::int32_t d1, std::int32_t y2,
                      std::int32_t m2, std::int32_t d2);

void FinSetDistributionHook(FinDistributionHook hook);

// getFinVal on integer arguments: with one (`hasValue` false) the setting of
// position n (0-7); with two, v is stored (0 or 1; 0-2 for the odd period at
// position 2 and the date format at position 7) and the old value is the
// answer. 0 or 16.
int FinGetFinVal(std::int32_t n, bool hasValue, std::int32_t v, FinSettingReader read,
                 FinSettingWriter write, std::int32_t& result);

// One calculation. `values` are the call's values in slot order, `flows` the
// cash flows of kind 2 (null when the call has none), `tail` the inverse
// normal's tail. Status 0 with the result (one value, three for kind 7 and the
// price subs of kind 16, n + 1 for the list forms of kind 98), an error status
// with `out` empty, or kFinUnevaluated.
int FinCalcDispatch(int kind, int sub, const std::vector<BcdReal>& values,
                    const FinCallSettings& settings, const std::vector<BcdReal>* flows,
                    std::int32_t tail, std::vector<BcdReal>& out);

// The inverse distributions whose answer is a whole count (binomial, Poisson,
// geometric, hypergeometric) get a note showing the answer for a slightly
// smaller probability.
bool FinInverseHasCheckNote(int kind, int sub);

// One unit of the last nonzero digit of `value` and `value` lowered by it; a
// whole value counts its tenths (1 gives 0.9 with the unit 0.1). False for
// zero or a value that is not finite.
bool FinLastDigitUnit(const BcdReal& value, BcdReal& lowered, BcdReal& unit);

// The note text: the probability and its answer, a rule, the lowered
// probability and its answer, aligned on the width of the unit's text.
std::string FinFormatInverseNote(const BcdReal& probability, const BcdReal& answer,
                                 const BcdReal& lowered, const BcdReal& loweredAnswer,
                                 const BcdReal& unit);

}  // namespace tl
