// The record of one list calculation (one- and two-variable statistics, the
// regressions, the box figures): the list references it runs on, its kind,
// the value slots its results travel in and the work copies it makes. The
// tests, intervals and distributions use the same record to load their
// results back.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "numbers/bcd_types.h"
#include "stats/stat_list_ref.h"

namespace tl {

struct StatLogSides;

enum StatCalcKind : std::int16_t {
    kStatKindNone = 0,
    kStatKindOneVar = 1,
    kStatKindTwoVar = 2,
    kStatKindLinear = 3,
    kStatKindMedMed = 4,
    kStatKindQuad = 5,
    kStatKindCubic = 6,
    kStatKindQuart = 7,
    kStatKindLog = 8,
    kStatKindExp = 9,
    kStatKindAbExp = 10,
    kStatKindPower = 11,
    kStatKindSin = 12,
    kStatKindLogistic = 13,
    kStatKindLinearAB = 14,
    kStatKindMedBox = 20,
    kStatKindModBox = 21,
    kStatKindFirstTest = 100,
    kStatKindLastTest = 143,
};

inline constexpr int kStatValueSlots = 18;
inline constexpr int kStatSlotBytes = 12;
// A test header and ten outputs at the front of the value area.
inline constexpr int kStatTestSlotBytes = 4 + 4 + 10 * kStatSlotBytes;

// The 18 result slots. The tests' layouts put a header and a condition word
// in front of their reals, so the area is also addressed by byte.
class StatValueArea {
public:
    BcdReal Get(int slot) const;
    void Set(int slot, const BcdReal& value);
    BcdReal GetAt(int offset) const;
    void SetAt(int offset, const BcdReal& value);
    std::uint8_t* Bytes() { return bytes_.data(); }
    const std::uint8_t* Bytes() const { return bytes_.data(); }

private:
    std::array<std::uint8_t, kStatValueSlots * kStatSlotBytes> bytes_{};
};

// The fit of a kind whose model another library provides (polynomials of
// degree 2 to 4, sinusoidal, logistic): writes the seven fit values and
// returns 0 or a code.
using StatFitFn = int (*)(const StatListRef& x, const StatListRef& y, const StatListRef& freq,
                          int weighted, int degree, BcdReal values[7]);

class StatCalcSetup {
public:
    StatCalcSetup() = default;
    // The references point into the record itself.
    StatCalcSetup(const StatCalcSetup&) = delete;
    StatCalcSetup& operator=(const StatCalcSetup&) = delete;

    void GetXList(char folder[9], char name[9]) const;
    void GetYList(char folder[9], char name[9]) const;
    void GetFreq(char folder[9], char name[9], std::uint8_t& isNumber) const;
    void SetXList(const char* folder, const char* name, bool clear);
    void SetYList(const char* folder, const char* name, bool clear);
    void SetFreq(const char* folder, const char* name, std::uint8_t isNumber, bool clear);
    void SetKind(int kind, bool clear);

    int Run(bool clear);
    int MakeWorkCopies(int kind);
    void DeleteWorkCopies();
    // which 1 the y list, 2 the frequencies, else x; mode 0 copies, 1 deletes,
    // any other mode returns which.
    int WorkCopy(int which, int mode);

    int RunOneVariable(bool tolerant);
    int RunBoxStats(bool modified);
    int RunTwoVariable();
    int RunPolynomial(int degree);
    int RunMedMed();
    int RunLog();
    int RunExp();
    int RunAbExp();
    int RunPower();
    int RunSin();
    int RunLogistic();

    // The model of the current kind at x (x itself for a kind without one).
    void EvaluateModel(const BcdReal& x, BcdReal& y) const;
    // The formula as graph function "y"n of "system"; n = 0 does nothing.
    bool CopyFormulaToGraph(int n);
    // The residuals y - model(x) of the last regression into a list and into
    // `residual`: 0, 1 break, 4 or 47.
    int StoreResidualList(const char* folder, const char* name);

    void CopyRegressionSlots(BcdReal out[14]) const;
    void CopyTestSlots(std::uint8_t out[kStatTestSlotBytes]) const;
    static bool IsFatalError(const BcdReal& value, int& code);
    // True when a frequency list weights the data: the byte says so and the
    // name is neither empty nor the constant "1".
    bool Weighted() const;
    // 1 two-sided, 2 ">", 3 "<".
    int AlternativeCode() const;

    int ClearResultVars();
    int SaveResultVars();
    int LoadResultVars();

    char xFolder[9] = {};
    char xName[9] = {};
    char yFolder[9] = {};
    char yName[9] = {};
    char freqFolder[9] = {};
    char freqName[9] = {};
    std::int16_t kind = 0;
    std::int16_t flags = 0;
    StatListRef xRef{xFolder, xName};
    StatListRef yRef{yFolder, yName};
    StatListRef freqRef{freqFolder, freqName};
    std::uint8_t freqIsNumber = 1;
    StatValueArea values;
    std::uint8_t valid = 0;

private:
    int RunTransformedFit(int kind,
                          int (*fit)(const StatListRef&, const StatListRef&, const StatListRef&,
                                     int, BcdReal*, StatLogSides*),
                          int statsType);
    int FinishFit(int statsType, const BcdReal fit[7], int slotCount, bool weighted,
                  const StatLogSides* logs = nullptr);
};

// The services of the graph application that a calculation calls, with the
// behaviour of a handheld on which no graph editor is open.
struct StatGraphHooks {
    void (*notifyGraphEditors)(bool flag) = nullptr;
    void (*deleteParametricPair)(int n) = nullptr;
};

// Process-wide state of the calculations: the graph hooks and the fits that
// later libraries register. One reset puts back the defaults.
struct StatCalcState {
    StatGraphHooks graph;
    // The result window forgets its remembered linear-regression page when
    // the results are cleared; none until the window registers.
    void (*forgetResultPage)() = nullptr;
    // Cuts a cell text to the pixels of a list cell in the editor's font
    // (ending it with an ellipsis); the application registers it. Unset, a
    // text is shown whole.
    std::string (*fitCellText)(const std::string& text, int pixels) = nullptr;
    std::array<StatFitFn, 14> fits{};  // by kind; empty: not available
};

StatCalcState& StatCalcGlobals();
void StatResetCalcState();
void StatRegisterFit(int kind, StatFitFn fit);
// What Run answers for a model whose fit is not registered: above every
// error code of the error box, so a caller shows the "Unavailable" box.
inline constexpr int kStatUnavailable = 256;

// The Previous Reg graph (record 0 of "STATSYS") switched off, or pointed at
// a calculation's lists and curve.
int StatClearGraphForCalc();
int StatSaveGraphForCalc(const StatCalcSetup& setup);

}  // namespace tl
