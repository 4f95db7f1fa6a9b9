// An expression kept as its text: what a Geometry expression link and the
// notebook's Geometry link row hold. Stored as its kind (506) and the text.
#pragma once

#include <cstdint>

#include "algebra/text/expr_ref.h"
#include "base/mb_string.h"
#include "base/ref_counted.h"
#include "base/stored_object.h"

namespace tl {

inline constexpr std::uint32_t kGeoExprTextValueKind = 506;

class GeoExprTextValue : public CountedObject, public StoredObject {
public:
    GeoExprTextValue() = default;
    explicit GeoExprTextValue(const MbString& text) : text_(text) {}

    // 506 as 32 bits, then the text (32-bit byte count and the bytes).
    void WriteTo(DataOutStream& out) override;
    // The text; a body cut short leaves the value empty with the stream's error.
    void ReadFrom(DataInStream& in) override;
    std::uint32_t Kind() const { return kGeoExprTextValueKind; }

    // The expression's display text becomes the value's text.
    void SetFromExpr(const ExprRef& expression);
    // A new expression handle parsed from the text.
    ExprRef GetExpr() const;
    const MbString& GetText() const { return text_; }
    void SetText(const MbString& text) { text_ = text; }

private:
    MbString text_;
};

// For readers that carry the value: a new empty value.
StoredObject* GeoMakeExprTextValue();

}  // namespace tl
