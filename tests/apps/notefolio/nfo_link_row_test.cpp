// A Geometry link row keeps its expression value through a saved notebook.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "apps/geometry/figures/geo_expr_text_link.h"
#include "apps/geometry/figures/geo_expr_text_value.h"
#include "apps/geometry/figures/geo_point.h"
#include "apps/geometry/geo_document.h"
#include "apps/notefolio/nfo_math_expr_editor.h"
#include "apps/notefolio/nfo_state.h"
#include "apps/notefolio/nfo_strip_row.h"
#include "apps/notefolio/nfo_window.h"
#include "mathdisplay/mth_bracket_field.h"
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
    ASSERT_TRUE(editor->TypeText(MbString("x^2")));
    const test::Bytes bytes = Written(document);
    EXPECT_EQ(document.LinkText(row), editor->Value());
    EXPECT_STREQ(editor->Value()->GetText().Text(), "x^2");

    std::int32_t error = -1;
    test::DocumentPtr back = ReadBack(bytes, &error);
    ASSERT_EQ(error, 0);
    ASSERT_EQ(back->RowCount(), 1);
    NfoMathExprEditor* shown = NfoLinkEditor(back->Row(0));
    ASSERT_NE(shown, nullptr);
    EXPECT_STREQ(shown->GetText(false).Text(), "x^2");
    EXPECT_EQ(back->LinkText(back->Row(0)), shown->Value());
    EXPECT_EQ(Written(*back), bytes);
}

TEST_F(NfoLinkRowTest, AStoredTextThatDoesNotParseIsShownAndWrittenBackAsItWas) {
    for (const char* text : {"1+", "x^^2", "@1*2"}) {
        const test::Bytes bytes = SavedWithLink(text);
        std::int32_t error = -1;
        test::DocumentPtr back = ReadBack(bytes, &error);
        ASSERT_EQ(error, 0) << text;
        NfoMathExprEditor* shown = NfoLinkEditor(back->Row(0));
        ASSERT_NE(shown, nullptr) << text;
        EXPECT_STREQ(shown->GetText(false).Text(), text);
        EXPECT_EQ(Written(*back), bytes) << text;
    }
}

TEST_F(NfoLinkRowTest, ALinkTextSharedWithAGeometryLinkIsWrittenOnceAndReadBackShared) {
    NfoDocument document;
    document.SetOwnsRows(true);
    MthEndField* row = NfoMakeLinkRow(GuiRect(3, 0, 156, 6));
    document.AppendRow(row);
    NfoMathExprEditor* editor = NfoLinkEditor(row);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->TypeText(MbString("q^3")));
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
    EXPECT_STREQ(NfoLinkEditor(back->Row(0))->GetText(false).Text(), "q^3");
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

TEST_F(NfoLinkRowTest, WithoutTheMakerALinkIsAnUnknownObject) {
    const test::Bytes bytes = SavedWithLink("x");
    NfoResetState();
    std::int32_t error = 0;
    test::DocumentPtr back = ReadBack(bytes, &error);
    EXPECT_NE(error, 0);
}

}  // namespace
}  // namespace tl
