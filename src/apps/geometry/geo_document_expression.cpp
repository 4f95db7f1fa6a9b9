// The document's expression figures: made numbered, with their caption.
#include "apps/geometry/figures/geo_expression_figure.h"
#include "apps/geometry/geo_document.h"
#include "os/os_messages.h"

namespace tl {

namespace {
// Expressions take the number labels, as pasted ones do.
constexpr int kNumberLabels = 8;
}  // namespace

GeoFigure* GeoDocument::MakeExpressionFigure(const BcdPoint& position) {
    BeginOperation();
    auto* figure = new GeoExpressionFigure(position);
    OsRefHandle keep(figure);
    GeoTrimName(*figure, labeller_.GetLabel(kNumberLabels));
    figure->SetLabelText(MbString(OsMessageText(GeoExpressionFigure::kCaptionMessage)));
    store_.Add(figure);
    store_.Rebuild();
    return figure;
}

}  // namespace tl
