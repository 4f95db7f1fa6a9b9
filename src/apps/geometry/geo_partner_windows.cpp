// The Geometry windows of the other half: Edit Animations, and the animation
// table with the current measurement at every position of a run.
#include <memory>

#include "apps/geometry/geo_animation_edit_window.h"
#include "apps/geometry/geo_document.h"
#include "apps/geometry/geo_partner_windows.h"
#include "apps/geometry/geo_value_table.h"
#include "apps/geometry/geo_value_table_window.h"
#include "apps/geometry/geo_animation_bar.h"
#include "apps/geometry/geo_measure_bar.h"
#include "apps/geometry/geo_window.h"
#include "os/os_application.h"

namespace tl {

void GeoFillTableColumns(GeoDocument& doc, GeoMeasurement& m, GeoValueTable& table) {
    GeoAnimation& animation = doc.Animation();
    const GeoProp property = m.Property();
    const bool pair = m.IsPair();
    std::unique_ptr<GeoValueColumn> first;
    std::unique_ptr<GeoValueColumn> second;
    if (pair) {
        first = std::make_unique<GeoValueColumn>(MbString("x"));
        second = std::make_unique<GeoValueColumn>(MbString("y"));
    } else {
        MbString name;
        m.Caption(name, property);
        first = std::make_unique<GeoValueColumn>(name);
    }
    animation.Reset();
    for (std::int32_t k = 0; k < animation.Steps(); ++k) {
        animation.ShowStep(k);
        doc.Store().Rebuild();
        if (pair) {
            BcdPoint p;
            m.PairValue(p, property);
            first->Append(p.x);
            second->Append(p.y);
        } else {
            BcdValue v;
            m.Value(v, property);
            first->Append(v);
        }
    }
    animation.StepFromFractions();
    doc.Store().Rebuild();
    table.Append(std::move(first));
    if (second != nullptr) table.Append(std::move(second));
}

void GeoPartnerWindows::FillTableColumns(GeoValueTable& table) {
    if (GeoMeasurement* m = window_.Measure().CurrentMeasurement()) GeoFillTableColumns(window_.Doc(), *m, table);
}

void GeoPartnerWindows::EditAnimations() {
    window_.ClearPrompt();
    OsApplication* app = window_.App();
    if (app == nullptr) return;
    auto* window = new GeoAnimationEditWindow(app->PartnerRect(&window_), app, &window_.Doc());
    app->ShowWindowInHalf(&window_, window, true);
}

void GeoPartnerWindows::CloseForOtherSheet() {
    OsApplication* app = window_.App();
    if (app == nullptr || app->CloseDependentPartner(&window_) == 0) return;
    app->InvalidateClient();
    app->Draw();
}

void GeoPartnerWindows::ShowValueTable() {
    GeoDocument& doc = window_.Doc();
    if (doc.Animation().Count() == 0) return;
    window_.Runner().StopAnimation();
    GeoMeasurement* m = window_.Measure().CurrentMeasurement();
    if (m == nullptr || (!m->IsPair() && !m->IsNumeric())) return;
    OsApplication* app = window_.App();
    if (app == nullptr) return;
    OsAppView* other = app->OtherWindow(&window_);
    auto* shown = other != nullptr && other->TypeCode() == GeoValueTableWindow::kWindowType
                      ? static_cast<GeoValueTableWindow*>(other)
                      : nullptr;
    if (shown != nullptr) {
        FillTableColumns(shown->Table());
        window_.Redraw();
        shown->Relayout();
        return;
    }
    auto* table = new GeoValueTable;
    FillTableColumns(*table);
    window_.Redraw();
    auto* window = new GeoValueTableWindow(app->PartnerRect(&window_), app, table);
    app->ShowWindowInHalf(&window_, window, true);
}

}  // namespace tl
