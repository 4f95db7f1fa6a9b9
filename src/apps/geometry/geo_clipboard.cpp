// Data dragged onto the Geometry window: while the window is without the
// focus its graph view holds the resting tool, which shows a frame while data
// is offered and drops it where the pen comes up.
#include <memory>

#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/os_ref_attached.h"
#include "apps/geometry/geo_clip_data.h"
#include "apps/geometry/geo_figure_link.h"
#include "apps/geometry/geo_tools.h"
#include "apps/geometry/geo_clipboard.h"
#include "apps/geometry/geo_window.h"
#include "base/os_clip_data.h"
#include "gui/gui_dragged_clip.h"
#include "os/os_application.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_message.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_raster.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/gui_tool_view.h"
#include "plot/view_box.h"
#include "plot/views/graph_view.h"

namespace tl {

namespace {

struct DragOffer {
    GuiObject* source = nullptr;
    std::unique_ptr<OsClipData> data;
};

// What the object the drag began in hands over: the owner of the pen's
// stroke, else the focus (a text dragged in from the desktop holds it).
DragOffer AskDragSource(GuiObject* asker) {
    DragOffer offer;
    GuiPresentationManager* pm = GuiGetPresentationManager();
    offer.source = pm != nullptr ? pm->StrokeOwner() : nullptr;
    if (offer.source == nullptr && pm != nullptr) offer.source = pm->GetFocusObject();
    offer.data = GuiRequestDraggedClip(offer.source, asker);
    return offer;
}

}  // namespace

void GeoClipboard::CopySelection() {
    if (OsApplication* app = window_.App()) app->SetClipboard(window_.Doc().CopySelection());
}

void GeoClipboard::CutSelection() {
    CopySelection();
    window_.DeleteSelection();
}

void GeoClipboard::PasteClipboard() {
    OsApplication* app = window_.App();
    const OsClipData* clip = app != nullptr ? app->GetClipboard() : nullptr;
    if (clip == nullptr || clip->IsKind(GeoClipKind::kNotPasted)) return;
    PlotCanvas* canvas = window_.View()->Canvas();
    const BcdValue d = window_.Doc().IntegerGrid() || canvas == nullptr ? BcdValue::BcdValFromInt(1)
                                                                : BcdValue::BcdValFromInt(10) / canvas->XScale();
    const BcdValue minusD = BcdValue() - d;
    window_.DeselectAll();
    window_.Runner().StopAnimation();
    window_.Doc().Paste(clip, BcdPoint(d, minusD), canvas != nullptr ? canvas->GetViewBox() : window_.Doc().View());
    window_.AfterEdit();
    window_.Widgets().FollowValueWidgets();
}

bool GeoClipboard::IsDragOffered() {
    const DragOffer offer = AskDragSource(&window_);
    return offer.data != nullptr;
}

void GeoClipboard::ToggleDropHighlight() {
    GuiScreen* s = GuiGetScreen();
    if (s == nullptr || window_.View() == nullptr || !window_.View()->IsShown()) return;
    const GuiRect frame = window_.View()->Frame();
    s->BeginDraw(window_.View());
    s->Invalidate(frame);
    s->DrawRectangle(window_.View(), frame, GuiPen{}, 1, kGuiModeInvert);
    s->EndDraw();
}

std::unique_ptr<OsClipData> GeoClipboard::AnswerDragRequest() {
    GeoDocument& doc = window_.Doc();
    std::unique_ptr<GeoClipData> figures = doc.CopySelection();
    GeoFigure* only = nullptr;
    GeoFigure* second = nullptr;
    const int selected = doc.CountSelected(only, second);
    MbString text;
    if (selected == 1) figures->GetText(text);
    if (selected != 1 || text.ByteLength() == 0) return figures;
    auto port = std::make_unique<GeoValueLink>(&doc, only);
    return std::make_unique<GeoClipData>(&doc, figures->TakeFigures(), std::make_unique<OsRefAttached>(std::move(port)));
}

bool GeoClipboard::DropLinkedFigure(std::unique_ptr<OsClipData> data, std::uint32_t pen) {
    auto* dropped = dynamic_cast<GeoClipData*>(data.get());
    GeoDocument& doc = window_.Doc();
    if (dropped == nullptr || dropped->Source() == &doc) return false;
    std::unique_ptr<OsRefObject> taken = OsTakeOfferedObject(*dropped);
    auto* port = dynamic_cast<GeoFigureLink*>(taken.get());
    if (port == nullptr || port->Figure() == nullptr) return false;
    const int type = port->Figure()->TypeCode();
    // The port's own copy of its figure, with what the figure needs.
    const std::unique_ptr<GeoClipData> exported = port->Export();
    if (exported == nullptr) return false;
    // The dragged figure lands centred where the pen came up.
    BcdPoint offset;
    ViewBox box;
    if (exported->Figures().GetBoundingBox(box, true, 0)) {
        const BcdValue two = BcdValue::BcdValFromInt(2);
        const BcdPoint at = window_.Services().PixelToWorld(pen);
        offset = BcdPoint(at.x - (box.xmin + box.xmax) / two, at.y - (box.ymin + box.ymax) / two);
    }
    window_.Runner().StopAnimation();
    window_.DeselectAll();
    if (!doc.PasteFigures(exported->Figures(), true, offset)) return false;
    // The pasted copies come selected; the dragged figure's copy is the
    // newest of its type among them.
    GeoFigure* copy = nullptr;
    for (GeoFigure* f : doc.Store().List1().Visible())
        if (f->IsSelected() != 0 && f->TypeCode() == type) copy = f;
    if (copy != nullptr) {
        // The copy stays tied to the dropped figure as it was placed here,
        // with the parts it was dropped with.
        auto link = std::make_unique<GeoFigureLink>(&doc, copy);
        std::unique_ptr<GeoClipData> placed = link->Export();
        if (placed != nullptr) link->SetSource(std::shared_ptr<const OsClipData>(std::move(placed)));
        if (doc.AddMember(link.get())) link.release();
    }
    window_.AfterEdit();
    return true;
}

bool GeoClipboard::DropAt(std::uint32_t packed) {
    DragOffer offer = AskDragSource(&window_);
    if (offer.data == nullptr) return false;
    if (DropLinkedFigure(std::move(offer.data), packed)) return true;
    // A value dragged out of the value box becomes a measurement figure of
    // the current code where it is dropped.
    GeoMeasurement* m = window_.Measure().CurrentMeasurement();
    GuiEditLine* valueBox = window_.Measure().ValueBox();
    if (offer.source == valueBox && valueBox != nullptr && m != nullptr && m->Property() != GeoProp::None) {
        window_.Runner().StopAnimation();
        return window_.Measure().MakeMeasureFigure(static_cast<std::uint16_t>(m->Property()), window_.Services().PixelToWorld(packed)) != nullptr;
    }
    return false;
}

}  // namespace tl
