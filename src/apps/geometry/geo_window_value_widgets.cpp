// The value widgets of the Geometry window: while an expression is being
// typed, every expression and measurement figure on the sheet shows its name
// and value in a small text widget over its place, so that the user sees
// which name to refer to.
#include <string>
#include <utility>
#include <vector>

#include "apps/geometry/figures/geo_text_figures.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "apps/geometry/geo_figure_store.h"
#include "apps/geometry/geo_window.h"
#include "gui/gui_font.h"
#include "gui/gui_font_table.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_prompt.h"
#include "plot/views/graph_view.h"
#include "plot/views/plot_canvas.h"

namespace tl {

namespace {

constexpr std::uint16_t kWidgetStyle = GuiPromptStyle::kSelectable | GuiPromptStyle::kOwnText |
                                       GuiPromptStyle::kTextLeft;
constexpr std::uint16_t kWidgetStatus = GuiStatus::kKeepFocusOnPen | GuiStatus::kNonClient;

// A measurement figure shows a widget only while its measurement holds a
// value; an attached angle's arc shows none.
bool ShowsWidget(GeoFigure* f) {
    if (!f->IsVisible()) return false;
    if (f->TypeCode() == GeoType::kExpression) return true;
    if (f->TypeCode() != GeoType::kMeasure) return false;
    auto* m = dynamic_cast<GeoMeasureFigure*>(f);
    return m != nullptr && m->Measurement().Get() != nullptr && m->AttachMode() != kGeoAttachAngleMark &&
           m->DisplayText().ByteLength() != 0;
}

}  // namespace

GuiPoint GeoWindow::WidgetPlace(const PlotCanvas& canvas, const GeoTextFigure& figure) {
    // Beside the figure's text, a digit's width away, level with its top;
    // a figure not drawn yet has no text box and gets its position.
    const ViewBox& box = figure.TextBox();
    if (!(box.xmin < box.xmax)) return canvas.WorldToPixel(figure.Position());
    GuiPoint at = canvas.WorldToPixel(BcdPoint(box.xmax, box.ymax));
    at.x = static_cast<std::int16_t>(at.x + GuiFontTextWidth(GuiGetFont(GuiPrompt::kDefaultFont), "0"));
    return at;
}

bool GeoWindow::TypingExpression() const {
    const GeoMeasurement* m = measurement_.Get();
    return m != nullptr && m->Property() == GeoProp::Expression;
}

void GeoWindow::ClearValueWidgets() {
    const bool shown = !valueWidgets_.empty();
    DropValueWidgets();
    // A removed widget leaves its pixels: the view draws over them.
    if (shown) Redraw();
}

void GeoWindow::DropValueWidgets() {
    for (GuiPrompt* w : valueWidgets_) {
        if (GuiObject* parent = w->Parent()) parent->Remove(w, false);
        delete w;
    }
    valueWidgets_.clear();
}

void GeoWindow::LayOutValueWidgets() {
    PlotCanvas* canvas = view_ != nullptr ? view_->Canvas() : nullptr;
    if (canvas == nullptr) {
        DropValueWidgets();
        return;
    }
    const GuiFont* font = GuiGetFont(GuiPrompt::kDefaultFont);
    const int margin = GuiFontTextWidth(font, "0");
    struct Wanted {
        std::string text;
        GuiPoint at;
    };
    std::vector<Wanted> wanted;
    for (GeoFigure* f : Doc().Store().List2().Visible()) {
        if (!ShowsWidget(f)) continue;
        auto* figure = static_cast<GeoTextFigure*>(f);
        figure->RebuildText();
        std::string text = f->LabelText();
        const MbString value = figure->DisplayText();
        if (!text.empty()) text += ": ";
        if (value.Text() != nullptr) text += value.Text();
        wanted.push_back({std::move(text), WidgetPlace(*canvas, *figure)});
    }
    bool same = wanted.size() == valueWidgets_.size();
    for (std::size_t i = 0; same && i < wanted.size(); ++i) {
        const GuiPrompt* w = valueWidgets_[i];
        same = w->Text() != nullptr && wanted[i].text == w->Text() && w->Frame().left == wanted[i].at.x &&
               w->Frame().top == wanted[i].at.y;
    }
    if (!same) {
        const bool erase = !valueWidgets_.empty();
        DropValueWidgets();
        for (const Wanted& w : wanted) {
            GuiPrompt* widget =
                GuiPrompt::GuiPromptSized(w.at.x, w.at.y, GuiFontTextWidth(font, w.text.c_str()) + margin,
                                          w.text.c_str(), GeoCmd::kValueWidget, kWidgetStyle, font);
            widget->AddStatus(kWidgetStatus);
            view_->Add(widget, false);
            valueWidgets_.push_back(widget);
        }
        // Old widgets leave their pixels; the view's drawing covers them,
        // and the next pass finds the widgets as wanted and only draws them.
        if (erase) {
            Redraw();
            return;
        }
    }
    if (!view_->IsShown()) return;
    // The view's own drawing may still be on its way to the screen: the
    // widgets are drawn again after it.
    for (GuiPrompt* w : valueWidgets_) {
        w->Draw();
        GuiPostRedraw(w);
    }
}

void GeoWindow::ValueWidgetsAfterDraw() {
    // Checked after every drawing, not only after a pan or zoom: the values
    // follow the figures that a drag or an entry changed.
    if (!valueWidgets_.empty()) FollowValueWidgets();
}

void GeoWindow::FollowValueWidgets() {
    if (TypingExpression())
        LayOutValueWidgets();
    else
        ClearValueWidgets();
}

}  // namespace tl
