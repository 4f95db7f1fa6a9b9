#pragma once

#include <cstdint>

#include "base/gui_rect.h"

namespace tl {

class GuiObject;

// What the object tree needs of the screen: the invalid area, drawing sequences
// and the viewport records of windows. The screen class implements it; with no
// screen installed the tree still works and simply draws nothing.
class GuiScreenLink {
public:
    virtual ~GuiScreenLink() = default;

    // Adds the rectangle to the invalid area and counts it.
    virtual void Invalidate(const GuiRect& rect) = 0;
    virtual void BeginDraw(GuiObject* object) = 0;
    // The outermost EndDraw blits the invalid area.
    virtual void EndDraw() = 0;
    virtual const GuiRect& InvalidRect() const = 0;
    // Rectangles invalidated since the last blit; 0 means nothing to draw.
    virtual int16_t InvalidationCount() const = 0;
    // Rebuilds the clip records of the windows below the object.
    virtual void RebuildViewports(GuiObject* object) = 0;
    // Takes back the clip records of a window leaving the tree or being deleted.
    virtual void ReleaseViewports(GuiObject* object) = 0;
};

}  // namespace tl
