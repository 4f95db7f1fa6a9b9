// The distribution graphs of the calculation wizard's graph button: a
// short-lived driver per press that draws the density of a test statistic
// with its tail shaded, a probability density with its point marked, a
// cumulative probability with its area shaded, the bars of a discrete
// distribution, the LinRegTTest line or the One-Way ANOVA box plots. The
// drivers draw through the graph window's services and read their numbers
// from the wizard's result and input pages.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "apps/graph/shared/controller/grf_stat_data.h"
#include "apps/graph/shared/controller/grf_view.h"
#include "numbers/bcd_types.h"
#include "stats/stat_sys_vars.h"

namespace tl {

class StatInputPage;
class StatWizardPage;

// The graph window's services as the drivers use them; texts are display
// texts (the drawing services tokenise them). The defaults are the graph
// window's own; tests put recorders in their place.
struct StatDistGraphServices {
    // Opens the graph window (204), replots it and plots the formula.
    std::function<int(const std::string& formula)> plot;
    // One more graph item over [lower, upper]: the shade of a relation.
    std::function<int(const std::string& relation, const BcdReal& lower, const BcdReal& upper)>
        shade;
    std::function<int(const BcdReal& x1, const BcdReal& y1, const BcdReal& x2, const BcdReal& y2)>
        segment;
    // The first pair of readout fields of a window type (label 2 may be
    // empty: one value), and the second pair.
    std::function<int(const std::string& label1, const BcdReal& value1, const std::string& label2,
                      const BcdReal& value2, int windowType)>
        readouts;
    std::function<int(const std::string& label, const BcdReal& value, int windowType)> readouts2;
    // Two lists of "system" as a Histogram StatGraph of bar width 1.
    std::function<int(const std::string& xList, const std::string& yList)> showDistLists;
    // The statistics graph window given ten plot records (request 3209).
    std::function<int(std::unique_ptr<std::array<StatPlotData, 10>> records)> showRecords;
    std::function<int(GrfViewBlock& view)> readView;
    std::function<int(const GrfViewBlock& view)> writeView;
    // Hands the shown graph window (204) the signal of a command: directly
    // through its handler, or posted.
    std::function<void(int command, bool direct)> signalGraphWindow;
    // The StatGraph preparation for caller-made settings (records 1 to
    // count from settings 0 to count - 1, Stat Window Auto setting the
    // view); without it the ANOVA box plots cannot be built.
    std::function<int(std::array<StatGraphSetting, 9>& settings,
                      std::array<StatPlotData, 10>& records, bool autoView, int count)>
        prepareGraphs;
};
StatDistGraphServices& StatDistGraphGlobals();
// The services at program start: the graph window's own.
StatDistGraphServices StatDistGraphDefaults();
void StatResetDistGraphServices();

// The families of the factory.
namespace StatDistFamily {
constexpr int kNormal = 1;
constexpr int kT = 2;
constexpr int kChi = 3;
constexpr int kF = 4;
constexpr int kBinomial = 5;
constexpr int kPoisson = 6;
constexpr int kGeo = 7;
constexpr int kAnova = 8;
constexpr int kHypergeo = 9;
}  // namespace StatDistFamily

// The window types the readouts go to.
inline constexpr int kStatGraphWindowType = 204;
inline constexpr int kStatGraphVariant = 3002;

class StatDistGraph {
public:
    StatDistGraph(int family, int variant, StatInputPage* input, StatWizardPage* result);
    virtual ~StatDistGraph() = default;

    virtual void ApplyView();
    virtual void DefaultView(GrfViewBlock& view);
    virtual void Test() {}
    virtual void TwoSampleTest() { Test(); }
    virtual void Density() {}
    virtual void Cumulative() {}
    virtual void OnePropInterval() {}
    virtual void TwoPropInterval() {}
    virtual void OneSampleInterval() {}
    virtual void TwoSampleInterval() {}
    virtual void InverseNormal() {}
    virtual void LinRegTTest() {}
    // Drains the queue, sets the view (not for variant 9) and runs the
    // variant's operation.
    virtual void Show();

    int Family() const { return family_; }
    int Variant() const { return variant_; }
    int runIndex = 0;

    // The value shown on the result page under the caption, evaluated; and
    // the same for a message's text as the caption.
    BcdReal FieldValue(const std::string& caption) const;
    // The value text itself (empty when the page has no such field).
    std::string ValueText(const std::string& caption) const;
    BcdReal CaptionValue(int messageId) const;
    // The input page's text of the field for the run index.
    std::string FieldText(const std::string& caption) const;
    // The test condition (0 ≠, 1 <, 2 >) or the tail code (52 Left, 53
    // Central, 54 Right) chosen on the input page; -1 without one.
    virtual int Condition() const;

protected:
    // Plots the formula, marks (x, prob) with a segment from the axis and
    // shows "x=" and "y=".
    void StatShowPdfAt(const std::string& formula, const std::string& xCaption);
    // Plots formula + suffix, shades [lower, upper] under the formula and
    // shows "Lower=", "Upper=" and "p=".
    void StatShowCdfBetween(const std::string& formula, const BcdReal& lower, const BcdReal& upper,
                            const std::string& suffix);
    // Shades the tails of the statistic by the condition between the ends.
    void StatShadeTails(const std::string& formula, const std::string& statistic, int condition,
                        const std::string& leftEnd, const std::string& rightEnd);

    int family_;
    int variant_;
    StatInputPage* input_;
    StatWizardPage* result_;
};

// A driver for the family and variant; none for a family outside 1..9.
std::unique_ptr<StatDistGraph> StatDistGraphFactory(int family, int variant, StatInputPage* input,
                                                    StatWizardPage* result);
// The wizard's graph button: the driver of the command's kind, given the
// result page's run, shown and deleted.
void StatDrawDistGraph(int command, StatInputPage* input, StatWizardPage* result);

// The text parsed and evaluated to a real (Undefined when it has none).
BcdReal StatEvalText(const std::string& text);
// The display text of a real.
std::string StatDisplayText(const BcdReal& value);
// The shown graph window redraws after a change of the view window.
void StatRefreshGraphWindow();
// ymin := peak x -0.25, ymax := peak x 1.25.
void StatScaleYRange(const BcdReal& peak, GrfViewBlock& view);
std::string StatReplaceChar(const std::string& text, char character, const std::string& with);
// Shades between the x axis and the formula over [lower, upper]; nothing
// unless lower < upper.
void StatShadeBetween(const std::string& formula, const BcdReal& lower, const BcdReal& upper);
// Loads two lists of "system" as the bars of a Histogram StatGraph: each x
// the middle of a bar of width 1.
bool StatLoadDistListPair(const std::string& xList, const std::string& yList, StatPlotData& out);

}  // namespace tl
