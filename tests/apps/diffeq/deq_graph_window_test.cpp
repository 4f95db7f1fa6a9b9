// The DiffEq graph window and editor as the application opens them.
#include "apps/diffeq/deq_graph_window.h"
#include "apps/diffeq/deq_main_window.h"
#include "apps/diffeq/deq_plot_view.h"
#include "apps/diffeq/deq_sheets.h"
#include "deq_fixture.h"
#include "os/os_application.h"
#include "os/os_launcher.h"

namespace tl::test {
namespace {

class DeqWindowTest : public DeqTest {};

TEST_F(DeqWindowTest, TheApplicationOpensTheGraphBelowTheEditor) {
    ASSERT_EQ(OsLaunchDiffEqGraph(pm), 1);
    OsApplication* app = OsCurrentApplication();
    ASSERT_NE(app, nullptr);
    auto* graph = dynamic_cast<DeqGraphWindow*>(app->WindowOfType(239));
    ASSERT_NE(graph, nullptr);
    EXPECT_TRUE(graph->IsShown());
    EXPECT_TRUE(graph->View()->IsShown());
    auto* editor = dynamic_cast<DeqMainWindow*>(app->WindowOfType(235));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(app->UpperWindow(), editor);
    ASSERT_EQ(editor->Page()->RowCount(), 1);
}

}  // namespace
}  // namespace tl::test
