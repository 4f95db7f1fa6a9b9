#include "apps/statistics/stat_dist_graph_discrete.h"

#include <cstdio>
#include <cstring>

#include "algebra/kernel/cas_result_codes.h"
#include "apps/statistics/stat_input_page.h"
#include "apps/statistics/stat_value_range.h"
#include "apps/statistics/stat_wizard_fields.h"
#include "base/host_services.h"
#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_state.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_value.h"
#include "os/os_boxes.h"
#include "os/os_busy.h"
#include "os/os_messages.h"
#include "stats/stat_bcd.h"
#include "stats/stat_binomial.h"
#include "stats/stat_chi_poisson.h"
#include "stats/stat_element.h"
#include "stats/stat_geo_hypergeo.h"
#include "stats/stat_list_ref.h"

namespace tl {

namespace {

constexpr int kMaxBars = 32;
constexpr int kMaxElements = 999;
constexpr int kDiscreteDensityDone = 3008;
constexpr int kOffMessage = 140;

std::int32_t ToInt(const BcdReal& v) {
    return BcdValToInt(BcdValue(v));
}

BcdReal IntReal(std::int32_t n) {
    BcdReal out{};
    BcdFromInt(n, out);
    return out;
}

bool IsError(const BcdReal& v) {
    return BcdClassify(v) == kBcdClassError;
}

bool IsUndefined(const BcdReal& v) {
    return BcdClassify(v) == kBcdClassUndefined;
}

std::string Paren(const std::string& text) {
    return "(" + text + ")";
}

}  // namespace

// ---- the list pair ----

StatDistListPair::StatDistListPair(const char* xName, const char* yName, int count)
    : x_(xName), y_(yName), count_(count) {
    for (const std::string& name : {x_, y_}) {
        char folder[9] = {}, n[9] = {};
        std::snprintf(folder, sizeof folder, "%s", kStatSystemFolder);
        std::snprintf(n, sizeof n, "%s", name.c_str());
        McsDeleteVar(folder, n);
        OsCreateList(folder, n, 12, count, kMcsKindReal);
    }
}

void StatDistListPair::Append(const BcdReal& x, const BcdReal& y) {
    if (written_ >= count_) return;
    // A failed write is skipped; the pair still takes its place.
    StatSetElementReal(StatListRef{kStatSystemFolder, x_.c_str()}, written_, x);
    StatSetElementReal(StatListRef{kStatSystemFolder, y_.c_str()}, written_, y);
    ++written_;
}

// ---- the discrete driver ----

StatDiscreteDistGraph::StatDiscreteDistGraph(int family, int variant, StatInputPage* input,
                                             StatWizardPage* result)
    : StatDistGraph(family, variant, input, result) {
    const bool cumulative = variant == 3;
    point = FieldValue(cumulative ? "Upper" : "x");
    const char* trialCaption = OsGetMessage(2082);
    const std::string shown = ValueText(trialCaption ? trialCaption : "");
    if (!shown.empty()) {
        n_ = StatEvalText(shown);
        trials = StatDisplayText(n_);
        trialsDefined = !trials.empty() && trials != "Undefined";
    }
    BcdReal h{};
    if (cumulative) {
        lower_ = FieldValue("Lower");
        first = ToInt(lower_);
        h = point;
        StatBcdSub(h, lower_);
        if (StatLess(h, IntReal(0))) h = IntReal(-1);
        if (trialsDefined) {
            BcdReal rest = n_;
            StatBcdSub(rest, lower_);
            if (StatLess(h, rest)) h = rest;
        }
    } else {
        const std::int32_t x = ToInt(point);
        first = x >= 16 ? x - 15 : (x < 0 ? x : 0);
        if (trialsDefined) {
            h = n_;
            if (first < 0) StatBcdSub(h, IntReal(first));
        } else {
            h = StatEvalText(Paren(StatDisplayText(point)) + "*2");
            if (StatLess(h, IntReal(0))) h = IntReal(-1);
        }
    }
    const std::int32_t span = ToInt(h) + 1;
    const int bars = span > kMaxBars ? kMaxBars : span;
    count = (span > kMaxElements ? kMaxElements : span) + 1;
    end = first + bars + 1;
    largest = StatEvalText("0.5");
}

void StatDiscreteDistGraph::DefaultView(GrfViewBlock& view) {
    view[kGrfXMin] = IntReal(first);
    view[kGrfXMax] = IntReal(end);
    view[kGrfXScl] = IntReal(1);
    StatScaleYRange(largest, view);
    view[kGrfYScl] = StatEvalText("0.1");
}

void StatDiscreteDistGraph::ApplyView() {
    StatDistGraphServices& s = StatDistGraphGlobals();
    GrfViewBlock view;
    s.readView(view);
    DefaultView(view);
    s.writeView(view);
}

BcdReal StatDiscreteDistGraph::TemplateValue(const std::string& probability, const std::string& i) {
    const BcdReal v = StatEvalText(i);
    if (StatLess(v, IntReal(0)) || (trialsDefined && StatLess(n_, v))) return IntReal(0);
    BcdReal out = StatEvalText(StatReplaceChar(probability, '#', Paren(i)));
    if (IsUndefined(out)) out = IntReal(0);
    return out;
}

void StatDiscreteDistGraph::DrawBars() {
    ApplyView();
    if (broken) {
        OsErrorBox(kCasBreak, false);
        return;
    }
    StatDistGraphServices& s = StatDistGraphGlobals();
    s.showDistLists(xListName, yListName);
    s.readouts("p=", FieldValue("prob"), "", BcdReal{}, kStatGraphVariant);
}

void StatDiscreteDistGraph::ShowTemplate(const std::string& probability) {
    StatDistListPair lists(xListName, yListName, count);
    lists.Append(point, TemplateValue(probability, StatDisplayText(point)));
    largest = IntReal(0);
    for (int i = first < 0 ? first : 0; i <= count - 1; ++i) {
        const BcdReal v = TemplateValue(probability, StatDisplayText(IntReal(i)));
        if (!IsError(v)) {
            if (i >= first && i < end && StatLess(largest, v)) largest = v;
            lists.Append(IntReal(i), v);
        }
        if (HostPollBreak()) {
            broken = true;
            break;
        }
    }
    if (StatBcdCompare(largest, IntReal(0)) == kBcdEqual) largest = StatEvalText("0.5");
    DrawBars();
    if (!broken) StatDistGraphGlobals().signalGraphWindow(kDiscreteDensityDone, false);
}

void StatDiscreteDistGraph::FillBars(StatDistListPair& lists) {
    largest = IntReal(0);
    for (int i = first; i <= first + count - 1; ++i) {
        const BcdReal v = CumulativeAt(IntReal(i));
        if (StatLess(largest, v)) largest = v;
        lists.Append(IntReal(i), v);
        if (HostPollBreak()) {
            broken = true;
            break;
        }
    }
    if (StatBcdCompare(largest, IntReal(0)) == kBcdEqual) largest = StatEvalText("0.5");
}

void StatDiscreteDistGraph::ShowCumulative() {
    OsBusyBegin();
    StatDistListPair lists(xListName, yListName, count);
    lists.Append(point, CumulativeAt(point));
    FillBars(lists);
    DrawBars();
    OsBusyEnd();
}

void StatDiscreteDistGraph::Cumulative() {
    ShowCumulative();
}

// ---- binomial ----

StatBinomialDistGraph::StatBinomialDistGraph(int variant, StatInputPage* input,
                                             StatWizardPage* result)
    : StatDiscreteDistGraph(StatDistFamily::kBinomial, variant, input, result) {
    nText_ = trials;
    p_ = FieldValue("pos");
    pText_ = StatDisplayText(p_);
}

std::string StatBinomialDistGraph::ProbabilityText() const {
    return "(exp(nCrln(" + Paren(nText_) + ",#)))*(" + Paren(pText_) + "^#)*((1-" + Paren(pText_) +
           ")^(" + Paren(nText_) + "-#))";
}

void StatBinomialDistGraph::Density() {
    ShowTemplate(ProbabilityText());
}

BcdReal StatBinomialDistGraph::CumulativeAt(const BcdReal& i) {
    BcdReal out{};
    StatBinomialCD(&lower_, i, n_, p_, out);
    return out;
}

// ---- Poisson ----

StatPoissonDistGraph::StatPoissonDistGraph(int variant, StatInputPage* input,
                                           StatWizardPage* result)
    : StatDiscreteDistGraph(StatDistFamily::kPoisson, variant, input, result) {
    lambda_ = FieldValue("\xED\x71");
    lambdaText_ = StatDisplayText(lambda_);
}

std::string StatPoissonDistGraph::ProbabilityText() const {
    return "(" + Paren(lambdaText_) + "^#)*(\xEE\x02^-" + Paren(lambdaText_) + ")/#!";
}

void StatPoissonDistGraph::Density() {
    ShowTemplate(ProbabilityText());
}

BcdReal StatPoissonDistGraph::CumulativeAt(const BcdReal& i) {
    BcdReal out{};
    StatPoissonCD(&lower_, i, lambda_, out);
    return out;
}

// ---- geometric ----

StatGeoDistGraph::StatGeoDistGraph(int variant, StatInputPage* input, StatWizardPage* result)
    : StatDiscreteDistGraph(StatDistFamily::kGeo, variant, input, result) {
    p_ = FieldValue("pos");
    pText_ = StatDisplayText(p_);
}

std::string StatGeoDistGraph::ProbabilityText() const {
    return "piecewise(#>0,(1-" + Paren(pText_) + ")^(#-1)*" + Paren(pText_) + ",0)";
}

void StatGeoDistGraph::Density() {
    ShowTemplate(ProbabilityText());
}

BcdReal StatGeoDistGraph::CumulativeAt(const BcdReal& i) {
    BcdReal out{};
    StatGeoCD(&lower_, i, p_, out);
    return out;
}

// ---- hypergeometric ----

StatHypergeoDistGraph::StatHypergeoDistGraph(int variant, StatInputPage* input,
                                             StatWizardPage* result)
    : StatDiscreteDistGraph(StatDistFamily::kHypergeo, variant, input, result) {
    m_ = FieldValue("M");
    total_ = FieldValue("N");
    sample_ = FieldValue("n");
    mText_ = StatDisplayText(m_);
    totalText_ = StatDisplayText(total_);
    nText_ = StatDisplayText(sample_);
}

std::string StatHypergeoDistGraph::ProbabilityText() const {
    const std::string n = Paren(nText_), total = Paren(totalText_), m = Paren(mText_);
    return "piecewise((" + n + "-#)>" + total + "-" + m + ",0,exp(nCrln(" + m + ",#)+nCrln(" +
           total + "-" + m + "," + n + "-#)-nCrln(" + total + "," + n + ")))";
}

void StatHypergeoDistGraph::Density() {
    ShowTemplate(ProbabilityText());
}

BcdReal StatHypergeoDistGraph::CumulativeAt(const BcdReal& i) {
    BcdReal out{};
    StatHypergeoCD(&lower_, i, sample_, m_, total_, out);
    return out;
}

// ---- One-Way ANOVA ----

void StatAnovaGraph::Show() {
    StatDistGraphServices& s = StatDistGraphGlobals();
    auto records = std::make_unique<std::array<StatPlotData, 10>>();
    std::array<StatGraphSetting, 9> settings{};
    for (StatGraphSetting& setting : settings) setting.on = 0;
    for (int k = 0; k < StatInputPage::kAnovaSlots && input_; ++k) {
        StatWizardField* f = input_->AnovaField(k);
        // A slot set to "Off" holds no factor list.
        const char* off = OsGetMessage(kOffMessage);
        if (!f || f->Text().empty() || f->Text() == (off ? off : "")) continue;
        std::string folder, name;
        if (input_->CellMode()) {
            char cells[20] = {};
            std::snprintf(cells, sizeof cells, "cells%02d", k);
            folder = kStatSystemFolder;
            name = cells;
        } else if (f->ChosenList(folder, name) != 0 || name.empty()) {
            continue;
        }
        StatGraphSetting& g = settings[std::size_t(k)];
        g.on = 1;
        g.type = kStatGraphMedBox;
        g.mark = kStatMarkSquare;
        for (char* out : {g.xFolder, g.yFolder, g.freqFolder})
            std::snprintf(out, 9, "%s", folder.c_str());
        for (char* out : {g.xName, g.yName}) std::snprintf(out, 9, "%s", name.c_str());
        std::snprintf(g.freqName, 9, "%s", "1");
    }
    if (GuiMessageQueue* q = GuiGetMessageQueue()) GuiRunModalLoop(q);
    // Without the StatGraph preparation there are no boxes to draw.
    if (!s.prepareGraphs) return;
    s.prepareGraphs(settings, *records, true, StatInputPage::kAnovaSlots);
    s.showRecords(std::move(records));
}

}  // namespace tl
