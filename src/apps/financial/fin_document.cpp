#include "apps/financial/fin_document.h"

#include "base/app_data_header.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/stream_errors.h"
#include "base/var_stream.h"

namespace tl {

namespace {

// Page number, field count and setting count.
constexpr std::uint32_t kMinRecordBytes = 12;

FinHistoryNode NewNode(std::int32_t page) {
    return {page, std::make_unique<FinPageData>()};
}

}  // namespace

FinDocument::FinDocument(FinAppWindow* window) : window_(window) {
    LoadSettings();
    MakeTopicList();
}

FinDocument::~FinDocument() {
    StoreSettings();
}

AppDataHeader FinDocument::MakeHeader() {
    return AppDataHeader("Financial", "Calculations", 1, 0);
}

void FinDocument::MakeTopicList() {
    nodes_.clear();
    nodes_.push_back(NewNode(kFinTopicListPage));
    current_ = 0;
}

void FinDocument::AppendPage(std::int32_t page) {
    if (CurrentPage() == kFinTopicListPage) {
        nodes_.clear();
    } else {
        nodes_.erase(nodes_.begin() + current_ + 1, nodes_.end());
    }
    nodes_.push_back(NewNode(page));
    current_ = Count() - 1;
}

void FinDocument::DeleteCurrent() {
    if (CurrentPage() == kFinTopicListPage) return;
    nodes_.erase(nodes_.begin() + current_);
    if (nodes_.empty()) return MakeTopicList();
    // The next node takes the place; without one, the previous.
    if (current_ >= Count()) current_ = Count() - 1;
}

void FinDocument::Reset() {
    MakeTopicList();
}

bool FinDocument::Back() {
    if (current_ == 0) return false;
    --current_;
    return true;
}

bool FinDocument::Forward() {
    if (current_ + 1 >= Count()) return false;
    ++current_;
    return true;
}

void FinDocument::SetCopySetting(int position, int value) {
    if (position < 0 || position >= kFinSettingCount) return;
    settings_[position] = static_cast<std::uint8_t>(value);
    changed_ |= static_cast<std::uint16_t>(1u << position);
}

void FinDocument::LoadSettings() {
    const FinSettings stored;
    for (int i = 0; i < kFinSettingCount; ++i) settings_[i] = static_cast<std::uint8_t>(stored.Get(i));
    changed_ = 0;
}

void FinDocument::StoreSettings() {
    if (changed_ == 0) return;
    FinSettings stored;
    for (int i = 0; i < kFinSettingCount; ++i)
        if (changed_ & (1u << i)) stored.Set(i, settings_[i]);
}

void FinDocument::WriteTo(DataOutStream& out) {
    MakeHeader().WriteTo(out);
    out.WriteU32(static_cast<std::uint32_t>(current_));
    out.WriteU32(static_cast<std::uint32_t>(Count()));
    for (const FinHistoryNode& node : nodes_) {
        out.WriteU32(static_cast<std::uint32_t>(node.page));
        node.record->WriteTo(out);
    }
}

void FinDocument::ReadFrom(DataInStream& in) {
    nodes_.clear();
    AppDataHeader header = MakeHeader();
    header.ReadFrom(in);
    const std::uint32_t index = in.ReadU32();
    const std::uint32_t count = in.ReadU32();
    if (in.IsGood()) {
        // Every record takes at least its three words, so a count beyond the
        // bytes left is refused before anything is made.
        const std::uint32_t size = in.Size();
        const std::uint32_t read = in.TotalRead();
        const std::uint32_t left = size > read ? size - read : 0;
        if (count == 0 || index >= count || count > left / kMinRecordBytes)
            in.LatchError(kStreamErrUnknownData);
    }
    for (std::uint32_t i = 0; i < count && in.IsGood(); ++i) {
        const std::uint32_t page = in.ReadU32();
        if (!in.IsGood()) break;
        if (page >= static_cast<std::uint32_t>(kFinPageCount)) {
            in.LatchError(kStreamErrUnknownData);
            break;
        }
        FinHistoryNode node = NewNode(static_cast<std::int32_t>(page));
        node.record->ReadFrom(in);
        if (in.IsGood()) nodes_.push_back(std::move(node));
    }
    if (!in.IsGood() || nodes_.empty()) {
        MakeTopicList();
        return;
    }
    current_ = static_cast<int>(index);
}

std::int32_t FinDocumentSave(FinDocument& doc, const char* name, const char* folder) {
    return VarWriteWhole(name, folder, kFinDocumentType,
                         [&doc](DataOutStream& out) { doc.WriteTo(out); });
}

std::int32_t FinDocumentLoad(FinDocument& doc, const char* name, const char* folder, bool showError) {
    VarInStream in(name, folder, kFinDocumentType);
    if (!in.TargetExists()) {
        in.Close();
        doc.Reset();
        return 0;
    }
    doc.ReadFrom(in);
    // A read that ran short, or a variable of another type, is data this
    // window does not know, not a lack of memory.
    if (in.HasError() && !in.IsLatched()) in.LatchError(kStreamErrUnknownData);
    const std::int32_t error = in.GetError();
    if (error != 0 && showError) in.ShowError();
    in.Close();
    return error;
}

}  // namespace tl
