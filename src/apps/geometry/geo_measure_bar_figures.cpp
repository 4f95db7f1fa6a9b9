// Measurement figures made from the selection's measurement: the Measurement
// menu, the code selector chosen twice, and the two figures of an attached
// angle.
#include "apps/geometry/figures/geo_angle_attachment.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_text_figures.h"
#include "apps/geometry/geo_figure_store.h"
#include "apps/geometry/geo_measure_bar.h"
#include "apps/geometry/geo_window.h"

namespace tl {

namespace {

constexpr int kMsgNeedTwoLines = 1176;
// Kinds of two straight figures.
constexpr int kLinesKind = 16;
constexpr int kSegmentsKind = 17;
// The handheld's angle characters.
constexpr std::uint32_t kAngleChar = 60939;
constexpr std::uint32_t kSupplementaryAngleChar = 60946;

void Select(GeoFigure* f, bool on) {
    f->SetFlagsB(static_cast<std::uint16_t>(on ? f->FlagsB() | kGeoBSelected : f->FlagsB() & ~kGeoBSelected));
}

// The label a figure of the code starts with; empty for codes without one.
MbString MeasureLabel(std::uint16_t code) {
    struct Label {
        std::uint16_t code;
        int message;
    };
    // Angles are labelled by their handheld characters, the rest by word.
    static constexpr Label kLabels[] = {{2059, 1660}, {2060, 2125}, {2063, 2126}, {2066, 2127},
                                        {2067, 2128}, {2070, 1655}, {2074, 1654}, {2076, 1653}};
    MbString label;
    if (code == 2057) label = MbString::FromChar(kAngleChar);
    if (code == 2077) label = MbString::FromChar(kSupplementaryAngleChar);
    for (const Label& l : kLabels)
        if (l.code == code) label = GeoMessage(l.message);
    if (label.ByteLength() != 0) label.AppendCStr(": ");
    return label;
}

}  // namespace

GeoFigure* GeoMeasureBar::MakeMeasureFigure(std::uint16_t code, const BcdPoint& at) {
    if (!measurement_.IsSet()) return nullptr;
    GeoFigure* made = window_.Doc().MakeMeasureFigure(measurement_, at, kGeoAttachNone, code, MeasureLabel(code), true);
    if (made != nullptr) SelectMadeFigure(made);
    return made;
}

void GeoMeasureBar::MeasurementCommand(std::uint16_t command) {
    window_.Runner().StopAnimation();
    window_.ClearPrompt();
    const BcdPoint at = window_.Texts().FreeTextPosition();
    if (command != GeoCmd::kAttachedAngle) {
        MakeMeasureFigure(static_cast<std::uint16_t>(command - GeoCmd::kMeasureItemOffset), at);
        return;
    }
    GeoMeasurement* m = measurement_.Get();
    if (m == nullptr || (m->Kind() != kLinesKind && m->Kind() != kSegmentsKind)) {
        window_.ShowPrompt(kMsgNeedTwoLines);
        return;
    }
    GeoDocument& doc = window_.Doc();
    const std::uint16_t angle = static_cast<std::uint16_t>(GeoProp::Angle);
    auto* mark = dynamic_cast<GeoMeasureFigure*>(
        doc.MakeMeasureFigure(measurement_, at, kGeoAttachAngleMark, angle, MbString(), true));
    auto* value = mark != nullptr ? dynamic_cast<GeoMeasureFigure*>(doc.MakeMeasureFigure(
                                        measurement_, at, kGeoAttachAngleValue, angle, MbString(), false))
                                  : nullptr;
    if (mark == nullptr || value == nullptr) {
        // Half an attached angle is no angle: neither stays.
        doc.Store().List1().MarkAll(false);
        if (mark != nullptr) Select(mark, true);
        if (value != nullptr) Select(value, true);
        doc.Store().DeleteSelection();
        doc.Store().Rebuild();
        RefreshSelection();
        window_.Redraw();
        return;
    }
    GeoLinkAngleFigures(*mark, *value);
    SelectMadeFigure(mark);
}

void GeoMeasureBar::SelectMadeFigure(GeoFigure* made) {
    window_.Files().NoteSheetChanged();
    window_.DeselectAll();
    Select(made, true);
    RefreshSelection();
    if (GeoMeasurement* m = measurement_.Get()) FocusValueBoxFor(*m);
    window_.Redraw();
}

}  // namespace tl
