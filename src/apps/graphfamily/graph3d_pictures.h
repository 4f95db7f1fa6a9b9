// The 3D graph's pictures, drawn by tools/gen_graph3d_pictures.py: tool bar
// buttons, the type chooser's entries, the selection mark and the trace
// cross-hair.
#pragma once

#include <cstdint>

#include "base/gui_bitmap.h"

namespace tl {

enum class G3Pic {
    kEditor3D, kDraw3D, kZoomIn, kZoomOut, kDelete, kAxes, kParamS, kParamT, kTypeZ,
    kTypeParam, kMarkOff, kMarkOn, kCursor
};

const GuiBitmap& Graph3DPicture(G3Pic picture);

}  // namespace tl
