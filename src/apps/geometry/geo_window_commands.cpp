// The Geometry window's command table and the menus, tool-bar groups and
// dispatch that read it.
#include <array>
#include <memory>

#include "apps/geometry/figures/geo_type_codes.h"
#include "apps/geometry/geo_command_table.h"
#include "apps/geometry/geo_construct_tools.h"
#include "apps/geometry/geo_select_tools.h"
#include "apps/geometry/geo_shapes.h"
#include "apps/geometry/geo_tool_pictures.h"
#include "apps/geometry/geo_tools.h"
#include "apps/geometry/geo_window.h"
#include "gui/gui_icon_button.h"
#include "gui/gui_text_ids.h"
#include "plot/views/graph_tools.h"
#include "plot/views/graph_view.h"

namespace tl {

namespace {

constexpr std::uint16_t kOn = GuiMenuFlag::kEnabled;
// The Measurement items start greyed out: the selection's code selector
// enables those it offers.
constexpr std::uint16_t kOff = 0;
constexpr std::uint16_t kCheck = GuiMenuFlag::kEnabled | GuiMenuFlag::kCheck;
constexpr std::int8_t kNoTool = kGuiNoToolGroup;
using GeoToolGroup::kAnimation;
using GeoToolGroup::kConstruct;
using GeoToolGroup::kDraw;
using GeoToolGroup::kShapes;
using GeoToolGroup::kView;

// A stylus tool in place of the one the view holds.
bool Draw(GeoWindow& w, std::uint16_t command, GuiTool* tool) {
    w.ResetInteraction();
    w.Tools().InstallTool(tool, command);
    return true;
}

bool SelectTool(GeoWindow& w, std::uint16_t command) {
    w.ResetInteraction();
    w.Tools().SetToolCommand(command);
    w.Tools().RestoreTool();
    return true;
}

bool Shape(GeoWindow& w, std::uint16_t command) {
    return Draw(w, command, new GeoShapeTool(&w, GeoMakeShapeTemplate(command)));
}

bool RegularPolygon(GeoWindow& w, std::uint16_t command) {
    w.Runner().StopAnimation();
    const int sides = w.Construction().AskSides();
    if (sides <= 2) {
        w.Tools().RestoreTool();
        return true;
    }
    return Draw(w, command, new GeoShapeTool(&w, std::make_unique<GeoRegularPolygonShape>(sides > 20 ? 20 : sides)));
}

bool Construct(GeoWindow& w, std::uint16_t command) {
    w.Construction().Construct(command);
    return true;
}

// A pick tool for the transformation's centre or axis; the selection stays:
// it is what gets transformed.
template <class Tool, int prompt>
bool PickTool(GeoWindow& w, std::uint16_t command) {
    w.Runner().StopAnimation();
    w.Services().ClearSnapTargets();
    w.SetInternalFocus(true);
    w.Tools().InstallTool(new Tool(&w), command);
    w.ShowPrompt(prompt);
    return true;
}

bool Property(GeoWindow& w, std::uint16_t command) { return w.Properties().PropertiesCommand(command); }

bool Zoom(GeoWindow& w, std::uint16_t command) {
    w.ClearPrompt();
    w.View()->Zoom(command == GeoCmd::kZoomIn ? -1 : 1);
    w.StoreViewBox();
    w.Tools().RestoreTool();
    return true;
}

bool Go(GeoWindow& w, std::uint16_t command) {
    w.Runner().Go(static_cast<std::int32_t>(command - GeoCmd::kGoOnce));
    return true;
}

bool Measurement(GeoWindow& w, std::uint16_t command) {
    w.Measure().MeasurementCommand(command);
    return true;
}

bool Function(GeoWindow& w, std::uint16_t command) {
    return w.Construction().FunctionCommand(command == GeoCmd::kFunctionXY      ? GeoType::kFunction
                                            : command == GeoCmd::kFunctionPolar ? GeoType::kPolar
                                                                                : GeoType::kParametric);
}

// Each tool-bar group lists its rows in the order its button offers them.
constexpr GeoCommandRow kCommands[] = {
    // The View tool button.
    {GeoCmd::kSelect, "Select", GuiText::kSelect, kOn, kView, SelectTool},
    {GeoCmd::kToggleSelect, nullptr, 0, 0, kView, SelectTool},
    {GeoCmd::kZoomBox, "Zoom Box", GuiText::kZoomBox, kOn, kView,
     [](GeoWindow& w, std::uint16_t) {
         w.ClearPrompt();
         w.Runner().StopAnimation();
         w.View()->SetTool(new GraphZoomBoxTool());
         return true;
     }},
    {GeoCmd::kPan, "Pan", GuiText::kPan, kOn, kView,
     [](GeoWindow& w, std::uint16_t) {
         w.ClearPrompt();
         w.View()->CreatePanTool();
         return true;
     }},
    {GeoCmd::kZoomIn, "Zoom In", GuiText::kZoomIn, kOn, kView, Zoom},
    {GeoCmd::kZoomOut, "Zoom Out", GuiText::kZoomOut, kOn, kView, Zoom},
    {GeoCmd::kZoomToFit, "Zoom to Fit", GuiText::kZoomToFit, kOn, kView,
     [](GeoWindow& w, std::uint16_t) {
         w.ClearPrompt();
         w.View()->RefreshAxes();
         w.StoreViewBox();
         w.Tools().RestoreTool();
         return true;
     }},
    // The Draw tool button.
    {GeoCmd::kPoint, "Point", GuiText::kPoint, kOn, kDraw,
     [](GeoWindow& w, std::uint16_t c) { return Draw(w, c, new GeoPointTool(&w)); }},
    {GeoCmd::kSegment, "Line Segment", GuiText::kLineSegment, kOn, kDraw,
     [](GeoWindow& w, std::uint16_t c) { return Draw(w, c, new GeoLineTool(&w, GeoType::kSegment)); }},
    {GeoCmd::kInfiniteLine, "Infinite Line", GuiText::kInfiniteLine, kOn, kDraw,
     [](GeoWindow& w, std::uint16_t c) { return Draw(w, c, new GeoLineTool(&w, GeoType::kLine)); }},
    {GeoCmd::kRay, "Ray", GuiText::kRay, kOn, kDraw,
     [](GeoWindow& w, std::uint16_t c) { return Draw(w, c, new GeoLineTool(&w, GeoType::kRay)); }},
    {GeoCmd::kVector, "Vector", GuiText::kVector, kOn, kDraw,
     [](GeoWindow& w, std::uint16_t c) { return Draw(w, c, new GeoLineTool(&w, GeoType::kVector)); }},
    {GeoCmd::kCircle, "Circle", GuiText::kCircle, kOn, kDraw,
     [](GeoWindow& w, std::uint16_t c) { return Draw(w, c, new GeoCircleTool(&w)); }},
    {GeoCmd::kArc, "Arc", GuiText::kArc, kOn, kDraw,
     [](GeoWindow& w, std::uint16_t c) { return Draw(w, c, new GeoArcTool(&w)); }},
    {GeoCmd::kEllipseAxes, "Axes", GuiText::kAxes, kOn, kDraw,
     [](GeoWindow& w, std::uint16_t c) { return Draw(w, c, new GeoEllipseAxesTool(&w)); }},
    {GeoCmd::kEllipseFoci, "Foci", GuiText::kFoci, kOn, kDraw,
     [](GeoWindow& w, std::uint16_t c) { return Draw(w, c, new GeoConicTool(&w, 0)); }},
    {GeoCmd::kHyperbola, "Hyperbola", GuiText::kHyperbola, kOn, kDraw,
     [](GeoWindow& w, std::uint16_t c) { return Draw(w, c, new GeoConicTool(&w, 1)); }},
    {GeoCmd::kParabola, "Parabola", GuiText::kParabola, kOn, kDraw,
     [](GeoWindow& w, std::uint16_t c) { return Draw(w, c, new GeoConicTool(&w, 2)); }},
    {GeoCmd::kFunction, nullptr, 0, 0, kDraw,
     [](GeoWindow& w, std::uint16_t) {
         return w.Construction().FunctionCommand(w.Construction().LastFunctionKind());
     }},
    {GeoCmd::kPolygon, "Polygon", GuiText::kPolygon, kOn, kDraw,
     [](GeoWindow& w, std::uint16_t c) { return Draw(w, c, new GeoPolygonTool(&w)); }},
    // The Construct tool button.
    {GeoCmd::kPerpBisector, "Perp. Bisector", GuiText::kPerpBisector, kOn, kConstruct, Construct},
    {GeoCmd::kPerpendicular, "Perpendicular", GuiText::kPerpendicular, kOn, kConstruct, Construct},
    {GeoCmd::kMidpoint, "Midpoint", GuiText::kMidpoint, kOn, kConstruct, Construct},
    {GeoCmd::kIntersection, "Intersection", GuiText::kIntersection, kOn, kConstruct, Construct},
    {GeoCmd::kAngleBisector, "Angle Bisector", GuiText::kAngleBisector, kOn, kConstruct, Construct},
    {GeoCmd::kParallel, "Parallel", GuiText::kParallel, kOn, kConstruct, Construct},
    {GeoCmd::kTangent, "Tangent to Curve", GuiText::kTangentToCurve, kOn, kConstruct, PickTool<GeoTangentTool, GuiText::kTapFunctionCurve>},
    {GeoCmd::kReflection, "Reflection", GuiText::kReflection, kOn, kConstruct, PickTool<GeoReflectionTool, GuiText::kSelectAxis>},
    {GeoCmd::kTranslation, "Translation", GuiText::kTranslation, kOn, kConstruct,
     [](GeoWindow& w, std::uint16_t) {
         w.Construction().TranslationCommand();
         return true;
     }},
    {GeoCmd::kRotation, "Rotation", GuiText::kRotation, kOn, kConstruct, PickTool<GeoRotationTool, GuiText::kTapRotationCenter>},
    {GeoCmd::kDilation, "Dilation", GuiText::kDilation, kOn, kConstruct, PickTool<GeoDilationTool, GuiText::kTapDilationCenter>},
    {GeoCmd::kGeneralTransform, "General Transform", GuiText::kGeneralTransform, kOn, kConstruct,
     [](GeoWindow& w, std::uint16_t) {
         w.Construction().GeneralTransformCommand();
         return true;
     }},
    // The Special Shape tool button.
    {GeoCmd::kTriangle, "Triangle", GuiText::kTriangle, kOn, kShapes, Shape},
    {GeoCmd::kIsoscelesTriangle, "Isosceles Triangle", GuiText::kIsoscelesTriangle, kOn, kShapes, Shape},
    {GeoCmd::kEquilateralTriangle, "Equilateral Triangle", GuiText::kEquilateralTriangle, kOn, kShapes, Shape},
    {GeoCmd::kTrapezoid, "Trapezoid", GuiText::kTrapezoid, kOn, kShapes, Shape},
    {GeoCmd::kKite, "Kite", GuiText::kKite, kOn, kShapes, Shape},
    {GeoCmd::kParallelogram, "Parallelogram", GuiText::kParallelogram, kOn, kShapes, Shape},
    {GeoCmd::kRectangle, "Rectangle", GuiText::kRectangle, kOn, kShapes, Shape},
    {GeoCmd::kRhombus, "Rhombus", GuiText::kRhombus, kOn, kShapes, Shape},
    {GeoCmd::kSquare, "Square", GuiText::kSquare, kOn, kShapes, Shape},
    {GeoCmd::kRegularPolygon, "Regular n-gon", GuiText::kRegularNGon, kOn, kShapes, RegularPolygon},
    // The animation bar's button, and the Animate menu.
    {GeoCmd::kAddAnimation, "Add Animation", GuiText::kAddAnimation, kOn, kAnimation,
     [](GeoWindow& w, std::uint16_t) {
         w.Runner().Add(false);
         return true;
     }},
    {GeoCmd::kReplaceAnimation, "Replace Animation", GuiText::kReplaceAnimation, kOn, kAnimation,
     [](GeoWindow& w, std::uint16_t) {
         w.Runner().Add(true);
         return true;
     }},
    {GeoCmd::kTrace, "Trace", GuiText::kTrace, kOn, kAnimation,
     [](GeoWindow& w, std::uint16_t) {
         w.Runner().TraceSelectedPoints();
         return true;
     }},
    {GeoCmd::kGoOnce, "Go (once)", GuiText::kGoOnce, kOn, kAnimation, Go},
    {GeoCmd::kGoRepeat, "Go (repeat)", GuiText::kGoRepeat, kOn, kAnimation, Go},
    {GeoCmd::kGoToAndFro, "Go (to and fro)", GuiText::kGoToAndFro, kOn, kAnimation, Go},
    {GeoCmd::kStop, "Stop", GuiText::kStop, kOn, kAnimation,
     [](GeoWindow& w, std::uint16_t) {
         w.ClearPrompt();
         w.Runner().StopAnimation();
         // A view tool chosen during the run (Pan) gives way to the pen's.
         w.Tools().RestoreTool();
         return true;
     }},
    {GeoCmd::kEditAnimations, "Edit Animations", GuiText::kEditAnimations, kOn, kNoTool,
     [](GeoWindow& w, std::uint16_t) {
         w.Partners().EditAnimations();
         return true;
     }},
    {GeoCmd::kAnimationUi, "Animation UI", GuiText::kAnimationUI, kOn, kNoTool,
     [](GeoWindow& w, std::uint16_t) {
         w.AnimationBar().ToggleAnimationBar();
         return true;
     }},
    {GeoCmd::kAnimationSlider, nullptr, 0, 0, kNoTool,
     [](GeoWindow& w, std::uint16_t) {
         w.AnimationBar().SliderMoved();
         return true;
     }},
    {GeoCmd::kTable, nullptr, 0, 0, kNoTool,
     [](GeoWindow& w, std::uint16_t) {
         w.Partners().ShowValueTable();
         return true;
     }},
    // File.
    {GeoCmd::kNew, "New", GuiText::kNew, kOn, kNoTool,
     [](GeoWindow& w, std::uint16_t) {
         w.Files().NewSheet();
         return true;
     }},
    {GeoCmd::kOpen, "Open", GuiText::kOpen, kOn, kNoTool,
     [](GeoWindow& w, std::uint16_t) {
         w.Files().OpenFile();
         return true;
     }},
    {GeoCmd::kSave, "Save", GuiText::kSave, kOn, kNoTool,
     [](GeoWindow& w, std::uint16_t) {
         w.Files().SaveFile();
         return true;
     }},
    // Edit. Undo/Redo reaches the sheet through the window's input handler;
    // Cut, Copy and Paste through the window's messages.
    {GeoCmd::kUndo, "Undo/Redo", GuiText::kUndoRedo, kOn, kNoTool, nullptr},
    {GeoCmd::kDelete, nullptr, 0, 0, kNoTool,
     [](GeoWindow& w, std::uint16_t) {
         w.DeleteSelection();
         return true;
     }},
    {GeoCmd::kSelectAll, "Select All", GuiText::kSelectAll, kOn, kNoTool,
     [](GeoWindow& w, std::uint16_t) {
         w.SelectAll();
         return true;
     }},
    {GeoCmd::kClearAll, "Clear All", GuiText::kClearAll, kOn, kNoTool,
     [](GeoWindow& w, std::uint16_t) {
         w.Files().NewSheet();
         return true;
     }},
    {GeoCmd::kClearConstraints, "Clear Constraints", GuiText::kClearConstraints, kOn, kNoTool, Property},
    {GeoCmd::kShowAll, "Show All", GuiText::kShowAll, kOn, kNoTool, Property},
    {GeoCmd::kShade, "Shade On/Off", GuiText::kShadeOnOff, kOn, kNoTool, Property},
    {GeoCmd::kHide, "Hide", GuiText::kHide, kOn, kNoTool, Property},
    {GeoCmd::kShowName, "Show Name", GuiText::kShowName, kOn, kNoTool, Property},
    {GeoCmd::kHideName, "Hide Name", GuiText::kHideName, kOn, kNoTool, Property},
    {GeoCmd::kThicker, "Thicker", GuiText::kThicker, kOn, kNoTool, Property},
    {GeoCmd::kThinner, "Thinner", GuiText::kThinner, kOn, kNoTool, Property},
    {GeoCmd::kPin, "Pin", GuiText::kPin, kOn, kNoTool, Property},
    {GeoCmd::kUnpin, "Unpin", GuiText::kUnpin, kOn, kNoTool, Property},
    {GeoCmd::kNumberFormat, "Number Format", GuiText::kFigureNumberFormat, kOn, kNoTool, Property},
    // View.
    {GeoCmd::kSelectMoving, nullptr, 0, 0, kNoTool, SelectTool},
    {GeoCmd::kViewWindow, nullptr, 0, 0, kNoTool,
     [](GeoWindow& w, std::uint16_t) {
         w.Construction().ViewWindowCommand();
         return true;
     }},
    {GeoCmd::kToggleAxes, "Toggle Axes", GuiText::kToggleAxes, kOn, kNoTool,
     [](GeoWindow& w, std::uint16_t) {
         w.ToggleAxes();
         return true;
     }},
    {GeoCmd::kIntegerGrid, "Integer Grid", GuiText::kIntegerGrid, kCheck, kNoTool,
     [](GeoWindow& w, std::uint16_t) {
         w.SetIntegerGrid(!w.Doc().IntegerGrid());
         return true;
     }},
    // Draw.
    {GeoCmd::kFunctionXY, "f(x)", GuiText::kFX, kOn, kNoTool, Function},
    {GeoCmd::kFunctionPolar, "Polar", GuiText::kPolar, kOn, kNoTool, Function},
    {GeoCmd::kFunctionParametric, "Parametric", GuiText::kParametric, kOn, kNoTool, Function},
    {GeoCmd::kText, "Text", GuiText::kDrawText, kOn, kNoTool,
     [](GeoWindow& w, std::uint16_t) {
         w.Texts().TextCommand();
         return true;
     }},
    {GeoCmd::kAttachedAngle, "Attached Angle", GuiText::kAttachedAngle, kOn, kNoTool, Measurement},
    {GeoCmd::kExpression, "Expression", GuiText::kExpression, kOn, kNoTool,
     [](GeoWindow& w, std::uint16_t) {
         w.Measure().ExpressionCommand();
         return true;
     }},
    {GeoCmd::kDrawnIgnored, nullptr, 0, 0, kNoTool, [](GeoWindow&, std::uint16_t) { return true; }},
    // The Measurement menu: enabled by the measurement's selector.
    {GeoCmd::kMeasureAngle, "Angle", GuiText::kAngle, kOff, kNoTool, Measurement},
    {GeoCmd::kMeasureSupplementaryAngle, "Supplementary Angle", GuiText::kSupplementaryAngle, kOff, kNoTool, Measurement},
    {GeoCmd::kMeasureArea, "Area", GuiText::kArea, kOff, kNoTool, Measurement},
    {GeoCmd::kMeasureCircumference, "Circumference", GuiText::kCircumference, kOff, kNoTool, Measurement},
    {GeoCmd::kMeasureCoordinates, "Coordinates", GuiText::kCoordinates, kOff, kNoTool, Measurement},
    {GeoCmd::kMeasureDirection, "Direction", GuiText::kDirection, kOff, kNoTool, Measurement},
    {GeoCmd::kMeasureEquation, "Equation", GuiText::kEquation, kOff, kNoTool, Measurement},
    {GeoCmd::kMeasureLength, "Length", GuiText::kLength, kOff, kNoTool, Measurement},
    {GeoCmd::kMeasureRadius, "Radius", GuiText::kMeasureRadius, kOff, kNoTool, Measurement},
    {GeoCmd::kMeasureSlope, "Slope", GuiText::kSlope, kOff, kNoTool, Measurement},
};

constexpr GuiMenuEntry Item(std::uint16_t command) { return GuiCommandMenuEntry(kCommands, command); }

constexpr GuiMenuEntry Submenu(const char* text, int messageId, const GuiMenuEntry* entries) {
    return GuiMenuEntry{text, messageId, 0, kOn, entries};
}

constexpr GuiMenuEntry kEnd{nullptr, 0, 0, 0, nullptr};
constexpr GuiMenuEntry kSeparator{"", -1, 0, GuiMenuFlag::kSeparator, nullptr};

// Menus list their entries bottom first.
constexpr GuiMenuEntry kFileMenu[] = {Item(GeoCmd::kSave), Item(GeoCmd::kOpen), Item(GeoCmd::kNew), kEnd};

constexpr GuiMenuEntry kPropertiesMenu[] = {
    Item(GeoCmd::kNumberFormat), Item(GeoCmd::kUnpin),    Item(GeoCmd::kPin),      Item(GeoCmd::kThinner),
    Item(GeoCmd::kThicker),      Item(GeoCmd::kHideName), Item(GeoCmd::kShowName), Item(GeoCmd::kHide),
    kEnd,
};

constexpr GuiMenuEntry kAnimateMenu[] = {
    Item(GeoCmd::kStop),  Item(GeoCmd::kGoToAndFro),       Item(GeoCmd::kGoRepeat),     Item(GeoCmd::kGoOnce),
    Item(GeoCmd::kEditAnimations), Item(GeoCmd::kTrace), Item(GeoCmd::kReplaceAnimation),
    Item(GeoCmd::kAddAnimation),   kEnd,
};

constexpr GuiMenuEntry kEditMenu[] = {
    Item(GeoCmd::kClearAll),
    kGuiMenuDelete,
    Item(GeoCmd::kSelectAll),
    kGuiMenuPaste,
    kGuiMenuCopy,
    kGuiMenuCut,
    kSeparator,
    Submenu("Animate", GuiText::kAnimate, kAnimateMenu),
    Submenu("Properties", GuiText::kProperties, kPropertiesMenu),
    Item(GeoCmd::kShade),
    Item(GeoCmd::kShowAll),
    Item(GeoCmd::kClearConstraints),
    kSeparator,
    Item(GeoCmd::kUndo),
    kEnd,
};

constexpr GuiMenuEntry kViewMenu[] = {
    Item(GeoCmd::kAnimationUi), Item(GeoCmd::kIntegerGrid), Item(GeoCmd::kToggleAxes), kSeparator,
    Item(GeoCmd::kZoomToFit),   Item(GeoCmd::kZoomOut),     Item(GeoCmd::kZoomIn),     Item(GeoCmd::kPan),
    Item(GeoCmd::kZoomBox),     Item(GeoCmd::kSelect),      kEnd,
};

constexpr GuiMenuEntry kEllipseMenu[] = {Item(GeoCmd::kEllipseFoci), Item(GeoCmd::kEllipseAxes), kEnd};

constexpr GuiMenuEntry kFunctionMenu[] = {Item(GeoCmd::kFunctionParametric), Item(GeoCmd::kFunctionPolar),
                                          Item(GeoCmd::kFunctionXY), kEnd};

constexpr GuiMenuEntry kMeasurementMenu[] = {
    Item(GeoCmd::kMeasureSlope),        Item(GeoCmd::kMeasureRadius),
    Item(GeoCmd::kMeasureLength),       Item(GeoCmd::kMeasureEquation),
    Item(GeoCmd::kMeasureDirection),    Item(GeoCmd::kMeasureCoordinates),
    Item(GeoCmd::kMeasureCircumference), Item(GeoCmd::kMeasureArea),
    Item(GeoCmd::kMeasureSupplementaryAngle), Item(GeoCmd::kMeasureAngle),
    kEnd,
};

constexpr GuiMenuEntry kShapeMenu[] = {
    Item(GeoCmd::kRegularPolygon), Item(GeoCmd::kSquare),   Item(GeoCmd::kRhombus),
    Item(GeoCmd::kRectangle),      Item(GeoCmd::kParallelogram), Item(GeoCmd::kKite),
    Item(GeoCmd::kTrapezoid),      Item(GeoCmd::kEquilateralTriangle), Item(GeoCmd::kIsoscelesTriangle),
    Item(GeoCmd::kTriangle),       kEnd,
};

constexpr GuiMenuEntry kConstructMenu[] = {
    Item(GeoCmd::kGeneralTransform), Item(GeoCmd::kDilation),      Item(GeoCmd::kRotation),
    Item(GeoCmd::kTranslation),      Item(GeoCmd::kReflection),    Item(GeoCmd::kTangent),
    Item(GeoCmd::kParallel),         Item(GeoCmd::kAngleBisector), Item(GeoCmd::kIntersection),
    Item(GeoCmd::kMidpoint),         Item(GeoCmd::kPerpendicular), Item(GeoCmd::kPerpBisector),
    kEnd,
};

constexpr GuiMenuEntry kDrawMenu[] = {
    Submenu("Construct", GuiText::kConstruct, kConstructMenu),
    Submenu("Special Shape", GuiText::kSpecialShape, kShapeMenu),
    Item(GeoCmd::kExpression),
    Submenu("Measurement", GuiText::kMeasurement, kMeasurementMenu),
    Item(GeoCmd::kAttachedAngle),
    Item(GeoCmd::kText),
    kSeparator,
    Item(GeoCmd::kPolygon),
    Submenu("Function", GuiText::kFunction, kFunctionMenu),
    Item(GeoCmd::kParabola),
    Item(GeoCmd::kHyperbola),
    Submenu("Ellipse", GuiText::kEllipse, kEllipseMenu),
    Item(GeoCmd::kArc),
    Item(GeoCmd::kCircle),
    Item(GeoCmd::kVector),
    Item(GeoCmd::kRay),
    Item(GeoCmd::kInfiniteLine),
    Item(GeoCmd::kSegment),
    Item(GeoCmd::kPoint),
    kEnd,
};

// The menus are built with the bar, not when opened, so that the items keep
// the states the selection gives them.
constexpr GuiMenuEntry kMenus[] = {
    Submenu("Draw", GuiText::kDraw, kDrawMenu),
    Submenu("View", GuiText::kView, kViewMenu),
    Submenu("Edit", GuiText::kEdit, kEditMenu),
    Submenu("File", GuiText::kFile, kFileMenu),
    kEnd,
};

// The most choices a tool-bar group offers, and its end.
constexpr std::size_t kMostChoices = 16;
using ToolChoices = std::array<GuiIconChoice, kMostChoices>;

ToolChoices MakeToolChoices(std::int8_t group) {
    ToolChoices choices{};
    std::size_t n = 0;
    for (const GeoCommandRow& row : kCommands)
        if (row.tool == group && n + 1 < kMostChoices) choices[n++] = {GeoToolPicture(row.command), row.command};
    return choices;
}

}  // namespace

std::span<const GeoCommandRow> GeoCommandRows() { return kCommands; }

const GeoCommandRow* GeoFindCommand(std::uint16_t command) { return GuiFindCommand(kCommands, command); }

const GuiIconChoice* GeoToolChoices(std::int8_t group) {
    static const std::array<ToolChoices, 5> groups = {MakeToolChoices(kView), MakeToolChoices(kDraw),
                                                      MakeToolChoices(kConstruct), MakeToolChoices(kShapes),
                                                      MakeToolChoices(kAnimation)};
    return group >= 0 && group < static_cast<std::int8_t>(groups.size()) ? groups[group].data() : nullptr;
}

const GuiMenuEntry* GeoWindow::MenuDescription() { return kMenus; }

bool GeoWindow::Command(std::uint16_t command, unsigned signal) {
    (void)signal;
    if (const GeoCommandRow* row = GeoFindCommand(command); row != nullptr && row->run != nullptr)
        return row->run(*this, command);
    // Measurement items the menu does not list, and the measurement's codes
    // chosen in its selector.
    if (command >= GeoCmd::kFirstMeasureItem && command <= GeoCmd::kLastMeasureItem) {
        Measure().MeasurementCommand(command);
        return true;
    }
    if (command >= GeoCmd::kFirstMeasureCode && command <= GeoCmd::kLastMeasureCode) {
        Measure().CodeChosen(command);
        return true;
    }
    // Anything else (the View entry's own number, the application's
    // commands) is the base view's.
    return false;
}

}  // namespace tl
