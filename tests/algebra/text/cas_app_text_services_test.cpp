// Printing trees for applications, the error and confirmation boxes, and the
// string renaming that has to respect the allocator of the tree it walks.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/text/cas_app_text_services.h"
#include "algebra/text/cas_tree_text.h"
#include "algebra/text/txt_tree_copy.h"
#include "base/base_state.h"
#include "base/os_busy_guard.h"
#include "service_fixture.h"

namespace tl::test {
namespace {

struct BoxCall {
    std::string kind, title, text;
    int code = 0;
};
std::vector<BoxCall> gBoxes;
std::uint16_t gAnswer = 0;

std::uint16_t RecordMessageBox(const char* title, const char* text, int) {
    gBoxes.push_back({"message", title, text, 0});
    return gAnswer;
}
std::uint16_t RecordErrorBox(int code, bool) {
    gBoxes.push_back({"error", "", "", code});
    return gAnswer;
}
std::uint16_t RecordConfirmBox(const char* title, const char* text) {
    gBoxes.push_back({"confirm", title, text, 0});
    return gAnswer;
}

class AppTextTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        gBoxes.clear();
        gAnswer = 0;
    }

    // A C-allocated copy of a tree built in algebra memory, as applications
    // hold them (the algebra memory is emptied by every call).
    static ExprNode* AppTree(std::string_view notation) {
        return CasCopyTreeWith(Build(notation), std::malloc, std::free);
    }

    // The printed text of a C-allocated tree, freeing both.
    static std::string Print(ExprNode* tree, int raw, std::int32_t* code) {
        char* text = CasTreeToText2(tree, std::malloc, raw, code);
        std::string out = text;
        std::free(text);
        CasFreeTreeWith(tree, std::free);
        return out;
    }

    // A string leaf whose written text is exactly `length` bytes.
    static ExprNode* StringOfTextLength(std::int32_t length) {
        const std::int32_t overhead = CasTextLength(Build("\"a\"")) - 1;
        const std::string notation =
            "\"" + std::string(static_cast<std::size_t>(length - overhead), 'a') + "\"";
        return AppTree(notation);
    }
};

TEST_F(AppTextTest, TreeToText2PrintsAndRestoresTheBusyState) {
    OsSetupGlobals().busy = 0;
    std::int32_t code = -1;
    EXPECT_EQ(Print(AppTree("plus(x,1)"), 0, &code), "x+1");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(OsGetBusyState(), 0);
    EXPECT_EQ(Print(nullptr, 0, &code), "");
    // The raw form keeps the order the tree has; the display form sorts.
    EXPECT_EQ(Print(AppTree("plus(1,x)"), 1, &code), "1+x");
    EXPECT_EQ(Print(AppTree("plus(1,x)"), 0, &code), "x+1");
}

TEST_F(AppTextTest, TreeToText2ReportsTooLongTextsAsInsufficientMemory) {
    std::int32_t code = -1;
    EXPECT_EQ(Print(StringOfTextLength(kCasAppTextLimit - 1), 0, &code).size(),
              static_cast<std::size_t>(kCasAppTextLimit - 1));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Print(StringOfTextLength(kCasAppTextLimit), 0, &code), "ERROR:Insufficient Memory");
    EXPECT_EQ(code, 4);
    EXPECT_TRUE(MemoryWasEmptied());
}

TEST_F(AppTextTest, TreeToText2RaisesIntoAnEnclosingLevel) {
    ExprNode* tree = StringOfTextLength(kCasAppTextLimit);
    std::int32_t code = -1;
    bool returned = false;
    const int raised = CasWithErrorLevel([&] {
        std::free(CasTreeToText2(tree, std::malloc, 0, &code));
        returned = true;
    });
    EXPECT_EQ(raised, 4);
    EXPECT_FALSE(returned);
    CasFreeTreeWith(tree, std::free);
}

TEST_F(AppTextTest, ShowErrorPicksTheBoxByCode) {
    BaseGlobals().os.messageBox = RecordMessageBox;
    BaseGlobals().os.errorBox = RecordErrorBox;
    gAnswer = 1002;
    EXPECT_EQ(CasShowError(201), 1002);
    EXPECT_EQ(CasShowError(43), 1002);
    // An error text with its prefix shows only what follows the colon.
    EXPECT_EQ(CasShowError(160), 1002);
    ASSERT_EQ(gBoxes.size(), 3u);
    EXPECT_EQ(gBoxes[0].kind, "message");
    EXPECT_EQ(gBoxes[0].title, "ERROR!");
    EXPECT_EQ(gBoxes[0].text, "Undefined");
    EXPECT_EQ(gBoxes[1].kind, "error");
    EXPECT_EQ(gBoxes[1].code, 43);
    EXPECT_EQ(gBoxes[2].text, "Exception Error Occurred.");
}

TEST_F(AppTextTest, BoxesWithoutHooksShowNothingAndAnswerZero) {
    EXPECT_EQ(CasShowError(201), 0);
    EXPECT_EQ(CasShowError(43), 0);
    EXPECT_EQ(CasConfirmClearAll(), 0);
}

TEST_F(AppTextTest, ConfirmClearAllAsksTheQuestion) {
    BaseGlobals().os.confirmBox = RecordConfirmBox;
    gAnswer = 1003;
    EXPECT_EQ(CasConfirmClearAll(), 1003);
    ASSERT_EQ(gBoxes.size(), 1u);
    EXPECT_EQ(gBoxes[0].title, "Clear All");
    EXPECT_EQ(gBoxes[0].text, "Are you sure?");
}

TEST_F(AppTextTest, RenameInStringsUsesTheWalkedTreesAllocator) {
    // A longer replacement in a C-allocated copy: the old text must go back to
    // the C allocator (the sanitizer catches a mismatch).
    ExprNode* copy = AppTree("list(\"a\\x05b\",text(\"\\x05\"),\"\\x05\\x05\")");
    CasRenameInStrings(&copy, "\x05", "\"\"", CasCAllocator());
    ExprNode* check = CasCopyTree(copy);
    EXPECT_EQ(Write(check), "list(\"a\\\"\\\"b\",text(\"\\x05\"),\"\\\"\\\"\\\"\\\"\")");
    CasFreeTreeWith(copy, std::free);

    ExprNode* inMemory = Build("list(\"a\\x05b\")");
    CasRenameInStrings(&inMemory, "\x05", "\"");
    EXPECT_EQ(Write(inMemory), "list(\"a\\\"b\")");
}

}  // namespace
}  // namespace tl::test
