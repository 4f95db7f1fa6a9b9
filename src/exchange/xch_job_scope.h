// Jobs: nested operations tied to the progress dialog that runs them. Only
// the outermost ends the dialog, with success or failure; a request to cancel
// is a process-wide flag that the operations poll between steps.
#pragma once

namespace tl {

class CProgressDialog;

struct XchJobStateRecord {
    int cancelRequested = 0;
    int nesting = 0;
    bool operator==(const XchJobStateRecord&) const = default;
};

XchJobStateRecord& XchJobState();

// The cancel-requested flag, under its other name.
inline int& XchAbortFlag() {
    return XchJobState().cancelRequested;
}

// Open job scopes; while one is open the document's commands are disabled,
// since a command started from a pumped message would run inside the job.
int XchJobNestingCount();

class CJobScope {
public:
    explicit CJobScope(CProgressDialog* dialog);
    ~CJobScope();
    CJobScope(const CJobScope&) = delete;
    CJobScope& operator=(const CJobScope&) = delete;

    void Succeed() { done_ = 1; }
    int Done() const { return done_; }

private:
    int done_ = 0;
    CProgressDialog* dialog_;
};

}  // namespace tl
