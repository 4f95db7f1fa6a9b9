#include "apps/notefolio/nfo_math_expr_editor.h"

#include <cstring>
#include <utility>

#include "algebra/text/expr_ref.h"
#include "apps/geometry/figures/geo_expr_text_link.h"
#include "apps/geometry/figures/geo_expr_text_value.h"
#include "apps/geometry/figures/os_ref_attached.h"
#include "apps/notefolio/nfo_row_fields.h"
#include "base/os_clip_data.h"
#include "base/stored_collection.h"
#include "gui/gui_dragged_clip.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "mathdisplay/mth_bracket_field.h"
#include "mathdisplay/mth_editor_flags.h"
#include "mathdisplay/mth_field_state.h"
#include "mathdisplay/mth_scroll_view.h"
#include "mathdisplay/mth_text_box.h"
#include "os/os_app_view.h"
#include "os/os_application.h"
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
    LoadText();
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
    GeoExprTextValue* value = Value();
    if (value == nullptr) return;
    const MbString text = GetText(false);
    // A loaded text is written back as it was read until the entry changes:
    // showing it reshapes it (a fraction's box, tabs as spaces).
    if (KeepsLoaded(text)) return;
    keepsLoaded_ = false;
    value->SetText(text);
}

bool NfoMathExprEditor::KeepsLoaded(const MbString& entry) const {
    const GeoExprTextValue* value = Value();
    return keepsLoaded_ && value != nullptr && std::strcmp(entry.Text(), shownLoaded_.Text()) == 0 &&
           std::strcmp(value->GetText().Text(), loadedText_.Text()) == 0;
}

bool NfoMathExprEditor::ShowsValue() const {
    const GeoExprTextValue* value = Value();
    if (value == nullptr) return true;
    const MbString text = GetText(false);
    if (KeepsLoaded(text)) return true;
    return std::strcmp(text.Text(), value->GetText().Text()) == 0;
}

void NfoMathExprEditor::NotifyChanged() {
    MthEditor::NotifyChanged();
}

StoredCollection* NfoMathExprEditor::Target() const {
    StoredCollection* target = nullptr;
    GuiMessage request;
    request.type = kNfoLinkTargetRequest;
    request.SetPointer0(&target);
    for (GuiObject* up = Parent(); up != nullptr && target == nullptr; up = up->Parent()) {
        request.target = up;
        up->Message(request);
    }
    return target;
}

void NfoMathExprEditor::ResetLink() {
    GeoExprTextValue* old = Value();
    if (StoredCollection* target = Target(); target != nullptr && old != nullptr) {
        for (int i = 0; i < target->Members().Count(); ++i)
            if (auto* link = dynamic_cast<GeoExprTextLink*>(target->MemberAt(i)); link != nullptr && link->Value() == old)
                link->MarkChanged();
        target->ForEachMember();
    }
    value_ = ObjRef(new GeoExprTextValue);
}

std::unique_ptr<GeoExprTextLink> NfoMathExprEditor::MakeLink() const {
    StoredCollection* target = Target();
    if (target == nullptr || Value() == nullptr) return nullptr;
    return std::make_unique<GeoExprTextLink>(target, Value());
}

std::unique_ptr<GeoExprTextLink> NfoMathExprEditor::RenewLink() {
    if (Target() == nullptr) return nullptr;
    ResetLink();
    return MakeLink();
}

void NfoMathExprEditor::SendText() {
    StoredCollection* target = Target();
    if (target == nullptr || Value() == nullptr) return;
    for (int i = 0; i < target->Members().Count(); ++i)
        if (auto* link = dynamic_cast<GeoExprTextLink*>(target->MemberAt(i)); link != nullptr && link->Value() == Value())
            link->Offer();
}

void NfoMathExprEditor::LoadText() {
    keepsLoaded_ = false;
    if (const GeoExprTextValue* value = Value()) {
        const MbString& text = value->GetText();
        int code = 0;
        std::int32_t position = 0;
        const ExprRef parsed = ExprRef::ExprRefFromMbStringErr(text, &code, 0, &position, 1);
        const auto& lineToBox = MthFieldGlobals().services.lineToBox;
        RefHandle box;
        if (code == 0 && text.ByteLength() > 0 && lineToBox) box = lineToBox(text, 1, 0, 1, nullptr, nullptr);
        if (box.IsSet()) {
            SetExpression(box, false);
        } else if (code == 0) {
            ShowText(text);
        } else {
            // A damaged or hand-made text stays what it is: a plain run.
            SetExpression(RefHandle(MthTextBox::FromString(text)), false);
        }
        // The shown box reads back in its own linear form (a fraction as
        // ((1)/(2))): the text as loaded is what is kept for the next save
        // while the entry stays as shown.
        shownLoaded_ = GetText(false);
        loadedText_ = text;
        keepsLoaded_ = true;
    }
    Caret().HideCaret();
}

bool NfoMathExprEditor::LinkOffered(const OsClipData& offer) {
    // The one owner of the offered object from here on: it is freed once,
    // when it joins no list.
    std::unique_ptr<OsRefObject> offered = OsTakeOfferedObject(offer);
    auto* port = dynamic_cast<OsRefLink*>(offered.get());
    // A text link offered back is never linked again.
    if (port == nullptr || port->ObjectType() == static_cast<int>(kGeoExprTextLinkKind)) return false;
    std::unique_ptr<GeoExprTextLink> link = RenewLink();
    if (link == nullptr) return false;
    if (OsApplication* app = OsCurrentApplication()) app->SetInputHandler(nullptr);
    // Both ports now belong to their documents' member lists.
    OsRefLink::AddToList(port, link.get());
    offered.release();
    link.release();
    LoadText();
    // Nothing was typed: the field shows the linked text at its new width.
    if (GuiObject* field = Parent(); field != nullptr && field->IsShown()) GuiPostRedraw(field);
    NotifyChanged();
    return true;
}

bool NfoMathExprEditor::InsertOrLink(const RefHandle& box) {
    std::unique_ptr<OsClipData> offer;
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (GuiObject* owner = pm != nullptr ? pm->KeyOwner() : nullptr; owner != this)
        offer = GuiRequestDraggedClip(owner, this);
    if (offer != nullptr && offer->IsKind(OsClipKind::kHoldsData)) {
        if (!IsFocusedEditor()) GuiSetFocus(this);
        if (LinkOffered(*offer)) return true;
    } else if (offer != nullptr && offer->IsKind(kLinkOfferKind)) {
        return false;
    }
    Editing().InsertBox(box);
    return false;
}

bool NfoMathExprEditor::ConvertClipboard(const OsClipData* clip, RefHandle& out) {
    // A Geometry object dropped here links the field instead of pasting;
    // the clipboard's own object is left for the pastes after this one.
    OsApplication* app = OsCurrentApplication();
    GuiPresentationManager* pm = GuiGetPresentationManager();
    const OsClipData* kept = app != nullptr ? app->GetClipboard() : pm != nullptr ? pm->GetClipboard() : nullptr;
    if (clip != nullptr && clip != kept && clip->IsKind(OsClipKind::kHoldsData)) {
        if (!IsFocusedEditor()) GuiSetFocus(this);
        if (LinkOffered(*clip)) return false;
    }
    return MthEditor::ConvertClipboard(clip, out);
}

uint16_t NfoMathExprEditor::Message(GuiMessage& message) {
    if (message.type != GuiMsg::kDraggedClip) return MthEditor::Message(message);
    auto* slot = GuiDraggedClipSlot(message);
    if (slot == nullptr || !GuiIsPointerOwner(this)) return 0;
    StoreValueText();
    MthEditor::Message(message);
    if (*slot != nullptr) return 0;
    if (std::unique_ptr<GeoExprTextLink> link = MakeLink())
        *slot = std::make_unique<OsClipData>(std::make_unique<OsRefAttached>(std::move(link)));
    return 0;
}

MthEndField* NfoMakeLinkRow(const GuiRect& frame) {
    auto* row = new MthEndField({frame.left, frame.top}, {frame.right, frame.bottom}, 0, 0);
    // The entry passes the keys that move between rows on through the row.
    const GuiRect at = row->Field()->Frame();
    auto* field = new NfoInnerField({at.left, at.top}, {at.right, at.bottom});
    if (MthEditor* plain = row->GetEditor(); plain != nullptr)
        field->SetEditor(new NfoMathExprEditor(plain->Frame(), plain->Id()));
    row->SetField(field);
    return row;
}

void NfoFitLinkRow(MthEndField& row) {
    MthBracketField* field = row.Field();
    if (field == nullptr) return;
    field->FollowParent();
    // Told now rather than through the queue: a field that already matched
    // its editor posts nothing, and a row left at another height stays so
    // until the editor next changes size.
    GuiMessage resized;
    resized.type = MthEditorMsg::kResized;
    resized.target = &row;
    resized.source = field;
    row.Message(resized);
}

NfoMathExprEditor* NfoLinkEditor(GuiObject* row) {
    auto* field = dynamic_cast<MthEndField*>(row);
    return field != nullptr ? dynamic_cast<NfoMathExprEditor*>(field->GetEditor()) : nullptr;
}

}  // namespace tl
