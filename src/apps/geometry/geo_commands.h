// The Geometry window's commands by name: the messages its menus, tool bar
// and signals carry.
#pragma once

#include <cstdint>

#include "gui/gui_menu_table.h"
#include "os/os_app_view.h"
#include "os/os_window_command.h"

namespace tl {

namespace GeoCmd {
constexpr std::uint16_t kLoadSheet = 52;
constexpr std::uint16_t kNew = 1039;
constexpr std::uint16_t kOpen = 1040;
constexpr std::uint16_t kSave = 1041;
constexpr std::uint16_t kUndo = OsMsg::kActivateInputHandler;
constexpr std::uint16_t kCut = GuiEditCommand::kCut;
constexpr std::uint16_t kCopy = GuiEditCommand::kCopy;
constexpr std::uint16_t kPaste = GuiEditCommand::kPaste;
constexpr std::uint16_t kDelete = GuiEditCommand::kDelete;
constexpr std::uint16_t kSelectAll = 1030;
constexpr std::uint16_t kClearAll = 1914;
constexpr std::uint16_t kClearConstraints = 2017;
constexpr std::uint16_t kReflection = 2127;
constexpr std::uint16_t kRegularPolygon = 2119;
constexpr std::uint16_t kDilation = 2125;
constexpr std::uint16_t kRotation = 2128;
constexpr std::uint16_t kAngleBisector = 2019;
constexpr std::uint16_t kPerpBisector = 2020;
constexpr std::uint16_t kIntersection = 2021;
constexpr std::uint16_t kMidpoint = 2022;
constexpr std::uint16_t kParallel = 2024;
constexpr std::uint16_t kPerpendicular = 2025;
constexpr std::uint16_t kShowAll = 2036;
constexpr std::uint16_t kShade = 2123;
constexpr std::uint16_t kHide = 2105;
constexpr std::uint16_t kShowName = 2098;
constexpr std::uint16_t kHideName = 2099;
constexpr std::uint16_t kThicker = 2102;
constexpr std::uint16_t kThinner = 2103;
constexpr std::uint16_t kNumberFormat = 2100;
constexpr std::uint16_t kPin = 2101;
constexpr std::uint16_t kUnpin = 2104;
constexpr std::uint16_t kAttachedAngle = 2271;
// The Measurement menu: each item stands for the measure code 137 lower.
constexpr std::uint16_t kFirstMeasureItem = 2194;
constexpr std::uint16_t kLastMeasureItem = 2214;
constexpr std::uint16_t kMeasureItemOffset = 137;
constexpr std::uint16_t kFirstMeasureCode = 2057;
constexpr std::uint16_t kLastMeasureCode = 2081;
constexpr std::uint16_t kZoomIn = 900;
constexpr std::uint16_t kZoomOut = 901;
constexpr std::uint16_t kZoomBox = 902;
constexpr std::uint16_t kPan = 914;
constexpr std::uint16_t kViewWindow = OsSettingsCommand::kViewWindow;
constexpr std::uint16_t kToggleAxes = 2016;
constexpr std::uint16_t kValueBox = 2018;
constexpr std::uint16_t kValueWidget = 2056;
constexpr std::uint16_t kArc = 2027;
constexpr std::uint16_t kCircle = 2028;
constexpr std::uint16_t kEllipseAxes = 2030;
constexpr std::uint16_t kEllipseFoci = 2031;
constexpr std::uint16_t kHyperbola = 2032;
constexpr std::uint16_t kParabola = 2033;
constexpr std::uint16_t kFunction = 2034;
constexpr std::uint16_t kExpression = 2037;
constexpr std::uint16_t kPolygon = 2038;
constexpr std::uint16_t kText = 2040;
constexpr std::uint16_t kInfiniteLine = 2047;
constexpr std::uint16_t kPoint = 2048;
constexpr std::uint16_t kSegment = 2049;
constexpr std::uint16_t kVector = 2050;
constexpr std::uint16_t kRay = 2051;
constexpr std::uint16_t kTable = 2052;
constexpr std::uint16_t kLockBox = 2097;
constexpr std::uint16_t kToggleSelect = 2112;
constexpr std::uint16_t kSelectMoving = 2113;
constexpr std::uint16_t kSelect = 2114;
constexpr std::uint16_t kIntegerGrid = 2116;
constexpr std::uint16_t kToolBar = 2121;
constexpr std::uint16_t kAnimationUi = 2122;
constexpr std::uint16_t kAnimationSlider = 2015;
constexpr std::uint16_t kEditAnimations = 2041;
constexpr std::uint16_t kZoomToFit = 2134;
constexpr std::uint16_t kDrawnIgnored = 2086;
constexpr std::uint16_t kTangent = 2026;
constexpr std::uint16_t kGeneralTransform = 2126;
constexpr std::uint16_t kTranslation = 2129;
constexpr std::uint16_t kFunctionParametric = 2135;
constexpr std::uint16_t kFunctionPolar = 2136;
constexpr std::uint16_t kFunctionXY = 2137;
// The Animate menu and the animation bar's commands.
constexpr std::uint16_t kAddAnimation = 2009;
constexpr std::uint16_t kGoOnce = 2010;
constexpr std::uint16_t kGoRepeat = 2011;
constexpr std::uint16_t kGoToAndFro = 2012;
constexpr std::uint16_t kReplaceAnimation = 2013;
constexpr std::uint16_t kStop = 2014;
constexpr std::uint16_t kTrace = 2124;
// The Special Shape menu.
constexpr std::uint16_t kKite = 2106;
constexpr std::uint16_t kParallelogram = 2107;
constexpr std::uint16_t kRectangle = 2108;
constexpr std::uint16_t kRhombus = 2109;
constexpr std::uint16_t kSquare = 2110;
constexpr std::uint16_t kTrapezoid = 2111;
constexpr std::uint16_t kEquilateralTriangle = 2130;
constexpr std::uint16_t kIsoscelesTriangle = 2131;
constexpr std::uint16_t kTriangle = 2132;
// The Measurement menu's items.
constexpr std::uint16_t kMeasureAngle = 2194;
constexpr std::uint16_t kMeasureArea = 2196;
constexpr std::uint16_t kMeasureCircumference = 2197;
constexpr std::uint16_t kMeasureCoordinates = 2200;
constexpr std::uint16_t kMeasureDirection = 2203;
constexpr std::uint16_t kMeasureEquation = 2204;
constexpr std::uint16_t kMeasureLength = 2207;
constexpr std::uint16_t kMeasureRadius = 2211;
constexpr std::uint16_t kMeasureSlope = 2213;
constexpr std::uint16_t kMeasureSupplementaryAngle = 2214;
}  // namespace GeoCmd

}  // namespace tl
