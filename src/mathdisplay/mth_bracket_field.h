// MthBracketField: the notebook's text row, an edit box that shows no
// placeholders and keeps its text fonts, stored as its content alone.
// MthEndField: a picture button followed by a bracket field, the notebook's
// object rows.
#pragma once

#include <cstdint>
#include <functional>

#include "gui/gui_picture_button.h"
#include "mathdisplay/mth_edit_box.h"
#include "mathdisplay/mth_field_state.h"

namespace tl {

class DataInStream;
class DataOutStream;
class MthEndField;

inline constexpr uint8_t kMthBracketFieldType = '[';
inline constexpr uint8_t kMthEndFieldType = ']';

class MthBracketField : public MthEditBox {
public:
    static constexpr uint16_t kCopiedEditorId = 2202;

    MthBracketField(GuiPoint topLeft, GuiPoint bottomRight, uint16_t id, uint16_t style,
                    int wrapMode);
    // Wrap mode off.
    static MthBracketField* MthBracketFieldAt(GuiPoint topLeft, GuiPoint bottomRight, uint16_t id,
                                              uint16_t style);
    // A new field with the source's frame, id, style, wrap mode and editor
    // state; null when the copy has no content.
    static MthBracketField* Create(const MthBracketField& source);
    // Create from the end field's bracket field, on the end field's frame.
    static MthBracketField* CreateInParent(const MthEndField& endField);
    void CopyStateFrom(MthEditor& other) override;

    // The record without its marker byte: the content only.
    void Read(DataInStream& in);
    void Write(DataOutStream& out) const;
};

MthEndFieldEditorFactory& MthEndFieldEditorMaker();

class MthEndField : public MthScrollView {
public:
    static constexpr uint16_t kButtonId = 201;
    static constexpr uint16_t kButtonStyle = 40960;

    MthEndField(GuiPoint topLeft, GuiPoint bottomRight, uint16_t id, uint16_t style);

    uint16_t HandleMessage(GuiMessage& message) override;
    // The hosted field starts right of the picture.
    void Resize(const GuiRect& frame) override;
    MthEditor* GetEditor() const override;
    void SetEditor(MthEditor* editor) override;

    MthBracketField* Field() const { return field_; }
    // Hosts the field in place of the one it has, which is deleted.
    void SetField(MthBracketField* field);
    GuiPictureButton* Button() const { return button_; }

private:
    GuiRect FieldFrame(const GuiRect& frame) const;

    GuiPictureButton* button_ = nullptr;
    MthBracketField* field_ = nullptr;
};

// The picture of the end field's button.
const GuiBitmap& MthEndFieldPicture();

}  // namespace tl
