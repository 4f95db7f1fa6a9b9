#include "apps/geometry/figures/geo_view_window_dialog.h"

#include "gui/gui_window.h"
#include "os/dialogs/kit/gui_row_fields.h"
#include "os/os_messages.h"

namespace tl {

namespace {

constexpr int kFieldWidth = 60;
// "xmin", "xmax", "ymin", "ymax".
constexpr int kRowPrompts[4] = {1721, 1722, 1723, 1724};

}  // namespace

GeoViewWindowDialog::GeoViewWindowDialog(const char* title, const BcdValue values[4])
    : GuiSettingsDialog(0, 0, title, 0) {
    for (int i = 0; i < 4; ++i) {
        fields_[i] = GuiValueField::GuiValueFieldFrom(kFieldWidth, values[i].Real(),
                                                      std::uint16_t(kFirstFieldId + i));
        Rows()->AddRowById(kRowPrompts[i], fields_[i], 0);
    }
    Rows()->AttachWithButtonsFocus();
}

BcdValue GeoViewWindowDialog::Value(int row) const {
    const GuiValueField* field = Field(row);
    return field != nullptr ? BcdValue(field->Value()) : BcdValue();
}

bool GeoRunViewWindowDialog(int titleMessage, BcdValue values[4]) {
    auto* dialog = new GeoViewWindowDialog(OsMessageText(titleMessage), values);
    const bool ok = dialog->Execute(true, false) == GuiButtonId::kOk;
    if (ok)
        for (int i = 0; i < 4; ++i) values[i] = dialog->Value(i);
    delete dialog;
    return ok;
}

}  // namespace tl
