// A Geometry link row keeps its expression value through a saved notebook.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "apps/geometry/figures/geo_expr_text_link.h"
#include "apps/geometry/figures/geo_expr_text_value.h"
#include "apps/geometry/figures/geo_point.h"
#include "apps/geometry/figures/os_ref_attached.h"
#include "apps/geometry/geo_document.h"
#include "apps/notefolio/nfo_math_expr_editor.h"
#include "apps/notefolio/nfo_state.h"
#include "apps/notefolio/nfo_strip_row.h"
#include "apps/notefolio/nfo_window.h"
#include "mathdisplay/mth_text_box.h"
#include "mathdisplay/mth_bracket_field.h"
#include "base/stream_errors.h"
#include "nfo_fixture.h"

namespace tl {
namespace {

class NfoLinkRowTest : public test::NfoFixture {
protected:
    NfoLinkRowTest() { NfoRegisterServices(); }
    ~NfoLinkRowTest() override { NfoResetState(); }

    // A document with one link row holding the text.
    static test::Bytes SavedWithLink(const char* text) {
        NfoDocument document;
        document.SetOwnsRows(true);
        auto* row = new MthEndField({3, 0}, {156, 6}, 0, 0);
        document.AppendRow(row);
        auto* value = new GeoExprTextValue(MbString(text));
        EXPECT_TRUE(document.SetLinkText(row, value));
        return Written(document);
    }
};

TEST_F(NfoLinkRowTest, ASavedLinkReadsBackWithItsValue) {
    const test::Bytes bytes = SavedWithLink("x^2");
    std::int32_t error = -1;
    test::DocumentPtr back = ReadBack(bytes, &error);
    ASSERT_EQ(error, 0);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->RowCount(), 1);
    auto* value = dynamic_cast<GeoExprTextValue*>(back->LinkText(back->Row(0)));
    ASSERT_NE(value, nullptr);
    EXPECT_STREQ(value->GetText().Text(), "x^2");
    EXPECT_EQ(Written(*back), bytes);
}

TEST_F(NfoLinkRowTest, ATypedLinkRowIsSavedAndShownAgain) {
    NfoDocument document;
    document.SetOwnsRows(true);
    MthEndField* row = NfoMakeLinkRow(GuiRect(3, 0, 156, 6));
    document.AppendRow(row);
    NfoMathExprEditor* editor = NfoLinkEditor(row);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->Value(), nullptr);
    ASSERT_TRUE(editor->Editing().TypeText(MbString("x^2")));
    const test::Bytes bytes = Written(document);
    EXPECT_EQ(document.LinkText(row), editor->Value());
    EXPECT_STREQ(editor->Value()->GetText().Text(), "x^2");

    std::int32_t error = -1;
    test::DocumentPtr back = ReadBack(bytes, &error);
    ASSERT_EQ(error, 0);
    ASSERT_EQ(back->RowCount(), 1);
    NfoMathExprEditor* shown = NfoLinkEditor(back->Row(0));
    ASSERT_NE(shown, nullptr);
    // Shown as the parsed box (a power), its stored text as typed.
    EXPECT_STREQ(shown->GetText(false).Text(), "x^(2)");
    EXPECT_EQ(MthAsPlainText(shown->Root()), nullptr);
    EXPECT_STREQ(shown->Value()->GetText().Text(), "x^2");
    EXPECT_TRUE(shown->ShowsValue());
    EXPECT_EQ(back->LinkText(back->Row(0)), shown->Value());
    EXPECT_EQ(Written(*back), bytes);
}

TEST_F(NfoLinkRowTest, AStoredTextThatDoesNotParseIsShownAndWrittenBackAsItWas) {
    // A tab is shown as a space, yet the file keeps the tab.
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {{"1+", "1+"}, {"x^^2", "x^^2"}, {"@1*2", "@1*2"}, {"(", "("}, {"1\t+", "1 +"}};
    for (const auto& c : cases) {
        const test::Bytes bytes = SavedWithLink(c.stored);
        std::int32_t error = -1;
        test::DocumentPtr back = ReadBack(bytes, &error);
        ASSERT_EQ(error, 0) << c.stored;
        NfoMathExprEditor* shown = NfoLinkEditor(back->Row(0));
        ASSERT_NE(shown, nullptr) << c.stored;
        EXPECT_STREQ(shown->GetText(false).Text(), c.shown);
        EXPECT_TRUE(shown->ShowsValue()) << c.stored;
        EXPECT_EQ(Written(*back), bytes) << c.stored;
    }
    // Once the entry changes, the entry is what is stored.
    const test::Bytes bytes = SavedWithLink("1\t+");
    std::int32_t error = -1;
    test::DocumentPtr back = ReadBack(bytes, &error);
    ASSERT_EQ(error, 0);
    NfoMathExprEditor* shown = NfoLinkEditor(back->Row(0));
    ASSERT_TRUE(shown->SetText(MbString("1+2"), false));
    Written(*back);
    EXPECT_STREQ(shown->Value()->GetText().Text(), "1+2");
}

TEST_F(NfoLinkRowTest, ALinkTextSharedWithAGeometryLinkIsWrittenOnceAndReadBackShared) {
    NfoDocument document;
    document.SetOwnsRows(true);
    MthEndField* row = NfoMakeLinkRow(GuiRect(3, 0, 156, 6));
    document.AppendRow(row);
    NfoMathExprEditor* editor = NfoLinkEditor(row);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->Editing().TypeText(MbString("q^3")));
    editor->StoreValueText();
    ASSERT_TRUE(document.AddMember(new GeoExprTextLink(&document, editor->Value())));
    const test::Bytes bytes = Written(document);
    const std::string text = "q^3";
    const auto first = std::search(bytes.begin(), bytes.end(), text.begin(), text.end());
    ASSERT_NE(first, bytes.end());
    EXPECT_EQ(std::search(first + 1, bytes.end(), text.begin(), text.end()), bytes.end())
        << "written once";

    std::int32_t error = -1;
    test::DocumentPtr back = ReadBack(bytes, &error);
    ASSERT_EQ(error, 0);
    ASSERT_EQ(back->Members().Count(), 1);
    auto* link = dynamic_cast<GeoExprTextLink*>(back->MemberAt(0));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->LinkOwner(), back.get());
    ASSERT_EQ(back->RowCount(), 1);
    EXPECT_EQ(static_cast<StoredObject*>(link->Value()), back->LinkText(back->Row(0)));
    EXPECT_STREQ(NfoLinkEditor(back->Row(0))->GetText(false).Text(), "q^(3)");
    EXPECT_EQ(Written(*back), bytes);
}

TEST_F(NfoLinkRowTest, AGeometryStripCarriesItsSheetWithoutASetUpSnapshot) {
    NfoDocument document;
    document.SetOwnsRows(true);
    NfoStripRow* strip = NfoCreateStripRow(206);
    document.AppendRow(strip);
    auto* sheet = dynamic_cast<GeoDocument*>(strip->StripData());
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(strip->KeepsSetup());
    sheet->BeginOperation();
    sheet->Store().Add(new GeoPoint(BcdValue::BcdValFromInt(2), BcdValue::BcdValFromInt(3)));
    const test::Bytes bytes = Written(document);

    std::int32_t error = -1;
    test::DocumentPtr back = ReadBack(bytes, &error);
    ASSERT_EQ(error, 0);
    ASSERT_EQ(back->RowCount(), 1);
    auto* read = dynamic_cast<NfoStripRow*>(back->Row(0));
    ASSERT_NE(read, nullptr);
    auto* readSheet = dynamic_cast<GeoDocument*>(read->StripDataIfAny());
    ASSERT_NE(readSheet, nullptr);
    EXPECT_EQ(read->Holder(), nullptr) << "no set-up snapshot beside the sheet";
    EXPECT_EQ(readSheet->Store().Count(), 1);
    EXPECT_EQ(Written(*back), bytes);
}

TEST_F(NfoLinkRowTest, AValueCutShortFailsTheRowWithTheStreamsError) {
    const std::string text = "x^2+y^2=4";
    test::Bytes bytes = SavedWithLink(text.c_str());
    // The value's text ends where the row does: cut inside it.
    const auto at = std::search(bytes.begin(), bytes.end(), text.begin(), text.end());
    ASSERT_NE(at, bytes.end());
    bytes.erase(at + 3, bytes.end());
    std::int32_t error = 0;
    test::DocumentPtr back = ReadBack(bytes, &error);
    EXPECT_NE(error, 0);
    if (back) {
        for (int i = 0; i < back->RowCount(); ++i) {
            auto* value = dynamic_cast<GeoExprTextValue*>(back->LinkText(back->Row(i)));
            EXPECT_EQ(value, nullptr) << "no half-made value is kept";
        }
    }
}

// What a link field sits in: answers the target request with its document.
class LinkHost : public GuiObject {
public:
    explicit LinkHost(NfoDocument* document) : GuiObject(GuiRect(0, 0, 159, 100), 0, 0), document_(document) {}
    uint16_t Message(GuiMessage& m) override {
        if (m.type != kNfoLinkTargetRequest) return GuiObject::Message(m);
        *static_cast<StoredCollection**>(m.Pointer0()) = document_;
        return 1;
    }

private:
    NfoDocument* document_;
};

// Something to watch for a port.
class Watched : public OsRefObject {
public:
    int ObjectType() const override { return 1; }
};

// A port on the Geometry side offering a measurement's text.
class TextPort : public OsRefLink {
public:
    TextPort(int type, const char* text, int* deaths, StoredCollection* owner = nullptr)
        : type_(type), text_(text), deaths_(deaths) {
        // The port's handle owns what it watches.
        Init(owner, new Watched);
    }
    ~TextPort() override { ++*deaths_; }
    int ObjectType() const override { return type_; }
    OsRefItem* Produce() override { return new GeoExprTextItem(MbString(text_)); }
    int Accept() override { return 0; }

private:
    int type_;
    const char* text_;
    int* deaths_;
};

// The key owner: offers whatever the test puts in, once.
class Offerer : public GuiObject {
public:
    Offerer() : GuiObject(GuiRect(0, 110, 20, 120), 0, 0) {}
    uint16_t Message(GuiMessage& m) override {
        if (m.type != GuiMsg::kDraggedClip) return GuiObject::Message(m);
        *static_cast<std::unique_ptr<OsClipData>*>(m.Pointer0()) = std::move(offer);
        return 0;
    }
    std::unique_ptr<OsClipData> offer;
};

class NfoLinkFieldTest : public NfoLinkRowTest {
protected:
    NfoLinkFieldTest() {
        document.SetOwnsRows(false);
        host = Make<LinkHost>(root.get(), &document);
        row = NfoMakeLinkRow(GuiRect(3, 0, 156, 6));
        host->GuiObject::Add(row, false);
        document.AppendRow(row);
        editor = NfoLinkEditor(row);
        offerer = Make<Offerer>(root.get());
        pm->SetKeyOwner(offerer);
    }
    ~NfoLinkFieldTest() override { document.DetachRows(); }

    void Offer(std::unique_ptr<OsRefObject> object) {
        offerer->offer = object ? std::make_unique<OsClipData>(std::make_unique<OsRefAttached>(std::move(object)))
                                : nullptr;
    }
    int TextLinks() const {
        int n = 0;
        for (int i = 0; i < document.Members().Count(); ++i)
            n += dynamic_cast<GeoExprTextLink*>(document.MemberAt(i)) != nullptr;
        return n;
    }

    NfoDocument document;
    LinkHost* host = nullptr;
    MthEndField* row = nullptr;
    NfoMathExprEditor* editor = nullptr;
    Offerer* offerer = nullptr;
};

TEST_F(NfoLinkFieldTest, WithoutAnOfferOrWithATextLinkOfferedTheBoxIsInserted) {
    int deaths = 0;
    for (const bool offerTextLink : {false, true}) {
        editor->Editing().Clear();
        GeoExprTextValue* before = editor->Value();
        if (offerTextLink)
            Offer(std::make_unique<TextPort>(static_cast<int>(kGeoExprTextLinkKind), "9", &deaths));
        EXPECT_FALSE(editor->InsertOrLink(test::TextRun("x+1"))) << offerTextLink;
        EXPECT_STREQ(editor->GetText(false).Text(), "x+1") << offerTextLink;
        EXPECT_EQ(editor->Value(), before) << "the value is kept";
        EXPECT_EQ(TextLinks(), 0) << offerTextLink;
    }
    EXPECT_EQ(deaths, 1) << "the offered link is freed once";
}

TEST_F(NfoLinkFieldTest, AnOfferedGeometryPortRenewsTheLinkAndDrivesTheField) {
    int deaths = 0;
    NfoDocument sheet;
    GeoExprTextValue* before = editor->Value();
    ASSERT_TRUE(editor->Editing().TypeText(MbString("y")));
    // The old value's links go with it.
    ASSERT_TRUE(document.AddMember(new GeoExprTextLink(&document, before)));
    Offer(std::make_unique<TextPort>(77, "3.5", &deaths, &sheet));
    EXPECT_TRUE(editor->InsertOrLink(test::TextRun("x+1")));
    EXPECT_NE(editor->Value(), before);
    EXPECT_STREQ(editor->GetText(false).Text(), "3.5") << "the port's text, not the box";
    ASSERT_EQ(TextLinks(), 1);
    auto* link = dynamic_cast<GeoExprTextLink*>(document.MemberAt(document.Members().Count() - 1));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->Value(), editor->Value());
    ASSERT_NE(link->Peer(), nullptr);
    EXPECT_EQ(link->Peer()->ObjectType(), 77);
    EXPECT_EQ(deaths, 0) << "the port lives on in its list";
    EXPECT_EQ(sheet.Members().Count(), 2) << "the port and its channel";
}

TEST_F(NfoLinkFieldTest, WithoutATargetTheRenewalFailsAndTheOfferIsFreed) {
    int deaths = 0;
    auto* loose = NfoMakeLinkRow(GuiRect(3, 20, 156, 26));
    root->GuiObject::Add(loose, false);
    NfoMathExprEditor* field = NfoLinkEditor(loose);
    EXPECT_EQ(field->Target(), nullptr);
    EXPECT_EQ(editor->Target(), &document);
    Offer(std::make_unique<TextPort>(77, "3.5", &deaths));
    EXPECT_FALSE(field->InsertOrLink(test::TextRun("z")));
    EXPECT_STREQ(field->GetText(false).Text(), "z");
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(TextLinks(), 0);
}

TEST_F(NfoLinkFieldTest, ADroppedGeometryPortLinksAndTheClipboardsOwnIsLeftAlone) {
    int deaths = 0;
    NfoDocument sheet;
    // On the clipboard: pasting it takes nothing out of it.
    pm->SetClipboard(std::make_unique<OsClipData>(
                         std::make_unique<OsRefAttached>(std::make_unique<TextPort>(77, "1", &deaths, &sheet))),
                     false);
    RefHandle box;
    editor->ConvertClipboard(pm->GetClipboard(), box);
    EXPECT_NE(static_cast<const OsRefAttached*>(pm->GetClipboard()->Attached())->Object(), nullptr);
    EXPECT_EQ(TextLinks(), 0);
    // Dropped: linked, nothing to paste.
    OsClipData dropped(std::make_unique<OsRefAttached>(std::make_unique<TextPort>(77, "2.5", &deaths, &sheet)));
    EXPECT_FALSE(editor->ConvertClipboard(&dropped, box));
    EXPECT_EQ(TextLinks(), 1);
    EXPECT_STREQ(editor->GetText(false).Text(), "2.5");
    EXPECT_EQ(deaths, 0);
    pm->SetClipboard(nullptr, false);
    EXPECT_EQ(deaths, 1) << "the clipboard's port goes with it";
}

TEST_F(NfoLinkFieldTest, TheFieldOffersItsTextThroughALinkOnItsValue) {
    ASSERT_TRUE(editor->Editing().TypeText(MbString("r^2")));
    GuiSetPointerOwner(editor);
    std::unique_ptr<OsClipData> slot;
    GuiMessage request;
    request.type = GuiMsg::kDraggedClip;
    request.target = editor;
    request.SetPointer0(&slot);
    editor->Message(request);
    ASSERT_NE(slot, nullptr);
    EXPECT_STREQ(editor->Value()->GetText().Text(), "r^2") << "stored before offering";
    std::unique_ptr<OsRefObject> taken = OsTakeOfferedObject(*slot);
    auto* link = dynamic_cast<GeoExprTextLink*>(taken.get());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->Value(), editor->Value());
    EXPECT_EQ(link->LinkOwner(), &document);
    EXPECT_EQ(OsTakeOfferedObject(*slot), nullptr) << "taken once";
}

TEST_F(NfoLinkRowTest, ATextLinkWatchingALinkIsRefused) {
    // Found by fuzzing: a text link whose target is a text link (here
    // itself) deleted itself through its own count.
    const test::Bytes bytes = {
        0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0xC9, 0x00, 0x0D, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00,
        0x00, 0x02, 0x00, 0x00, 0x01, 0xF8, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00,
        0x01, 0xF8, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x03, 0x00, 0x00, 0x01, 0xFA, 0x00, 0x00, 0x00, 0x05, 0x78, 0x5E, 0x32, 0x2B, 0x31, 0x03,
        0x05, 0x01, 0x00, 0x00, 0x00, 0x00, 0x86, 0x04, 0x8A, 0x07, 0x01, 0x30, 0x86, 0x06, 0x01, 0x04,
        0x98, 0x11, 0x98, 0x1D, 0xA0, 0x18, 0x05, 0x09, 0x00, 0x00, 0x02, 0x00, 0x88, 0x3F, 0x04, 0x01,
        0x00, 0x02, 0x5D, 0x86, 0x46, 0x03, 0x03, 0x5C, 0x02, 0x8E, 0x4D, 0xAC, 0x02, 0x01, 0x76, 0x8E,
        0x97, 0x00, 0x00,
    };
    std::int32_t error = 0;
    test::DocumentPtr back = ReadBack(bytes, &error);
    EXPECT_NE(error, 0);
}

TEST_F(NfoLinkRowTest, AFigureLinkInPlaceOfTheDocumentIsRefusedAndFreedByItsSheet) {
    // Found by fuzzing: the stream's first object is a figure link that the
    // sheet read after it holds as a member; deleting it beside the sheet
    // freed it twice.
    const test::Bytes bytes = {
        0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x01, 0xF7, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0xCE,
        0x00, 0x05, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x03, 0x03, 0x04,
        0x00, 0x00, 0x00, 0x00, 0x86, 0x04, 0x8C, 0x07, 0x86, 0x05, 0x01, 0x05, 0x92, 0x0C, 0x01, 0x60,
        0x96, 0x0C, 0x96, 0x0C, 0x02, 0x00, 0x10, 0x96, 0x18, 0x01, 0x10, 0x88, 0x07, 0x01, 0x03, 0x86,
        0x09, 0x11, 0x01, 0x86, 0x48, 0x02, 0x01, 0x76, 0x8E, 0x16, 0x01, 0x02, 0x88, 0x07, 0x01, 0x72,
        0x86, 0x09, 0x01, 0x06, 0x8E, 0x0D, 0x02, 0x02, 0x41, 0x86, 0x09, 0x01, 0x1A, 0x90, 0x27, 0x01,
        0x4C, 0x8E, 0x27, 0x8A, 0x0D, 0x01, 0x43, 0x90, 0x0D, 0x01, 0x75, 0x98, 0x1A, 0x01, 0x78, 0x98,
        0x1A, 0x01, 0x79, 0x8E, 0x0D, 0x01, 0x04, 0x86, 0x71, 0x01, 0x01, 0x88, 0x71, 0x88, 0x5B, 0x01,
        0x05, 0x92, 0x0C, 0x01, 0x60, 0x96, 0x0C, 0x96, 0x0C, 0x02, 0xDD, 0x01, 0x78, 0x03, 0x04, 0x7F,
        0x00, 0x00, 0x01, 0x03, 0x86, 0x09, 0x01, 0x01, 0x86, 0x48, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF,
        0x7F, 0x61, 0x6C, 0x67, 0x65, 0x62, 0x72, 0x61, 0x86, 0x15, 0x86, 0x18, 0x8A, 0x06, 0x94, 0x0B,
        0xA8, 0x15, 0x8A, 0x29, 0x02, 0x03, 0x52, 0x86, 0x45, 0x02, 0x06, 0x86, 0x83, 0x8C, 0x0E, 0x01,
        0x01, 0x92, 0x15, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x4E, 0x6F, 0x66, 0x6F, 0x00, 0x00,
        0x00, 0x00, 0x00,
    };
    std::int32_t error = 0;
    test::DocumentPtr back = ReadBack(bytes, &error);
    EXPECT_EQ(back, nullptr);
    EXPECT_NE(error, 0);
}

TEST_F(NfoLinkRowTest, ASheetReachedFirstThroughItsStripReadsBackWithItsLinkedSegment) {
    // Found by fuzzing: both ends of the channel are the sheet's port, so
    // the notebook's text link is joined to nothing. Written again, the
    // sheet is first reached through its strip, and its port carries the
    // segment in full among the sheet's members, ahead of its figures:
    // that document was refused (1509).
    const test::Bytes bytes = {
        0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0xC9, 0x00, 0x0D, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00,
        0x00, 0x02, 0x00, 0x00, 0x01, 0xF8, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x03, 0x00, 0x00, 0x01, 0xFC, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x01, 0xF7, 0x00, 0x00,
        0x00, 0x05, 0x00, 0x00, 0x00, 0xCE, 0x00, 0x05, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x04,
        0x00, 0x00, 0x00, 0x03, 0x03, 0x04, 0x00, 0x00, 0x00, 0x00, 0x86, 0x04, 0x8C, 0x07, 0x86, 0x05,
        0x01, 0x05, 0x92, 0x0C, 0x01, 0x60, 0x96, 0x0C, 0x96, 0x0C, 0x02, 0x00, 0x10, 0x96, 0x18, 0x01,
        0x10, 0x88, 0x07, 0x01, 0x03, 0x86, 0x09, 0x01, 0x01, 0x86, 0x48, 0x02, 0x01, 0x76, 0x8E, 0x16,
        0x01, 0x02, 0x88, 0x07, 0x01, 0x72, 0x86, 0x09, 0x01, 0x06, 0x8E, 0x0D, 0x02, 0x02, 0x41, 0x86,
        0x09, 0x01, 0x1A, 0x90, 0x27, 0x01, 0x4C, 0x8E, 0x27, 0x8A, 0x0D, 0x01, 0x43, 0x98, 0x0D, 0x01,
        0x75, 0x98, 0x1A, 0x01, 0x78, 0x98, 0x1A, 0x01, 0x79, 0x8E, 0x0D, 0x01, 0x04, 0x86, 0x71, 0x01,
        0x01, 0x88, 0x71, 0x88, 0x5B, 0x01, 0x1B, 0x86, 0xBD, 0x06, 0x1B, 0xC4, 0x42, 0x20, 0x01, 0x20,
        0x90, 0x90, 0x01, 0x07, 0x86, 0x06, 0x86, 0x04, 0x07, 0x00, 0x07, 0xC8, 0xCA, 0x20, 0x03, 0x60,
        0x88, 0xDC, 0x03, 0x01, 0x42, 0x40, 0x86, 0xE3, 0x04, 0xD0, 0x36, 0x96, 0xB0, 0x86, 0x3A, 0x01,
        0x07, 0x88, 0x3A, 0x90, 0xBA, 0x88, 0x4B, 0x96, 0xC6, 0x99, 0x05, 0x01, 0x08, 0x86, 0x06, 0x01,
        0x0A, 0x86, 0x47, 0x03, 0x0A, 0xC8, 0xC2, 0x90, 0x5D, 0x96, 0x46, 0x01, 0x06, 0x88, 0x1F, 0x8D,
        0x38, 0x02, 0x59, 0x99, 0x88, 0x88, 0x8C, 0x0C, 0x02, 0x09, 0x99, 0x9E, 0x46, 0x01, 0x09, 0xA4,
        0x8D, 0x01, 0x41, 0x98, 0x8D, 0xA1, 0x7B, 0xA1, 0x8B, 0x96, 0xD4, 0x88, 0x8D, 0xA4, 0xEE, 0x88,
        0x61, 0x01, 0x08, 0x04, 0x00, 0x00, 0x00, 0x06, 0x86, 0x04, 0x86, 0x07, 0x02, 0x00, 0x0A, 0x86,
        0x06, 0x01, 0x08, 0x86, 0x08, 0x01, 0x07, 0x86, 0x08, 0x01, 0x09, 0x86, 0x18, 0x02, 0x00, 0x03,
        0x8E, 0x09, 0x88, 0x11, 0x88, 0x1D, 0x88, 0x29, 0x88, 0x21, 0x86, 0x34, 0x02, 0x00, 0x14, 0x88,
        0x1D, 0x8A, 0x39, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x04, 0x00,
        0x00, 0x00, 0x0B, 0x00, 0x00, 0x01, 0xFA, 0x00, 0x00, 0x00, 0x00, 0x03, 0x05, 0x01, 0x00, 0x00,
        0x00, 0x00, 0x86, 0x04, 0x8A, 0x07, 0x01, 0x30, 0x86, 0x06, 0x01, 0x04, 0x98, 0x11, 0x98, 0x1D,
        0xA0, 0x18, 0x05, 0x09, 0x00, 0x00, 0x02, 0x00, 0x88, 0x3F, 0x04, 0x01, 0x00, 0x03, 0x5D, 0x86,
        0x46, 0x03, 0x0B, 0x5C, 0x02, 0x8E, 0x4D, 0x01, 0xCE, 0x88, 0x08, 0x02, 0x05, 0x00, 0x88, 0x15,
        0x05, 0x0C, 0x00, 0x00, 0x01, 0xFA, 0x86, 0x63, 0x05, 0x03, 0x31, 0x09, 0x2B, 0x00, 0x00, 0x00,
        0x00, 0x04, 0x4E, 0x6F, 0x66, 0x6F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    };
    std::int32_t error = -1;
    test::DocumentPtr first = ReadBack(bytes, &error);
    ASSERT_EQ(error, 0);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->RowCount(), 3);
    const test::Bytes once = Written(*first);
    test::DocumentPtr second = ReadBack(once, &error);
    ASSERT_EQ(error, 0);
    ASSERT_TRUE(second);
    ASSERT_EQ(second->RowCount(), 3);
    auto* strip = dynamic_cast<NfoStripRow*>(second->Row(1));
    ASSERT_NE(strip, nullptr);
    auto* sheet = dynamic_cast<GeoDocument*>(strip->StripDataIfAny());
    ASSERT_NE(sheet, nullptr);
    auto* port = sheet->Members().Count() > 0 ? dynamic_cast<OsRefLink*>(sheet->MemberAt(0)) : nullptr;
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->LinkOwner(), sheet);
    EXPECT_TRUE(sheet->Store().List1().Contains(dynamic_cast<GeoFigure*>(port->Target())))
        << "the port watches the sheet's own segment";
    EXPECT_EQ(Written(*second), once);
}

TEST_F(NfoLinkRowTest, AnythingButAFigureWhereAFigureLinkWatchesItsFigureIsRefusedBeforeItIsMade) {
    // Found by fuzzing: a figure link (the stream's first object) whose
    // target is no figure. Where the link's figure is read, objects of other
    // kinds were made, refused, and never freed.
    const struct {
        const char* what;
        test::Bytes bytes;
    } cases[] = {
        {"a sized object of a class nobody knows",
         {0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x01, 0xF7, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
          0x01, 0x00, 0x00, 0x00, 0x00, 0xC8, 0x07, 0x00, 0x66, 0x00, 0x00, 0x03, 0xFF, 0x06}},
        {"a channel whose end is a figure",
         {0x00, 0x00, 0x00, 0xF7, 0x00, 0x00, 0x01, 0xF7, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
          0x00, 0x0C, 0x00, 0x00, 0x01, 0xFC, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x30}},
    };
    for (const auto& c : cases) {
        std::int32_t error = 0;
        test::DocumentPtr back = ReadBack(c.bytes, &error);
        EXPECT_EQ(back, nullptr) << c.what;
        EXPECT_EQ(error, kStreamErrUnknownData) << c.what;
    }
}

TEST_F(NfoLinkRowTest, WithoutTheMakerALinkIsAnUnknownObject) {
    const test::Bytes bytes = SavedWithLink("x");
    NfoResetState();
    std::int32_t error = 0;
    test::DocumentPtr back = ReadBack(bytes, &error);
    EXPECT_NE(error, 0);
}

}  // namespace
}  // namespace tl
