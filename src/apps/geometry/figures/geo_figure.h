// GeoFigure: the counted base of every object of a Geometry sheet.
//
// A figure carries three flag words (A: value, weight, deletion and undo
// state; B: definedness, style, selection and visibility; C: fixing and area
// display), a label of at most 14 bytes, the list of figures computed from it
// and the saved copies that one-level undo swaps back.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "apps/geometry/figures/geo_type_codes.h"
#include "apps/geometry/figures/os_ref_object.h"
#include "base/mb_string.h"
#include "base/stored_object.h"
#include "numbers/bcd_value.h"
#include "plot/bcd_point.h"
#include "plot/geo_line_eq.h"

namespace tl {

class FigureList;
class GeoConstruction;
class GeoSheetServices;
class PlotCanvas;
struct GeoMatrix3;
struct ViewBox;

// Flags A.
inline constexpr std::uint16_t kGeoAValueSet = 0x0001;
inline constexpr std::uint16_t kGeoASkipped = 0x0002;
inline constexpr std::uint16_t kGeoAWeightMask = 0x003C;
inline constexpr int kGeoAWeightShift = 2;
inline constexpr std::uint16_t kGeoABit8 = 0x0100;
inline constexpr std::uint16_t kGeoADeleteMark = 0x0400;
inline constexpr std::uint16_t kGeoADeleteRequest = 0x0800;
inline constexpr std::uint16_t kGeoANativeLabelShown = 0x1000;
inline constexpr std::uint16_t kGeoAUndoMask = 0xE000;
inline constexpr std::uint16_t kGeoAUndoDeleted = 0x2000;
inline constexpr std::uint16_t kGeoAUndoCreated = 0x4000;
// Flags B.
inline constexpr std::uint16_t kGeoBDefined = 0x0004;
inline constexpr std::uint16_t kGeoBAlwaysMarks = 0x0008;
inline constexpr std::uint16_t kGeoBLabelShown = 0x0020;
inline constexpr std::uint16_t kGeoBNoAttachment = 0x0040;
inline constexpr std::uint16_t kGeoBUnstored = 0x0180;
inline constexpr std::uint16_t kGeoBSelected = 0x0400;
inline constexpr std::uint16_t kGeoBInherited = 0x0800;
inline constexpr std::uint16_t kGeoBPenMask = 0x7000;
inline constexpr int kGeoBPenShift = 12;
inline constexpr std::uint16_t kGeoBVisible = 0x8000;
// Flags C.
inline constexpr std::uint16_t kGeoCFixed = 0x0001;
inline constexpr std::uint16_t kGeoCFixed2 = 0x0002;
inline constexpr std::uint16_t kGeoCBit2 = 0x0004;
inline constexpr std::uint16_t kGeoCAreaShown = 0x0008;

// A label holds at most this many bytes before its terminator.
inline constexpr int kGeoLabelBytes = 14;

// Also an object of the object streams: a figure that other figures refer to
// is written once, at its first reference, and read back through the factory.
class GeoFigure : public OsRefObject, public StoredObject {
public:
    GeoFigure();
    ~GeoFigure() override;

    // The stream object's form: the type code as class id, then the record.
    void WriteTo(DataOutStream& out) override;
    void ReadFrom(DataInStream& in) override;
    // True while the figure's record is being read: a reference to it then
    // closes a loop, which no writer makes.
    bool IsBeingRead() const { return beingRead_; }

    // --- the counted object's operations ---
    void Write(DataOutStream& out) override;
    void Read(DataInStream& in) override;
    int ObjectType() const override { return TypeCode(); }

    // --- the figure's own operations ---
    virtual int ValueKind() const { return TypeCode(); }
    virtual int TypeCode() const { return 0; }
    virtual int IsDefined() const { return (flagsB_ & kGeoBDefined) != 0 ? 1 : 0; }
    virtual int IsSelected() const { return (flagsB_ & kGeoBSelected) != 0 ? 1 : 0; }
    virtual int ShapeClass() const { return 0; }
    // The class by which other figures decide which attachment to build.
    virtual int AttachClass() const { return ShapeClass(); }
    virtual int IsSpecialKind() const { return 0; }
    virtual void InheritDeletion() {}
    virtual void InheritSelection() {}
    // A relation whose deletion takes another figure along marks it.
    virtual void PassDeletedMark() {}
    virtual void RequestParentDeletion() {}
    virtual void CancelParentDeletion() {}
    virtual void SaveState();
    virtual void SetParameter(BcdValue value) { (void)value; }
    virtual int SwapState();
    virtual void DetachLinks() {}
    virtual void MarkDelete() {}
    virtual void AddHelpers(GeoSheetServices& store) { (void)store; }
    virtual void ClearPointRequests() {}
    virtual void OnReferenceMoved(GeoFigure* figure) { (void)figure; }
    virtual void AuxAction(int argument) { (void)argument; }
    virtual GeoFigure* MakeImage(GeoFigure* transform);
    virtual GeoFigure* CopyInto(FigureList& list);
    virtual void OnAttach(int argument) { (void)argument; }
    virtual void OnLoadAttach() {}
    virtual bool MakeAttachment(GeoFigure** out, bool create);
    virtual void RecountWeight();
    // Whether a construction keeps the figure consistent with its relations
    // as they stand; with create set it is also made into out (null when
    // memory ran out, the answer staying true). Here: free at count 0.
    virtual bool MakeConstruction(GeoConstruction** out, bool create);
    virtual bool Accepts(const GeoFigure* figure) const {
        (void)figure;
        return false;
    }
    virtual void GetRadius(BcdValue& out) const;
    virtual void GetPoint(BcdPoint& out) const { out = BcdPoint(); }
    virtual void GetDirection(BcdPoint& out) const;
    virtual void GetLine(GeoLineEq& out) const;
    virtual void GetCircle(BcdValue& x, BcdValue& y, BcdValue& r) const;
    virtual void GetScalar(BcdValue& out) const { out = BcdValue(); }
    virtual void Transform(const GeoMatrix3& m) { (void)m; }
    virtual void MakeImageIn(GeoSheetServices& store, GeoFigure* transform, GeoFigure* fixed);
    virtual void MapInto(GeoFigure* target, const GeoMatrix3& m, bool inverse, int mode);
    virtual bool GetBoundingBox(ViewBox& out, int flag) const;
    virtual void Draw(PlotCanvas& canvas) { (void)canvas; }
    virtual void DrawSelection(PlotCanvas& canvas);
    virtual int IntersectsView(const ViewBox& box, int argument) const;
    virtual int IntersectsViewAlt(const ViewBox& box, int argument) const { return IntersectsView(box, argument); }
    virtual int IsDependent() const { return 0; }
    virtual void AfterMove() {}
    virtual bool IsDrawable() const { return true; }
    virtual void DrawMarks(PlotCanvas& canvas, int selected) {
        (void)canvas;
        (void)selected;
    }
    virtual void DrawPlainMarks(PlotCanvas& canvas, int argument) {
        (void)argument;
        DrawMarks(canvas, 0);
    }
    virtual void GetName(MbString& out) const { out = GetLabel(); }
    virtual void GetSnapText(MbString& out) const { out = MbString(); }
    virtual bool SameValueAs(const GeoFigure* figure) const {
        (void)figure;
        return false;
    }
    virtual void CopyValueFrom(const GeoFigure* figure) { (void)figure; }
    virtual bool CanMerge(const GeoFigure* figure) const;
    virtual bool UsesPoint(const GeoFigure* figure) const {
        (void)figure;
        return false;
    }
    virtual GeoFigure* AsShape() { return nullptr; }
    virtual void ClearCopy() { copyMemo_ = nullptr; }
    virtual void PointAtParameter(BcdPoint& out, const BcdValue& t) const;
    virtual void NearestPoint(BcdPoint& out, const BcdPoint& point, BcdValue* parameter) const;
    virtual bool HasExtraText() const { return false; }
    // Whether the figure shows a value in a number format of its own.
    virtual bool HasNumberFormat() const { return false; }
    virtual void GetNumberFormat(int& mode, int& digits, bool fallback) const;
    virtual bool SetNumberFormat(int mode, int digits);
    virtual void ClearNumberFormat() {}
    virtual bool IsPinned() const { return false; }
    virtual void SetPinned(const PlotCanvas& view, bool flag);
    virtual void MovePinned(int dx, int dy);
    // "Clear Constraints" on a figure that survives it: what it holds of the
    // constraints goes (nothing by default).
    virtual void ForgetConstraints(GeoSheetServices& store) { (void)store; }
    // The figure is about to be dragged (nothing by default).
    virtual void PrepareDrag(GeoSheetServices& store) { (void)store; }
    // The sheet tells every figure which figure a drag moves (null once the
    // next operation begins).
    virtual void NoteDragged(const GeoFigure* dragged) { (void)dragged; }
    // Drops the figure's sampled curve points (none by default).
    virtual void InvalidateCurveCache() {}

    // --- flags and fields ---
    std::uint16_t FlagsA() const { return flagsA_; }
    std::uint16_t FlagsB() const { return flagsB_; }
    std::uint16_t FlagsC() const { return flagsC_; }
    void SetFlagsA(std::uint16_t v) { flagsA_ = v; }
    void SetFlagsB(std::uint16_t v) { flagsB_ = v; }
    void SetFlagsC(std::uint16_t v) { flagsC_ = v; }
    int Weight() const { return (flagsA_ & kGeoAWeightMask) >> kGeoAWeightShift; }
    void SetWeight(int w);
    int UndoState() const { return (flagsA_ & kGeoAUndoMask) >> 13; }
    void SetUndoState(int state);
    bool IsDeleted() const { return (flagsA_ & kGeoAUndoMask) == kGeoAUndoDeleted; }
    bool IsVisible() const { return (flagsB_ & kGeoBVisible) != 0; }
    std::int32_t WeightSum() const { return weightSum_; }
    GeoFigure* CopyMemo() const { return copyMemo_; }
    void SetCopyMemo(GeoFigure* copy) { copyMemo_ = copy; }
    // Ends a CopyInto: the copy takes this figure's three flag words, joins
    // the list and is remembered as this figure's copy; returns it.
    GeoFigure* AdoptCopy(GeoFigure* copy, FigureList& list);

    MbString GetLabel() const { return MbString(label_); }
    const char* LabelText() const { return label_; }
    void CopyStyleFrom(const GeoFigure& other);
    void SwapSavedState() { GeoFigure::SwapState(); }
    BcdPoint GetCentre() const;
    BcdPoint& PointOf(BcdPoint& out) const {
        GetPoint(out);
        return out;
    }

    // --- dependents ---
    FigureList* Dependents() const { return dependents_.get(); }
    FigureList& EnsureDependents();
    void AddDependent(GeoFigure* figure);
    void RemoveDependent(GeoFigure* figure);
    // The next dependent from index on, for walks that keep their own place
    // (nested walks over one list never disturb each other): figures in undo
    // state 1 are passed over, and with unskipped those marked skipped too.
    // Null at the end; index then stands past the list.
    GeoFigure* DependentFrom(int& index, bool unskipped = false) const;
    // These walk with the dependents list's one cursor: a walk that may run
    // inside another over the same list uses DependentFrom.
    GeoFigure* FirstDependent() const;
    GeoFigure* NextDependent() const;
    GeoFigure* FirstUnskippedDependent() const;
    GeoFigure* NextUnskippedDependent() const;
    GeoFigure* FindDependentByShapeClass(int shapeClass) const;
    GeoFigure* FindDependentType53() const;
    // A dependent of type 27 holds the key as its first parent.
    bool HasType27DependentWith(const GeoFigure* key) const;
    // Some unskipped dependent holds the other figure as its second parent
    // beside this one; the forms by type code look only at that code.
    bool IsLinkedTo(const GeoFigure* other) const { return IsLinkedToByType(other, -1); }
    bool IsLinkedToByType(const GeoFigure* other, int type) const;
    bool IsLinkedByType28(const GeoFigure* other) const {
        return IsLinkedToByType(other, GeoType::kCircleTangency);
    }
    // Tests over two dependents of this figure, by their other parents P and
    // Q: P not yet linked to Q (by any dependent when either is of shape
    // class 1, else by one of code 37), and P not linked to Q by code 62.
    bool NotYetLinked(GeoFigure* first, GeoFigure* second) const;
    bool NotLinkedVia62(GeoFigure* first, GeoFigure* second) const;
    // The image of this figure under the transformation key, through the
    // partner of its type-40 relation with the key; null when it has none.
    GeoFigure* FindType40Target(const GeoFigure* key) const;
    int CountWeight() const;
    void StoreWeight();
    // The planner lowers the count as relations and freedoms are used up.
    void AddToWeightSum(int delta) { weightSum_ += delta; }

protected:
    friend int GeoTrimName(GeoFigure& figure, const MbString& name);

    std::uint16_t flagsA_;
    std::uint16_t flagsB_ = 0;
    std::uint16_t flagsC_ = 0;

private:
    void ReadNativeFlags(DataInStream& in, std::uint16_t& a, std::uint16_t& b, std::uint16_t& c) const;
    void ReadBitFlags(DataInStream& in, std::uint16_t& a, std::uint16_t& b, std::uint16_t& c) const;

    std::int32_t weightSum_ = 0;
    std::unique_ptr<FigureList> dependents_;
    // The undo copies of flags B and C and the label.
    std::uint16_t savedB_ = 0;
    std::uint16_t savedC_ = 0;
    char label_[kGeoLabelBytes + 1] = {};
    char savedLabel_[kGeoLabelBytes + 1] = {};
    GeoFigure* copyMemo_ = nullptr;
    bool beingRead_ = false;
    // Links read while the figure they point at was still being read: held
    // only once the sheet's list holds this figure, so that a record that
    // fails half-way leaves no two figures holding each other.
    std::vector<std::pair<OsRefHandle*, GeoFigure*>> pendingLinks_;

    friend void GeoReadLinkRef(DataInStream& in, GeoFigure& owner, OsRefHandle& handle);

public:
    // Holds the links that were left pending while the figure was read.
    void HoldPendingLinks();
};

// A reference to a figure inside a record: null as 0, else the stream's
// object number (with the figure itself at its first reference).
void GeoWriteFigureRef(DataOutStream& out, const OsRefHandle& handle);
// An owner's link. A deleted owner is never listed, and the reader holds the
// links of listed owners only: it stores none, so that a sheet read back
// writes the same bytes.
void GeoWriteLinkRef(DataOutStream& out, const GeoFigure& owner, const OsRefHandle& handle);
// The handle takes the figure referred to. A reference to a figure still
// being read, or to an object that is not a figure, is damaged data.
void GeoReadFigureRef(DataInStream& in, OsRefHandle& handle);
// A relation's parent: a figure still being read (the owner of a link
// refers to its link and the link back to it) is answered but not held.
GeoFigure* GeoReadParentRef(DataInStream& in, OsRefHandle& handle);
// An owner's link: one still being read is held once the owner is listed.
void GeoReadLinkRef(DataInStream& in, GeoFigure& owner, OsRefHandle& handle);

// Stores name as the figure's label, cut to at most 14 bytes by dropping whole
// characters from the end (never half of a two-byte character) while more
// than one is left; answers the byte length kept.
int GeoTrimName(GeoFigure& figure, const MbString& name);

}  // namespace tl
