#include "apps/geometry/figures/geo_figure_factory.h"

#include <array>
#include <new>

#include "apps/geometry/figures/geo_equal_length.h"
#include "apps/geometry/figures/geo_expression_figure.h"
#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_figure_kinds.h"
#include "apps/geometry/figures/geo_figures_state.h"
#include "apps/geometry/figures/geo_function_figure.h"
#include "apps/geometry/figures/geo_further_kinds.h"
#include "apps/geometry/figures/geo_parametric_figure.h"
#include "apps/geometry/figures/geo_point_list_figure.h"
#include "apps/geometry/figures/geo_polar_figure.h"
#include "apps/geometry/figures/geo_relations.h"
#include "apps/geometry/figures/geo_type_codes.h"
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
    t[GeoType::kArc] = Kind(10, 10, 0, kMsgSnapArc);
    t[GeoType::kEllipse] = Kind(11, 11, kMsgEllipse, kMsgSnapEllipse);
    t[GeoType::kEllipseByPoints] = Kind(11, 11, kMsgEllipse, kMsgSnapEllipse);
    t[GeoType::kCircle] = Kind(10, 10, kMsgCircle, kMsgSnapCircle);
    t[GeoType::kCircleByPoints] = Kind(10, 10, kMsgCircle, kMsgSnapCircle);
    t[GeoType::kLine] = Kind(9, 9, kMsgLine, kMsgSnapLine);
    t[GeoType::kPoint] = Kind(12, 10, kMsgPoint, kMsgSnapTo);
    t[GeoType::kRegion] = Kind(0, 14);
    t[GeoType::kSegment] = Kind(9, 9, 0, kMsgSnapTo);
    t[GeoType::kRay] = Kind(9, 9, kMsgRay, kMsgSnapLine);
    t[GeoType::kVector] = Kind(9, 9, kMsgVector, kMsgSnapVector);
    t[GeoType::kExpression] = Kind(16, 16);
    for (int code :
         {GeoType::kFunction, GeoType::kPointList, GeoType::kPolar, GeoType::kParametric})
        t[static_cast<std::size_t>(code)] = Kind(13, 13);
    t[GeoType::kTransform] = Kind(0, 0);
    t[GeoType::kTranslation] = Kind(0, 0);
    t[GeoType::kReflection] = Kind(0, 0);
    t[GeoType::kRotation] = Kind(7, 7);
    t[GeoType::kDilation] = Kind(6, 6);
    t[GeoType::kPointOn] = Dependent(21);
    t[GeoType::kCircleTangency] = Dependent(21);
    t[GeoType::kHeldLength] = Dependent(21);
    t[GeoType::kEqualLengthAtPoint] = Kind(1, 1);
    t[GeoType::kEqualLength] = Kind(1, 1);
    t[GeoType::kHeldAngle] = Dependent(22);
    t[GeoType::kHeldDirection] = Dependent(23);
    t[GeoType::kHeldSize] = Dependent(27);
    t[GeoType::kCircleCentre] = Dependent(18);
    t[GeoType::kEllipseCentre] = Dependent(19);
    t[GeoType::kEllipseAxisPoint] = Dependent(20);
    t[GeoType::kImageLink] = Dependent(25);
    t[GeoType::kTransformSource] = Dependent(26);
    for (int code : {GeoType::kPerpendicularBisector, GeoType::kAngleBisector, GeoType::kMidpoint,
                     GeoType::kTangent})
        t[static_cast<std::size_t>(code)] = Kind(0, 2);
    t[GeoType::kGroupPoint] = Dependent(24);
    t[GeoType::kHeldComponents] = Dependent(29);
    t[GeoType::kHeldOnCurve] = Dependent(30);
    t[GeoType::kIntersectionPair] = Dependent(32);
    t[GeoType::kCurveParameter] = Dependent(31);
    t[GeoType::kRegularPolygon] = Kind(14, 14);
    t[GeoType::kPolygonCentre] = Dependent(33);
    t[GeoType::kPolygonVertex] = Dependent(34);
    t[GeoType::kMeasure] = Kind(15, 15);
    t[GeoType::kText] = Kind(16, 16);
    t[GeoType::kMathText] = Kind(16, 16);
    t[GeoType::kFocalPoint] = Dependent(35);
    t[GeoType::kEllipseArc] = Kind(11, 11, kMsgEllipse, kMsgSnapEllipse);
    t[GeoType::kDirectrix] = Dependent(36);
    t[GeoType::kConicTangency] = Dependent(37);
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
        case GeoType::kArc: return &Make<GeoArc>;
        case GeoType::kEllipse: return &Make<GeoEllipse>;
        case GeoType::kEllipseByPoints: return &Make<GeoEllipseByPoints>;
        case GeoType::kCircle: return &Make<GeoCircle>;
        case GeoType::kCircleByPoints: return &Make<GeoCircleByPoints>;
        case GeoType::kLine: return &Make<GeoLine>;
        case GeoType::kPoint: return &Make<GeoPoint>;
        case GeoType::kSegment: return &Make<GeoSegment>;
        case GeoType::kRay: return &Make<GeoRay>;
        case GeoType::kVector: return &Make<GeoVector>;
        case GeoType::kRegion: return &Make<GeoRegion>;
        case GeoType::kExpression: return &Make<GeoExpressionFigure>;
        case GeoType::kFunction: return &Make<GeoFunctionFigure>;
        case GeoType::kPointList: return &Make<GeoPointListFigure>;
        case GeoType::kPolar: return &Make<GeoPolarFigure>;
        case GeoType::kParametric: return &Make<GeoParametricFigure>;
        case GeoType::kTransform: return &Make<GeoTransformFigure>;
        case GeoType::kTranslation: return &Make<GeoTranslation>;
        case GeoType::kReflection: return &Make<GeoReflection>;
        case GeoType::kRotation: return &Make<GeoRotation>;
        case GeoType::kDilation: return &Make<GeoDilation>;
        case GeoType::kEqualLengthAtPoint: return &Make<GeoEqualLengthAtPoint>;
        case GeoType::kEqualLength: return &Make<GeoEqualLength>;
        case GeoType::kPerpendicularBisector: return &Make<GeoPerpendicularBisector>;
        case GeoType::kAngleBisector: return &Make<GeoAngleBisector>;
        case GeoType::kMidpoint: return &Make<GeoMidpointRelation>;
        case GeoType::kTangent: return &Make<GeoTangentRelation>;
        case GeoType::kRegularPolygon: return &Make<GeoRegularPolygon>;
        case GeoType::kMeasure: return &Make<GeoMeasureFigure>;
        case GeoType::kText: return &Make<GeoTextFigure>;
        case GeoType::kMathText: return &Make<GeoMathTextFigure>;
        case GeoType::kEllipseArc: return &Make<GeoEllipseArc>;
        case GeoType::kPointOn: return &MakeRelation<GeoType::kPointOn>;
        case GeoType::kCircleTangency: return &MakeRelation<GeoType::kCircleTangency>;
        case GeoType::kHeldLength: return &MakeRelation<GeoType::kHeldLength>;
        case GeoType::kHeldAngle: return &MakeRelation<GeoType::kHeldAngle>;
        case GeoType::kHeldDirection: return &MakeRelation<GeoType::kHeldDirection>;
        case GeoType::kHeldSize: return &MakeRelation<GeoType::kHeldSize>;
        case GeoType::kCircleCentre: return &MakeRelation<GeoType::kCircleCentre>;
        case GeoType::kEllipseCentre: return &MakeRelation<GeoType::kEllipseCentre>;
        case GeoType::kEllipseAxisPoint: return &MakeRelation<GeoType::kEllipseAxisPoint>;
        case GeoType::kImageLink: return &MakeRelation<GeoType::kImageLink>;
        case GeoType::kTransformSource: return &MakeRelation<GeoType::kTransformSource>;
        case GeoType::kGroupPoint: return &MakeRelation<GeoType::kGroupPoint>;
        case GeoType::kHeldComponents: return &MakeRelation<GeoType::kHeldComponents>;
        case GeoType::kHeldOnCurve: return &MakeRelation<GeoType::kHeldOnCurve>;
        case GeoType::kIntersectionPair: return &MakeRelation<GeoType::kIntersectionPair>;
        case GeoType::kCurveParameter: return &MakeRelation<GeoType::kCurveParameter>;
        case GeoType::kPolygonCentre: return &MakeRelation<GeoType::kPolygonCentre>;
        case GeoType::kPolygonVertex: return &MakeRelation<GeoType::kPolygonVertex>;
        case GeoType::kFocalPoint: return &MakeRelation<GeoType::kFocalPoint>;
        case GeoType::kDirectrix: return &MakeRelation<GeoType::kDirectrix>;
        case GeoType::kConicTangency: return &MakeRelation<GeoType::kConicTangency>;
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
