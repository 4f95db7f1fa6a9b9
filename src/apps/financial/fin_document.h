// The Financial window's calculation history: one record per calculation the
// user opened, a current position moved back and forward, and its stored form
// in the window's data variable.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "apps/financial/fin_page_data.h"
#include "base/stored_collection.h"
#include "os/os_fin_settings.h"

namespace tl {

class FinAppWindow;

// Pages 0-14 are calculation topics; 15 is the topic list.
inline constexpr std::int32_t kFinTopicListPage = 15;
inline constexpr std::int32_t kFinPageCount = 16;
inline constexpr std::uint32_t kFinWindowType = 236;

inline constexpr const char* kFinDocumentName = "finance";
inline constexpr const char* kFinDocumentFolder = "system";
inline constexpr std::uint8_t kFinDocumentType = 78;

struct FinHistoryNode {
    std::int32_t page;
    std::unique_ptr<FinPageData> record;
};

class FinDocument : public StoredCollection {
public:
    explicit FinDocument(FinAppWindow* window = nullptr);
    // Writes back only the settings the window changed through this document,
    // so changes others made meanwhile to the stored settings survive.
    ~FinDocument() override;

    FinAppWindow* Window() const { return window_; }

    // Drops the forward history (or the topic list) and makes the new
    // calculation current and last.
    void AppendPage(std::int32_t page);
    void DeleteCurrent();
    void Reset();
    bool Back();
    bool Forward();

    int Count() const { return static_cast<int>(nodes_.size()); }
    // True once the history holds more than the topic list.
    bool HoldsEntries() const { return Count() > 1 || CurrentPage() != kFinTopicListPage; }
    int CurrentIndex() const { return current_; }
    std::int32_t CurrentPage() const { return nodes_[current_].page; }
    FinPageData& Current() { return *nodes_[current_].record; }
    std::int32_t PageAt(int index) const { return nodes_[index].page; }
    FinPageData& RecordAt(int index) { return *nodes_[index].record; }

    // The window's own copy of the financial settings.
    int CopySetting(int position) const { return settings_[position]; }
    void SetCopySetting(int position, int value);
    void LoadSettings();
    void StoreSettings();

    void WriteTo(DataOutStream& out) override;
    // Whatever the stream holds, the document afterwards has a current node;
    // any fault leaves the single topic list and an error in the stream.
    void ReadFrom(DataInStream& in) override;
    std::uint32_t ClassId() const override { return kFinWindowType; }
    std::uint16_t HighestVersion() const override { return 1; }

    static AppDataHeader MakeHeader();

private:
    void MakeTopicList();

    FinAppWindow* window_;
    std::vector<FinHistoryNode> nodes_;
    int current_ = 0;
    std::uint8_t settings_[kFinSettingCount] = {};
    std::uint16_t changed_ = 0;  // one bit per setting position
};

// Two-pass write into the variable; the stream's error, 0 on success.
std::int32_t FinDocumentSave(FinDocument& doc, const char* name = kFinDocumentName,
                             const char* folder = kFinDocumentFolder);
// A missing or bad variable leaves the topic list and is not touched. A
// missing one answers 0; a bad one the stream's error, shown first in the
// error box when asked.
std::int32_t FinDocumentLoad(FinDocument& doc, const char* name = kFinDocumentName,
                             const char* folder = kFinDocumentFolder, bool showError = false);

}  // namespace tl
