// The calculation history, its records and the stored form of the data
// variable.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "apps/financial/fin_document.h"
#include "base/mcs_vars.h"
#include "numbers/bcd_text.h"
#include "os/os_fin_settings.h"
#include "support/bcd_build.h"
#include "support/mcs_fixture.h"

namespace tl {
namespace {

using Bytes = std::vector<std::uint8_t>;

const FinFieldSpec kFields[] = {{5, nullptr, 0}, {1, nullptr, 0}, {8, nullptr, 0}, {10, nullptr, 0}, {-1, nullptr, 0}};
const FinFieldSpec kOtherFields[] = {{1, nullptr, 0}, {2, nullptr, 0}, {8, nullptr, 0}, {-1, nullptr, 0}};
const FinSettingSpec kSettings[] = {{2, nullptr, nullptr, nullptr},
                                    {0, nullptr, nullptr, nullptr},
                                    {-1, nullptr, nullptr, nullptr}};

BcdReal Num(const char* text) {
    BcdReal r{};
    EXPECT_EQ(BcdFromText(text, r), 1) << text;
    return r;
}

void Word(Bytes& b, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(std::uint8_t(v >> shift));
}

Bytes Header() {
    std::uint8_t h[AppDataHeader::kStoredBytes];
    EXPECT_EQ(FinDocument::MakeHeader().Encode(h), 0);
    return Bytes(h, h + sizeof h);
}

class FinDocumentTest : public test::McsFixture {
protected:
    static Bytes Stored() { return Data(kFinDocumentFolder, kFinDocumentName); }

    static Bytes Saved(FinDocument& doc) {
        EXPECT_EQ(FinDocumentSave(doc), 0);
        return Stored();
    }

    static void StoreRaw(Bytes bytes) {
        McsDeleteVar(kFinDocumentFolder, kFinDocumentName);
        bytes.resize((bytes.size() + 3) / 4 * 4);  // variables are whole words
        ASSERT_EQ(McsStoreVar(kFinDocumentFolder, kFinDocumentName, kFinDocumentType,
                              std::uint32_t(bytes.size()), bytes.data()),
                  0);
    }

    static std::vector<int> Pages(const FinDocument& doc) {
        std::vector<int> pages;
        for (int i = 0; i < doc.Count(); ++i) pages.push_back(doc.PageAt(i));
        return pages;
    }
};

TEST_F(FinDocumentTest, TopicListAloneStoresOneEmptyRecord) {
    FinDocument doc;
    Bytes expected = Header();
    for (std::uint32_t w : {0u, 1u, 15u, 1u, 1u}) Word(expected, w);
    Bytes stored = Saved(doc);
    ASSERT_GE(stored.size(), expected.size());
    stored.resize(expected.size());
    EXPECT_EQ(stored, expected);
}

TEST_F(FinDocumentTest, ChoosingAfterGoingBackDropsTheForwardHistory) {
    FinDocument doc;
    doc.AppendPage(0);
    doc.AppendPage(1);
    EXPECT_EQ(Pages(doc), (std::vector<int>{0, 1}));
    EXPECT_TRUE(doc.Back());
    EXPECT_FALSE(doc.Back());
    doc.AppendPage(2);
    EXPECT_EQ(Pages(doc), (std::vector<int>{0, 2}));
    EXPECT_EQ(doc.CurrentIndex(), 1);
    EXPECT_FALSE(doc.Forward());

    FinDocument back;
    ASSERT_EQ(FinDocumentSave(doc), 0);
    ASSERT_EQ(FinDocumentLoad(back), 0);
    EXPECT_EQ(Pages(back), (std::vector<int>{0, 2}));
    EXPECT_EQ(back.CurrentIndex(), 1);
}

TEST_F(FinDocumentTest, DeletingMovesToTheNextThenThePreviousThenTheTopicList) {
    FinDocument doc;
    doc.DeleteCurrent();  // the topic list stays
    EXPECT_EQ(Pages(doc), (std::vector<int>{15}));
    for (int page : {0, 1, 3}) doc.AppendPage(page);
    doc.Back();
    doc.DeleteCurrent();
    EXPECT_EQ(Pages(doc), (std::vector<int>{0, 3}));
    EXPECT_EQ(doc.CurrentPage(), 3);
    doc.DeleteCurrent();
    EXPECT_EQ(doc.CurrentPage(), 0);
    doc.DeleteCurrent();
    EXPECT_EQ(Pages(doc), (std::vector<int>{15}));
    doc.AppendPage(4);
    EXPECT_EQ(Pages(doc), (std::vector<int>{4}));  // the topic list is replaced
    doc.Reset();
    EXPECT_EQ(Pages(doc), (std::vector<int>{15}));
}

TEST_F(FinDocumentTest, RecordsRoundTripWithClearedFieldsAndCashLists) {
    FinDocument doc;
    doc.AppendPage(1);
    FinPageData& rec = doc.Current();
    rec.BuildFields(kFields);
    rec.BuildSettings(kSettings);
    const BcdReal n = Num("12");
    const BcdReal rate = Num("-3.5");
    ASSERT_EQ(rec.SetValues(5, &n, 1), 0);
    ASSERT_EQ(rec.SetValues(1, &rate, 1), 0);
    rec.ClearValues(1);
    std::vector<BcdReal> cash(80, Num("100.25"));
    ASSERT_EQ(rec.SetValues(10, cash.data(), 80), 0);
    EXPECT_EQ(rec.SetValues(42, &n, 1), -1);
    doc.AppendPage(6);  // never shown: no arrays
    const Bytes first = Saved(doc);

    // N holds one value; the cleared I% is stored with a value count of 0.
    Bytes cleared;
    for (std::uint32_t w : {1u, 5u, 5u, 1u}) Word(cleared, w);
    EXPECT_NE(std::search(first.begin(), first.end(), cleared.begin(), cleared.end()), first.end());
    Bytes i_empty;
    for (std::uint32_t w : {1u, 0u, 8u, 0u}) Word(i_empty, w);
    EXPECT_NE(std::search(first.begin(), first.end(), i_empty.begin(), i_empty.end()), first.end());

    FinDocument back;
    ASSERT_EQ(FinDocumentLoad(back), 0);
    EXPECT_EQ(Saved(back), first);
    back.Back();
    const FinPageData& r = back.Current();
    ASSERT_NE(r.FirstValue(5), nullptr);
    EXPECT_EQ(test::Describe(*r.FirstValue(5)), test::Describe(n));
    EXPECT_EQ(r.FirstValue(1), nullptr);
    EXPECT_EQ(r.FindField(10)->values.size(), 80u);
    EXPECT_EQ(r.Setting(2), 2);
    EXPECT_FALSE(back.RecordAt(1).HasFields());
}

TEST_F(FinDocumentTest, BadStoredDataOpensOnTheTopicListAndLeavesTheVariable) {
    // One Compound Interest record after the header; each case spoils it.
    const auto doc = [](std::uint32_t index, std::uint32_t count, std::vector<std::uint32_t> rec) {
        Bytes b = Header();
        Word(b, index);
        Word(b, count);
        for (std::uint32_t w : rec) Word(b, w);
        return b;
    };
    const std::vector<std::uint32_t> good = {1, 2, 5, 0, 1};
    struct Case {
        const char* what;
        Bytes bytes;
    };
    Bytes wrongName = doc(0, 1, good);
    wrongName[4] = 'X';
    const Case cases[] = {
        {"page 16", doc(0, 1, {16, 1, 1})},
        {"field count 0", doc(0, 1, {1, 0, 1})},
        {"setting count 0", doc(0, 1, {1, 1, 0})},
        {"two values in N", doc(0, 1, {1, 2, 5, 2, 0, 0, 0, 0, 0, 0, 1})},
        {"81 cash values", doc(0, 1, {2, 2, 10, 81})},
        {"negative field id", doc(0, 1, {1, 2, 0xFFFFFFFF, 0, 1})},
        {"setting position 9", doc(0, 1, {1, 1, 2, 9, 0})},
        {"index past the records", doc(1, 1, good)},
        {"no records", doc(0, 0, {})},
        {"more records than bytes", doc(0, 0x10000000, good)},
        {"record cut short", doc(0, 2, good)},
        {"another application's header", wrongName},
    };
    for (const Case& c : cases) {
        StoreRaw(c.bytes);
        const Bytes before = Stored();
        FinDocument d;
        d.AppendPage(3);
        EXPECT_NE(FinDocumentLoad(d), 0) << c.what;
        EXPECT_EQ(Pages(d), (std::vector<int>{15})) << c.what;
        EXPECT_EQ(Stored(), before) << c.what;
    }
    StoreRaw(doc(0, 1, good));
    FinDocument d;
    EXPECT_EQ(FinDocumentLoad(d), 0);
    EXPECT_EQ(Pages(d), (std::vector<int>{1}));
}

TEST_F(FinDocumentTest, ClosingWritesOnlyTheSettingsTheWindowChanged) {
    {
        FinDocument doc;
        FinSetSetting(kFinDaysInYear, 1);  // a program changes it meanwhile
        doc.SetCopySetting(kFinPaymentDate, 1);
    }
    EXPECT_EQ(FinGetSetting(kFinDaysInYear), 1);
    EXPECT_EQ(FinGetSetting(kFinPaymentDate), 1);
}

TEST_F(FinDocumentTest, RecordSettingsFollowTheStoreAndCommonFieldsCopy) {
    FinPageData a;
    a.BuildSettings(kSettings);
    EXPECT_EQ(a.Setting(kFinOddPeriod), 2);
    EXPECT_EQ(a.Setting(kFinDaysInYear), -1);
    a.SetSetting(kFinOddPeriod, 1);
    a.SetSetting(kFinDaysInYear, 1);  // not on this page: nothing stored
    EXPECT_EQ(FinGetSetting(kFinOddPeriod), 1);
    EXPECT_EQ(FinGetSetting(kFinDaysInYear), 0);
    FinSetSetting(kFinOddPeriod, 0);
    a.WriteSettingsToStore();
    EXPECT_EQ(FinGetSetting(kFinOddPeriod), 1);
    FinSetSetting(kFinOddPeriod, 0);
    a.ClearAll();
    EXPECT_EQ(a.Setting(kFinOddPeriod), 0);

    a.BuildFields(kFields);
    a.BuildFields(kOtherFields);  // only once
    EXPECT_EQ(a.FieldCount(), 4);
    EXPECT_EQ(a.IdAt(3), 10);
    EXPECT_EQ(a.IdAt(4), -1);
    const BcdReal v = Num("7");
    a.SetValues(1, &v, 1);
    FinPageData b;
    b.BuildFields(kOtherFields);
    b.SetValues(8, &v, 1);
    b.SetValues(2, &v, 1);
    b.CopyCommonFrom(a);  // I% copied, the empty P/Y too; PV untouched
    EXPECT_NE(b.FirstValue(1), nullptr);
    EXPECT_EQ(b.FirstValue(8), nullptr);
    EXPECT_NE(b.FirstValue(2), nullptr);
}

}  // namespace
}  // namespace tl
