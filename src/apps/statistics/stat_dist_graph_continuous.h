// The graphs of the normal, Student t, chi-square and F distributions: the
// density as a formula that the graph window plots, the tail of a test
// statistic, the point of a density or the area of a cumulative probability
// shaded, and the readouts from the result page. The normalising constants
// without a closed form are integrals that the algebra evaluates.
#pragma once

#include <string>

#include "apps/statistics/stat_dist_graph.h"

namespace tl {

// Texts of the formulas (display texts; e, pi, the integral and infinity as
// the handheld's characters).
namespace StatDistText {
inline constexpr const char* kE = "\xEE\x02";
inline constexpr const char* kPi = "\xEE\x04";
inline constexpr const char* kIntegral = "\xEE\x53";
inline constexpr const char* kInfinity = "\xEE\x05";
inline constexpr const char* kGreaterEqual = "\xEE\x13";
inline constexpr const char* kSigma = "\xED\x78";
inline constexpr const char* kMu = "\xED\x72";
inline constexpr const char* kChiSquare = "\xED\x7C\xED\xF2";
}  // namespace StatDistText

std::string StatStandardNormalText();
// The normal density of mean and deviation texts.
std::string StatNormalDensityText(const std::string& mu, const std::string& sigma);
// "∫(formula,x,lower,upper,0.001)".
std::string StatIntegralText(const std::string& formula, const std::string& lower,
                             const std::string& upper);
BcdReal StatIntegralValue(const std::string& formula, const std::string& lower,
                          const std::string& upper);
// The densities from degrees-of-freedom texts.
std::string StatChiDensityText(const std::string& df);
std::string StatTDensityText(const std::string& df);
std::string StatFDensityText(const std::string& n, const std::string& d);
// df x 1.1571458 + 14.735396.
BcdReal StatChiRightEnd(const std::string& df);
// "|x≥0" and "|6>x≥0".
std::string StatChiSuffix();
std::string StatFSuffix();

class StatNormDistGraph : public StatDistGraph {
public:
    StatNormDistGraph(int variant, StatInputPage* input, StatWizardPage* result)
        : StatDistGraph(StatDistFamily::kNormal, variant, input, result) {}
    void Test() override;
    void Density() override;
    void Cumulative() override;
    void InverseNormal() override;

private:
    // The view of a normal density: mu ± 4 sigma and the peak's y range.
    void StatNormView(const std::string& sigma, const std::string& mu);
};

class StatTDistGraph : public StatDistGraph {
public:
    StatTDistGraph(int variant, StatInputPage* input, StatWizardPage* result)
        : StatDistGraph(StatDistFamily::kT, variant, input, result) {}
    void Test() override;
    void Density() override;
    void Cumulative() override;
    void LinRegTTest() override;

    // The result page's df, else the input page's, else n - 1.
    std::string StatDfText() const;
};

class StatChiDistGraph : public StatDistGraph {
public:
    StatChiDistGraph(int variant, StatInputPage* input, StatWizardPage* result)
        : StatDistGraph(StatDistFamily::kChi, variant, input, result) {}
    void DefaultView(GrfViewBlock& view) override;
    void Test() override;
    void Density() override;
    void Cumulative() override;
};

class StatFDistGraph : public StatDistGraph {
public:
    StatFDistGraph(int variant, StatInputPage* input, StatWizardPage* result)
        : StatDistGraph(StatDistFamily::kF, variant, input, result) {}
    void DefaultView(GrfViewBlock& view) override;
    void TwoSampleTest() override;
    void Density() override;
    void Cumulative() override;

protected:
    void StatShadeFTails(const std::string& density, int condition);
};

// The text of the result page's value, or the input page's text, under the
// caption; with one decimal less one when neither names a number.
std::string StatDfTextOf(const StatDistGraph& graph);
// The value of the field less one, with one decimal ("9.0" for n = 10).
std::string StatFieldMinusOne(const StatDistGraph& graph, const std::string& caption);

}  // namespace tl
