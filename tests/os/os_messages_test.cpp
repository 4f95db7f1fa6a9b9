// Message texts by id and language, the language names and list, and the
// message ids of error codes.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "base/base_state.h"
#include "handheld/handheld.h"
#include "os/os_languages.h"
#include "os/os_messages.h"
#include "os/os_services.h"
#include "os/os_state.h"

namespace tl {
namespace {

class OsMessagesTest : public ::testing::Test {
protected:
    OsMessagesTest() { HandheldResetAll(); }
    ~OsMessagesTest() override { HandheldResetAll(); }
};

std::string Bytes(const char* text) {
    return text ? std::string(text) : std::string("<null>");
}

TEST_F(OsMessagesTest, TheEnglishTableHoldsItsTextsAndEmptySlots) {
    int filled = 0, empty = 0;
    for (int id = 0; id <= 2278; ++id) {
        const char* text = OsGetMessage(id);
        ASSERT_NE(text, nullptr) << id;
        ++(*text ? filled : empty);
    }
    EXPECT_EQ(filled, 1940);
    EXPECT_EQ(empty, 339);
    EXPECT_EQ(Bytes(OsGetMessage(0)), "Notefolio");
    EXPECT_EQ(Bytes(OsGetMessage(455)), "");
    EXPECT_EQ(Bytes(OsGetMessage(39)), "\xEE\xA0");
    EXPECT_EQ(Bytes(OsGetMessage(430)), "Insufficient System Memory to Run\xEE\x8F");
    EXPECT_EQ(Bytes(OsGetMessage(180)), "\"library\" Folder");
    EXPECT_EQ(Bytes(OsGetMessage(192)), "Copy variables to \ranother folder.");
    EXPECT_EQ(std::string(OsGetMessage(2207)).substr(0, 2), "\r\r");
    EXPECT_EQ(Bytes(OsGetMessage(2278)).empty(), false);
}

TEST_F(OsMessagesTest, IdsOutsideTheTableAndTheUnhookedAddInRangeGiveNull) {
    for (int id : {2279, 2280, 7999, 8000, 8123, 8999, 9000, 65535, INT_MAX, -1, INT_MIN})
        EXPECT_EQ(OsGetMessage(id), nullptr) << id;
}

TEST_F(OsMessagesTest, MessageTextIsTheSameTextOrEmptyWhereThereIsNone) {
    for (int id : {0, 455, 2278}) EXPECT_EQ(OsMessageText(id), OsGetMessage(id)) << id;
    for (int id : {2279, 8123, 65535, -1}) {
        ASSERT_NE(OsMessageText(id), nullptr) << id;
        EXPECT_STREQ(OsMessageText(id), "") << id;
    }
}

TEST_F(OsMessagesTest, TheAddInHookServesItsRangeOnly) {
    OsGlobals().addInTextHook = [](int id) { return id == 8123 ? "add-in" : nullptr; };
    EXPECT_EQ(Bytes(OsGetMessage(8123)), "add-in");
    EXPECT_EQ(OsGetMessage(8124), nullptr);
    EXPECT_EQ(OsGetMessage(9000), nullptr);
    EXPECT_EQ(Bytes(OsGetMessage(1)), "Main");
}

TEST_F(OsMessagesTest, LanguageIndexSelectsItsTable) {
    EXPECT_EQ(OsGetLanguage(), -1);
    EXPECT_EQ(Bytes(OsGetMessage(2)), "Statistics");

    // Index 0 German, 1 English, 2 Spanish, 3 French, 4 Portuguese.
    const struct {
        int index, table;
        const char* statistics;
    } cases[] = {
        {0, 3, "Statistik"},    {1, 1, "Statistics"},         {2, 5, "Estad\xED\x0Estica"},
        {3, 2, "Statistiques"}, {4, 4, "Estat\xED\x0Estica"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OsSetLanguage(c.index), 0);
        EXPECT_EQ(OsGetLanguage(), c.index);
        EXPECT_EQ(OsGlobals().tableNumber, c.table);
        EXPECT_EQ(Bytes(OsGetMessage(2)), c.statistics) << c.index;
    }

    EXPECT_EQ(OsSetLanguage(3), 0);
    EXPECT_EQ(Bytes(OsGetMessage(1)), "Principale");
    // Accented letters become the handheld's two-byte characters.
    EXPECT_EQ(Bytes(OsGetMessage(9)), "G\xED\x0Aom\xED\x0Atrie");
    for (int bad : {5, -1, 100}) {
        EXPECT_EQ(OsSetLanguage(bad), -1);
        EXPECT_EQ(OsGetLanguage(), 3);
        EXPECT_EQ(OsGlobals().tableNumber, 2);
    }
}

TEST_F(OsMessagesTest, AnIdWithoutTranslationShowsTheEnglishText) {
    OsSetLanguage(0);
    EXPECT_EQ(Bytes(OsGetMessage(7)), "NumSolve");
    EXPECT_EQ(Bytes(OsGetMessage(455)), "");
    EXPECT_EQ(OsGetMessage(2279), nullptr);
}

TEST_F(OsMessagesTest, TableSelectionAndLookupByMode) {
    EXPECT_EQ(OsSelectLanguageTable(3, 0), 0);
    EXPECT_EQ(OsGlobals().tableNumber, 0);
    EXPECT_EQ(OsSelectLanguageTable(3, 1), 1);
    const char* out = "untouched";
    EXPECT_EQ(OsMessageByLanguage(2, &out, 2), 0);
    EXPECT_EQ(Bytes(out), "untouched");
    EXPECT_EQ(OsMessageByLanguage(2, &out, 1), 1);
    EXPECT_EQ(Bytes(out), "Statistik");

    // A table number that OsSetLanguage never makes: every lookup fails.
    OsSelectLanguageTable(6, 1);
    EXPECT_EQ(OsMessageByLanguage(2, &out, 1), 0);
    EXPECT_EQ(Bytes(out), "");
    EXPECT_EQ(OsGetMessage(2), nullptr);
    OsSelectLanguageTable(-1, 1);
    EXPECT_EQ(OsGetMessage(2), nullptr);
}

TEST_F(OsMessagesTest, TheBaseHookAnswersWithTheMessages) {
    OsRegisterServices();
    ASSERT_NE(BaseGlobals().os.getMessage, nullptr);
    EXPECT_EQ(Bytes(BaseGlobals().os.getMessage(343)), "Division by 0");
}

TEST_F(OsMessagesTest, ErrorCodesMapToTheirMessageIds) {
    const int cases[][2] = {{0, 0},     {1, 376},   {44, 343},     {120, 430},
                            {3, 415},   {134, 415}, {135, 1002},   {142, 1408},
                            {143, 415}, {-1, 415},  {INT_MAX, 415}};
    for (const auto& c : cases) EXPECT_EQ(OsErrorMessageId(c[0]), c[1]) << c[0];
    EXPECT_EQ(Bytes(OsGetMessage(OsErrorMessageId(120))),
              "Insufficient System Memory to Run\xEE\x8F");
}

TEST_F(OsMessagesTest, NativeLanguageNames) {
    const struct {
        const char* given;
        const char* native;
        const char* left;
    } cases[] = {
        {"German.x", "Deutsch", "German"},
        {"French",
         "Fran\xED\x08"
         "ais",
         "French"},
        {"Spanish",
         "Espa\xED\x12"
         "ol",
         "Spanish"},
        {"Portuguese.lng.old",
         "Portugu\xED\x0B"
         "s",
         "Portuguese"},
        {"English", "English", "English"},
        {"german", "german", "german"},
        {"Klingon.x", "Klingon", "Klingon"},
        {".x", "", ""},
    };
    for (const auto& c : cases) {
        char buffer[32];
        std::strcpy(buffer, c.given);
        EXPECT_EQ(Bytes(OsNativeLanguageName(buffer)), c.native) << c.given;
        EXPECT_EQ(Bytes(buffer), c.left);
    }
    // A long unknown name is cut to the shared buffer, never between the
    // bytes of a two-byte character.
    std::string longName(30, 'a');
    longName += "\xED\x08xyz";
    EXPECT_EQ(Bytes(OsNativeLanguageName(longName.data())), std::string(30, 'a'));
}

TEST_F(OsMessagesTest, TheLanguageListIsSortedByTheLanguagesOwnNames) {
    OsLanguageList list;
    list.current = 3;
    ASSERT_EQ(OsListLanguages(list), 5);
    EXPECT_EQ(list.count, 5);
    EXPECT_EQ(list.current, 0);
    const char* english[] = {"English", "French", "Spanish", "German", "Portuguese"};
    for (int i = 0; i < 5; ++i) {
        const OsLanguageEntry& e = list.entries[size_t(i)];
        EXPECT_EQ(Bytes(e.englishName), english[i]);
        EXPECT_EQ(e.pair[0], 1);
        EXPECT_EQ(e.pair[1], 48);
        EXPECT_EQ(e.number, 0);
    }
    EXPECT_EQ(Bytes(list.entries[3].nativeName), "Deutsch");
    // Deutsch, English, Espanol, Francais, Portugues: the language index's order.
    const int order[] = {3, 0, 2, 1, 4};
    for (int p = 0; p < 5; ++p) EXPECT_EQ(list.positions[size_t(p)], order[p]) << p;
}

}  // namespace
}  // namespace tl
