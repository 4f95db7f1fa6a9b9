#include "exchange/items/xch_pc_copy.h"

#include <cstring>

#include "exchange/items/xch_backend.h"
#include "exchange/items/xch_copy.h"
#include "exchange/xch_dialogs.h"
#include "exchange/xch_job_scope.h"
#include "exchange/xch_messages.h"
#include "exchange/xch_paths.h"
#include "exchange/xch_text.h"
#include "exchange/xtl_file.h"

namespace tl {

namespace {

void Describe(CProgressDialog* job, const char* title, const char* text, CExchangeItem& folder,
              const CExchangeItemRef& source) {
    if (!job) return;
    job->SetTitle(XchFormat(title, {folder.GetDisplayName()}).c_str());
    job->SetText(XchFormat(text, {source->GetDisplayName(), folder.GetDisplayName()}), 1);
}

// What the user wants done with a file of that name already there; 1 go on,
// 0 cancel, -1 skip (done).
int AskAboutExisting(CProgressDialog* job, CExchangeItem& folder, const CExchangeItemRef& existing) {
    const int answer = XchAskVariableCondition(CExchangeItemRef(&folder), XchJobWindow(job), existing,
                                               existing ? kXchConditionExists : 0);
    if (answer % kXchApplyToAll == kXchAnswerSkip) return -1;
    if (answer % kXchApplyToAll == kXchAnswerCancel) return 0;
    return 1;
}

// The characters that a file name of the PC may not hold.
std::string WithoutForbidden(const std::string& name) {
    std::string out;
    for (const char c : name)
        if (!std::strchr("/:*?\"<>|", c) || c == '\0') out += c;
    return out;
}

}  // namespace

std::string XchFileNameOfHandheldName(const std::string& name) {
    std::string out = XchFileNameText(name);
    // Also a control byte that a character table might give.
    for (char& c : out)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '_';
    if (out.empty()) return "_";
    if (out[0] == '.') out[0] = '_';
    return out;
}

int XchCopyFileHere(CProgressDialog* job, CExchangeItem& folder, CExchangeItemRef source) {
    if (!source) return 0;
    CJobScope scope(job);
    Describe(job, "Copying To \"%s\"", "Copying \"%s\" to \"%s\"", folder, source);
    const std::string from = source->GetPath();
    const std::string fileName = XchLastComponent(from);
    const std::string to = XchJoinPath(folder.GetPath(), fileName);
    const CExchangeItemRef existing = folder.FindChild(fileName);
    const int go = AskAboutExisting(job, folder, existing);
    if (go < 0) scope.Succeed();
    if (go <= 0) return go < 0 ? 1 : 0;
    if (!XchCopyFileWhole(from, to)) return 0;
    if (existing) existing->DetachFromParent();
    folder.CreateChild(fileName);
    scope.Succeed();
    return 1;
}

int XchMoveFileHere(CProgressDialog* job, CExchangeItem& folder, CExchangeItemRef source) {
    if (!source) return 0;
    CJobScope scope(job);
    Describe(job, "Moving To \"%s\"", "Moving \"%s\" to \"%s\"", folder, source);
    const std::string from = source->GetPath();
    const std::string to = XchJoinPath(folder.GetPath(), source->GetName());
    const CExchangeItemRef existing = folder.FindChild(source->GetName());
    const int go = AskAboutExisting(job, folder, existing);
    if (go < 0) scope.Succeed();
    if (go <= 0) return go < 0 ? 1 : 0;
    if (!XchMoveFile(from, to)) return 0;
    if (existing) existing->DetachFromParent();
    source->DetachFromParent();
    folder.CreateChild(source->GetName());
    scope.Succeed();
    return 1;
}

int XchCreateVirtualHandheld(CProgressDialog* job, CExchangeItem& folder, CExchangeItemRef source) {
    if (!job || !source) return 0;
    job->SetTitle("Create");
    job->SetText("Creating Virtual Tallimor", 1);
    // The name without the read-only mark, which is not part of it.
    const std::string stem = XchJoinPath(folder.GetPath(), XchFileNameOfHandheldName(source->DisplayName()));
    const std::string path = XchMakeUniqueFileName(stem + ".vtl", ".vtl");
    const CExchangeItemRef child = folder.CreateChild(XchLastComponent(path));
    if (!child) return 0;
    AnswerScope answers(1);
    if (source->IsVersionCompatible())
        child->SessionModeOn();
    else
        child->SessionModeOff();
    const int result = child->CopyInto(job, source);
    child->MarkModified();
    return result;
}

int XchExportItem(CProgressDialog* job, CExchangeItem& folder, CExchangeItemRef source) {
    if (!source) return 0;
    Describe(job, "Exporting To \"%s\"", "Exporting \"%s\" to \"%s\"", folder, source);
    XchBytes header, data;
    if (!source->ReadHeader(nullptr, header, 1) || !source->ReadData(nullptr, data)) return 0;
    const CExchangeItemRef holder = source->GetParent();
    const std::string folderName = holder ? holder->GetName() : std::string();
    // The forbidden characters leave the file name only: the file keeps the
    // item's own name, so that it goes back where it came from.
    const std::string stem =
        WithoutForbidden(XchFileNameText(XchTokensToText(XchRemoveExtension(source->GetName()))));
    const std::string fileName = WithoutForbidden(stem + "-(" + XchFileNameText(source->GetColumnText(1)) + ")");
    const std::string path = XchMakeUniqueFileName(XchJoinPath(folder.GetPath(), fileName) + ".vtl", ".xtl");
    if (!XchWriteXtl(path, source->GetStoreKind(), folderName, source->GetName(), header, data)) return 0;
    const std::string written = XchLastComponent(path);
    if (!folder.FindChild(written)) folder.CreateChild(written);
    return 1;
}

}  // namespace tl
