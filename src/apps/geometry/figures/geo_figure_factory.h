// The figure factory: an empty figure for each type code met in a stored
// Geometry sheet, and the table of what the codes share (shape class,
// attachment class, name and snap texts).
//
// Classes built in later libraries register their makers into the same
// table; until a code has a maker, Create answers null and a reader reports
// the stream unreadable.
#pragma once

#include <cstdint>

namespace tl {

class DataInStream;
class DataOutStream;
class GeoFigure;

inline constexpr int kGeoFirstTypeCode = 1;
inline constexpr int kGeoLastTypeCode = 63;

// What the type codes share. Message ids are 0 where the figure names itself
// by its label (or its parents' labels).
struct GeoTypeInfo {
    std::int8_t shapeClass = 0;
    std::int8_t attachClass = 0;
    std::int16_t nameId = 0;
    std::int16_t snapId = 0;
    bool assigned = false;
    bool dependent = false;
};

// The row of the code; an unassigned row (all zero) for any other code.
const GeoTypeInfo& GeoTypeInfoOf(int code);

using GeoFigureMaker = GeoFigure* (*)();

class GeoFigureFactory {
public:
    static constexpr int kVersion = 2;

    // A new figure of the code's class in its default state, or null for a code
    // outside 1 to 63, one not assigned, or one whose class is not built.
    static GeoFigure* Create(int code);
    static int Version() { return kVersion; }
    static bool AcceptsVersion(int version) { return version == kVersion; }

    // The class of an assigned code; false (nothing changes) for others.
    static bool Register(int code, GeoFigureMaker maker);
    static GeoFigureMaker MakerOf(int code);
};

class ObjectFactory;

// The factory as the object streams ask it (one shared object, no state).
ObjectFactory& GeoFigureStreamFactory();

// A figure as a tagged object of the stream: its object number, and at its
// first appearance its type code and record.
void GeoWriteTaggedFigure(DataOutStream& out, GeoFigure& figure);
// The next tagged figure, read through the figure factory (installed when the
// stream has none). Null for the end mark 0 (the stream stays good), or with
// the stream's error set: a code nothing is made for, or a damaged record;
// a figure whose record failed is freed unless another figure holds it.
GeoFigure* GeoReadTaggedFigure(DataInStream& in);

}  // namespace tl
