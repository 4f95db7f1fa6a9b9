// The family's own tool-bar pictures are seen whole on their buttons.
#include <gtest/gtest.h>

#include <cstdint>

#include "apps/graph/shared/controller/grf_commands.h"
#include "apps/graphfamily/conics_pictures.h"
#include "apps/graphfamily/graph3d_pictures.h"
#include "apps/graphfamily/seq_menus.h"
#include "support/gui_tool_picture.h"

namespace tl {
namespace {

TEST(GraphFamilyToolPictures, EachIsWholeOnItsButton) {
    for (const std::uint16_t command : {GrfCommand::kWebPlot, GrfCommand::kSequencePlot, GrfCommand::kSequenceSumPlot})
        EXPECT_TRUE(test::FitsToolButtonFace(SeqToolIcon(command))) << command;
    for (const G3Pic picture : {G3Pic::kEditor3D, G3Pic::kDraw3D, G3Pic::kZoomIn, G3Pic::kZoomOut, G3Pic::kDelete,
                                G3Pic::kAxes, G3Pic::kParamS, G3Pic::kParamT})
        EXPECT_TRUE(test::FitsToolButtonFace(&Graph3DPicture(picture))) << int(picture);
    for (const std::uint16_t command : {211, 3098, 3099, 3100})
        EXPECT_TRUE(test::FitsToolButtonFace(&ConicsToolPicture(command))) << command;
}

}  // namespace
}  // namespace tl
