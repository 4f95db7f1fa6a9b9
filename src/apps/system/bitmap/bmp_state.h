// The picture editor's process-wide state in one record with one reset
// (BmpResetState): the drawing target of its canvases and the hooks that
// tests put in place of its dialogs.
#pragma once

#include "apps/system/bitmap/bmp_editor_window.h"
#include "apps/system/bitmap/bmp_resize_dialog.h"
#include "apps/system/bitmap/bmp_tool.h"

namespace tl {

class GuiObject;
struct GuiBitmap;

// Where the canvas draws between its begin and end calls, which nest.
struct BmpDrawTarget {
    GuiObject* object = nullptr;
    GuiBitmap* bitmap = nullptr;
    int count = 0;
    GuiObject* savedObject = nullptr;
    GuiBitmap* savedBitmap = nullptr;
};

struct BmpState {
    BmpDrawTarget drawTarget;
    // Null: the editor's own dialogs.
    BmpAskTextFn askText = nullptr;
    BmpAskSizeFn askSize = nullptr;
    BmpFileDialogFn fileDialog = nullptr;
};

BmpState& BmpGlobals();

}  // namespace tl
