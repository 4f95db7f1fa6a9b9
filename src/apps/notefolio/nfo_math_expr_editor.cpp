#include "apps/notefolio/nfo_math_expr_editor.h"

#include "algebra/text/expr_ref.h"
#include "apps/geometry/figures/geo_expr_text_value.h"
#include "mathdisplay/mth_bracket_field.h"
#include "mathdisplay/mth_scroll_view.h"
#include "mathdisplay/mth_text_box.h"
#include "os/os_boxes.h"

namespace tl {

NfoMathExprEditor::NfoMathExprEditor(const GuiRect& frame, std::uint16_t id)
    : MthEditor(frame, true, id, false, 0, kMthFieldBoxLimit, kMthFieldTextLimit),
      value_(new GeoExprTextValue) {}

GeoExprTextValue* NfoMathExprEditor::Value() const {
    return static_cast<GeoExprTextValue*>(value_.Get());
}

void NfoMathExprEditor::AdoptValue(GeoExprTextValue* value) {
    if (value == nullptr) return;
    value_ = ObjRef(value);
    ShowText(value->GetText());
}

void NfoMathExprEditor::ShowText(const MbString& text) {
    SetExpression(RefHandle(MthTextBox::FromStringStyled(text, 1)), false);
}

bool NfoMathExprEditor::CheckExpression() {
    int code = 0;
    std::int32_t position = 0;
    const ExprRef parsed = ExprRef::ExprRefFromMbStringErr(GetText(false), &code, 0, &position, 1);
    if (code == 0) return true;
    OsErrorBox(code, false);
    return false;
}

void NfoMathExprEditor::StoreValueText() {
    if (GeoExprTextValue* value = Value()) value->SetText(GetText(false));
}

void NfoMathExprEditor::NotifyChanged() {
    MthEditor::NotifyChanged();
}

MthEndField* NfoMakeLinkRow(const GuiRect& frame) {
    auto* row = new MthEndField({frame.left, frame.top}, {frame.right, frame.bottom}, 0, 0);
    if (MthEditor* plain = row->GetEditor(); plain != nullptr)
        row->SetEditor(new NfoMathExprEditor(plain->Frame(), plain->Id()));
    return row;
}

NfoMathExprEditor* NfoLinkEditor(GuiObject* row) {
    auto* field = dynamic_cast<MthEndField*>(row);
    return field != nullptr ? dynamic_cast<NfoMathExprEditor*>(field->GetEditor()) : nullptr;
}

}  // namespace tl
