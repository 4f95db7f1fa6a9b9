// The commands of the graph windows by name: the menus, the tool bars, the
// controller's sessions and the windows' dispatch all use these.
#pragma once

namespace tl {

namespace GrfCommand {
// Windows the tool bar opens.
constexpr int kOpenEditor = 208;
constexpr int kOpenTableInput = 3005;
constexpr int kOpenTable = 3102;
constexpr int kOpenSummary = 3103;
// Windows of the family that show the pictures of those above.
constexpr int kOpenSequenceRange = 3006;
constexpr int kOpenStatEditor = 3204;

// Edit and the icon menu.
constexpr int kClearAll = 1914;
constexpr int kStorePicture = 3087;
constexpr int kRecallPicture = 3088;
constexpr int kDynamicGraph = 3089;
constexpr int kDrawShade = 3197;
constexpr int kInequalityAnd = 3190;
constexpr int kInequalityOr = 3191;

// Plotting.
constexpr int kCls = 3013;
constexpr int kReDraw = 3014;
constexpr int kPlotText = 3090;  // a text handed over to plot as a temporary item
constexpr int kDrawAll = 3097;
constexpr int kConicsFit = 3098;
constexpr int kTableGraphsConnected = 3109;
constexpr int kTableGraphsPlotted = 3110;
constexpr int kTableLink = 3120;
constexpr int kEndMode = 3187;

// Analysis: trace, modify and the pen modes.
constexpr int kModify = 3007;
constexpr int kTrace = 3008;
// Trace linked to the table beside: the function table, the sequence
// table (its sequences drawn first) and the summary table.
constexpr int kLinkTable = 3009;
constexpr int kLinkSequence = 3010;
constexpr int kLinkSummary = 3011;
constexpr int kPan = 3012;

// Sketch.
constexpr int kSketchPlot = 3015;
constexpr int kSketchLine = 3019;
constexpr int kSketchText = 3021;
constexpr int kTangent = 3022;
constexpr int kNormal = 3023;
constexpr int kInverse = 3024;
constexpr int kSketchCircle = 3025;
constexpr int kSketchVertical = 3027;
constexpr int kSketchHorizontal = 3028;
// The value entry of a waiting sketch tool.
constexpr int kSketchValueFirst = 3029;
constexpr int kSketchValueLast = 3034;

// Zoom.
constexpr int kZoomBox = 3035;
constexpr int kZoomFactor = 3036;
constexpr int kZoomIn = 3037;
constexpr int kZoomOut = 3038;
constexpr int kZoomAuto = 3039;
constexpr int kZoomOriginal = 3040;
constexpr int kZoomSquare = 3041;
constexpr int kZoomRound = 3042;
constexpr int kZoomInteger = 3043;
constexpr int kZoomPrevious = 3044;
constexpr int kQuickInitialize = 3045;
constexpr int kQuickTrig = 3046;
constexpr int kQuickLog = 3047;
constexpr int kQuickExp = 3048;
constexpr int kQuickSquare = 3049;
constexpr int kQuickNegSquare = 3050;
constexpr int kQuickStandard = 3051;

// G-Solve.
constexpr int kRoot = 3060;
constexpr int kMax = 3061;
constexpr int kMin = 3062;
constexpr int kYIntercept = 3063;
constexpr int kIntersect = 3064;
constexpr int kYCal = 3066;
constexpr int kXCal = 3067;
constexpr int kIntegral = 3069;
constexpr int kInflection = 3072;
constexpr int kDistance = 3073;
constexpr int kVolume = 3074;
constexpr int kFMax = 3205;
constexpr int kFMin = 3206;

// Statistics graphs.
constexpr int kStatPlot = 3091;
constexpr int kStatGraphs = 3092;
constexpr int kStatPlotSelected = 3093;
constexpr int kStatSettings = 3094;
constexpr int kStatFirstSet = 3095;  // the choice of graph set
constexpr int kStatSecondSet = 3096;
constexpr int kStatSelectedGraphs = 3207;
constexpr int kStatKeptGraphs = 3209;
// The statistics graph window's Calc menu and its graph function.
constexpr int kDispStat = 1300;
constexpr int kLogisticReg = 1301;
constexpr int kSinusoidalReg = 1302;
constexpr int kPowerReg = 1303;
constexpr int kAbExponentialReg = 1304;
constexpr int kExponentialReg = 1305;
constexpr int kLogarithmicReg = 1306;
constexpr int kQuarticReg = 1307;
constexpr int kCubicReg = 1308;
constexpr int kQuadraticReg = 1309;
constexpr int kMedMedLine = 1310;
constexpr int kLinearReg = 1311;
constexpr int kTwoVariable = 1312;
constexpr int kOneVariable = 1313;
constexpr int kGraphFunction = 1401;

// Sequences.
constexpr int kSequencePlot = 3111;
constexpr int kSequenceSumPlot = 3112;
constexpr int kSequenceGraph = 3135;
constexpr int kSequenceConnected = 3183;
constexpr int kSequenceSumConnected = 3184;
constexpr int kSequenceStep = 3185;
constexpr int kWebPlot = 3189;

// Built-In: the eleven functions to fill in.
constexpr int kBuiltInFirst = 3143;
constexpr int kBuiltInLast = 3153;

// The editor's type menu: the kind of the function on the current row.
constexpr int kTypeY = 3123;
constexpr int kTypeParam = 3124;
constexpr int kTypeR = 3125;
constexpr int kTypeX = 3126;
constexpr int kTypeYGreater = 3127;
constexpr int kTypeXGreater = 3128;
constexpr int kTypeYLess = 3129;
constexpr int kTypeXLess = 3130;
constexpr int kTypeYGreaterEq = 3131;
constexpr int kTypeXGreaterEq = 3132;
constexpr int kTypeYLessEq = 3133;
constexpr int kTypeXLessEq = 3134;
constexpr int kTypeShade = 3199;
// The editor's Store and Recall of the whole function list.
constexpr int kRecallFunctions = 3141;
constexpr int kStoreFunctions = 3142;

// The function and summary tables.
constexpr int kTableDelete = 3113;
constexpr int kTableInsertCell = 3116;
constexpr int kTableAddCell = 3117;
constexpr int kTableDeleteCell = 3118;
constexpr int kTableToList = 3119;

// 3D Graph's view along an axis, its Cls and z-Cal.
constexpr int kView3dX = 3052;
constexpr int kView3dY = 3053;
constexpr int kView3dZ = 3054;
constexpr int kCls3d = 3101;
constexpr int kZCal = 3068;

// Conics' analysis commands.
constexpr int kConicXIntercept = 3077;
constexpr int kConicEccentricity = 3078;
constexpr int kConicAsymptotes = 3079;
constexpr int kConicRadius = 3080;
constexpr int kConicCenter = 3081;
constexpr int kConicLatusRectum = 3082;
constexpr int kConicSymmetry = 3083;
constexpr int kConicDirectrix = 3084;
constexpr int kConicVertex = 3085;
constexpr int kConicFocus = 3086;

// Every command of the 3000 range the graph window takes quietly.
constexpr int kRangeFirst = 3000;
constexpr int kRangeLast = 3210;
}  // namespace GrfCommand

}  // namespace tl
