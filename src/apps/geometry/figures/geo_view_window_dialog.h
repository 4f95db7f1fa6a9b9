// The View Window dialog of the plane views: a title and four value rows
// (xmin, xmax, ymin, ymax), closed by OK (1002) or Cancel. Geometry's form
// has an optional label row and three rows (xmin, xmax, ymid), each held
// within 1E6 in size, and keeps itself open until the range is usable.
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

    // The three-row form; values: xmin, xmax, ymid. A label id of 0 gives no
    // label row.
    GeoViewWindowDialog(int labelId, const BcdValue values[3]);
    ~GeoViewWindowDialog() override;
    int RowCount() const { return rows_; }
    std::uint16_t Message(GuiMessage& message) override;
    // The standard window put back into the fields (the Default signal).
    void ResetFields();

private:
    // Refuses xmin >= xmax (and ymin >= ymax) and a width below 1E-4.
    class RangeCheck : public GuiRowValidator {
    public:
        explicit RangeCheck(GeoViewWindowDialog* dialog) : dialog_(dialog) {}
        std::uint16_t ValidateRows() override;

    private:
        GeoViewWindowDialog* dialog_;
    };

    GuiValueField* fields_[4] = {};
    int rows_ = 4;
    RangeCheck* check_ = nullptr;
};

// The message shown for the range (407 or 410), or 0 when it is usable.
int GeoViewWindowRangeError(const BcdValue& xmin, const BcdValue& xmax, const BcdValue* ymin,
                            const BcdValue* ymax);

// Runs the dialog titled by the message on the values; true after OK, the
// values then being those entered.
bool GeoRunViewWindowDialog(int titleMessage, BcdValue values[4]);

}  // namespace tl
