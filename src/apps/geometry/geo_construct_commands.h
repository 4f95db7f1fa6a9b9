// GeoConstructCommands: the Geometry window's commands that construct from
// the selection or transform it, with the dialogs that read their values:
// the constructions of the Construct menu, Dilation, Rotation, Reflection,
// Translation, General Transform, the tangent of a picked curve, the
// function figures and View Window.
#pragma once

#include <cstdint>

#include "apps/geometry/figures/geo_type_codes.h"

namespace tl {

struct BcdPoint;
class BcdValue;
class GeoFigure;
class GeoWindow;
struct GeoMatrix3;

class GeoConstructCommands {
public:
    explicit GeoConstructCommands(GeoWindow& window) : window_(window) {}
    GeoConstructCommands(const GeoConstructCommands&) = delete;
    GeoConstructCommands& operator=(const GeoConstructCommands&) = delete;

    // A construction from the selection; without a fitting selection the
    // status line says what it needs.
    void Construct(std::uint16_t command);
    // A one-value dialog; the value is copied out when it is confirmed.
    // With both limits the field refuses values outside them.
    std::uint16_t InputValue(int titleId, int labelId, BcdValue& value, const BcdValue* lowest = nullptr,
                             const BcdValue* highest = nullptr);
    // The n-gon's side count, 3 to 20; -1 when cancelled.
    int AskSides();
    void DilateSelection(GeoFigure* centre, const BcdValue& factor);
    void RotateSelection(GeoFigure* centre, const BcdValue& radians);
    // The images of the selection in the axis, kept with it.
    void ReflectSelection(GeoFigure* axis);
    // View Window on xmin, xmax and ymid; the height follows the width.
    void ViewWindowCommand();
    // 1002 with the vector entered, 1006 for Select Vector, else 1003.
    std::uint16_t TranslationDialog(BcdPoint& vector);
    // 1002 with the transform entered; 1003 after "Degenerate Transform".
    std::uint16_t GeneralTransformDialog(GeoMatrix3& transform);
    // The dialog's result less 1000.
    int TranslationCommand();
    void GeneralTransformCommand();
    // Images of the selection (of every figure without one) under a
    // transformation figure holding the matrix, in translation mode or not.
    void TransformByMatrix(const GeoMatrix3& transform, bool translation);
    void TranslateSelectionByVector(GeoFigure* vector);
    // The pick tool of "Select Vector".
    void StartVectorPick();
    // The vector pick ended without a vector.
    void EndVectorPick();
    static bool TakesTangent(int type);
    void AddTangent(GeoFigure* curve, std::uint32_t packed);
    // A new function figure of the type through the function dialog; false
    // when no dialog is registered.
    bool FunctionCommand(int type);
    int LastFunctionKind() const { return lastFunctionKind_; }

private:
    GeoWindow& window_;
    int lastFunctionKind_ = GeoType::kFunction;
};

}  // namespace tl
