// The View Window dialog of the plane views: a title and four value rows
// (xmin, xmax, ymin, ymax), closed by OK (1002) or Cancel.
#pragma once

#include <cstdint>

#include "numbers/bcd_value.h"
#include "os/dialogs/kit/gui_settings_dialog.h"

namespace tl {

class GuiValueField;

class GeoViewWindowDialog : public GuiSettingsDialog {
public:
    static constexpr std::uint16_t kFirstFieldId = 10;

    // values: xmin, xmax, ymin, ymax.
    GeoViewWindowDialog(const char* title, const BcdValue values[4]);

    // The value entered in row i (0 xmin, 1 xmax, 2 ymin, 3 ymax).
    BcdValue Value(int row) const;
    GuiValueField* Field(int row) const { return row >= 0 && row < 4 ? fields_[row] : nullptr; }

private:
    GuiValueField* fields_[4] = {};
};

// Runs the dialog titled by the message on the values; true after OK, the
// values then being those entered.
bool GeoRunViewWindowDialog(int titleMessage, BcdValue values[4]);

}  // namespace tl
