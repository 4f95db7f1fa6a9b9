#include "stats/stat_cell_value.h"

#include <cstring>

#include "algebra/kernel/cas_memory.h"
#include "algebra/text/cas_stored_services.h"
#include "algebra/text/txt_stored_expr.h"
#include "base/os_busy_guard.h"
#include "base/setup_flags.h"
#include "numbers/bcd_complex_text.h"
#include "numbers/bcd_format.h"
#include "stats/stat_calc_setup.h"

namespace tl {

namespace {

std::string Quoted(const std::vector<std::uint8_t>& text) {
    return "\"" + std::string(text.begin(), text.end()) + "\"";
}

// A complex number in the number format of set-up flags 0 and 1, as a real
// would be shown there.
void ComplexText(const BcdComplex& z, char* out) {
    const int format = OsGetSetupFlag(kFlagNumberMode);
    const int digits = OsGetSetupFlag(kFlagNumberDetail);
    if (format == 1)
        BcdComplexToTextBZ(z, out, digits);
    else if (format == 2)
        BcdComplexToTextCZ(z, out, digits);
    else
        BcdComplexToTextZ(z, out, digits == 2 ? kBcdNormal2 : kBcdNormal1);
}

std::string Fitted(const std::string& text, int widthCode) {
    const auto fit = StatCalcGlobals().fitCellText;
    return fit ? fit(text, StatCellPixelWidth(widthCode)) : text;
}

}  // namespace

int StatCellPixelWidth(int widthCode) {
    return widthCode == 2 ? 54 : widthCode == 3 ? 36 : 24;
}

void StatCellValue::Reset(int kind) {
    linear_.reset();
    display_.reset();
    text_.clear();
    hasText_ = false;
    value_ = BcdComplex{};
    kind_ = kind;
}

void StatCellValue::SetReal(const BcdReal& value) {
    Reset(kReal);
    value_.re = value;
}

void StatCellValue::SetComplex(const BcdComplex& value) {
    Reset(kComplex);
    value_ = value;
}

bool StatCellValue::SetText(const std::uint8_t* data, bool isExpression, std::size_t available) {
    if (isExpression) {
        const std::size_t length = data && available >= 2 ? CasStoredLength(data) : 0;
        if (length < 2 || length > available) {
            Reset(0);
            return false;
        }
        Reset(kExpression);
        text_.assign(data, data + length);
        hasText_ = true;
        return true;
    }
    Reset(kString);
    if (!data) return true;
    const auto* text = reinterpret_cast<const char*>(data);
    text_.assign(data, data + strnlen(text, available));
    hasText_ = true;
    return true;
}

std::uint32_t StatCellValue::StoredSize() const {
    switch (kind_) {
        case kReal:
            return 12;
        case kComplex:
            return 24;
        case kString:
            return static_cast<std::uint32_t>(text_.size()) + 2;
        case kExpression:
            return hasText_ ? CasStoredLength(text_.data()) : 0;
        default:
            return 0;
    }
}

StatNumberFormat StatCellValue::NumberFormat(int widthCode) {
    StatNumberFormat f;
    f.digits = widthCode == 2 ? 9 : widthCode == 3 ? 6 : 4;
    f.chars = f.digits;
    const int mode = OsGetSetupFlag(kFlagNumberMode);
    f.detail = OsGetSetupFlag(kFlagNumberDetail);
    if (mode == 1)
        f.style = kBcdModeFix;
    else if (mode == 2)
        f.style = kBcdModeSci;
    else
        f.style = f.detail == 1 ? kBcdModeNormal1 : kBcdModeNormal2;
    return f;
}

const char* StatCellValue::DisplayText(int widthCode) {
    display_.reset();
    const StatNumberFormat f = NumberFormat(widthCode);
    char buffer[kBcdTextCapacity] = {};
    switch (kind_) {
        case kReal:
            BcdToTextFullZ(value_.re, buffer, f.chars, f.style, f.detail);
            // A sign or a special value may run past the cell; digits never do.
            display_ = buffer[0] >= '0' && buffer[0] <= '9' ? std::string(buffer)
                                                            : Fitted(buffer, widthCode);
            break;
        case kComplex:
            BcdComplexToTextDigitsZ(value_, buffer, f.digits, f.style, f.detail);
            display_ = buffer;
            break;
        case kString:
            if (hasText_) display_ = Fitted(Quoted(text_), widthCode);
            break;
        case kExpression:
            if (const char* text = LinearText()) display_ = Fitted(text, widthCode);
            break;
        default:
            break;
    }
    return display_ ? display_->c_str() : nullptr;
}

const char* StatCellValue::LinearText() {
    linear_.reset();
    char buffer[kBcdTextCapacity] = {};
    switch (kind_) {
        case kReal:
            BcdToTextNormalZ(value_.re, buffer);
            linear_ = buffer;
            break;
        case kComplex:
            ComplexText(value_, buffer);
            linear_ = buffer;
            break;
        case kString:
            linear_ = Quoted(text_);
            break;
        case kExpression:
            if (hasText_) {
                OsBusyGuard busy;
                if (char* text = CasStoredToTextSafe(text_.data())) {
                    linear_ = text;
                    CasFree(text);
                }
            }
            break;
        default:
            break;
    }
    return linear_ ? linear_->c_str() : nullptr;
}

}  // namespace tl
