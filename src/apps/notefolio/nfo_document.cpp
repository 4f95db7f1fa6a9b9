#include "apps/notefolio/nfo_document.h"

#include <algorithm>

#include "apps/geometry/figures/geo_expr_text_link.h"
#include "apps/geometry/figures/geo_expr_text_value.h"
#include "apps/notefolio/nfo_folder_block.h"
#include "apps/notefolio/nfo_math_expr_editor.h"
#include "apps/notefolio/nfo_row_fields.h"
#include "apps/notefolio/nfo_selection.h"
#include "apps/notefolio/nfo_strip_data.h"
#include "apps/notefolio/nfo_strip_row.h"
#include "apps/notefolio/nfo_undo.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/host_services.h"
#include "base/os_busy_guard.h"
#include "base/stored_member.h"
#include "base/stream_errors.h"
#include "base/var_stream.h"
#include "mathdisplay/mth_box.h"
#include "mathdisplay/mth_bracket_field.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_line_field.h"
#include "mathdisplay/mth_stored.h"
#include "mathdisplay/mth_text_box.h"
#include "os/dialogs/kit/gui_progress.h"
#include "os/os_application.h"

namespace tl {

namespace {

// Where reading places new rows when no notebook window is showing them.
constexpr GuiPoint kNewRowTopLeft{3, 0};
constexpr GuiPoint kNewRowBottomRight{156, 6};
// Reading shows the meter for more rows or bytes than these.
constexpr int kQuietRowCount = 10;
constexpr std::uint32_t kQuietBytes = 10240;
constexpr std::uint16_t kMaxRows = 0xFFFF;
constexpr std::uint8_t kTypeText = 6;

int Percent(int done, int total) {
    return std::min(100, done * 100 / total);
}

void SetEditorId(GuiObject* row, std::uint16_t id) {
    if (auto* view = dynamic_cast<MthScrollView*>(row))
        if (MthEditor* editor = view->GetEditor()) editor->SetId(id);
}

}  // namespace

NfoDocument::NfoDocument() = default;

NfoDocument::~NfoDocument() {
    ClearRows();
}

void NfoDocument::AppendRow(GuiObject* row) {
    rows_.Append(row);
    rowCount_ = std::uint16_t(rows_.Count());
}

void NfoDocument::InsertRowBefore(GuiObject* position, GuiObject* row) {
    if (position != nullptr && rows_.Contains(position))
        rows_.InsertBefore(position, row);
    else
        rows_.Append(row);
    rowCount_ = std::uint16_t(rows_.Count());
}

void NfoDocument::InsertRowAfter(GuiObject* position, GuiObject* row) {
    if (position != nullptr && rows_.Contains(position))
        rows_.InsertAfter(position, row);
    else
        rows_.Prepend(row);
    rowCount_ = std::uint16_t(rows_.Count());
}

bool NfoDocument::ReplaceRowWith(GuiObject* oldRow, GuiObject* newRow) {
    if (!rows_.ReplaceItem(oldRow, newRow)) return false;
    DropLink(oldRow);
    return true;
}

void NfoDocument::ClearRows() {
    links_.clear();
    if (ownsRows_) {
        while (void* row = rows_.TakeFirst()) delete static_cast<GuiObject*>(row);
    }
    rows_.Clear();
    rowCount_ = 0;
}

void NfoDocument::DetachRows() {
    links_.clear();
    rows_.Clear();
    rowCount_ = 0;
}

void NfoDocument::RemoveRow(GuiObject* row) {
    DropLink(row);
    rows_.Remove(row);
    if (rowCount_ > 0) --rowCount_;
}

StoredObject* NfoDocument::LinkText(const GuiObject* row) const {
    for (const RowLink& link : links_)
        if (link.row == row) return link.text;
    return nullptr;
}

bool NfoDocument::SetLinkText(GuiObject* row, StoredObject* text) {
    auto* counted = dynamic_cast<CountedObject*>(text);
    if (text != nullptr && (counted == nullptr || dynamic_cast<NfoDocument*>(text) != nullptr))
        return false;
    DropLink(row);
    if (text != nullptr) links_.push_back({row, ObjRef(counted), text});
    return true;
}

void NfoDocument::PurgeLinks(const GuiObject* leaving, const NfoUndoGroup* open) {
    std::vector<const StoredObject*> shown;
    for (int i = 0; i < RowCount(); ++i) {
        GuiObject* row = Row(i);
        if (row == leaving) continue;
        if (const NfoMathExprEditor* editor = NfoLinkEditor(row)) shown.push_back(editor->Value());
        if (const StoredObject* text = LinkText(row)) shown.push_back(text);
    }
    // A link row cut to the clipboard still has its link: pasted again, it
    // follows its figure as before.
    OsApplication* app = OsCurrentApplication();
    if (const auto* clip = app != nullptr ? dynamic_cast<const NfoClipData*>(app->GetClipboard()) : nullptr)
        if (const NfoDocument* held = clip->Rows(); held != nullptr && held != this)
            for (int i = 0; i < held->RowCount(); ++i)
                if (const NfoMathExprEditor* editor = NfoLinkEditor(held->Row(i))) shown.push_back(editor->Value());
    // So does a link row an undo record holds: deleted, then undone, it
    // follows its figure as before.
    std::vector<GuiObject*> kept;
    if (open != nullptr) open->AddHeldRows(kept);
    if (const auto* group = app != nullptr ? dynamic_cast<const NfoUndoGroup*>(app->InputHandlerObject()) : nullptr)
        group->AddHeldRows(kept);
    for (GuiObject* row : kept)
        if (const NfoMathExprEditor* editor = NfoLinkEditor(row)) shown.push_back(editor->Value());
    bool any = false;
    for (int i = 0; i < Members().Count(); ++i) {
        auto* link = dynamic_cast<GeoExprTextLink*>(MemberAt(i));
        if (link == nullptr || std::find(shown.begin(), shown.end(), link->Value()) != shown.end()) continue;
        link->MarkChanged();
        any = true;
    }
    if (any) ForEachMember();
}

void NfoDocument::DropLink(const GuiObject* row) {
    links_.erase(std::remove_if(links_.begin(), links_.end(),
                                [row](const RowLink& link) { return link.row == row; }),
                 links_.end());
}

void NfoDocument::PrepareWrite() {
    if (OsApplication* app = OsCurrentApplication()) app->SetInputHandler(nullptr);
    ForEachMember();
}

void NfoDocument::Store(DataOutStream& out) {
    Write(out, nullptr);
    NfoWriteNotebookFolder(out);
    out.WriteByte(0);
}

void NfoDocument::Write(DataOutStream& out, const GuiObject* lastRow) {
    const OsBusyGuard busy;
    PrepareWrite();
    StoredCollection::WriteTo(out);
    const int previous = out.SetPackedMode(3);
    out.WriteByte(flagsA_);
    name_.WriteTo(out);
    folder_.WriteTo(out);
    out.WriteByte(flagsB_);
    snapshot_.Write(out);
    out.WriteU16(rowCount_);
    for (int i = 0; i < rows_.Count() && out.IsGood(); ++i) {
        if (HostPollBreak() != 0) break;
        if (progressTotal_ != 0) {
            ++progressCounter_;
            GuiProgressSet(Percent(progressCounter_, progressTotal_));
        }
        GuiObject* row = Row(i);
        NfoWriteRow(out, *this, row);
        if (row == lastRow) break;
    }
    out.WriteByte(0);
    out.SetPacking(previous);
}

void NfoWriteRow(DataOutStream& out, NfoDocument& document, GuiObject* row) {
    const std::uint8_t marker = row->TypeCode();
    out.WriteByte(marker);
    switch (marker) {
        case kNfoCalcRowMarker:
            static_cast<MthLineField*>(row)->Write(out);
            break;
        case kNfoTextRowMarker:
            static_cast<MthBracketField*>(row)->Write(out);
            break;
        case kNfoStripRowMarker:
            NfoWriteStripRow(out, *static_cast<NfoStripRow*>(row));
            break;
        case kNfoLinkRowMarker:
            // The row's typed expression is what the link keeps.
            if (NfoMathExprEditor* editor = NfoLinkEditor(row); editor != nullptr) {
                editor->StoreValueText();
                if (document.LinkText(row) != editor->Value()) document.SetLinkText(row, editor->Value());
            }
            out.WriteObject(document.LinkText(row));
            break;
        default:
            break;
    }
}

void NfoWriteStripRow(DataOutStream& out, NfoStripRow& row) {
    MthBoxOf(row.TitleBox())->Write(out);
    out.WriteU16(row.StoredType());
    StoredObject* data = row.StripData();
    out.WriteByte(data != nullptr ? 1 : 0);
    if (data != nullptr) out.WriteObject(data);
    NfoStripData* note = row.NoteButtonShown() ? row.Note() : nullptr;
    out.WriteByte(note != nullptr ? 1 : 0);
    if (note != nullptr) {
        note->Commit();
        note->WriteBody(out);
    }
}

void NfoConvertOldNote(NfoStripData& note, const MbString& text) {
    NfoVarImage& image = note.Image();
    if (image.Name().empty()) image.Activate();
    RefHandle box(MthTextBox::FromString(text));
    image.DeleteVar();
    {
        VarOutStream out(image.Name().c_str(), image.Folder(), kTypeText);
        for (int pass = 0; pass < 2; ++pass) {
            MthBoxOf(box)->Write(out);
            if (pass == 0) out.Finish();
        }
        out.Close();
    }
    image.Commit();
}

NfoStripRow* NfoReadStripRow(DataInStream& in, NfoDocument& document) {
    const std::uint16_t version = document.ReadVersion();
    if (version <= 1) {
        MbString envelope;
        envelope.ReadFrom(in);
        return nullptr;
    }
    RefHandle title = MthReadBoxChecked(in);
    const std::uint16_t type = in.ReadU16();
    if (in.HasError()) return nullptr;
    NfoStripRow* row = NfoCreateStripRow(type);
    if (row->Kind() == kNfoGenericKind) document.SetOlderFormat();
    const bool withData = version <= 2 || in.ReadByte() != 0;
    if (withData) {
        StoredObject* data = in.ReadObject();
        bool kept = data != nullptr && in.IsGood() && dynamic_cast<NfoDocument*>(data) == nullptr &&
                    row->SetStripData(data);
        if (!kept) {
            if (data != nullptr && in.IsGood()) in.LatchError(kStreamErrUnknownData);
            delete row;
            return nullptr;
        }
    }
    row->SetTitle(title);
    if (version >= 8) {
        const bool withNote = in.ReadByte() != 0;
        row->ShowNoteButton(withNote);
        if (withNote && in.IsGood()) {
            NfoStripData* note = row->CreateNote();
            if (version < 12) {
                MbString text;
                if (text.ReadFrom(in) == 0) NfoConvertOldNote(*note, text);
                in.Refresh();
            } else {
                note->ReadBody(in);
            }
        }
    }
    if (in.HasError()) {
        delete row;
        return nullptr;
    }
    return row;
}

GuiObject* NfoDocument::ReadRow(DataInStream& in, std::uint8_t marker) {
    switch (marker) {
        case kNfoCalcRowMarker: {
            auto* row = new NfoCalcField(kNewRowTopLeft, kNewRowBottomRight, 0, 0, 0, false,
                                         kNfoRowFieldLimit, kNfoRowFieldLimit);
            row->Read(in, readVersion_ >= 4);
            SetEditorId(row, kNfoCalcEditorId);
            return row;
        }
        case kNfoTextRowMarker: {
            auto* row = new NfoTextField(kNewRowTopLeft, kNewRowBottomRight, 0, 0);
            row->Read(in);
            SetEditorId(row, kNfoTextEditorId);
            return row;
        }
        case kNfoStripRowMarker:
            return NfoReadStripRow(in, *this);
        case kNfoLinkRowMarker: {
            MthEndField* row = NfoMakeLinkRow(GuiRect(kNewRowTopLeft.x, kNewRowTopLeft.y, kNewRowBottomRight.x,
                                                      kNewRowBottomRight.y));
            SetEditorId(row, kNfoTextEditorId);
            StoredObject* text = in.ReadObject();
            if (in.HasError() || !SetLinkText(row, text)) {
                if (in.IsGood()) in.LatchError(kStreamErrUnknownData);
                delete row;
                return nullptr;
            }
            if (NfoMathExprEditor* editor = NfoLinkEditor(row); editor != nullptr)
                editor->AdoptValue(dynamic_cast<GeoExprTextValue*>(text));
            // The window lays rows out at their own heights and drops the
            // resize notices queued meanwhile.
            NfoFitLinkRow(*row);
            return row;
        }
        default:
            return nullptr;
    }
}

void NfoDocument::Read(DataInStream& in) {
    const OsBusyGuard busy;
    olderFormat_ = 0;
    ownsRows_ = 1;
    ClearRows();
    name_ = MbString();
    folder_ = MbString();
    flagsB_ = 0;
    bool meter = false;
    int packing = -1;
    {
        // Linked objects of packed documents read with the packed mode word.
        const std::uint16_t previousMode = in.SwapMode(3);
        StoredCollection::ReadFrom(in);
        in.SwapMode(previousMode);
    }
    readVersion_ = StoredVersion();
    if (in.IsGood() && readVersion_ >= 10) packing = in.ReadPackingMode();
    if (in.IsGood() && readVersion_ >= 7) flagsA_ = in.ReadByte();
    if (in.IsGood() && readVersion_ >= 8) {
        name_.ReadFrom(in);
        folder_.ReadFrom(in);
        flagsB_ = in.ReadByte();
    }
    if (in.IsGood() && readVersion_ >= 6) {
        if (readVersion_ >= 13)
            snapshot_.ReadRecord(in);
        else
            snapshot_.ReadOldRecord(in);
        in.Refresh();
    }
    std::uint16_t expected = 0;
    if (in.IsGood() && readVersion_ >= 5) expected = in.ReadU16();
    if (in.IsGood()) {
        const std::uint32_t size = in.Size();
        if (showProgress_ || expected > kQuietRowCount || size > kQuietBytes) {
            GuiProgressBegin();
            meter = true;
        }
        int read = 0;
        while (in.IsGood()) {
            const std::uint8_t marker = in.ReadByte();
            if (marker == 0 || in.HasError()) break;
            if (int code = HostPollBreak()) {
                in.SetError(code);
                break;
            }
            if (expected != 0) GuiProgressSet(Percent(read, expected));
            GuiObject* row = nullptr;
            if (rows_.Count() < kMaxRows && OsCheckFreeMemory(kNfoRowReserve, 0, 0))
                row = ReadRow(in, marker);
            if (row != nullptr && in.HasError()) {
                delete row;
                row = nullptr;
            }
            if (row == nullptr) {
                if (in.IsGood()) in.SetError(kStreamErrNoMemory);
                break;
            }
            AppendRow(row);
            ++read;
        }
    }
    if (packing >= 0) in.SetPacking(packing);
    // The folder block and the set-up go into the handheld only once the
    // whole stream has read (ApplyRead): a refused document, or one inside
    // a refused one, leaves them as they were.
    readFolder_ = NfoStagedFolder();
    folderRead_ = false;
    if (in.IsGood()) {
        if (readVersion_ >= 7) {
            NfoReadNotebookFolder(in, readFolder_);
            folderRead_ = true;
        }
        if (readVersion_ >= 9) in.ReadByte();
    }
    // An error anywhere, the folder block and the end byte included, leaves
    // no rows behind.
    if (in.HasError()) ClearRows();
    ownsRows_ = 0;
    if (meter) GuiProgressEnd();
}

void NfoDocument::ApplyRead(DataInStream& in) {
    if (in.IsGood() && folderRead_)
        if (int r = NfoRestoreNotebookFolder(readFolder_)) in.SetError(r);
    readFolder_ = NfoStagedFolder();
    folderRead_ = false;
    if (in.IsGood()) snapshot_.ApplyRead();
    if (in.HasError()) {
        // No window shows the rows yet.
        ownsRows_ = 1;
        ClearRows();
        ownsRows_ = 0;
    } else if (olderFormat_) {
        OsPostDocumentChanged(kNfoUnknownDataMessage);
    }
}

NfoDocument* NfoReadDocument(DataInStream& in) {
    NfoObjectFactory factory;
    ObjectFactory* previous = in.Factory();
    in.SetFactory(&factory);
    StoredObject* object = in.ReadObject();
    in.SetFactory(previous);
    auto* document = dynamic_cast<NfoDocument*>(object);
    // A null reference or another class is no document either.
    if (document == nullptr && in.IsGood()) in.LatchError(kStreamErrUnknownData);
    if (document != nullptr && in.IsGood()) document->ApplyRead(in);
    // The stream deletes the top object it refuses itself; one of another
    // class is ours to delete, unless a collection read after it took it as
    // a member and frees it with itself.
    if (document == nullptr && object != nullptr && object == factory.First()) {
        auto* member = dynamic_cast<StoredMember*>(object);
        if (member == nullptr || member->Owner() == nullptr) delete object;
    }
    factory.Release(in.Objects());
    // The table points into objects that went with the factory.
    PtrArray& made = in.Objects();
    for (int i = 0; i < made.Count(); ++i) made.SetAt(i, nullptr);
    made.RemoveAll();
    return document;
}

void NfoWriteDocument(DataOutStream& out, NfoDocument& document) {
    out.WriteObject(&document);
    out.Finish();
    out.WriteObject(&document);
}

}  // namespace tl
