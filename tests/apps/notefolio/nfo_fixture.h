// The notebook's tests: the math fields' world (fake fonts, a formatted main
// memory, the event loop) with the set-up flags stored, and helpers that
// write and read documents over memory streams.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "apps/notefolio/nfo_document.h"
#include "apps/notefolio/nfo_strip_row.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "gui/gui_state.h"
#include "mathdisplay/field_fixture.h"
#include "mathdisplay/mth_bracket_field.h"
#include "mathdisplay/mth_box.h"
#include "support/stream_test_support.h"

namespace tl::test {

using Bytes = std::vector<std::uint8_t>;

inline void Word(Bytes& b, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(std::uint8_t(v >> shift));
}
inline void Half(Bytes& b, std::uint16_t v) {
    b.push_back(std::uint8_t(v >> 8));
    b.push_back(std::uint8_t(v));
}
inline void Append(Bytes& b, const Bytes& more) {
    b.insert(b.end(), more.begin(), more.end());
}
inline void Text(Bytes& b, const std::string& text) {
    Word(b, std::uint32_t(text.size()));
    b.insert(b.end(), text.begin(), text.end());
}

struct DocumentDeleter {
    // Rows read belong to whoever shows them; here nobody does.
    void operator()(NfoDocument* document) const {
        document->SetOwnsRows(true);
        delete document;
    }
};
using DocumentPtr = std::unique_ptr<NfoDocument, DocumentDeleter>;

class NfoFixture : public FieldFixture {
protected:
    NfoFixture() {
        std::uint8_t flags[kOsSetupFlags1] = {};
        McsStoreVar("system", "StupFLG1", kOsTypeSetupFlags, kOsSetupFlags1, flags);
        OsLoadSetupFlags();
    }

    static int Store(const char* folder, const char* name, std::uint32_t size,
                     std::uint8_t fill = 0xAB, std::uint8_t type = 4) {
        const Bytes bytes(size, fill);
        return McsStoreVar(folder, name, type, size, bytes.data());
    }
    static Bytes Data(const char* folder, const char* name) {
        McsAddr data = 0;
        std::uint32_t size = 0;
        if (McsFindVar(folder, name, nullptr, nullptr, &data, &size)) return {};
        const std::uint8_t* p = McsPtr(data, size);
        return Bytes(p, p + size);
    }

    static Bytes Written(NfoDocument& document) {
        return WriteTwoPass([&](DataOutStream& out) {
                   out.WriteObject(&document);
               }).bytes;
    }

    // The document read from the bytes and the stream's error.
    static DocumentPtr ReadBack(const Bytes& bytes, std::int32_t* error) {
        DataInStream in;
        ReaderOver(in, bytes);
        DocumentPtr document(NfoReadDocument(in));
        *error = in.GetError();
        return document;
    }

    // A box's stored form, as the editors write it.
    static Bytes BoxBytes(const char* text) {
        const RefHandle box = TextRun(text);
        return WriteTwoPass([&](DataOutStream& out) { MthBoxOf(box)->Write(out); }).bytes;
    }

    static MthLineField* CalcRow(const char* text) {
        auto* row = new MthLineField({3, 0}, {156, 6}, 0, 0, 0, false, kNfoRowFieldLimit,
                                     kNfoRowFieldLimit);
        row->GetEditor()->SetText(MbString(text), false);
        return row;
    }
    static MthBracketField* TextRow(const char* text) {
        auto* row = MthBracketField::MthBracketFieldAt({3, 0}, {156, 6}, 0, 0);
        row->GetEditor()->SetText(MbString(text), false);
        return row;
    }

    static std::string RowText(const GuiObject* row) {
        return Text(dynamic_cast<const MthScrollView*>(row));
    }

    static std::size_t QueuedNotices(std::uint16_t messageId) {
        std::size_t n = 0;
        for (const GuiMessage* m = GuiGetMessageQueue()->Head(); m; m = m->link)
            n += m->type == 3888 && m->data == messageId;
        return n;
    }
};

}  // namespace tl::test
