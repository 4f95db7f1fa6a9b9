// Measurements of function, polar, parametric and point-list figures (kinds
// 8 to 10 and 12), and of the text-like figures (kinds 22 to 24).
#include <memory>
#include <vector>

#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/expr_node.h"
#include "algebra/text/expr_ref.h"
#include "apps/geometry/figures/geo_expression_figure.h"
#include "apps/geometry/figures/geo_figures_state.h"
#include "apps/geometry/figures/geo_function_figure.h"
#include "apps/geometry/figures/geo_further_kinds.h"
#include "apps/geometry/figures/geo_measure_kinds.h"
#include "apps/geometry/figures/geo_measure_support.h"
#include "apps/geometry/figures/geo_measure_values.h"
#include "apps/geometry/figures/geo_parametric_figure.h"
#include "apps/geometry/figures/geo_point_list_figure.h"
#include "apps/geometry/figures/geo_polar_figure.h"
#include "apps/geometry/figures/geo_sheet_services.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "mathdisplay/mth_box.h"
#include "mathdisplay/mth_grid_box.h"
#include "mathdisplay/mth_text_box.h"
#include "mathdisplay/mth_unary_box.h"
#include "os/os_boxes.h"
#include "os/os_messages.h"
#include "plot/real_range.h"

namespace tl {

namespace {

constexpr int kMsgError = 340;
constexpr int kMsgDomain = 349;
constexpr int kMsgInvalidFunction = 1667;

bool IsDefinableCurve(const GeoFigure* f) {
    if (f == nullptr) return false;
    const int code = f->TypeCode();
    return code == GeoType::kFunction || code == GeoType::kPolar || code == GeoType::kParametric;
}

// A definition that can be drawn: its expressions parse.
bool IsUsable(const GeoFigure* f) {
    const auto* curve = dynamic_cast<const GeoCurveFigure*>(f);
    return curve != nullptr && curve->HasValidExpression();
}

}  // namespace

bool GeoIsPlainFunction(const ExprRef& expression) {
    const ExprNode* tree = expression.GetTree();
    if (!CasContainsKind(tree, kExprFinCalc) && CasContainsKind(tree, kExprInfinity)) return false;
    return !CasContainsKind2(tree, kExprComplex, kExprImagSymbol);
}

namespace {

// Drops a leading "y=" or "r=": the first "=" after nothing but blanks, "r"
// and "y"; any other text is taken whole.
MbString WithoutPrefix(const MbString& text) {
    const char* s = text.Text();
    if (s == nullptr) return text;
    for (int i = 0; s[i] != 0; ++i) {
        if (s[i] == '=') return MbString(s + i + 1);
        if (s[i] != ' ' && s[i] != 'r' && s[i] != 'y') break;
    }
    return text;
}

}  // namespace

namespace {

// The text parsed with its error reported; false when it does not parse.
bool ParseTyped(const MbString& text, ExprRef& out) {
    int code = 0;
    std::int32_t position = 0;
    out = ExprRef::ExprRefFromMbStringErr(text, &code, 0, &position, 1);
    return code == 0 && out.IsValid();
}

void ShowInvalidFunction() { OsMessageBox(OsMessageText(kMsgError), OsMessageText(kMsgInvalidFunction), true); }

}  // namespace

bool GeoMeasureCurve::Apply(GeoSheetServices& store, const MbString& text) {
    GeoFigure* f = Figure();
    if (Property() == GeoProp::Name || f == nullptr || Kind() == 12) return GeoFigureMeasurement::Apply(store, text);
    if (Kind() == 10) {
        auto* parametric = dynamic_cast<GeoParametricFigure*>(f);
        MbString xText;
        MbString yText;
        ExprRef x;
        ExprRef y;
        if (parametric == nullptr || !GeoSplitPairText(text, xText, yText) || !ParseTyped(xText, x) ||
            !ParseTyped(yText, y)) {
            ShowInvalidFunction();
            SetFixedFlag(false);
            return false;
        }
        const RealRange range = parametric->ParameterRange();
        parametric->SetExpressionTexts(x.ToMbString(), y.ToMbString(), range.lo, range.hi);
    } else {
        ExprRef expression;
        if (!ParseTyped(WithoutPrefix(text), expression) || !GeoIsPlainFunction(expression)) {
            ShowInvalidFunction();
            SetFixedFlag(false);
            return false;
        }
        if (auto* function = dynamic_cast<GeoFunctionFigure*>(f); function != nullptr)
            function->SetExpressionText(expression.ToMbString());
        else if (auto* polar = dynamic_cast<GeoPolarFigure*>(f); polar != nullptr)
            polar->SetExpressionText(expression.ToMbString());
        else
            return false;
    }
    OsFlags::SetBit1(*f, 1);
    store.MarkChanged();
    store.Rebuild();
    SetFixedFlag(true);
    return true;
}

void GeoMeasureCurve::ExpressionBox(RefHandle& box) {
    if (const auto* list = dynamic_cast<const GeoPointListFigure*>(Figure()); Kind() == 12 && list != nullptr) {
        box = list->DataTable();
        return;
    }
    if (const auto* parametric = dynamic_cast<const GeoParametricFigure*>(Figure()); Kind() == 10 && parametric) {
        std::vector<RefHandle> cells{RefHandle(parametric->GetXTextBox()), RefHandle(parametric->GetYTextBox())};
        box = RefHandle(new MthBracketBox(RefHandle(MthGridBox::InitEmpty(std::move(cells), 2, 1))));
        return;
    }
    GeoMeasurement::ExpressionBox(box);
}

void GeoMeasureCurve::ValueText(MbString& out, GeoProp property) {
    (void)property;
    out = MbString();
    const GeoFigure* f = Figure();
    if (f == nullptr) return;
    if (const auto* list = dynamic_cast<const GeoPointListFigure*>(f); list != nullptr) {
        out = list->DataTableText();
        return;
    }
    // The figure's name is its expression (a chart's trend answers its stored
    // formula); a parametric figure's is its pair.
    MbString expression;
    if (const auto* function = dynamic_cast<const GeoFunctionFigure*>(f); function != nullptr)
        expression = function->MeasuredFormulaText();
    else
        f->GetName(expression);
    if (Kind() == 8 || Kind() == 9) out = MbString(f->TypeCode() == GeoType::kPolar ? "r=" : "y=");
    out.Append(expression);
}

bool GeoMeasureCurve::EditInDialog(GeoMeasureWindow& window, MbString& text) {
    text = MbString();
    GeoFigure* f = Figure();
    if (Kind() == 12 || !IsDefinableCurve(f)) return false;
    const GeoCurveDefinitionDialogFn dialog = GeoFiguresGlobals().measureHooks.curveDefinitionDialog;
    if (dialog == nullptr) return false;
    RealRange range;
    window.SetDefiningCurve(true);
    GeoFigure* edited = dialog(f, range);
    window.SetDefiningCurve(false);
    if (edited == nullptr) return false;
    OsRefHandle hold(edited);
    if (!range.IsProper()) {
        text = GeoMeasureMessage(kMsgDomain);
        return false;
    }
    if (!IsUsable(edited)) {
        text = GeoMeasureMessage(kMsgInvalidFunction);
        return false;
    }
    f->CopyValueFrom(edited);
    if (auto* parametric = dynamic_cast<GeoParametricFigure*>(f); parametric != nullptr)
        parametric->SetExpressions(parametric->XExpression(), parametric->YExpression(), range.lo, range.hi);
    if (Kind() == 8) {
        const auto* function = dynamic_cast<const GeoFunctionFigure*>(f);
        if (function != nullptr && !GeoIsPlainFunction(function->Expression())) text = GeoMeasureMessage(kMsgInvalidFunction);
    }
    OsFlags::SetBit1(*f, 1);
    window.Redraw();
    return true;
}

// --- text-like figures --------------------------------------------------------

void GeoMeasureTextFigure::ValueText(MbString& out, GeoProp property) {
    out = MbString();
    const GeoFigure* f = Figure();
    if (f == nullptr) return;
    f->GetName(out);
    if (property == GeoProp::Name) return;
    if (const auto* shown = dynamic_cast<const GeoMeasureFigure*>(f); shown != nullptr)
        out.Append(shown->DisplayText());
}

void GeoMeasureFormulaFigure::ValueText(MbString& out, GeoProp property) {
    out = MbString();
    const GeoFigure* f = Figure();
    if (f == nullptr) return;
    if (property == GeoProp::Expression) {
        if (const auto* formula = dynamic_cast<const GeoExpressionFigure*>(f); formula != nullptr)
            out = formula->PlainText();
        return;
    }
    f->GetName(out);
}

void GeoMeasureMathFigure::ValueText(MbString& out, GeoProp property) {
    (void)property;
    out = MbString();
    const auto* f = dynamic_cast<const GeoMathTextFigure*>(Figure());
    if (f == nullptr) return;
    if (const auto* box = dynamic_cast<const MthBox*>(f->Box().Raw()); box != nullptr)
        out = box->GetLinearText(nullptr);
}

}  // namespace tl

namespace tl {

bool GeoMeasureTextFigure::Apply(GeoSheetServices& store, const MbString& text) {
    if (Property() == GeoProp::Name) return ApplyName(text, false);
    return GenericApply(store, text);
}

bool GeoMeasureFormulaFigure::Apply(GeoSheetServices& store, const MbString& text) {
    if (Property() == GeoProp::Name) return ApplyName(text, false);
    return GenericApply(store, text);
}

bool GeoMeasureMathFigure::Apply(GeoSheetServices& store, const MbString& text) {
    (void)store;
    auto* f = dynamic_cast<GeoMathTextFigure*>(Figure());
    if (f == nullptr) return false;
    f->SetBox(RefHandle(MthTextBox::FromString(text)));
    SetFixedFlag(true);
    return true;
}

bool GeoMeasureMathFigure::EditInDialog(GeoMeasureWindow& window, MbString& text) {
    text = MbString();
    auto* f = dynamic_cast<GeoMathTextFigure*>(Figure());
    if (Property() != GeoProp::Contents || f == nullptr) return false;
    RefHandle edited = f->Box();
    const bool ok = window.EditMathBox(edited) == kGeoDialogOk;
    const auto* box = dynamic_cast<const MthBox*>(edited.Raw());
    if (ok && box != nullptr && box->GetLinearText(nullptr).ByteLength() != 0)
        f->SetBox(edited);
    else
        OsFlags::SetBit1(*f, 1);
    window.Redraw();
    return true;
}

}  // namespace tl
