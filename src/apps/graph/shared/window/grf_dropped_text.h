// The expression a pen drag brings onto a graph-family window: the object
// the drag started from holds the input focus and hands over what it drags.
#pragma once

#include <memory>
#include <string>

#include "base/os_clip_data.h"

namespace tl {

class GuiObject;

// Asks the object holding the input focus (GuiMsg::kDraggedClip, the window as the
// source) for what it drags: null when nothing was handed over or the focus
// lies in the window itself.
std::unique_ptr<OsClipData> GrfRequestDraggedContent(GuiObject* window);

// Asks the object holding the input focus (GuiMsg::kDraggedClip, the window as the
// source) for its dragged content. A math box gives its linear text, a plain
// text itself; either is brought to display text (a text that does not
// tokenize is kept as it came, for the caller's tokenizer to report). 1 with
// the text, 0 when nothing was handed over, when the focus lies in the
// window itself or the content is of neither kind; out is left alone then.
int GrfTakeDroppedText(std::string& out, GuiObject* window);
// The same text of a clip held elsewhere (the application's clipboard).
int GrfClipDisplayText(std::string& out, const OsClipData& clip);

}  // namespace tl
