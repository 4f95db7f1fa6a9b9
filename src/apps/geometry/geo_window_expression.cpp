// The Expression command of the Geometry window and the entry of an
// expression's text through the measurement bar's value box.
#include "apps/geometry/figures/geo_expression_figure.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_measure_kinds.h"
#include "apps/geometry/geo_window.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_presentation_manager.h"
#include "os/os_boxes.h"

namespace tl {

namespace {
constexpr int kMsgErrorTitle = 340;
}  // namespace

void GeoWindow::ExpressionCommand() {
    StopAnimation();
    GeoFigure* made = Doc().MakeExpressionFigure(FreeTextPosition());
    if (made == nullptr) return;
    NoteSheetChanged();
    DeselectAll();
    made->SetFlagsB(static_cast<std::uint16_t>(made->FlagsB() | kGeoBSelected));
    RefreshSelection();
    if (GeoMeasurement* m = measurement_.Get(); m != nullptr) {
        m->SetProperty(GeoProp::Expression);
        UpdateMeasureBar(false);
    }
    FollowValueWidgets();
    if (valueBox_ != nullptr && valueBox_->IsShown()) {
        internalFocus_ = true;
        GuiSetFocus(valueBox_);
    }
    Redraw();
}

bool GeoWindow::ApplyExpressionText(const MbString& text, bool begin) {
    auto* m = dynamic_cast<GeoMeasureFormulaFigure*>(measurement_.Get());
    if (m == nullptr || m->Property() != GeoProp::Expression) return false;
    auto* expression = dynamic_cast<GeoExpressionFigure*>(m->Figure());
    if (expression == nullptr) return false;
    if (begin) Doc().BeginOperation();
    MbString error;
    if (expression->SetText(Doc().Store().List1(), text, error) >= 0) {
        const MbString title = GeoMessage(kMsgErrorTitle);
        OsMessageBox(title.Text(), error.Text(), true);
    } else {
        NoteSheetChanged();
    }
    Redraw();
    FollowValueWidgets();
    UpdateMeasureBar(false);
    TakeInputHandler();
    return true;
}

}  // namespace tl
