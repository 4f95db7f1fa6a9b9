#include "exchange/xch_job_scope.h"

#include "exchange/xch_dialogs.h"
#include "exchange/xch_state.h"

namespace tl {

XchJobStateRecord& XchJobState() {
    return XchGlobals().job;
}

int XchJobNestingCount() {
    return XchJobState().nesting;
}

CJobScope::CJobScope(CProgressDialog* dialog) : dialog_(dialog) {
    ++XchJobState().nesting;
}

CJobScope::~CJobScope() {
    XchJobStateRecord& state = XchJobState();
    --state.nesting;
    if (!dialog_) return;
    if (done_) {
        if (state.nesting == 0) {
            dialog_->PostEnd(kXchJobSucceeded);
            return;
        }
        if (!state.cancelRequested) return;
    }
    // Failed, or succeeded inside another job while a cancel was requested.
    if (state.nesting == 0) dialog_->PostEnd(kXchJobFailed);
    state.cancelRequested = 0;
}

}  // namespace tl
