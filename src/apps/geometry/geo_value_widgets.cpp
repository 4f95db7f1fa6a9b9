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
#include "apps/geometry/geo_value_widgets.h"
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

GuiPoint GeoValueWidgets::WidgetPlace(const PlotCanvas& canvas, const GeoTextFigure& figure) {
    // Beside the figure's text, a digit's width away, level with its top;
    // a figure not drawn yet has no text box and gets its position.
    const ViewBox& box = figure.TextBox();
    if (!(box.xmin < box.xmax)) return canvas.WorldToPixel(figure.Position());
    GuiPoint at = canvas.WorldToPixel(BcdPoint(box.xmax, box.ymax));
    at.x = static_cast<std::int16_t>(at.x + GuiFontTextWidth(GuiGetFont(GuiPrompt::kDefaultFont), "0"));
    return at;
}

bool GeoValueWidgets::TypingExpression() const {
    const GeoMeasurement* m = window_.Measure().CurrentMeasurement();
    return m != nullptr && m->Property() == GeoProp::Expression;
}

void GeoValueWidgets::ClearValueWidgets() {
    const bool shown = !widgets_.empty();
    DropValueWidgets();
    // A removed widget leaves its pixels: the view draws over them.
    if (shown) window_.Redraw();
}

void GeoValueWidgets::DropValueWidgets() {
    for (GuiPrompt* w : widgets_) {
        if (GuiObject* parent = w->Parent()) parent->Remove(w, false);
        delete w;
    }
    widgets_.clear();
}

void GeoValueWidgets::LayOutValueWidgets() {
    PlotCanvas* canvas = window_.View() != nullptr ? window_.View()->Canvas() : nullptr;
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
    for (GeoFigure* f : window_.Doc().Store().List2().Visible()) {
        if (!ShowsWidget(f)) continue;
        auto* figure = static_cast<GeoTextFigure*>(f);
        figure->RebuildText();
        std::string text = f->LabelText();
        const MbString value = figure->DisplayText();
        if (!text.empty()) text += ": ";
        if (value.Text() != nullptr) text += value.Text();
        wanted.push_back({std::move(text), WidgetPlace(*canvas, *figure)});
    }
    bool same = wanted.size() == widgets_.size();
    for (std::size_t i = 0; same && i < wanted.size(); ++i) {
        const GuiPrompt* w = widgets_[i];
        same = w->Text() != nullptr && wanted[i].text == w->Text() && w->Frame().left == wanted[i].at.x &&
               w->Frame().top == wanted[i].at.y;
    }
    if (!same) {
        const bool erase = !widgets_.empty();
        DropValueWidgets();
        for (const Wanted& w : wanted) {
            GuiPrompt* widget =
                GuiPrompt::GuiPromptSized(w.at.x, w.at.y, GuiFontTextWidth(font, w.text.c_str()) + margin,
                                          w.text.c_str(), GeoCmd::kValueWidget, kWidgetStyle, font);
            widget->AddStatus(kWidgetStatus);
            window_.View()->Add(widget, false);
            widgets_.push_back(widget);
        }
        // Old widgets leave their pixels; the view's drawing covers them,
        // and the next pass finds the widgets as wanted and only draws them.
        if (erase) {
            window_.Redraw();
            return;
        }
    }
    if (!window_.View()->IsShown()) return;
    // The view's own drawing may still be on its way to the screen: the
    // widgets are drawn again after it.
    for (GuiPrompt* w : widgets_) {
        w->Draw();
        GuiPostRedraw(w);
    }
}

void GeoValueWidgets::ValueWidgetsAfterDraw() {
    // Checked after every drawing, not only after a pan or zoom: the values
    // follow the figures that a drag or an entry changed.
    if (!widgets_.empty()) FollowValueWidgets();
}

void GeoValueWidgets::FollowValueWidgets() {
    if (TypingExpression())
        LayOutValueWidgets();
    else
        ClearValueWidgets();
}

}  // namespace tl
