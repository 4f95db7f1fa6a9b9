// GeoExprTextLink: the port of a link whose object is an expression kept as
// text (a notebook's Geometry link row): it refreshes the text from the data
// source it was made from, and exports the text as a clipboard text.
#pragma once

#include <cstdint>
#include <memory>

#include "apps/geometry/figures/geo_expr_text_value.h"
#include "apps/geometry/figures/os_ref_link.h"
#include "base/ref_counted.h"

namespace tl {

class OsClipData;

inline constexpr std::uint32_t kGeoExprTextLinkKind = 504;

// What a text link carries over its channel: the expression's text.
struct GeoExprTextItem : OsRefItem {
    explicit GeoExprTextItem(const MbString& t) : text(t) {}
    MbString text;
};

class GeoExprTextLink : public OsRefLink {
public:
    GeoExprTextLink() = default;
    // Watches the value (counted) in the owner's document.
    GeoExprTextLink(StoredCollection* owner, GeoExprTextValue* value);

    int ObjectType() const override { return static_cast<int>(kGeoExprTextLinkKind); }
    int LinkKind() const { return static_cast<int>(kGeoExprTextLinkKind); }
    // The link's record, then a reference to the value.
    void Write(DataOutStream& out) override;
    void Read(DataInStream& in) override;

    // 0 when the value took the source's expression, 2 when it already had
    // it, 1 when the source offers nothing to take.
    // Apart from the member walk's Refresh, which the base keeps.
    int RefreshFromSource();
    // A clipboard text of the value.
    std::unique_ptr<OsClipData> Export() const;
    // Whether the source's text is the value's expression.
    bool IsCurrent() const;
    // A new link on the same document and value (no source).
    GeoExprTextLink* Clone() const;

    // The value's text, for the peer.
    OsRefItem* Produce() override;
    // A text item becomes the value's text.
    int Accept() override;
    // A text taken from the peer: the owner's windows are told (message
    // 3887) so that the rows showing the value refit.
    int OwnerPropagate() override;

    GeoExprTextValue* Value() const { return static_cast<GeoExprTextValue*>(value_.Get()); }

private:
    // The source's expression as text, or false when it offers none.
    bool SourceExpression(ExprRef& out) const;

    ObjRef value_;
};

// For readers that carry the link: a new empty link.
StoredObject* GeoMakeExprTextLink();

}  // namespace tl
