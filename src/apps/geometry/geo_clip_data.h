// GeoClipData: Geometry figures on the handheld's clipboard: copies of the
// copied figures (with everything they need) and the document they came from.
#pragma once

#include <memory>

#include "apps/geometry/figures/figure_list.h"
#include "base/os_clip_data.h"

namespace tl {

class GeoDocument;

namespace GeoClipKind {
// The figures of a Geometry sheet.
constexpr int kFigures = 4;
// An object accepting this kind is never pasted.
constexpr int kNotPasted = 12;
}  // namespace GeoClipKind

// What kind 4 fetches: the source document (compared, never followed: it may
// be gone by the time of the paste) and the copied figures.
struct GeoClipFigures {
    const GeoDocument* document = nullptr;
    FigureList* figures = nullptr;
};

class GeoClipData : public OsClipData {
public:
    // attached: an object offered with the figures (kind 2), or none.
    GeoClipData(const GeoDocument* document, std::unique_ptr<FigureList> figures,
                std::unique_ptr<OsClipAttached> attached = nullptr);

    // Text, expression and Geometry figures.
    bool IsKind(int kind) const override;
    // Op 4: arg is a GeoClipFigures*.
    int Dispatch(void* arg, int op) const override;
    // The value text of the copied figures' measurement; empty when no
    // measurement suits them.
    void GetText(MbString& out) const override;
    // The measured figures written as an expression box; nothing when no
    // measurement suits them.
    void GetExpr(RefHandle& out) const override;

    const GeoDocument* Source() const { return document_; }
    FigureList& Figures() const { return *figures_; }
    std::unique_ptr<FigureList> TakeFigures() { return std::move(figures_); }

private:
    const GeoDocument* document_;
    std::unique_ptr<FigureList> figures_;
};

}  // namespace tl
