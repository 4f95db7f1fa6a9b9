#include "exchange/items/xch_move.h"

#include "exchange/items/xch_backend.h"
#include "exchange/items/xch_copy.h"
#include "exchange/xch_dialogs.h"
#include "exchange/xch_job_scope.h"
#include "exchange/xch_messages.h"

namespace tl {

int XchMoveFileTo(CProgressDialog* job, CExchangeItem& item, CExchangeItemRef destination) {
    if (!destination) return 0;
    CJobScope scope(job);
    if (job) {
        job->SetTitle("Move");
        job->SetText(XchFormat("Moving \"%s\" to \"%s\"", {item.GetDisplayName(), destination->GetDisplayName()}), 1);
    }
    const CExchangeItemRef self(&item);
    XchBytes header;
    if (!item.ReadHeader(job, header, 1)) return 0;
    std::uint8_t condition = 0;
    // Unlike a copy, a refusal here shows no memory error.
    if (!destination->CheckIncoming(job, header, item.GetName(), condition, 1)) return 0;
    const int answer = XchAskVariableCondition(destination, XchJobWindow(job), self, condition);
    if (answer % kXchApplyToAll == kXchAnswerCancel) return 0;
    if (answer % kXchApplyToAll == kXchAnswerSkip) {
        scope.Succeed();
        return 1;
    }
    CExchangeClient* client = item.GetParentClient();
    if (!client) return 0;
    CExchangeRequest request(job, self);
    if (!client->MoveItem(request, destination)) return 0;
    if (const CExchangeItemRef parent = item.GetParent()) parent->RemoveChild(self);
    if (!destination->FindChild(item.GetName())) destination->InsertChild(self, 1, 1);
    scope.Succeed();
    return 1;
}

int XchMoveFolderTo(CProgressDialog* job, CExchangeItem& folder, CExchangeItemRef destination) {
    if (!destination) return 0;
    const CExchangeItemRef self(&folder);
    CExchangeClient* client = folder.GetChildClient();
    if (!client) return 0;
    CExchangeRequest request(job, self);
    if (!client->MoveFolder(request, destination)) return 0;
    if (const CExchangeItemRef parent = folder.GetParent()) parent->RemoveChild(self);
    if (const CExchangeItemRef merged = destination->FindChild(folder.GetName())) {
        // The back-end merged the folder into one there: that one lists
        // what it now holds (the moved folder, out of the tree, reaches no
        // back-end any more).
        if (merged->Loaded()) {
            if (CExchangeClient* target = merged->GetChildClient()) {
                CExchangeRequest listing(job, merged);
                target->Enumerate(listing);
            }
        }
        merged->Populate();
        return 1;
    }
    if (destination->Loaded()) destination->InsertChild(self, 1, 1);
    folder.Populate();
    return 1;
}

}  // namespace tl
