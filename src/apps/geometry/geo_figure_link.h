// GeoFigureLink: the port that ties one figure of a Geometry sheet to the data
// it was dropped from. It refreshes the figure from the data source, tells
// whether the two still agree, and exports the figure as Geometry figures.
#pragma once

#include <cstdint>
#include <memory>

#include "apps/geometry/figures/os_ref_link.h"

namespace tl {

class GeoClipData;
class GeoDocument;
class GeoFigure;
class OsClipData;

inline constexpr std::uint32_t kGeoFigureLinkKind = 503;

// A figure built from a data source (count 0, the caller's), or null: the one
// figure of dropped Geometry figures, else the curve of a text.
GeoFigure* GeoFigureFromData(const OsClipData* source, int curveFlag);
// The figure of a drop, held, and the drop's data let go.
OsRefHandle GeoFigureFromDrop(std::shared_ptr<const OsClipData> dropped);

class GeoFigureLink : public OsRefLink {
public:
    GeoFigureLink() = default;
    GeoFigureLink(GeoDocument* owner, GeoFigure* figure);

    int ObjectType() const override { return static_cast<int>(kGeoFigureLinkKind); }
    int LinkKind() const { return static_cast<int>(kGeoFigureLinkKind); }

    // 0 when the figure took the source's data, 2 when it already had it, 1
    // when nothing could be done.
    // Apart from the member walk's Refresh, which the base keeps.
    int RefreshFromSource();
    // The linked figure copied (with what it needs) as Geometry figures, the
    // copy alone selected; null when it cannot be copied.
    std::unique_ptr<GeoClipData> Export() const;
    // Whether the source's data is accepted by the figure and equal to it.
    bool IsCurrent() const;
    // A new link on the same document and figure (no source).
    GeoFigureLink* Clone() const;

    // No item describes a figure over a channel: the peer pulls through
    // RefreshFromSource and Export. Joined to a notebook's text port, the
    // link is the port of a dragged measurement (as a link read back is):
    // the peer gets the measurement's text.
    OsRefItem* Produce() override;
    // An item from the peer means the source changed: the figure refreshes.
    // A text from a notebook's row changes nothing: the value is measured,
    // never set.
    int Accept() override;

    GeoFigure* Figure() const;
    GeoDocument* Document() const;

protected:
    // The value text of the figure's measurement, or null.
    OsRefItem* ProduceValueText();
    // The figure may come in full here: a sheet reached through its link
    // writes its members, this link among them, before its own figures.
    StoredObject* ReadTarget(DataInStream& in) override;

private:
    bool JoinedToText() const;
    // The source's figure into out (counted): 1, else 0.
    int SourceFigure(OsRefHandle& out) const;
};

// The port a dragged measurement offers: the peer gets the value text of
// the figure's measurement. A text from the peer is taken and changes nothing:
// the value is measured, never set.
class GeoValueLink : public GeoFigureLink {
public:
    using GeoFigureLink::GeoFigureLink;
    OsRefItem* Produce() override { return ProduceValueText(); }
    int Accept() override { return 0; }
};

// For readers that carry the link: a new empty link.
StoredObject* GeoMakeFigureLink();

}  // namespace tl
