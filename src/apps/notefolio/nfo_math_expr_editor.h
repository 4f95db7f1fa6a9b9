// NfoMathExprEditor: the editor of a Geometry link row. It owns the link's
// expression-text value, so the row's typed expression is what a saved
// notebook keeps and what a Geometry measurement is linked to.
#pragma once

#include <cstdint>

#include "base/ref_counted.h"
#include "mathdisplay/mth_editor.h"

namespace tl {

class GeoExprTextValue;
class GuiObject;
class MthEndField;

class NfoMathExprEditor : public MthEditor {
public:
    // With a new empty value.
    NfoMathExprEditor(const GuiRect& frame, std::uint16_t id);

    GeoExprTextValue* Value() const;
    // A value read with the row replaces the own one; its text is shown.
    void AdoptValue(GeoExprTextValue* value);
    // The typed expression as linear text becomes the value's text.
    void StoreValueText();
    // The text shown in the row's own style, as typed.
    void ShowText(const MbString& text);
    // Whether the entry reads as an expression; when not, the error box says
    // why and false is answered.
    bool CheckExpression();
    // Only forwards: the changed notice goes to the owner as any editor's.
    void NotifyChanged() override;

private:
    ObjRef value_;
};

// A link row: an end field whose editor is a NfoMathExprEditor.
MthEndField* NfoMakeLinkRow(const GuiRect& frame);
// The editor of a link row, or null for any other row.
NfoMathExprEditor* NfoLinkEditor(GuiObject* row);

}  // namespace tl
