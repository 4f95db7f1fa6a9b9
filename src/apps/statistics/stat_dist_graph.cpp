#include "apps/statistics/stat_dist_graph.h"

#include <utility>

#include "algebra/text/expr_ref.h"
#include "apps/graph/shared/dialogs/grf_text_values.h"
#include "apps/graph/shared/window/graph_window.h"
#include "apps/graph/shared/window/graph_window_variants.h"
#include "apps/graph/shared/window/grf_program_entry.h"
#include "apps/statistics/stat_app_state.h"
#include "apps/statistics/stat_command_table.h"
#include "apps/statistics/stat_dist_graph_continuous.h"
#include "apps/statistics/stat_dist_graph_discrete.h"
#include "apps/statistics/stat_graph_prepare.h"
#include "apps/statistics/stat_input_page.h"
#include "apps/statistics/stat_result_lines.h"
#include "apps/statistics/stat_wizard_fields.h"
#include "apps/statistics/stat_wizard_window.h"
#include "base/mb_string.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_state.h"
#include "numbers/bcd_real.h"
#include "os/os_application.h"
#include "os/os_messages.h"
#include "os/os_window_factory.h"
#include "stats/stat_bcd.h"
#include "stats/stat_list_elements.h"

namespace tl {

namespace {

std::string Tokens(const std::string& text) {
    MbString out;
    GrfStrTokenize(out, MbString(text.c_str()), nullptr);
    return out.Text() ? out.Text() : "";
}

// The graph window (204) the current application shows, in either half.
GraphWindow* ShownGraphWindow() {
    OsApplication* app = OsCurrentApplication();
    if (!app) return nullptr;
    OsAppView* active = app->ActiveWindow();
    for (OsAppView* v : {active, app->OtherWindow(active)})
        if (v && v->TypeCode() == kStatGraphWindowType) return dynamic_cast<GraphWindow*>(v);
    return nullptr;
}

void DrainQueue() {
    if (GuiMessageQueue* q = GuiGetMessageQueue()) GuiRunModalLoop(q);
}

StatDistGraphServices GraphWindowServices() {
    StatDistGraphServices s;
    s.plot = [](const std::string& formula) {
        return GrfShowGraphAndPlot(Tokens(formula).c_str());
    };
    s.shade = [](const std::string& relation, const BcdReal& lower, const BcdReal& upper) {
        return GrfShowGraphAndDrawFunction(Tokens(relation).c_str(), &lower, &upper, 0);
    };
    s.segment = GrfDrawSegmentCommand;
    s.readouts = [](const std::string& label1, const BcdReal& value1, const std::string& label2,
                    const BcdReal& value2, int windowType) {
        if (label2.empty()) return GrfOpenWindowAndShowValue(label1.c_str(), value1, windowType);
        return GrfOpenWindowAndDraw(label1.c_str(), value1, label2.c_str(), value2, windowType);
    };
    s.readouts2 = [](const std::string& label, const BcdReal& value, int windowType) {
        return GrfOpenWindowAndShowValueUpper(label.c_str(), value, windowType);
    };
    s.showDistLists = [](const std::string& xList, const std::string& yList) {
        return GrfShowTwoListStatGraph(xList.c_str(), yList.c_str());
    };
    s.showRecords = [](std::unique_ptr<std::array<StatPlotData, 10>> records) {
        auto* w = dynamic_cast<GraphWindowVariant3002*>(
            OsOpenWindowOfType(std::int16_t(kStatGraphVariant), 0, 1));
        return w ? w->KeepAndPlot(std::move(records)) : 21;
    };
    s.readView = GrfReadViewVariables;
    s.writeView = GrfWriteViewVariables;
    s.signalGraphWindow = [](int command, bool direct) {
        GraphWindow* w = ShownGraphWindow();
        if (!w) return;
        if (!direct) {
            w->PostCommand(command);
            return;
        }
        GuiMessage m;
        m.type = GuiSignalType(std::uint16_t(command), 8);
        m.data = std::uint16_t(command);
        m.target = w;
        w->Message(m);
    };
    s.prepareGraphs = [](std::array<StatGraphSetting, 9>& settings,
                         std::array<StatPlotData, 10>& records, bool autoView, int count) {
        std::unique_ptr<StatPlotArray> prepared = StatNewPlotDataArray();
        StatPrepareGraphsFromSettings(settings.data(), *prepared, autoView, count);
        for (std::size_t i = 0; i < records.size(); ++i)
            StatPlotRecordToGraph(*(*prepared)[i], records[i]);
        StatFreePlotDataArray(prepared);
        return 0;
    };
    return s;
}

}  // namespace

StatDistGraphServices StatDistGraphDefaults() {
    return GraphWindowServices();
}

StatDistGraphServices& StatDistGraphGlobals() {
    return StatAppGlobals().distGraph;
}

void StatResetDistGraphServices() {
    StatAppGlobals().distGraph = StatDistGraphDefaults();
}

// ---- shared operations ----

BcdReal StatEvalText(const std::string& text) {
    if (text.empty()) {
        BcdReal undefined{};
        BcdSetUndefined(undefined);
        return undefined;
    }
    return ExprRefValueOfText(MbString(text.c_str()));
}

std::string StatDisplayText(const BcdReal& value) {
    const MbString text = MbString::FromBcd(value);
    return text.Text() ? text.Text() : "";
}

void StatRefreshGraphWindow() {
    StatDistGraphGlobals().signalGraphWindow(GraphWindow::kClsCommand, true);
    DrainQueue();
}

void StatScaleYRange(const BcdReal& peak, GrfViewBlock& view) {
    BcdReal low = StatEvalText("-0.25"), high = StatEvalText("1.25");
    StatBcdMul(low, peak);
    StatBcdMul(high, peak);
    view[kGrfYMin] = low;
    view[kGrfYMax] = high;
}

std::string StatReplaceChar(const std::string& text, char character, const std::string& with) {
    std::string out;
    for (const char c : text) {
        if (c == character)
            out += with;
        else
            out += c;
    }
    return out;
}

void StatShadeBetween(const std::string& formula, const BcdReal& lower, const BcdReal& upper) {
    if (StatBcdCompare(lower, upper) != kBcdLess) return;
    StatDistGraphGlobals().shade("{0," + formula + "}", lower, upper);
}

bool StatLoadDistListPair(const std::string& xList, const std::string& yList, StatPlotData& out) {
    const int n = StatListLength(kStatSystemFolder, xList.c_str());
    if (n <= 0 || StatListLength(kStatSystemFolder, yList.c_str()) != n) return false;
    out = StatPlotData{};
    out.Type = kStatGraphHistogram;
    out.Marker = 1;
    out.Width = StatEvalText("0.5");
    for (int i = 1; i <= n; ++i) {
        BcdReal x{}, y{};
        StatReadListElement(kStatSystemFolder, xList.c_str(), i, x);
        StatReadListElement(kStatSystemFolder, yList.c_str(), i, y);
        // The bar of an integer spans it to the next one, so the view from
        // first to first + K + 1 holds every bar whole and the trace reads
        // the integer itself.
        out.X.push_back(x);
        out.Y.push_back(y);
    }
    return true;
}

// ---- the driver base ----

StatDistGraph::StatDistGraph(int family, int variant, StatInputPage* input, StatWizardPage* result)
    : family_(family), variant_(variant), input_(input), result_(result) {}

std::string StatDistGraph::ValueText(const std::string& caption) const {
    if (!result_) return {};
    return StatFieldValueByCaption(*result_, caption);
}

BcdReal StatDistGraph::FieldValue(const std::string& caption) const {
    return StatEvalText(ValueText(caption));
}

BcdReal StatDistGraph::CaptionValue(int messageId) const {
    const char* text = OsGetMessage(messageId);
    return FieldValue(text ? text : "");
}

std::string StatDistGraph::FieldText(const std::string& caption) const {
    return input_ ? input_->FieldTextByCaption(caption, runIndex) : std::string();
}

int StatDistGraph::Condition() const {
    if (!input_) return -1;
    const StatCommandRecord& c = StatCommand(input_->Command());
    for (int row = 0; row < c.inputCount && row < StatInputPage::kMaxRows; ++row) {
        const int kind = c.inputs[row].kind;
        if (kind != StatInKind::kCondition && kind != StatInKind::kTail) continue;
        const StatWizardField* f = input_->FieldAt(row);
        const int i = f ? f->SelectionIndex() : -1;
        if (kind == StatInKind::kCondition) return i >= 0 && i <= 2 ? i : 0;
        static const int kTails[] = {53, 52, 54};
        return kTails[i >= 0 && i <= 2 ? i : 0];
    }
    return -1;
}

void StatDistGraph::DefaultView(GrfViewBlock& view) {
    GrfFillViewPreset(view, GrfPreset::kStatistics);
}

void StatDistGraph::ApplyView() {
    StatDistGraphServices& s = StatDistGraphGlobals();
    GrfViewBlock view;
    s.readView(view);
    DefaultView(view);
    s.writeView(view);
    StatRefreshGraphWindow();
}

void StatDistGraph::Show() {
    DrainQueue();
    if (variant_ != 9) ApplyView();
    switch (variant_) {
        case 1:
            TwoSampleTest();
            break;
        case 2:
            Density();
            break;
        case 3:
            Cumulative();
            break;
        case 4:
            OnePropInterval();
            break;
        case 5:
            TwoPropInterval();
            break;
        case 6:
            OneSampleInterval();
            break;
        case 7:
            TwoSampleInterval();
            break;
        case 8:
            InverseNormal();
            break;
        case 9:
            LinRegTTest();
            break;
        default:
            Test();
            break;
    }
}

void StatDistGraph::StatShowPdfAt(const std::string& formula, const std::string& xCaption) {
    StatDistGraphServices& s = StatDistGraphGlobals();
    const BcdReal x = FieldValue(xCaption);
    const BcdReal prob = FieldValue("prob");
    s.plot(formula);
    BcdReal zero{};
    BcdMakeZero(zero);
    s.segment(x, zero, x, prob);
    s.readouts("x=", x, "y=", prob, kStatGraphWindowType);
}

void StatDistGraph::StatShowCdfBetween(const std::string& formula, const BcdReal& lower,
                                       const BcdReal& upper, const std::string& suffix) {
    StatDistGraphServices& s = StatDistGraphGlobals();
    s.plot(formula + suffix);
    StatShadeBetween(formula, lower, upper);
    const char* low = OsGetMessage(747);
    const char* up = OsGetMessage(748);
    s.readouts(std::string(low ? low : "") + "=", lower, std::string(up ? up : "") + "=", upper,
               kStatGraphWindowType);
    s.readouts2("p=", FieldValue("prob"), kStatGraphWindowType);
}

void StatDistGraph::StatShadeTails(const std::string& formula, const std::string& statistic,
                                   int condition, const std::string& leftEnd,
                                   const std::string& rightEnd) {
    const BcdReal v = FieldValue(statistic);
    const BcdReal left = StatEvalText(leftEnd);
    const BcdReal right = StatEvalText(rightEnd);
    switch (condition) {
        case 0: {
            BcdReal a = v;
            BcdAbs(a);
            BcdReal minus = a;
            BcdNegate(minus);
            StatShadeBetween(formula, left, minus);
            StatShadeBetween(formula, a, right);
            break;
        }
        case 1:
        case 52:
            StatShadeBetween(formula, left, v);
            break;
        case 2:
        case 54:
            StatShadeBetween(formula, v, right);
            break;
        case 53:
            StatShadeBetween(formula, left, v);
            StatShadeBetween(formula, v, right);
            break;
        default:
            break;
    }
}

// ---- the factory and the graph button ----

std::unique_ptr<StatDistGraph> StatDistGraphFactory(int family, int variant, StatInputPage* input,
                                                    StatWizardPage* result) {
    switch (family) {
        case StatDistFamily::kNormal:
            return std::make_unique<StatNormDistGraph>(variant, input, result);
        case StatDistFamily::kT:
            return std::make_unique<StatTDistGraph>(variant, input, result);
        case StatDistFamily::kChi:
            return std::make_unique<StatChiDistGraph>(variant, input, result);
        case StatDistFamily::kF:
            return std::make_unique<StatFDistGraph>(variant, input, result);
        case StatDistFamily::kBinomial:
            return std::make_unique<StatBinomialDistGraph>(variant, input, result);
        case StatDistFamily::kPoisson:
            return std::make_unique<StatPoissonDistGraph>(variant, input, result);
        case StatDistFamily::kGeo:
            return std::make_unique<StatGeoDistGraph>(variant, input, result);
        case StatDistFamily::kAnova:
            return std::make_unique<StatAnovaGraph>(variant, input, result);
        case StatDistFamily::kHypergeo:
            return std::make_unique<StatHypergeoDistGraph>(variant, input, result);
        default:
            return nullptr;
    }
}

void StatDrawDistGraph(int command, StatInputPage* input, StatWizardPage* result) {
    const StatGraphKind kind = StatDistGraphKind(command);
    std::unique_ptr<StatDistGraph> graph =
        StatDistGraphFactory(kind.family, kind.variant, input, result);
    if (!graph) return;
    graph->runIndex = result ? result->SelectedRun() : 0;
    graph->Show();
}

}  // namespace tl
