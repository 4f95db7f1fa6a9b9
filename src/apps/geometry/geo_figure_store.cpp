#include "apps/geometry/geo_figure_store.h"

#include <vector>

#include "apps/geometry/figures/geo_dependent_figure.h"
#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_relations.h"
#include "apps/geometry/geo_labeller.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"

namespace tl {

namespace {

constexpr int kTypeCircle = 4;
constexpr int kTypeCircleByPoints = 5;
constexpr int kTypeTransform = 21;
constexpr int kTypeTranslationLink = 48;

}  // namespace

GeoFigureStore::~GeoFigureStore() { Clear(); }

void GeoFigureStore::DetachEvery() {
    // Every listed figure and every parent of one stays alive until all are
    // detached: relations point at their parents without holding them, and
    // deleted figures kept for undo are detached too, since relations that
    // hold each other (the image pairs) would otherwise outlive the sheet.
    std::vector<GeoFigure*> all;
    std::vector<OsRefHandle> held;
    for (FigureList* list : {&list1_, &list2_}) {
        for (GeoFigure* f : list->Raw()) {
            all.push_back(f);
            held.emplace_back(f);
            if (const auto* relation = dynamic_cast<const GeoDependentFigure*>(f)) {
                held.emplace_back(relation->ParentA());
                held.emplace_back(relation->ParentB());
            }
        }
    }
    for (GeoFigure* f : all) f->DetachLinks();
    list1_.Clear();
    list2_.Clear();
    failed_.Release();
}

GeoFigure* GeoFigureStore::FindEqual(const GeoFigure* figure) {
    const auto* relation = dynamic_cast<const GeoDependentFigure*>(figure);
    if (relation == nullptr) return nullptr;
    for (GeoFigure* f : list1_.Visible()) {
        const auto* other = dynamic_cast<const GeoDependentFigure*>(f);
        if (other == nullptr || other == relation || f->ShapeClass() != figure->ShapeClass()) continue;
        const bool same = other->ParentA() == relation->ParentA() && other->ParentB() == relation->ParentB();
        const bool swapped = other->ParentA() == relation->ParentB() && other->ParentB() == relation->ParentA();
        if (same || swapped) return f;
    }
    return nullptr;
}

GeoFigure* GeoFigureStore::Add(GeoFigure* figure) {
    if (figure == nullptr) return nullptr;
    if (figure->IsDependent() != 0) {
        if (GeoFigure* stored = FindEqual(figure)) return stored;
    }
    Insert(figure);
    list2_.Append(figure);
    return nullptr;
}

void GeoFigureStore::Insert(GeoFigure* figure) {
    if (figure == nullptr) return;
    figure->SetUndoState(2);
    if (figure->TypeCode() == kTypeTransform) ++anchorCount_;
    list1_.Prepend(figure);
    figure->OnAttach(0);
    dirty_ = 1;
}

GeoFigure* GeoFigureStore::ImageOf(GeoFigure* transform, GeoFigure* figure, GeoFigure* fixed) {
    if (figure == nullptr) return nullptr;
    if (figure == fixed) return figure;
    if (GeoFigure* made = figure->FindType40Target(transform)) return made;
    GeoFigure* image = figure->MakeImage(transform);
    if (image == nullptr) return nullptr;
    const MbString label = figure->GetLabel();
    if (label.ByteLength() > 0) {
        MbString name = label;
        name.AppendCStr("'");
        GeoTrimName(*image, name);
    }
    image->CopyStyleFrom(*figure);
    GeoFigure* stored = image->IsDependent() != 0 ? FindEqual(image) : nullptr;
    if (stored != nullptr) {
        // The sheet has this image already: the new one, held by nobody,
        // goes, and the stored one is paired with the figure.
        OsRefHandle unused(image);
        image = stored;
    } else {
        Insert(image);
        list2_.Append(image);
    }
    MakePointImagePair(transform, figure, image);
    return image;
}

void GeoFigureStore::MakePointImagePair(GeoFigure* transform, GeoFigure* figure, GeoFigure* image) {
    auto* source = new GeoDependent40(transform, figure, 1);
    auto* target = new GeoDependent40(transform, image, 0);
    Insert(source);
    Insert(target);
    source->SetPartner(target);
    target->SetPartner(source);
}

void GeoFigureStore::ReleaseLabel(const MbString& label) {
    if (labeller_ != nullptr) labeller_->Release(label);
}

void GeoFigureStore::BeginOperation() {
    list1_.Purge(this);
    list2_.Purge(this);
    list1_.RefreshAll();
    undoState_ = kCanUndo;
    transformPending_ = 0;
    savedAnchorCount_ = anchorCount_;
}

void GeoFigureStore::Clear() {
    DetachEvery();
    undoState_ = kNothingToUndo;
    anchorCount_ = 0;
    transformPending_ = 0;
}

void GeoFigureStore::Write(DataOutStream& out) {
    list1_.Write(out);
    list2_.Write(out);
}

std::int32_t GeoFigureStore::Read(DataInStream& in) {
    if (list1_.Read(in, true, &failed_) == 0) list2_.Read(in, false, &failed_);
    undoState_ = kNothingToUndo;
    dirty_ = 1;
    planResult_ = 0;
    transformPending_ = 1;
    labeller_ = nullptr;
    CountAnchors();
    return in.GetError();
}

void GeoFigureStore::CountAnchors() {
    anchorCount_ = 0;
    for (GeoFigure* f : list1_.Visible()) {
        const int code = f->TypeCode();
        const bool valueEntered = (f->FlagsB() & kGeoBNoAttachment) != 0;
        if ((code == kTypeCircle || code == kTypeCircleByPoints) && valueEntered) ++anchorCount_;
        if (code == kTypeTransform || code == kTypeTranslationLink) ++anchorCount_;
        const auto* held = dynamic_cast<const GeoDependent29*>(f);
        if (held != nullptr && held->HasUsableValue()) ++anchorCount_;
    }
}

}  // namespace tl
