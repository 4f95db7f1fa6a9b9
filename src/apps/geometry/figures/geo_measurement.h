// GeoMeasurement: the object behind the measurement bar. It is made for the
// selected figures, tells which properties of them it can show, computes and
// writes the value of the chosen one, and keeps a typed value fixed in the
// figures. A measurement is counted through PlotObjectRef and has a stored
// record of its own, written after its kind number.
#pragma once

#include <cstdint>
#include <vector>

#include "apps/geometry/figures/os_ref_object.h"
#include "base/mb_string.h"
#include "base/ref_counted.h"
#include "numbers/bcd_value.h"
#include "plot/bcd_point.h"

namespace tl {

class DataInStream;
class DataOutStream;
class FigureList;
class GeoFigure;
class GeoSheetServices;
class GuiIconButton;
struct GeoMatrix3;

// The 16-bit property codes; 0 stands for no property.
enum class GeoMeasureProperty : std::uint16_t {
    None = 0,
    Angle = 2057,
    Contents = 2058,
    Area = 2059,
    Perimeter = 2060,
    Congruent = 2062,
    Coordinates = 2063,
    Definition = 2064,
    ScaleFactor = 2065,
    Direction = 2066,
    Equation = 2067,
    Expression = 2068,
    PointOn = 2069,
    Length = 2070,
    Name = 2073,
    Radius = 2074,
    RotationAngle = 2075,
    Slope = 2076,
    SupplementaryAngle = 2077,
    Tangent = 2078,
    Matrix = 2079,
};
using GeoProp = GeoMeasureProperty;

// The button of a dialog closed with OK.
inline constexpr int kGeoDialogOk = 1002;

// Kind numbers of the stored records.
inline constexpr int kGeoMeasureKindCount = 27;

// What a measurement asks of the Geometry window it is used in. Every
// answer has a default that does nothing, for windows that offer less.
class GeoMeasureWindow {
public:
    virtual ~GeoMeasureWindow() = default;
    // The window's sheet.
    virtual GeoSheetServices* Sheet() { return nullptr; }
    // Makes the point lie on the figure; the window's result.
    virtual int AttachPointOn(GeoFigure* point, GeoFigure* figure) {
        (void)point;
        (void)figure;
        return 0;
    }
    // The figures where the two meet, constructed.
    virtual void MakeMeetingFigures(GeoFigure* a, GeoFigure* b) {
        (void)a;
        (void)b;
    }
    // Whether a point of the window's list is joined to both by a link.
    virtual bool HasJoiningFigure(GeoFigure* a, GeoFigure* b) {
        (void)a;
        (void)b;
        return false;
    }
    // The transformation dialog on the matrix; its button (1002 OK).
    virtual int EditTransformation(GeoMatrix3& matrix) {
        (void)matrix;
        return 0;
    }
    // The 2D editing dialog on the box; its button (1002 OK).
    virtual int EditMathBox(RefHandle& box) {
        (void)box;
        return 0;
    }
    // Set while a curve's definition dialog runs.
    virtual void SetDefiningCurve(bool on) { (void)on; }
    virtual void Redraw() {}
    virtual void RemakePropertyButton() {}
};

class GeoMeasurement {
public:
    GeoMeasurement() = default;
    GeoMeasurement(const GeoMeasurement&) = delete;
    GeoMeasurement& operator=(const GeoMeasurement&) = delete;
    virtual ~GeoMeasurement() = default;

    virtual void Value(BcdValue& out, GeoProp property);
    // Stores the code and makes it the class's remembered one.
    void SetProperty(GeoProp property);
    virtual void ValueText(MbString& out, GeoProp property);
    virtual void PairValue(BcdPoint& out, GeoProp property);
    virtual void Caption(MbString& out, GeoProp property);
    virtual void RememberProperty() {}
    virtual GeoProp RememberedProperty() const { return property_; }
    virtual bool IsNumeric() const { return false; }
    virtual bool IsPair() const { return false; }
    // The measured figures written as an expression: the value text of no
    // property.
    void ExpressionText(MbString& out) { ValueText(out, GeoProp::None); }
    // The property button of the measurement bar with the entries of
    // PropertyEntries, or null when there are none.
    virtual GuiIconButton* MakePropertyButton();
    // The 2D box of the expression: by default a text box of it.
    virtual void ExpressionBox(RefHandle& box);
    // The dependent figure that holds the current property at the typed
    // value; with no text the same figure with a neutral value, only to look
    // for an equal stored one.
    virtual GeoFigure* MakeFixingFigure(const MbString* text) {
        (void)text;
        return nullptr;
    }
    virtual bool Apply(GeoSheetServices& store, const MbString& text);
    virtual void Unfix(GeoSheetServices& store);
    virtual bool IsFixed(GeoSheetServices& store);
    virtual int Kind() const { return 0; }
    virtual void AltText(MbString& out) { out = MbString(); }
    virtual GeoFigure* Operand(int index) const {
        (void)index;
        return nullptr;
    }
    virtual bool IsOperandDeleted() const { return false; }
    virtual int AttachPoint(GeoMeasureWindow& window) {
        (void)window;
        return 0;
    }
    virtual bool EditInDialog(GeoMeasureWindow& window, MbString& text) {
        (void)window;
        text = MbString();
        return false;
    }
    // Finite and below ten million in magnitude.
    static bool AcceptsValue(const BcdValue& value) { return value.BcdValIsBelowTenMillion(); }
    // The property code as 32 bits.
    virtual void Write(DataOutStream& out);
    virtual void Read(DataInStream& in);
    virtual void AddIntersection(GeoMeasureWindow& window) { (void)window; }

    // The properties the button offers, in their order on it (the kind's
    // table; some kinds choose it from their figures).
    virtual std::vector<GeoProp> PropertyEntries() { return {}; }

    // The text of the stored property.
    MbString& CurrentText(MbString& out) {
        ValueText(out, property_);
        return out;
    }
    GeoProp Property() const { return property_; }
    bool FixedFlag() const { return fixed_ != 0; }
    int UseCount() const { return useCount_; }

protected:
    // Generic fixing, for kinds that override Apply and fall back on it.
    bool GenericApply(GeoSheetServices& store, const MbString& text);
    void GenericUnfix(GeoSheetServices& store);
    bool GenericIsFixed(GeoSheetServices& store);
    void SetFixedFlag(bool on) { fixed_ = on ? 1 : 0; }
    // Writes the code without remembering it (reading a record).
    void SetPropertyQuietly(GeoProp property) { property_ = property; }

private:
    friend class PlotObjectRef;
    friend void GeoMeasurementRead(class PlotObjectRef& ref, DataInStream& in);

    GeoProp property_ = GeoProp::None;
    std::uint8_t fixed_ = 0;
    std::int16_t useCount_ = 0;
};

// A measurement of one figure, which it keeps alive.
class GeoFigureMeasurement : public GeoMeasurement {
public:
    explicit GeoFigureMeasurement(GeoFigure* figure = nullptr);
    ~GeoFigureMeasurement() override;

    GeoFigure* Operand(int index) const override;
    bool IsOperandDeleted() const override;
    // Generic, except that a name is never fixed.
    bool IsFixed(GeoSheetServices& store) override;
    // The name is taken as the figure's label and shown; others generic.
    bool Apply(GeoSheetServices& store, const MbString& text) override;
    void Write(DataOutStream& out) override;
    void Read(DataInStream& in) override;

    GeoFigure* Figure() const;

protected:
    bool ApplyName(const MbString& text, bool show);

    OsRefHandle figure_;
};

// A measurement of two figures, kept in the order given.
class GeoPairMeasurement : public GeoMeasurement {
public:
    GeoPairMeasurement(GeoFigure* first = nullptr, GeoFigure* second = nullptr);
    ~GeoPairMeasurement() override;

    GeoFigure* Operand(int index) const override;
    bool IsOperandDeleted() const override;
    void Write(DataOutStream& out) override;
    void Read(DataInStream& in) override;

    GeoFigure* First() const;
    GeoFigure* Second() const;

protected:
    OsRefHandle first_;
    OsRefHandle second_;
};

// A selection with nothing to measure: every value 0, every text empty.
class GeoNoMeasurement : public GeoMeasurement {
public:
    explicit GeoNoMeasurement(FigureList* selection = nullptr) : selection_(selection) {}
    FigureList* Selection() const { return selection_; }

private:
    FigureList* selection_;
};

// Owns one count of a measurement.
class PlotObjectRef {
public:
    PlotObjectRef() = default;
    PlotObjectRef(const PlotObjectRef& other);
    PlotObjectRef& operator=(const PlotObjectRef& other) {
        Assign(other);
        return *this;
    }
    ~PlotObjectRef() { Release(); }

    // Holds the object and counts it; whatever was held is not let go.
    void Attach(GeoMeasurement* object);
    // Nothing for the same object; otherwise the other's object is counted
    // before the held one is let go.
    void Assign(const PlotObjectRef& other);
    // Deletes the object when its count is below 2, else lowers the count.
    // The reference is then empty, so it never lets go twice.
    void Release();

    GeoMeasurement* Get() const { return object_; }
    GeoMeasurement* operator->() const { return object_; }
    bool IsSet() const { return object_ != nullptr; }

private:
    friend void GeoMeasurementRead(PlotObjectRef& ref, DataInStream& in);

    GeoMeasurement* object_ = nullptr;
};

// The kind as 32 bits, then the object's record. The reference holds an
// object.
void GeoMeasurementWrite(const PlotObjectRef& ref, DataOutStream& out);
// A measurement of the stored kind, read and counted once by the reference
// (which is empty before). Kind 0 is the record of a reference that held
// nothing to measure: its code is read and the reference stays empty. Any
// other kind outside the table sets a stream error: the record has no
// length, so nothing after it could be found.
void GeoMeasurementRead(PlotObjectRef& ref, DataInStream& in);
// An empty measurement of the kind (count 0, no figures), or null for a kind
// outside the table.
GeoMeasurement* GeoMakeMeasurementOfKind(int kind);

// The remembered property of every class back to its default.
void GeoMeasurementResetDefaults();
// The remembered property of the class of the kind (kinds 8 and 9 share).
GeoProp GeoRememberedProperty(int kind);
void GeoSetRememberedProperty(int kind, GeoProp property);

// The caption of a property as a message text by id (empty for 0).
MbString GeoMeasureMessage(int id);

}  // namespace tl
