// NfoDocument: the notebook document, a column of rows (calculation, text,
// link and strip rows) with its name, folder, flags and set-up snapshot, and
// its stored form in every version the notebook has written.
#pragma once

#include <cstdint>
#include <vector>

#include "apps/notefolio/nfo_folder_block.h"
#include "apps/notefolio/nfo_setup_snapshot.h"
#include "base/mb_string.h"
#include "base/ptr_list.h"
#include "base/ref_counted.h"
#include "base/stored_collection.h"

namespace tl {

class GuiObject;
class NfoStripRow;
class NfoUndoGroup;

inline constexpr std::uint8_t kNfoCalcRowMarker = 'R';
inline constexpr std::uint8_t kNfoTextRowMarker = '[';
inline constexpr std::uint8_t kNfoStripRowMarker = '\\';
inline constexpr std::uint8_t kNfoLinkRowMarker = ']';
inline constexpr std::uint16_t kNfoCalcEditorId = 2201;
inline constexpr std::uint16_t kNfoTextEditorId = 2202;
inline constexpr std::uint16_t kNfoDocumentVersion = 13;
// Free memory a row needs before reading starts it.
inline constexpr std::int32_t kNfoRowReserve = 7168;
inline constexpr int kNfoRowFieldLimit = 15360;
// Message 3888 carries this id when a document held data of an unknown kind.
inline constexpr std::uint16_t kNfoUnknownDataMessage = 1509;

class NfoDocument : public StoredCollection {
public:
    NfoDocument();
    ~NfoDocument() override;

    std::uint32_t ClassId() const override { return 201; }
    std::uint16_t HighestVersion() const override { return kNfoDocumentVersion; }
    // Store and Read, as the stream's object writer and reader call them.
    void WriteTo(DataOutStream& out) override { Store(out); }
    void ReadFrom(DataInStream& in) override { Read(in); }

    // The body, the notebook folder block and the end byte.
    void Store(DataOutStream& out);
    // With a last row given, stops after it.
    void Write(DataOutStream& out, const GuiObject* lastRow = nullptr);
    // The folder block and the set-up it read are kept for ApplyRead.
    void Read(DataInStream& in);
    // Once the whole stream has read: the folder block and the set-up go
    // into the handheld, or on any error there the rows go. A document read
    // inside another one changes nothing of the handheld.
    void ApplyRead(DataInStream& in);
    void PrepareWrite();

    // Rows in display order. With owns-rows set, clearing deletes them.
    int RowCount() const { return rowCount_; }
    GuiObject* Row(int index) const { return static_cast<GuiObject*>(rows_.At(index)); }
    void AppendRow(GuiObject* row);
    // With no such position the row is appended (before) or put first (after).
    void InsertRowBefore(GuiObject* position, GuiObject* row);
    void InsertRowAfter(GuiObject* position, GuiObject* row);
    // The new row takes the old one's place; false when the old one is not here.
    bool ReplaceRowWith(GuiObject* oldRow, GuiObject* newRow);
    const PtrList& RowList() const { return rows_; }
    void ClearRows();
    void DetachRows();
    void RemoveRow(GuiObject* row);

    void SetName(const char* text) { name_ = MbString(text); }
    void SetFolder(const char* text) { folder_ = MbString(text); }
    const char* Name() const { return name_.Text(); }
    const char* Folder() const { return folder_.Text(); }
    NfoSetupSnapshot& Snapshot() { return snapshot_; }

    std::uint8_t FlagsA() const { return flagsA_; }
    void SetFlagsA(std::uint8_t value) { flagsA_ = value; }
    std::uint8_t FlagsB() const { return flagsB_; }
    void SetFlagsB(std::uint8_t value) { flagsB_ = value; }
    bool OwnsRows() const { return ownsRows_ != 0; }
    void SetOwnsRows(bool on) { ownsRows_ = on ? 1 : 0; }
    bool ShowProgress() const { return showProgress_ != 0; }
    void SetShowProgress(bool on) { showProgress_ = on ? 1 : 0; }
    bool OlderFormat() const { return olderFormat_ != 0; }
    void SetOlderFormat() { olderFormat_ = 1; }
    void SetProgressTotal(std::uint16_t total) { progressTotal_ = total; }
    // Total and counter back to 0 before a write.
    void ResetProgress() {
        progressTotal_ = 0;
        progressCounter_ = 0;
    }
    std::uint16_t ProgressCounter() const { return progressCounter_; }
    // The version the document was read from (13 for a new one).
    std::uint16_t ReadVersion() const { return readVersion_; }

    // The link text object a link row refers to (null for none).
    StoredObject* LinkText(const GuiObject* row) const;
    // False (nothing kept) for an object that cannot be shared by count.
    bool SetLinkText(GuiObject* row, StoredObject* text);
    // Text links whose value no link row shows any more (the leaving row's
    // included) are let go, and with them their channels to Geometry. Rows
    // on the clipboard and in the undo records (the open group's and the
    // application's) still count.
    void PurgeLinks(const GuiObject* leaving = nullptr, const NfoUndoGroup* open = nullptr);

private:
    GuiObject* ReadRow(DataInStream& in, std::uint8_t marker);
    void DropLink(const GuiObject* row);

    struct RowLink {
        const GuiObject* row;
        ObjRef ref;
        StoredObject* text;
    };

    PtrList rows_;
    MbString name_;
    MbString folder_;
    NfoSetupSnapshot snapshot_;
    std::vector<RowLink> links_;
    NfoStagedFolder readFolder_;
    bool folderRead_ = false;
    std::uint16_t rowCount_ = 0;
    std::uint16_t readVersion_ = kNfoDocumentVersion;
    std::uint8_t flagsA_ = 1;
    std::uint8_t ownsRows_ = 0;
    std::uint8_t showProgress_ = 1;
    std::uint8_t olderFormat_ = 0;
    std::uint8_t flagsB_ = 0;
    std::uint16_t progressTotal_ = 0;
    std::uint16_t progressCounter_ = 0;
};

void NfoWriteRow(DataOutStream& out, NfoDocument& document, GuiObject* row);
void NfoWriteStripRow(DataOutStream& out, NfoStripRow& row);
// A new strip row, or null (the stream then carries the reason or none).
NfoStripRow* NfoReadStripRow(DataInStream& in, NfoDocument& document);
// A note stored as a string by older documents becomes the note's variable.
void NfoConvertOldNote(class NfoStripData& note, const MbString& text);

// Reads one document object reference with the notebook's factory. Objects
// the stream made that nothing kept are deleted; the document, when one was
// read, is the caller's (null with the stream in error when none was).
NfoDocument* NfoReadDocument(DataInStream& in);
// Writes the document as an object reference, both passes of the stream.
void NfoWriteDocument(DataOutStream& out, NfoDocument& document);

}  // namespace tl
