// The Exchange window's process-wide state, in one place with one reset.
#pragma once

#include "exchange/items/xch_backend.h"
#include "exchange/xch_job_scope.h"

namespace tl {

class CGlyphCache;
class XchUi;
class XchWindow;

// Answers remembered through "&Apply to all" for the rest of one operation.
struct XchAnswerMemoryRecord {
    int exists = 0;
    int locked = 0;
    int inUse = 0;
    int used = 0;
    int reserved = 0;
    int nesting = 0;  // open AnswerScope objects
};

struct XchState {
    // The document's basic glyph cache while a document exists.
    CGlyphCache* defaultGlyphs = nullptr;
    // The registered user interface; null: the headless one.
    XchUi* ui = nullptr;
    XchWindow* mainWindow = nullptr;
    XchJobStateRecord job;
    XchAnswerMemoryRecord answers;
    // The back-end makers that the link library registers.
    XchBackendMakers backends;
};

XchState& XchGlobals();

// Back to the state at start: no document, no window, no registered user
// interface or back-ends, no job and no remembered answers.
void XchResetState();

}  // namespace tl
