#include "apps/geometry/figures/geo_expr_text_value.h"

#include <new>

#include "base/data_in_stream.h"
#include "base/data_out_stream.h"

namespace tl {

void GeoExprTextValue::WriteTo(DataOutStream& out) {
    out.WriteU32(kGeoExprTextValueKind);
    text_.WriteTo(out);
}

void GeoExprTextValue::ReadFrom(DataInStream& in) {
    MbString read;
    if (read.ReadFrom(in) != 0 || in.HasError()) {
        text_ = MbString();
        return;
    }
    text_ = read;
}

void GeoExprTextValue::SetFromExpr(const ExprRef& expression) {
    text_ = expression.ToMbString();
}

ExprRef GeoExprTextValue::GetExpr() const {
    return ExprRef::ExprRefFromMbString(text_, 0);
}

StoredObject* GeoMakeExprTextValue() {
    return new (std::nothrow) GeoExprTextValue();
}

}  // namespace tl
