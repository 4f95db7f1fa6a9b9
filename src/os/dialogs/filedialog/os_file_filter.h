// The file dialog's filter: which folders and variables it lists. The base
// filter lists everything; applications derive their own.
#pragma once

namespace tl {

struct McsVarRecord;

class OsFileFilter {
public:
    virtual ~OsFileFilter() = default;
    // A test with one argument that the dialog itself never asks.
    virtual bool AcceptName(const char*) { return true; }
    // A folder (its 8-byte name, terminated).
    virtual bool AcceptFolder(const char*) { return true; }
    // A variable of the folder.
    virtual bool AcceptInFolder(const char*, const McsVarRecord&) { return true; }
    // A variable record alone; asked before AcceptInFolder.
    virtual bool AcceptRecord(const McsVarRecord&) { return true; }
};

}  // namespace tl
