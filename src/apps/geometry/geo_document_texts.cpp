// The document's text figures: math texts made from a box or a text, and the
// two halves of an attached angle, which go together.
#include <vector>

#include "apps/geometry/figures/geo_angle_attachment.h"
#include "apps/geometry/figures/geo_text_figures.h"
#include "apps/geometry/geo_document.h"
#include "mathdisplay/mth_text_box.h"

namespace tl {

GeoFigure* GeoDocument::MakeMathTextFigure(const BcdPoint& position, const RefHandle& box) {
    if (!box.IsSet()) return nullptr;
    BeginOperation();
    // The figure keeps a box of its own: the caller's may still be edited.
    RefHandle copy;
    box.DetachedCopy(copy);
    auto* figure = new GeoMathTextFigure(position, copy);
    OsRefHandle keep(figure);
    store_.Add(figure);
    store_.Rebuild();
    return figure;
}

GeoFigure* GeoDocument::MakeMathTextFromText(const BcdPoint& position, const MbString& text) {
    return MakeMathTextFigure(position, RefHandle(MthTextBox::FromString(text)));
}

namespace {

void SetSelectedBit(GeoFigure* f, bool on) {
    f->SetFlagsB(static_cast<std::uint16_t>(on ? f->FlagsB() | kGeoBSelected : f->FlagsB() & ~kGeoBSelected));
}

}  // namespace

void GeoDocument::SetSelected(GeoFigure* figure, bool on) {
    if (figure == nullptr) return;
    SetSelectedBit(figure, on);
    const auto* m = dynamic_cast<const GeoMeasureFigure*>(figure);
    const GeoAngleAttachment* a = m != nullptr ? m->Attachment() : nullptr;
    if (a == nullptr) return;
    for (GeoFigure* partner : {static_cast<GeoFigure*>(a->ValuePartner()), static_cast<GeoFigure*>(a->MarkPartner())})
        if (partner != nullptr) SetSelectedBit(partner, on);
}

void GeoDocument::SelectAnglePartners() {
    std::vector<GeoFigure*> partners;
    for (GeoFigure* f : store_.List2().Visible()) {
        auto* m = dynamic_cast<GeoMeasureFigure*>(f);
        if (m == nullptr || m->IsSelected() == 0) continue;
        if (GeoAngleAttachment* a = m->Attachment(); a != nullptr) {
            if (GeoMeasureFigure* p = a->ValuePartner(); p != nullptr) partners.push_back(p);
            if (GeoMeasureFigure* p = a->MarkPartner(); p != nullptr) partners.push_back(p);
        }
    }
    for (GeoFigure* p : partners) SetSelectedBit(p, true);
}

}  // namespace tl
