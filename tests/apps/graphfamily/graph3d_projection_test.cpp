// The projection against the committed numpy oracle: for four view-angle
// pairs every integer screen point of the saddle's mesh lies within a pixel
// of the float projection, and the wire-frame drawn is exactly the oracle's
// line set inside the clipping rectangle.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>
#include <vector>

#include "../graph/graph_fixture.h"
#include "apps/graphfamily/graph3d_surface.h"
#include "base/gui_bitmap.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

using Graph3DProjectionTest = GraphFixture;

struct Expected {
    bool drawn;
    double x, y;
};

std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST_F(Graph3DProjectionTest, SaddleMatchesTheFloatProjectionAndItsLineSet) {
    const std::string dir = std::string(TL_TEST_DATA_DIR) + "/graphfamily/";
    std::map<std::tuple<int, int, int, int>, Expected> table;
    std::istringstream lines(ReadFile(dir + "saddle_projection.txt"));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        int theta, phi, i, j, drawn;
        double x, y;
        in >> theta >> phi >> i >> j >> drawn >> x >> y;
        table[{theta, phi, i, j}] = {drawn != 0, x, y};
    }
    ASSERT_EQ(table.size(), 4u * 625u);

    static const char* kView[14] = {"-3", "3", "25", "-3", "3", "25", "-3",
                                    "3",  "20", "70", "-3", "3", "-3", "3"};
    Graph3DView view;
    for (int n = 0; n < 14; ++n) view.values[n] = GrfReal(kView[n]);
    ASSERT_EQ(Graph3DCheckView(view), 0);
    Graph3DFunction f;
    f.text = Tokens("x^2-y^2");
    Graph3DMesh mesh;
    ASSERT_EQ(Graph3DComputeMesh(mesh, view, f, nullptr), 0);
    const Graph3DScreen screen = Graph3DScreen::For(160, 240);

    for (const auto& [theta, phi] : {std::pair{20, 70}, {0, 90}, {-90, 0}, {135, 30}}) {
        std::vector<std::uint8_t> bits(20 * 177, 0);
        GuiBitmap b;
        b.width = 156;
        b.height = 177;
        b.data = bits.data();
        b.flags = GuiBitmap::kNotOwned;
        Graph3DDrawing d;
        d.theta = theta;
        d.phi = phi;
        int labels[6];
        Graph3DDraw(b, mesh, d, screen, labels);
        // Truncating division loses under a pixel; the truncated Q15
        // coefficients add at most 3 x 2048 / (32768 x 32) = 0.006 of one.
        const double kTolerance = 1.006;
        double worst = 0;
        for (int i = 0; i < 25; ++i)
            for (int j = 0; j < 25; ++j) {
                const Expected& e = table.at({theta, phi, i, j});
                const Graph3DMeshPoint& p = mesh.At(i, j);
                ASSERT_EQ(p.invalid == 0, e.drawn) << theta << "," << phi << " " << i << "," << j;
                if (p.invalid) continue;
                const double dx = std::fabs(p.sx - e.x), dy = std::fabs(p.sy - e.y);
                worst = std::max(worst, std::max(dx, dy));
            }
        EXPECT_LE(worst, kTolerance) << theta << "," << phi;
        const std::string name =
            "saddle_proj_" + std::to_string(theta) + "_" + std::to_string(phi) + ".pbm";
        const auto oracle = test::PbmParse(ReadFile(dir + name));
        ASSERT_TRUE(oracle.has_value()) << name;
        ASSERT_EQ(oracle->width, 156);
        ASSERT_EQ(oracle->height, 177);
        int differ = 0;
        for (int y = 0; y < 177; ++y)
            for (int x = 0; x < 156; ++x)
                differ += oracle->Pixel(x, y) != ((bits[std::size_t(y * 20 + x / 8)] >> (7 - x % 8)) & 1);
        EXPECT_EQ(differ, 0) << name;
    }
}

}  // namespace
}  // namespace tl
