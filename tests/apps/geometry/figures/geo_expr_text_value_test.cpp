// Expression text values: their stored form, a body cut short, and the
// expression handle they give and take.
#include "apps/geometry/figures/geo_expr_text_value.h"

#include <gtest/gtest.h>

#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/mcs_store.h"
#include "handheld/handheld.h"
#include "support/stream_test_support.h"

namespace tl {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Stored(GeoExprTextValue& value) {
    return test::WriteTwoPass([&](DataOutStream& out) { value.WriteTo(out); }).bytes;
}

TEST(GeoExprTextValue, WritesItsKindAndTextAndReadsThemBack) {
    GeoExprTextValue value(MbString("x^2"));
    const Bytes bytes = Stored(value);
    const Bytes want = {0, 0, 1, 0xFA, 0, 0, 0, 3, 'x', '^', '2'};
    EXPECT_EQ(bytes, want);

    GeoExprTextValue back;
    DataInStream in;
    test::ReaderOver(in, Bytes(bytes.begin() + 4, bytes.end()));
    back.ReadFrom(in);
    EXPECT_TRUE(in.IsGood());
    EXPECT_STREQ(back.GetText().Text(), "x^2");
}

TEST(GeoExprTextValue, ABodyCutShortLeavesNoHalfMadeText) {
    for (const Bytes& body : {Bytes{0, 0, 0, 5, 'a', 'b'}, Bytes{0, 0}}) {
        GeoExprTextValue value(MbString("old"));
        DataInStream in;
        test::ReaderOver(in, body);
        value.ReadFrom(in);
        EXPECT_TRUE(in.HasError());
        EXPECT_EQ(value.GetText().ByteLength(), 0);
    }
}

TEST(GeoExprTextValue, GivesAndTakesExpressionHandles) {
    HandheldResetAll();
    ASSERT_EQ(McsInit(), 0);
    CasMemoryReset();
    CasTextBufferOpen();
    HandheldRegisterAll();
    GeoExprTextValue value(MbString("2*x+1"));
    const ExprRef e = value.GetExpr();
    ASSERT_NE(e.GetTree(), nullptr);
    GeoExprTextValue copy;
    copy.SetFromExpr(e);
    EXPECT_EQ(copy.GetExpr().CompareCode(e), 0);
    EXPECT_GT(copy.GetText().ByteLength(), 0);
    CasTextBufferClose();
    HandheldResetAll();
}

}  // namespace
}  // namespace tl
