// The bar graphs of the binomial, Poisson, geometric and hypergeometric
// distributions and the One-Way ANOVA box plots. The bars go into the lists
// "DistX" and "DistY" of "system", which the statistics graph window draws
// as a histogram of bar width 1: a density graph evaluates the distribution's
// probability text for each integer, a cumulative graph asks the engine.
#pragma once

#include <string>

#include "apps/statistics/stat_dist_graph.h"

namespace tl {

// The two result lists of N elements, filled pair by pair from the first.
class StatDistListPair {
public:
    // Deletes and makes anew both lists as N reals.
    StatDistListPair(const char* xName, const char* yName, int count);
    // Writes the next pair; a pair beyond the N-th is not stored.
    void Append(const BcdReal& x, const BcdReal& y);
    int Written() const { return written_; }

private:
    std::string x_;
    std::string y_;
    int count_;
    int written_ = 0;
};

class StatDiscreteDistGraph : public StatDistGraph {
public:
    StatDiscreteDistGraph(int family, int variant, StatInputPage* input, StatWizardPage* result);

    void ApplyView() override;
    void DefaultView(GrfViewBlock& view) override;
    void Cumulative() override;
    // P(Lower <= X <= i) from the engine.
    virtual BcdReal CumulativeAt(const BcdReal& i) = 0;

    BcdReal point{};
    int first = 0;
    int end = 0;
    int count = 0;
    BcdReal largest{};
    const char* xListName = "DistX";
    const char* yListName = "DistY";
    // The text "Numtrial" had and whether it names a number.
    std::string trials;
    bool trialsDefined = false;
    // Set when the break key ended the filling.
    bool broken = false;

protected:
    // The value of the probability text for the integer's text.
    BcdReal TemplateValue(const std::string& probability, const std::string& i);
    // Evaluates the text for each integer, draws the bars and "p=".
    void ShowTemplate(const std::string& probability);
    void ShowCumulative();
    void FillBars(StatDistListPair& lists);
    // After the lists are filled: the view, the bars and the readout.
    void DrawBars();

    BcdReal lower_{};
    BcdReal n_{};
};

class StatBinomialDistGraph : public StatDiscreteDistGraph {
public:
    StatBinomialDistGraph(int variant, StatInputPage* input, StatWizardPage* result);
    void Density() override;
    BcdReal CumulativeAt(const BcdReal& i) override;
    std::string ProbabilityText() const;

private:
    std::string nText_, pText_;
    BcdReal p_{};
};

class StatPoissonDistGraph : public StatDiscreteDistGraph {
public:
    StatPoissonDistGraph(int variant, StatInputPage* input, StatWizardPage* result);
    void Density() override;
    BcdReal CumulativeAt(const BcdReal& i) override;
    std::string ProbabilityText() const;

private:
    std::string lambdaText_;
    BcdReal lambda_{};
};

class StatGeoDistGraph : public StatDiscreteDistGraph {
public:
    StatGeoDistGraph(int variant, StatInputPage* input, StatWizardPage* result);
    void Density() override;
    BcdReal CumulativeAt(const BcdReal& i) override;
    std::string ProbabilityText() const;

private:
    std::string pText_;
    BcdReal p_{};
};

class StatHypergeoDistGraph : public StatDiscreteDistGraph {
public:
    StatHypergeoDistGraph(int variant, StatInputPage* input, StatWizardPage* result);
    void Density() override;
    BcdReal CumulativeAt(const BcdReal& i) override;
    std::string ProbabilityText() const;

private:
    std::string mText_, totalText_, nText_;
    BcdReal m_{}, total_{}, sample_{};
};

// The MedBox plots of the factor lists.
class StatAnovaGraph : public StatDistGraph {
public:
    StatAnovaGraph(int variant, StatInputPage* input, StatWizardPage* result)
        : StatDistGraph(StatDistFamily::kAnova, variant, input, result) {}
    void Show() override;
};

}  // namespace tl
