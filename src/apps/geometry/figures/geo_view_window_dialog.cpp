#include "apps/geometry/figures/geo_view_window_dialog.h"

#include "gui/gui_window.h"
#include "os/dialogs/kit/gui_row_fields.h"
#include "os/os_messages.h"

namespace tl {

namespace {

constexpr int kFieldWidth = 60;
// "xmin", "xmax", "ymin", "ymax".
constexpr int kRowPrompts[4] = {1721, 1722, 1723, 1724};
// "xmin:", "xmax:", "ymid:".
constexpr int kShortPrompts[3] = {1387, 1388, 1389};
constexpr int kMsgTitle = 155;
constexpr int kMsgMaxAboveMin = 407;
constexpr int kMsgOutOfRange = 410;
constexpr std::uint16_t kDefaultButton = 1034;

BcdValue Limit(int sign) {
    BcdValue v = BcdValue::BcdValFromInt(1000000);
    return sign < 0 ? BcdValue() - v : v;
}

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

GeoViewWindowDialog::GeoViewWindowDialog(int labelId, const BcdValue values[3])
    : GuiSettingsDialog(0, 0, OsMessageText(kMsgTitle), 0), rows_(3) {
    if (labelId != 0) Rows()->AddRowById(labelId, nullptr, 0);
    for (int i = 0; i < 3; ++i) {
        fields_[i] = GuiValueField::GuiValueFieldFrom(kFieldWidth, values[i].Real(),
                                                      std::uint16_t(kFirstFieldId + i));
        fields_[i]->SetValueRange(Limit(-1).Real(), Limit(1).Real());
        Rows()->AddRowById(kShortPrompts[i], fields_[i], 0);
    }
    Rows()->AttachWithButtonsFocus();
    check_ = new RangeCheck(this);
    check_->SetOwner(Rows());
    Rows()->Validator().SetChained(check_);
}

GeoViewWindowDialog::~GeoViewWindowDialog() {
    if (check_ != nullptr && Rows() != nullptr) Rows()->Validator().SetChained(&Rows()->Validator());
    delete check_;
}

void GeoViewWindowDialog::ResetFields() {
    const BcdValue five = BcdValue::BcdValFromInt(5);
    const BcdValue standard[4] = {BcdValue() - five, five, rows_ == 3 ? BcdValue() : BcdValue() - five, five};
    for (int i = 0; i < rows_; ++i)
        if (fields_[i] != nullptr) fields_[i]->ShowValue(standard[i].Real(), IsShown());
}

std::uint16_t GeoViewWindowDialog::Message(GuiMessage& m) {
    if (m.type == GuiSignalType(kDefaultButton, 8)) {
        ResetFields();
        return 0;
    }
    return GuiSettingsDialog::Message(m);
}

int GeoViewWindowRangeError(const BcdValue& xmin, const BcdValue& xmax, const BcdValue* ymin,
                            const BcdValue* ymax) {
    if (!BcdIsLess(xmin, xmax)) return kMsgMaxAboveMin;
    if (ymin != nullptr && ymax != nullptr && !BcdIsLess(*ymin, *ymax)) return kMsgMaxAboveMin;
    const BcdValue width = xmax - xmin;
    // Just under 1E-4, so that a width typed as 0.0001 passes whatever the
    // last digit of the subtraction.
    const BcdValue least =
        BcdValue::BcdValFromInt(999999999) / BcdValue::BcdValFromInt(1000000000) / BcdValue::BcdValFromInt(10000);
    if (BcdIsLess(width, least)) return kMsgOutOfRange;
    return 0;
}

std::uint16_t GeoViewWindowDialog::RangeCheck::ValidateRows() {
    if (const std::uint16_t code = GuiRowValidator::ValidateRows()) return code;
    const BcdValue xmin = dialog_->Value(0), xmax = dialog_->Value(1);
    BcdValue ymin, ymax;
    const bool four = dialog_->rows_ == 4;
    if (four) {
        ymin = dialog_->Value(2);
        ymax = dialog_->Value(3);
    }
    const int message = GeoViewWindowRangeError(xmin, xmax, four ? &ymin : nullptr, four ? &ymax : nullptr);
    if (message == 0) return GuiRowCheck::kPassed;
    GuiRowErrorBox(OsMessageText(message));
    return GuiRowCheck::kShown;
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
