// The Expression command of the Geometry window and the entry of an
// expression's text through the measurement bar's value box.
#include "apps/geometry/figures/geo_expression_figure.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_measure_kinds.h"
#include "apps/geometry/geo_measure_bar.h"
#include "apps/geometry/geo_window.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_presentation_manager.h"
#include "os/os_boxes.h"
#include "os/os_messages.h"

namespace tl {

namespace {}  // namespace

void GeoMeasureBar::ExpressionCommand() {
    window_.Runner().StopAnimation();
    GeoFigure* made = window_.Doc().MakeExpressionFigure(window_.Texts().FreeTextPosition());
    if (made == nullptr) return;
    window_.Files().NoteSheetChanged();
    window_.DeselectAll();
    made->SetFlagsB(static_cast<std::uint16_t>(made->FlagsB() | kGeoBSelected));
    RefreshSelection();
    if (GeoMeasurement* m = measurement_.Get(); m != nullptr) {
        m->SetProperty(GeoProp::Expression);
        UpdateMeasureBar(false);
    }
    window_.Widgets().FollowValueWidgets();
    if (valueBox_ != nullptr && valueBox_->IsShown()) {
        window_.SetInternalFocus(true);
        GuiSetFocus(valueBox_);
    }
    window_.Redraw();
}

bool GeoMeasureBar::ApplyExpressionText(const MbString& text, bool begin) {
    auto* m = dynamic_cast<GeoMeasureFormulaFigure*>(measurement_.Get());
    if (m == nullptr || m->Property() != GeoProp::Expression) return false;
    auto* expression = dynamic_cast<GeoExpressionFigure*>(m->Figure());
    if (expression == nullptr) return false;
    if (begin) window_.Doc().BeginOperation();
    MbString error;
    if (expression->SetText(window_.Doc().Store().List1(), text, error) >= 0) {
        const MbString title = GeoMessage(kOsErrorTitleMessageId);
        OsMessageBox(title.Text(), error.Text(), true);
    } else {
        window_.Files().NoteSheetChanged();
    }
    window_.Redraw();
    window_.Widgets().FollowValueWidgets();
    UpdateMeasureBar(false);
    window_.TakeInputHandler();
    return true;
}

}  // namespace tl
