// The list functions as a person meets them: typed into Main on the real
// program, their results drawn on the LCD views (the session checks every
// view against the frame buffer after each key) and matching goldens.
#include <gtest/gtest.h>

#include "handheld_session.h"

namespace tl {
namespace {

class ListFunctionsEndToEnd : public test::HandheldSession {};

TEST_F(ListFunctionsEndToEnd, SortStatisticsAndTransformsShowTheirResults) {
    StartIn(1);
    Type("sortA({3,1,2})");
    Key(Qt::Key_Return);
    Type("median({1,2,3,4})");
    Key(Qt::Key_Return);
    ExpectScreen("main_list_sort_median");
    Type("seq(k^2,k,1,4)");
    Key(Qt::Key_Return);
    Type("percentile({10,20,30,40},50)");
    Key(Qt::Key_Return);
    ExpectScreen("main_list_seq_percentile");
    Type("FFT({1,2,3})");
    Key(Qt::Key_Return);
    ExpectScreen("main_list_fft_error_box");
    Key(Qt::Key_Escape);
    ExpectScreen("main_list_after_error_box");
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
