#include "exchange/xch_transfer_job.h"

#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "exchange/exchange_document.h"
#include "exchange/items/xch_events.h"
#include "exchange/items/xch_tree_roots.h"
#include "exchange/xch_job_scope.h"
#include "exchange/xch_messages.h"
#include "exchange/xch_paths.h"

namespace tl {

namespace {

bool MatchesAny(const std::string& name, std::initializer_list<const char*> patterns) {
    const std::string last = XchLastComponent(name);
    return std::any_of(patterns.begin(), patterns.end(),
                       [&](const char* p) { return fnmatch(p, last.c_str(), FNM_CASEFOLD) == 0; });
}

// Kinds that are PC files already and go to the desktop under their own path.
bool IsPcFileKind(int kind) {
    return kind == kXchKindVirtualHandheld || kind == kXchKindImageFile ||
           kind == kXchKindXtlFile || kind == kXchKindAddinAppFile ||
           kind == kXchKindAddinLanguageFile;
}

}  // namespace

// ---- Transfer job ----

CTransferJobDialog::CTransferJobDialog(XchWindow* owner, CExchangeItemRef target,
                                       CTransferList& list)
    : CProgressDialog(owner), target_(std::move(target)), list_(list) {}

void CTransferJobDialog::DoWork() {
    // The outer scope ends the dialog whatever the target's paste does.
    CJobScope scope(this);
    if (target_ && target_->PasteList(this, list_)) scope.Succeed();
}

bool XchRunTransferJob(CQExchangeDocument*, CTransferList& list, CExchangeItemRef target,
                       XchWindow* owner) {
    if (!target) return false;
    CTransferJobDialog dialog(owner, target, list);
    XchAbortFlag() = 0;
    const int ok = dialog.Run();
    target->MarkModified();
    if (!ok) {
        // An offer to start the assistant holds only for a transfer that went well.
        if (CQExchangeDocument* document = target->Document()) document->StartAssistantAfterTransfer(false);
        return false;
    }
    target->Notify(kXchEventTransferDone);
    return true;
}

bool XchCopyItemInto(CQExchangeDocument* document, CExchangeItemRef item, CExchangeItemRef target,
                     int presetAnswers, XchWindow* owner) {
    AnswerScope answers(presetAnswers);
    CTransferList list;
    list.Add(std::move(item));
    list.SetMode(kXchTransferCopy);
    return XchRunTransferJob(document, list, std::move(target), owner);
}

// ---- Drop effects ----

int XchAllowedEffects(const CTransferList& list) {
    return kXchDropCopy | kXchDropLink | kXchDropScroll | (list.AllCanMove() ? kXchDropMove : 0);
}

bool XchOffersFiles(const CTransferList& list) {
    return std::any_of(list.Items().begin(), list.Items().end(), [](const CExchangeItemRef& item) {
        const int kind = item->GetKind();
        return (kind >= kXchKindVirtualHandheld && kind <= kXchKindXtlFile) ||
               kind == kXchKindAddinAppFile || kind == kXchKindAddinLanguageFile;
    });
}

int XchDropEffect(const CTransferList& list, CExchangeItemRef target, int keyState) {
    const bool control = keyState & kXchKeyControl;
    const bool shift = keyState & kXchKeyShift;
    if (control && shift) return kXchDropLink;
    if (control) return kXchDropCopy;
    if (keyState & kXchKeyAlt)
        return list.AllCanMove() && list.TargetAcceptsAll(target) ? kXchDropMove : kXchDropCopy;
    if (!target) return kXchDropNone;
    if (target->GetChildSession() != list.SourceSession()) return kXchDropCopy;
    return list.AllCanMove() ? kXchDropMove : kXchDropCopy;
}

int XchDropWithEffect(CQExchangeDocument* document, CTransferList& list, CExchangeItemRef target,
                      int effect) {
    switch (effect) {
        case kXchDropCopy:
            list.SetMode(kXchTransferCopy);
            break;
        case kXchDropMove:
            list.SetMode(kXchTransferMove);
            break;
        case kXchDropLink:
            list.SetMode(kXchTransferLink);
            break;
        default:
            return 0;
    }
    return XchRunTransferJob(document, list, std::move(target), nullptr) ? effect : 0;
}

int XchDropMenu(CQExchangeDocument* document, CTransferList& list, CExchangeItemRef target,
                int proposed, int allowed, const XchDropMenuTracker& track) {
    std::vector<XchDropMenuEntry> entries;
    if ((allowed & kXchDropMove) && list.TargetAcceptsAll(target))
        entries.push_back({kXchDropMove, "Move To Here"});
    if (allowed & kXchDropCopy) entries.push_back({kXchDropCopy, "Copy To Here"});
    entries.push_back({});
    entries.push_back({0, "Cancel"});
    const int chosen = track ? track(entries, proposed) : 0;
    if (chosen != kXchDropCopy && chosen != kXchDropMove) return 0;
    // Only an entry that was offered counts.
    if (std::none_of(entries.begin(), entries.end(),
                     [chosen](const XchDropMenuEntry& e) { return e.command == chosen; }))
        return 0;
    return XchDropWithEffect(document, list, std::move(target), chosen);
}

int XchIsExchangeFile(const std::string& name) {
    return MatchesAny(name, {"*.vtl", "*.xtl", "*.tla", "*.lng"}) ? 1 : 0;
}

int XchIsImportableFile(const std::string& name) {
    return MatchesAny(name, {"*.fls", "*.mcs"}) || XchIsExchangeFile(name) ? 1 : 0;
}

// ---- Files for the desktop ----

CDesktopExport::CDesktopExport(CQExchangeDocument* document, const CTransferList& list,
                               std::string folder)
    : document_(document), items_(list.Items()), folder_(std::move(folder)), listeners_(this) {}

CDesktopExport::~CDesktopExport() {
    if (!ended_) End(false);
}

void CDesktopExport::Sort(const CExchangeItemRef& item, std::vector<CExchangeItemRef>& direct,
                          std::vector<CExchangeItemRef>& exported) {
    const int kind = item->GetKind();
    if (IsPcFileKind(kind)) {
        direct.push_back(item);
    } else if (kind == kXchKindFile) {
        exported.push_back(item);
    } else if (kind == kXchKindHandheldFolder) {
        // A folder goes as its variables, not as a folder.
        if (!item->Loaded()) item->Populate();
        const std::vector<CExchangeItemRef> children = item->Children();
        for (const CExchangeItemRef& child : children)
            if (child.Get() != item->Placeholder().Get()) Sort(child, direct, exported);
    }
}

const std::vector<std::string>& CDesktopExport::Files() {
    if (built_) return files_;
    built_ = true;
    std::vector<CExchangeItemRef> direct;
    std::vector<CExchangeItemRef> exported;
    for (const CExchangeItemRef& item : items_) Sort(item, direct, exported);
    sources_.reserve(direct.size() + exported.size());
    if (!exported.empty() && !folder_.empty()) {
        exportRoot_ = CExchangeItemRef(new CFolderPaneRootItem(document_));
        const CExchangeItemRef folder = exportRoot_->CreateChild(folder_);
        if (folder) {
            listeners_.Subscribe(exportRoot_, kXchEventAdded, &CDesktopExport::OnAdded);
            for (const CExchangeItemRef& item : exported) {
                sources_.push_back(Source{item, {}, true});
                current_ = &sources_.back();
                folder->CopyInto(nullptr, item);
            }
            current_ = nullptr;
            listeners_.Clear();
        }
    }
    for (const CExchangeItemRef& item : direct) {
        const std::string path = item->GetPath();
        if (path.empty()) continue;
        sources_.push_back(Source{item, {path}, false});
        files_.push_back(path);
    }
    return files_;
}

void CDesktopExport::OnAdded(CExchangeItemRef item) {
    if (!current_ || item->GetKind() == kXchKindPcPathFolder) return;
    const std::string path = item->GetPath();
    // Only what landed in the drag's own folder is ours.
    if (XchParentPath(path) != folder_) return;
    current_->files.push_back(path);
    files_.push_back(path);
}

void CDesktopExport::End(bool moved) {
    if (ended_) return;
    ended_ = true;
    if (moved) {
        for (const Source& source : sources_) {
            // Only a source whose own files were all taken away was moved.
            if (source.files.empty() ||
                std::any_of(source.files.begin(), source.files.end(), XchPathExists))
                continue;
            if (source.exported)
                XchDeleteMovedSource(source.item);
            else if (source.item->ParentPointer())
                source.item->DetachFromParent();
        }
    }
    std::error_code error;
    for (const Source& source : sources_)
        if (source.exported)
            for (const std::string& file : source.files) std::filesystem::remove(file, error);
    if (exportRoot_) exportRoot_->ForgetContents();
    exportRoot_.Release();
}

}  // namespace tl
