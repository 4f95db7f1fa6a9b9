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
#include "plot/views/graph_tools.h"
#include "plot/views/graph_view.h"

namespace tl {

namespace {

constexpr std::uint16_t kOn = GuiMenuFlag::kEnabled;
// Commands of work still to come stand in the menus greyed out.
constexpr std::uint16_t kOff = 0;
constexpr std::uint16_t kCheck = GuiMenuFlag::kEnabled | GuiMenuFlag::kCheck;
constexpr std::int8_t kNoTool = kGuiNoToolGroup;
using GeoToolGroup::kAnimation;
using GeoToolGroup::kConstruct;
using GeoToolGroup::kDraw;
using GeoToolGroup::kShapes;
using GeoToolGroup::kView;

constexpr int kMsgSelectAxis = 1386;
constexpr int kMsgTapCurve = 1385;
constexpr int kMsgRotationCentre = 1383;
constexpr int kMsgDilationCentre = 1384;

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
    w.Runner().Stop();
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
    w.Runner().Stop();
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
    {GeoCmd::kSelect, "Select", 1493, kOn, kView, SelectTool},
    {GeoCmd::kToggleSelect, nullptr, 0, 0, kView, SelectTool},
    {GeoCmd::kZoomBox, "Zoom Box", 1204, kOn, kView,
     [](GeoWindow& w, std::uint16_t) {
         w.ClearPrompt();
         w.Runner().Stop();
         w.View()->SetTool(new GraphZoomBoxTool());
         return true;
     }},
    {GeoCmd::kPan, "Pan", 1180, kOn, kView,
     [](GeoWindow& w, std::uint16_t) {
         w.ClearPrompt();
         w.View()->CreatePanTool();
         return true;
     }},
    {GeoCmd::kZoomIn, "Zoom In", 683, kOn, kView, Zoom},
    {GeoCmd::kZoomOut, "Zoom Out", 684, kOn, kView, Zoom},
    {GeoCmd::kZoomToFit, "Zoom to Fit", 1206, kOn, kView,
     [](GeoWindow& w, std::uint16_t) {
         w.ClearPrompt();
         w.View()->RefreshAxes();
         w.StoreViewBox();
         w.Tools().RestoreTool();
         return true;
     }},
    // The Draw tool button.
    {GeoCmd::kPoint, "Point", 1186, kOn, kDraw,
     [](GeoWindow& w, std::uint16_t c) { return Draw(w, c, new GeoPointTool(&w)); }},
    {GeoCmd::kSegment, "Line Segment", 1174, kOn, kDraw,
     [](GeoWindow& w, std::uint16_t c) { return Draw(w, c, new GeoLineTool(&w, GeoType::kSegment)); }},
    {GeoCmd::kInfiniteLine, "Infinite Line", 1171, kOn, kDraw,
     [](GeoWindow& w, std::uint16_t c) { return Draw(w, c, new GeoLineTool(&w, GeoType::kLine)); }},
    {GeoCmd::kRay, "Ray", 1666, kOn, kDraw,
     [](GeoWindow& w, std::uint16_t c) { return Draw(w, c, new GeoLineTool(&w, GeoType::kRay)); }},
    {GeoCmd::kVector, "Vector", 1203, kOn, kDraw,
     [](GeoWindow& w, std::uint16_t c) { return Draw(w, c, new GeoLineTool(&w, GeoType::kVector)); }},
    {GeoCmd::kCircle, "Circle", 704, kOn, kDraw,
     [](GeoWindow& w, std::uint16_t c) { return Draw(w, c, new GeoCircleTool(&w)); }},
    {GeoCmd::kArc, "Arc", 1234, kOn, kDraw,
     [](GeoWindow& w, std::uint16_t c) { return Draw(w, c, new GeoArcTool(&w)); }},
    {GeoCmd::kEllipseAxes, "Axes", 1645, kOn, kDraw,
     [](GeoWindow& w, std::uint16_t c) { return Draw(w, c, new GeoEllipseAxesTool(&w)); }},
    {GeoCmd::kEllipseFoci, "Foci", 1646, kOn, kDraw,
     [](GeoWindow& w, std::uint16_t c) { return Draw(w, c, new GeoConicTool(&w, 0)); }},
    {GeoCmd::kHyperbola, "Hyperbola", 1644, kOn, kDraw,
     [](GeoWindow& w, std::uint16_t c) { return Draw(w, c, new GeoConicTool(&w, 1)); }},
    {GeoCmd::kParabola, "Parabola", 1643, kOn, kDraw,
     [](GeoWindow& w, std::uint16_t c) { return Draw(w, c, new GeoConicTool(&w, 2)); }},
    {GeoCmd::kFunction, nullptr, 0, 0, kDraw,
     [](GeoWindow& w, std::uint16_t) {
         return w.Construction().FunctionCommand(w.Construction().LastFunctionKind());
     }},
    {GeoCmd::kPolygon, "Polygon", 1209, kOn, kDraw,
     [](GeoWindow& w, std::uint16_t c) { return Draw(w, c, new GeoPolygonTool(&w)); }},
    // The Construct tool button.
    {GeoCmd::kPerpBisector, "Perp. Bisector", 1184, kOn, kConstruct, Construct},
    {GeoCmd::kPerpendicular, "Perpendicular", 1185, kOn, kConstruct, Construct},
    {GeoCmd::kMidpoint, "Midpoint", 1175, kOn, kConstruct, Construct},
    {GeoCmd::kIntersection, "Intersection", 1391, kOn, kConstruct, Construct},
    {GeoCmd::kAngleBisector, "Angle Bisector", 1163, kOn, kConstruct, Construct},
    {GeoCmd::kParallel, "Parallel", 1181, kOn, kConstruct, Construct},
    {GeoCmd::kTangent, "Tangent to Curve", 1198, kOn, kConstruct, PickTool<GeoTangentTool, kMsgTapCurve>},
    {GeoCmd::kReflection, "Reflection", 1189, kOn, kConstruct, PickTool<GeoReflectionTool, kMsgSelectAxis>},
    {GeoCmd::kTranslation, "Translation", 1200, kOn, kConstruct,
     [](GeoWindow& w, std::uint16_t) {
         w.Construction().TranslationCommand();
         return true;
     }},
    {GeoCmd::kRotation, "Rotation", 1192, kOn, kConstruct, PickTool<GeoRotationTool, kMsgRotationCentre>},
    {GeoCmd::kDilation, "Dilation", 1166, kOn, kConstruct, PickTool<GeoDilationTool, kMsgDilationCentre>},
    {GeoCmd::kGeneralTransform, "General Transform", 1170, kOn, kConstruct,
     [](GeoWindow& w, std::uint16_t) {
         w.Construction().GeneralTransformCommand();
         return true;
     }},
    // The Special Shape tool button.
    {GeoCmd::kTriangle, "Triangle", 1202, kOn, kShapes, Shape},
    {GeoCmd::kIsoscelesTriangle, "Isosceles Triangle", 1172, kOn, kShapes, Shape},
    {GeoCmd::kEquilateralTriangle, "Equilateral Triangle", 1168, kOn, kShapes, Shape},
    {GeoCmd::kTrapezoid, "Trapezoid", 1233, kOn, kShapes, Shape},
    {GeoCmd::kKite, "Kite", 1173, kOn, kShapes, Shape},
    {GeoCmd::kParallelogram, "Parallelogram", 1182, kOn, kShapes, Shape},
    {GeoCmd::kRectangle, "Rectangle", 1188, kOn, kShapes, Shape},
    {GeoCmd::kRhombus, "Rhombus", 1191, kOn, kShapes, Shape},
    {GeoCmd::kSquare, "Square", 681, kOn, kShapes, Shape},
    {GeoCmd::kRegularPolygon, "Regular n-gon", 1190, kOn, kShapes, RegularPolygon},
    // The animation bar's button, and the Animate menu.
    {GeoCmd::kAddAnimation, "Add Animation", 1211, kOn, kAnimation,
     [](GeoWindow& w, std::uint16_t) {
         w.Runner().Add(false);
         return true;
     }},
    {GeoCmd::kReplaceAnimation, "Replace Animation", 1212, kOn, kAnimation,
     [](GeoWindow& w, std::uint16_t) {
         w.Runner().Add(true);
         return true;
     }},
    {GeoCmd::kTrace, "Trace", 674, kOn, kAnimation,
     [](GeoWindow& w, std::uint16_t) {
         w.Runner().TraceSelectedPoints();
         return true;
     }},
    {GeoCmd::kGoOnce, "Go (once)", 1214, kOn, kAnimation, Go},
    {GeoCmd::kGoRepeat, "Go (repeat)", 1215, kOn, kAnimation, Go},
    {GeoCmd::kGoToAndFro, "Go (to and fro)", 1216, kOn, kAnimation, Go},
    {GeoCmd::kStop, "Stop", 147, kOn, kAnimation,
     [](GeoWindow& w, std::uint16_t) {
         w.Runner().Stop();
         return true;
     }},
    {GeoCmd::kEditAnimations, "Edit Animations", 1213, kOn, kNoTool,
     [](GeoWindow& w, std::uint16_t) {
         w.Partners().EditAnimations();
         return true;
     }},
    {GeoCmd::kAnimationUi, "Animation UI", 1210, kOn, kNoTool,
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
    {GeoCmd::kNew, "New", 137, kOn, kNoTool,
     [](GeoWindow& w, std::uint16_t) {
         w.Files().NewSheet();
         return true;
     }},
    {GeoCmd::kOpen, "Open", 143, kOn, kNoTool,
     [](GeoWindow& w, std::uint16_t) {
         w.Files().OpenFile();
         return true;
     }},
    {GeoCmd::kSave, "Save", 1194, kOn, kNoTool,
     [](GeoWindow& w, std::uint16_t) {
         w.Files().SaveFile();
         return true;
     }},
    // Edit. Undo/Redo reaches the sheet through the window's input handler;
    // Cut, Copy and Paste through the window's messages.
    {GeoCmd::kUndo, "Undo/Redo", 52, kOn, kNoTool, nullptr},
    {GeoCmd::kDelete, nullptr, 0, 0, kNoTool,
     [](GeoWindow& w, std::uint16_t) {
         w.DeleteSelection();
         return true;
     }},
    {GeoCmd::kSelectAll, "Select All", 47, kOn, kNoTool,
     [](GeoWindow& w, std::uint16_t) {
         w.SelectAll();
         return true;
     }},
    {GeoCmd::kClearAll, "Clear All", 48, kOn, kNoTool,
     [](GeoWindow& w, std::uint16_t) {
         w.Files().NewSheet();
         return true;
     }},
    {GeoCmd::kClearConstraints, "Clear Constraints", 1235, kOn, kNoTool, Property},
    {GeoCmd::kShowAll, "Show All", 1228, kOn, kNoTool, Property},
    {GeoCmd::kShade, "Shade On/Off", 1207, kOn, kNoTool, Property},
    {GeoCmd::kHide, "Hide", 1223, kOn, kNoTool, Property},
    {GeoCmd::kShowName, "Show Name", 1224, kOn, kNoTool, Property},
    {GeoCmd::kHideName, "Hide Name", 1225, kOn, kNoTool, Property},
    {GeoCmd::kThicker, "Thicker", 1226, kOn, kNoTool, Property},
    {GeoCmd::kThinner, "Thinner", 1227, kOn, kNoTool, Property},
    {GeoCmd::kPin, "Pin", 1664, kOn, kNoTool, Property},
    {GeoCmd::kUnpin, "Unpin", 1665, kOn, kNoTool, Property},
    {GeoCmd::kNumberFormat, "Number Format", 1663, kOn, kNoTool, Property},
    // View.
    {GeoCmd::kSelectMoving, nullptr, 0, 0, kNoTool, SelectTool},
    {GeoCmd::kViewWindow, nullptr, 0, 0, kNoTool,
     [](GeoWindow& w, std::uint16_t) {
         w.Construction().ViewWindowCommand();
         return true;
     }},
    {GeoCmd::kToggleAxes, "Toggle Axes", 1379, kOn, kNoTool,
     [](GeoWindow& w, std::uint16_t) {
         w.ToggleAxes();
         return true;
     }},
    {GeoCmd::kIntegerGrid, "Integer Grid", 1208, kCheck, kNoTool,
     [](GeoWindow& w, std::uint16_t) {
         w.SetIntegerGrid(!w.Doc().IntegerGrid());
         return true;
     }},
    // Draw.
    {GeoCmd::kFunctionXY, "f(x)", 1647, kOn, kNoTool, Function},
    {GeoCmd::kFunctionPolar, "Polar", 1648, kOn, kNoTool, Function},
    {GeoCmd::kFunctionParametric, "Parametric", 1649, kOn, kNoTool, Function},
    {GeoCmd::kText, "Text", 1650, kOn, kNoTool,
     [](GeoWindow& w, std::uint16_t) {
         w.Texts().TextCommand();
         return true;
     }},
    {GeoCmd::kAttachedAngle, "Attached Angle", 1662, kOn, kNoTool, Measurement},
    {GeoCmd::kExpression, "Expression", 1642, kOn, kNoTool,
     [](GeoWindow& w, std::uint16_t) {
         w.Measure().ExpressionCommand();
         return true;
     }},
    {GeoCmd::kDrawnIgnored, nullptr, 0, 0, kNoTool, [](GeoWindow&, std::uint16_t) { return true; }},
    // The Measurement menu: enabled by the measurement's selector.
    {GeoCmd::kMeasureAngle, "Angle", 1661, kOff, kNoTool, Measurement},
    {GeoCmd::kMeasureSupplementaryAngle, "Supplementary Angle", 1652, kOff, kNoTool, Measurement},
    {GeoCmd::kMeasureArea, "Area", 1660, kOff, kNoTool, Measurement},
    {GeoCmd::kMeasureCircumference, "Circumference", 1659, kOff, kNoTool, Measurement},
    {GeoCmd::kMeasureCoordinates, "Coordinates", 1658, kOff, kNoTool, Measurement},
    {GeoCmd::kMeasureDirection, "Direction", 1657, kOff, kNoTool, Measurement},
    {GeoCmd::kMeasureEquation, "Equation", 1656, kOff, kNoTool, Measurement},
    {GeoCmd::kMeasureLength, "Length", 1655, kOff, kNoTool, Measurement},
    {GeoCmd::kMeasureRadius, "Radius", 1654, kOff, kNoTool, Measurement},
    {GeoCmd::kMeasureSlope, "Slope", 1653, kOff, kNoTool, Measurement},
};

constexpr GuiMenuEntry Item(std::uint16_t command) { return GuiCommandMenuEntry(kCommands, command); }

constexpr GuiMenuEntry Submenu(const char* text, int messageId, const GuiMenuEntry* entries) {
    return GuiMenuEntry{text, messageId, 0, kOn, entries};
}

constexpr GuiMenuEntry kEnd{nullptr, 0, 0, 0, nullptr};
constexpr GuiMenuEntry kSeparator{"", -1, 0, GuiMenuFlag::kSeparator, nullptr};

// The menus' own texts.
constexpr int kMsgFile = 53;
constexpr int kMsgEdit = 41;
constexpr int kMsgView = 178;
constexpr int kMsgDraw = 772;
constexpr int kMsgAnimate = 1380;
constexpr int kMsgProperties = 1217;
constexpr int kMsgEllipse = 1167;
constexpr int kMsgFunction = 904;
constexpr int kMsgMeasurement = 1651;
constexpr int kMsgSpecialShape = 1197;
constexpr int kMsgConstruct = 1165;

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
    Submenu("Animate", kMsgAnimate, kAnimateMenu),
    Submenu("Properties", kMsgProperties, kPropertiesMenu),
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
    Submenu("Construct", kMsgConstruct, kConstructMenu),
    Submenu("Special Shape", kMsgSpecialShape, kShapeMenu),
    Item(GeoCmd::kExpression),
    Submenu("Measurement", kMsgMeasurement, kMeasurementMenu),
    Item(GeoCmd::kAttachedAngle),
    Item(GeoCmd::kText),
    kSeparator,
    Item(GeoCmd::kPolygon),
    Submenu("Function", kMsgFunction, kFunctionMenu),
    Item(GeoCmd::kParabola),
    Item(GeoCmd::kHyperbola),
    Submenu("Ellipse", kMsgEllipse, kEllipseMenu),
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
    Submenu("Draw", kMsgDraw, kDrawMenu),
    Submenu("View", kMsgView, kViewMenu),
    Submenu("Edit", kMsgEdit, kEditMenu),
    Submenu("File", kMsgFile, kFileMenu),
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
    // The commands of work still to come are greyed out in the menus; from a
    // tool button they change only the button's face.
    return false;
}

}  // namespace tl
