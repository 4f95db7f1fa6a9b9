// The bitmap editor's command numbers: tools, tool-bar values, menu items.
#pragma once

#include <cstdint>

#include "os/os_app_view.h"

namespace tl::BmpCmd {

constexpr std::uint16_t kShapeButton = 2251;  // the shape button's and the palette's sender id
constexpr std::uint16_t kSelect = 2252;
constexpr std::uint16_t kHand = 2253;
constexpr std::uint16_t kPencil = 2254;
constexpr std::uint16_t kEraser = 2255;
constexpr std::uint16_t kLine = 2256;
constexpr std::uint16_t kVector = 2257;
constexpr std::uint16_t kSnapLine = 2258;
constexpr std::uint16_t kPolygon = 2259;
constexpr std::uint16_t kText = 2260;
constexpr std::uint16_t kRectangle = 2261;
constexpr std::uint16_t kSquare = 2262;
constexpr std::uint16_t kEllipse = 2263;
constexpr std::uint16_t kCircle = 2264;
constexpr std::uint16_t kToolButton = 2265;
constexpr std::uint16_t kWidthEnd = 2266;
constexpr std::uint16_t kWidth1 = 2267;
constexpr std::uint16_t kWidth2 = 2268;
constexpr std::uint16_t kWidth3 = 2269;
constexpr std::uint16_t kWidth4 = 2270;
constexpr std::uint16_t kColourEnd = 2271;
constexpr std::uint16_t kWhite = 2272;
constexpr std::uint16_t kBlack = 2273;
constexpr std::uint16_t kFill = 2274;
constexpr std::uint16_t kFillWhite = 2275;
constexpr std::uint16_t kFillBlack = 2276;
// The fill patterns between black and none.
constexpr std::uint16_t kFillPattern1 = 2277;
constexpr std::uint16_t kFillPattern2 = 2278;
constexpr std::uint16_t kFillPattern3 = 2279;
constexpr std::uint16_t kFillPattern4 = 2280;
constexpr std::uint16_t kFillPattern5 = 2281;
constexpr std::uint16_t kFillPattern6 = 2282;
constexpr std::uint16_t kFillPattern7 = 2283;
constexpr std::uint16_t kFillLast = 2284;  // not filled
constexpr std::uint16_t kFileDialog = 2286;
constexpr std::uint16_t kNew = 2287;
constexpr std::uint16_t kOpen = 2288;
constexpr std::uint16_t kSave = 2290;
constexpr std::uint16_t kResize = 2292;
constexpr std::uint16_t kInvert = 2293;
constexpr std::uint16_t kFlipVertical = 2294;
constexpr std::uint16_t kFlipHorizontal = 2295;
constexpr std::uint16_t kRotate180 = 2297;
constexpr std::uint16_t kZoomIn = 2299;
constexpr std::uint16_t kZoomOut = 2300;
constexpr std::uint16_t kFloatingToolbar = 2301;
constexpr std::uint16_t kRefreshAll = 2302;
constexpr std::uint16_t kDrawOpaque = 2303;
constexpr std::uint16_t kCut = 1026;
constexpr std::uint16_t kCopy = 1027;
constexpr std::uint16_t kPaste = 1028;
constexpr std::uint16_t kSelectAll = 1030;
constexpr std::uint16_t kClearAll = 1031;
constexpr std::uint16_t kUndoRedo = OsMsg::kActivateInputHandler;

}  // namespace tl::BmpCmd
