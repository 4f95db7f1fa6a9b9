#include "apps/geometry/figures/geo_figure_factory.h"

#include <array>
#include <new>

#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_figure_kinds.h"
#include "apps/geometry/figures/geo_figures_state.h"
#include "apps/geometry/figures/geo_equal_length.h"
#include "apps/geometry/figures/geo_expression_figure.h"
#include "apps/geometry/figures/geo_function_figure.h"
#include "apps/geometry/figures/geo_parametric_figure.h"
#include "apps/geometry/figures/geo_point_list_figure.h"
#include "apps/geometry/figures/geo_polar_figure.h"
#include "apps/geometry/figures/geo_further_kinds.h"
#include "apps/geometry/figures/geo_relations.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/stored_object.h"
#include "base/stream_errors.h"

namespace tl {

namespace {

constexpr std::int16_t kMsgLine = 698;
constexpr std::int16_t kMsgCircle = 704;
constexpr std::int16_t kMsgEllipse = 1167;
constexpr std::int16_t kMsgPoint = 1186;
constexpr std::int16_t kMsgVector = 1203;
constexpr std::int16_t kMsgRay = 1666;
constexpr std::int16_t kMsgSnapTo = 1195;
constexpr std::int16_t kMsgSnapLine = 1237;
constexpr std::int16_t kMsgSnapVector = 1238;
constexpr std::int16_t kMsgSnapCircle = 1239;
constexpr std::int16_t kMsgSnapArc = 1240;
constexpr std::int16_t kMsgSnapEllipse = 1241;

constexpr GeoTypeInfo Kind(int shape, int attach, int name = 0, int snap = 0) {
    return {static_cast<std::int8_t>(shape), static_cast<std::int8_t>(attach), static_cast<std::int16_t>(name),
            static_cast<std::int16_t>(snap), true, false};
}
constexpr GeoTypeInfo Dependent(int shape) {
    GeoTypeInfo info = Kind(shape, shape);
    info.dependent = true;
    return info;
}

constexpr std::array<GeoTypeInfo, kGeoLastTypeCode + 1> MakeTable() {
    std::array<GeoTypeInfo, kGeoLastTypeCode + 1> t{};
    t[1] = Kind(10, 10, 0, kMsgSnapArc);
    t[2] = Kind(11, 11, kMsgEllipse, kMsgSnapEllipse);
    t[3] = Kind(11, 11, kMsgEllipse, kMsgSnapEllipse);
    t[4] = Kind(10, 10, kMsgCircle, kMsgSnapCircle);
    t[5] = Kind(10, 10, kMsgCircle, kMsgSnapCircle);
    t[6] = Kind(9, 9, kMsgLine, kMsgSnapLine);
    t[7] = Kind(12, 10, kMsgPoint, kMsgSnapTo);
    t[8] = Kind(0, 14);
    t[10] = Kind(9, 9, 0, kMsgSnapTo);
    t[11] = Kind(9, 9, kMsgRay, kMsgSnapLine);
    t[13] = Kind(9, 9, kMsgVector, kMsgSnapVector);
    t[15] = Kind(16, 16);
    for (int code = 17; code <= 20; ++code) t[static_cast<std::size_t>(code)] = Kind(13, 13);
    t[21] = Kind(0, 0);
    t[22] = Kind(0, 0);
    t[23] = Kind(0, 0);
    t[24] = Kind(7, 7);
    t[25] = Kind(6, 6);
    t[27] = Dependent(21);
    t[28] = Dependent(21);
    t[29] = Dependent(21);
    t[31] = Kind(1, 1);
    t[32] = Kind(1, 1);
    t[33] = Dependent(22);
    t[34] = Dependent(23);
    t[36] = Dependent(27);
    t[37] = Dependent(18);
    t[38] = Dependent(19);
    t[39] = Dependent(20);
    t[40] = Dependent(25);
    t[41] = Dependent(26);
    for (int code : {42, 43, 44, 51}) t[static_cast<std::size_t>(code)] = Kind(0, 2);
    t[46] = Dependent(24);
    t[48] = Dependent(29);
    t[49] = Dependent(30);
    t[50] = Dependent(32);
    t[53] = Dependent(31);
    t[54] = Kind(14, 14);
    t[55] = Dependent(33);
    t[56] = Dependent(34);
    t[57] = Kind(15, 15);
    t[58] = Kind(16, 16);
    t[59] = Kind(16, 16);
    t[60] = Dependent(35);
    t[61] = Kind(11, 11, kMsgEllipse, kMsgSnapEllipse);
    t[62] = Dependent(36);
    t[63] = Dependent(37);
    return t;
}

constexpr std::array<GeoTypeInfo, kGeoLastTypeCode + 1> kTypeTable = MakeTable();
constexpr GeoTypeInfo kUnassigned{};

template <class T>
GeoFigure* Make() {
    return new (std::nothrow) T;
}

template <int Code>
GeoFigure* MakeRelation() {
    return GeoMakeRelation(Code);
}

// The classes this library builds.
GeoFigureMaker BuiltInMaker(int code) {
    switch (code) {
        case 1: return &Make<GeoArc>;
        case 2: return &Make<GeoEllipse>;
        case 3: return &Make<GeoEllipseByPoints>;
        case 4: return &Make<GeoCircle>;
        case 5: return &Make<GeoCircleByPoints>;
        case 6: return &Make<GeoLine>;
        case 7: return &Make<GeoPoint>;
        case 10: return &Make<GeoSegment>;
        case 11: return &Make<GeoRay>;
        case 13: return &Make<GeoVector>;
        case 8: return &Make<GeoRegion>;
        case 15: return &Make<GeoExpressionFigure>;
        case 17: return &Make<GeoFunctionFigure>;
        case 18: return &Make<GeoPointListFigure>;
        case 19: return &Make<GeoPolarFigure>;
        case 20: return &Make<GeoParametricFigure>;
        case 21: return &Make<GeoTransformFigure>;
        case 22: return &Make<GeoTranslation>;
        case 23: return &Make<GeoReflection>;
        case 24: return &Make<GeoRotation>;
        case 25: return &Make<GeoDilation>;
        case 31: return &Make<GeoEqualLengthAtPoint>;
        case 32: return &Make<GeoEqualLength>;
        case 42: return &Make<GeoPerpendicularBisector>;
        case 43: return &Make<GeoAngleBisector>;
        case 44: return &Make<GeoMidpointRelation>;
        case 51: return &Make<GeoTangentRelation>;
        case 54: return &Make<GeoRegularPolygon>;
        case 57: return &Make<GeoMeasureFigure>;
        case 58: return &Make<GeoTextFigure>;
        case 59: return &Make<GeoMathTextFigure>;
        case 61: return &Make<GeoEllipseArc>;
        case 27: return &MakeRelation<27>;
        case 28: return &MakeRelation<28>;
        case 29: return &MakeRelation<29>;
        case 33: return &MakeRelation<33>;
        case 34: return &MakeRelation<34>;
        case 36: return &MakeRelation<36>;
        case 37: return &MakeRelation<37>;
        case 38: return &MakeRelation<38>;
        case 39: return &MakeRelation<39>;
        case 40: return &MakeRelation<40>;
        case 41: return &MakeRelation<41>;
        case 46: return &MakeRelation<46>;
        case 48: return &MakeRelation<48>;
        case 49: return &MakeRelation<49>;
        case 50: return &MakeRelation<50>;
        case 53: return &MakeRelation<53>;
        case 55: return &MakeRelation<55>;
        case 56: return &MakeRelation<56>;
        case 60: return &MakeRelation<60>;
        case 62: return &MakeRelation<62>;
        case 63: return &MakeRelation<63>;
        default: return nullptr;
    }
}

}  // namespace

const GeoTypeInfo& GeoTypeInfoOf(int code) {
    if (code < kGeoFirstTypeCode || code > kGeoLastTypeCode) return kUnassigned;
    return kTypeTable[static_cast<std::size_t>(code)];
}

bool GeoFigureFactory::Register(int code, GeoFigureMaker maker) {
    if (!GeoTypeInfoOf(code).assigned) return false;
    GeoFiguresGlobals().registered[static_cast<std::size_t>(code)] = maker;
    return true;
}

GeoFigureMaker GeoFigureFactory::MakerOf(int code) {
    if (!GeoTypeInfoOf(code).assigned) return nullptr;
    if (GeoFigureMaker maker = GeoFiguresGlobals().registered[static_cast<std::size_t>(code)]; maker != nullptr)
        return maker;
    return BuiltInMaker(code);
}

GeoFigure* GeoFigureFactory::Create(int code) {
    GeoFigureMaker maker = MakerOf(code);
    return maker != nullptr ? maker() : nullptr;
}

namespace {

class GeoStreamFactory : public ObjectFactory {
public:
    StoredObject* Make(std::uint32_t classId) override {
        if (classId > static_cast<std::uint32_t>(kGeoLastTypeCode)) return nullptr;
        return GeoFigureFactory::Create(static_cast<int>(classId));
    }
};

}  // namespace

ObjectFactory& GeoFigureStreamFactory() {
    static GeoStreamFactory factory;
    return factory;
}

void GeoWriteTaggedFigure(DataOutStream& out, GeoFigure& figure) {
    if (out.HasError()) return;
    out.WriteObject(&figure);
}

GeoFigure* GeoReadTaggedFigure(DataInStream& in) {
    if (in.HasError()) return nullptr;
    if (in.Factory() == nullptr) in.SetFactory(&GeoFigureStreamFactory());
    StoredObject* object = in.ReadObject();
    auto* figure = dynamic_cast<GeoFigure*>(object);
    if (in.HasError()) {
        // Counted for a moment and let go: freed unless another figure holds it.
        OsRefHandle failed(figure);
        return nullptr;
    }
    if (object != nullptr && figure == nullptr) {
        in.LatchError(kStreamErrUnknownData);
        return nullptr;
    }
    return figure;
}

}  // namespace tl
