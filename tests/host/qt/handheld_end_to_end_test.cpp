// The virtual handheld as a person uses it, through the real program: after
// every key, click and tap the LCD views show exactly what the handheld drew
// (the session checks that), and the states a person meets match goldens.
#include <gtest/gtest.h>

#include "handheld_session.h"
#include "host/qt/host_commands.h"

namespace tl {
namespace {

class HandheldEndToEnd : public test::HandheldSession {};

TEST_F(HandheldEndToEnd, TypedCharactersAndTheCaretShowBeforeExe) {
    StartIn(1);
    Type("12+34");
    ExpectScreen("main_typed");
    Key(Qt::Key_Return);
    ExpectScreen("main_result");
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
