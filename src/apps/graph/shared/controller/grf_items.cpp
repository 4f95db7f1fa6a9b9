// The controller's list of graph items and the count of the graphs they
// stand for.
#include <memory>

#include "algebra/text/cas_graph_fn.h"
#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_item.h"
#include "apps/graph/shared/window/graph_window_link.h"

namespace tl {

namespace {

constexpr int kMaxGraphs = 255;
constexpr int kListsDiffer = 9;
constexpr int kTooManyGraphs = 2;

}  // namespace

int GraphController::AddItem(std::unique_ptr<GraphItem> item) {
    if (ItemCount >= kMaxItems) return kMaxItems;
    Items[ItemCount++] = item.release();
    if (Owner) Owner->GraphRefreshMenus();
    return ItemCount;
}

void GraphController::RemoveLastItem() {
    if (ItemCount == 0) return;
    delete Items[--ItemCount];
    Items[ItemCount] = nullptr;
    if (Owner) Owner->GraphRefreshMenus();
}

void GraphController::ClearItemCache() {
    while (ItemCount > 0) {
        delete Items[--ItemCount];
        Items[ItemCount] = nullptr;
    }
    if (Owner) Owner->GraphRefreshMenus();
}

int GraphController::CountGraphs(int& count) {
    count = 0;
    for (int i = 0; i < ItemCount; ++i) {
        GraphItem& item = *Items[i];
        ++count;
        if ((item.Flags & GrfItemFlag::kVariableMask) == 0 ||
            (item.Flags & (GrfItemFlag::kSequence | GrfItemFlag::kSequenceResult)) != 0)
            continue;
        if (const int code = item.Compile()) return code;
        int n = 0;
        if (item.Stored)
            if (const int code = CasEvalGraphFunction(item.Stored.get(), item.Variable(), &n))
                return code;
        if (n > 0) {
            item.GraphCount = n;
            item.Flags |= GrfItemFlag::kList;
            count += n - 1;
        }
        if (item.Flags & GrfItemFlag::kParametric) {
            int second = 0;
            if (item.Stored2)
                if (const int code = CasEvalGraphFunction(item.Stored2.get(), "t", &second))
                    return code;
            if (second != n) return kListsDiffer;
        }
        if (count > kMaxGraphs) return kTooManyGraphs;
    }
    return 0;
}

}  // namespace tl
