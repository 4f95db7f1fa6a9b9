#include "apps/diffeq/deq_item_list.h"

#include "base/data_in_stream.h"
#include "base/data_out_stream.h"

namespace tl {

DeqStoredItem* DeqItemList::GetItem(int i) const {
    if (i < 0 || i >= Count()) return nullptr;
    return slots_[static_cast<std::size_t>(i)].get();
}

void DeqItemList::SetItem(int i, std::unique_ptr<DeqStoredItem> item) {
    if (i < 0) return;
    if (i >= Count()) slots_.resize(static_cast<std::size_t>(i) + 1);
    slots_[static_cast<std::size_t>(i)] = std::move(item);
}

void DeqItemList::Truncate(int from) {
    if (from < 0) from = 0;
    if (from < Count()) slots_.resize(static_cast<std::size_t>(from));
    slots_.shrink_to_fit();
}

bool DeqItemList::RemoveAt(int i) {
    if (i < 0 || i >= Count() || !slots_[static_cast<std::size_t>(i)]) return false;
    slots_.erase(slots_.begin() + i);
    return true;
}

void DeqItemList::Write(DataOutStream& out) const {
    out.WriteU16(static_cast<std::uint16_t>(Count()));
    for (const auto& item : slots_) {
        out.WriteByte(item ? 1 : 0);
        if (item) item->Write(out);
    }
}

void DeqItemList::Read(DataInStream& in, int version) {
    slots_.clear();
    if (!in.IsGood()) return;
    const int n = in.ReadU16();
    for (int k = 0; k < n && in.IsGood(); ++k) {
        const std::uint8_t present = in.ReadByte();
        if (!in.IsGood()) break;
        if (present == 0) continue;
        std::unique_ptr<DeqStoredItem> item = NewItem();
        item->Read(in, version);
        slots_.push_back(std::move(item));
    }
    slots_.shrink_to_fit();
}

}  // namespace tl
