// NfoMathExprEditor: the editor of a Geometry link row. It owns the link's
// expression-text value, so the row's typed expression is what a saved
// notebook keeps and what a Geometry measurement is linked to.
#pragma once

#include <cstdint>
#include <memory>

#include "base/ref_counted.h"
#include "mathdisplay/mth_editor.h"

namespace tl {

class GeoExprTextLink;
class GeoExprTextValue;
class GuiObject;
class MthEndField;
class OsClipData;
class StoredCollection;

// Asked up a link field's parent chain: Pointer0 is a StoredCollection** that
// the notebook window fills with its document.
inline constexpr std::uint16_t kNfoLinkTargetRequest = 3861;
// An offer of this kind without a Geometry object inserts nothing.
inline constexpr int kLinkOfferKind = 4;

class NfoMathExprEditor : public MthEditor {
public:
    // With a new empty value.
    NfoMathExprEditor(const GuiRect& frame, std::uint16_t id);

    GeoExprTextValue* Value() const;
    // A value read with the row replaces the own one; its text is shown.
    void AdoptValue(GeoExprTextValue* value);
    // The typed expression as linear text becomes the value's text; a loaded
    // text stays as read while the entry is unchanged.
    void StoreValueText();
    // Whether the entry shows the value's text as it stands.
    bool ShowsValue() const;
    // The text shown in the row's own style, as typed.
    void ShowText(const MbString& text);
    // Whether the entry reads as an expression; when not, the error box says
    // why and false is answered.
    bool CheckExpression();
    // Only forwards: the changed notice goes to the owner as any editor's.
    void NotifyChanged() override;

    // ---- the link ----
    // The document to link in, asked up the parent chain; null outside one.
    StoredCollection* Target() const;
    // The links on the value are let go and a new empty value takes its place.
    void ResetLink();
    // A new text link on the value in the target, not yet joined; null
    // without a target.
    std::unique_ptr<GeoExprTextLink> MakeLink() const;
    // ResetLink, then MakeLink.
    std::unique_ptr<GeoExprTextLink> RenewLink();
    // The value's text goes over every link on it, so that a linked
    // Geometry measurement takes it.
    void SendText();
    // The value's text parsed into a box and shown without caret; one that
    // does not parse is shown as a plain run. Either is kept as read for
    // writing back until the entry changes.
    void LoadText();
    // Inserting a box: a Geometry object offered by the key owner is linked
    // to instead (the box is not inserted); without such an offer the box
    // goes in as in any editor. Answers whether a link was made.
    bool InsertOrLink(const RefHandle& box);
    // The Geometry port a clip offers (kind 2) joined to a renewed link:
    // false, with the offered object freed, when there is none, when it is a
    // text link itself, or when the field has no document to link in.
    bool LinkOffered(const OsClipData& offer);
    // A drop that offers a Geometry port links instead of pasting.
    bool ConvertClipboard(const OsClipData* clip, RefHandle& out) override;

    uint16_t Message(GuiMessage& message) override;

private:
    // Whether the entry and the value are both as loading left them.
    bool KeepsLoaded(const MbString& entry) const;

    ObjRef value_;
    // The loaded text, and the entry's text showing it.
    MbString loadedText_;
    MbString shownLoaded_;
    bool keepsLoaded_ = false;
};

// A link row: an end field whose editor is a NfoMathExprEditor.
MthEndField* NfoMakeLinkRow(const GuiRect& frame);
// The row made as tall as what its editor shows, at once: its field follows
// the editor, and the row takes the field's height.
void NfoFitLinkRow(MthEndField& row);
// The editor of a link row, or null for any other row.
NfoMathExprEditor* NfoLinkEditor(GuiObject* row);

}  // namespace tl
