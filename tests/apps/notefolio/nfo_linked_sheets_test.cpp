// Geometry link rows fed by the segments of Geometry strips: however the
// writer reaches the links, their ports and the sheets, the notebook reads
// back whole, writes the same bytes again, and every row still follows its
// segment.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "apps/geometry/figures/geo_expr_text_link.h"
#include "apps/geometry/figures/geo_expr_text_value.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/geo_document.h"
#include "apps/geometry/geo_figure_link.h"
#include "apps/notefolio/nfo_math_expr_editor.h"
#include "apps/notefolio/nfo_state.h"
#include "apps/notefolio/nfo_strip_row.h"
#include "apps/notefolio/nfo_window.h"
#include "handheld/handheld.h"
#include "numbers/bcd_fallback.h"
#include "nfo_fixture.h"
#include "plot/geo_distance.h"

namespace tl {
namespace {

GeoPenRecord Pen(int x, int y) {
    GeoPenRecord pen;
    pen.x = BcdValue::BcdValFromInt(x);
    pen.y = BcdValue::BcdValFromInt(y);
    pen.tolerance = BcdValue::BcdValFromInt(1) / BcdValue::BcdValFromInt(5);
    pen.precision = BcdValue::BcdValFromInt(1) / BcdValue::BcdValFromInt(100);
    return pen;
}

GeoDocument* SheetOf(GuiObject* row) {
    auto* strip = dynamic_cast<NfoStripRow*>(row);
    return strip != nullptr ? dynamic_cast<GeoDocument*>(strip->StripData()) : nullptr;
}

// The segments of a sheet, in the order its first list holds them.
std::vector<GeoEndedLine*> Segments(GeoDocument& sheet) {
    std::vector<GeoEndedLine*> out;
    for (GeoFigure* f : sheet.Store().List1().Visible())
        if (auto* segment = dynamic_cast<GeoEndedLine*>(f); segment != nullptr && f->TypeCode() == 10)
            out.push_back(segment);
    return out;
}

double Length(const GeoEndedLine& segment) {
    const BcdSegment s = segment.GetEndPoints();
    return BcdFallbackRealToDouble(GeoPointDistance(s.start, s.end).Real());
}

// The Geometry port that feeds a row's value through the notebook's text
// link, or null.
OsRefLink* PortOf(NfoDocument& document, GuiObject* row) {
    const GeoExprTextValue* value = NfoLinkEditor(row)->Value();
    for (int i = 0; i < document.Members().Count(); ++i)
        if (auto* link = dynamic_cast<GeoExprTextLink*>(document.MemberAt(i));
            link != nullptr && link->Value() == value)
            return link->Peer();
    return nullptr;
}

enum class Layout { kLinksAbove, kStripsAbove, kInterleaved };

struct LinkedCase {
    int links;
    int strips;
    Layout layout;
    // Links one after another on the same segment, or spread over two.
    bool sameSegment;
};

// As a test name: "Links2OnStrips1LinksAboveTwoSegments".
std::string Describe(const LinkedCase& c) {
    const char* layouts[] = {"LinksAbove", "StripsAbove", "Interleaved"};
    return "Links" + std::to_string(c.links) + "OnStrips" + std::to_string(c.strips) +
           layouts[static_cast<int>(c.layout)] + (c.sameSegment ? "OneSegment" : "TwoSegments");
}

void PrintTo(const LinkedCase& c, std::ostream* os) { *os << Describe(c); }

class NfoLinkedSheetsTest : public test::NfoFixture, public ::testing::WithParamInterface<LinkedCase> {
protected:
    // The algebra measures the segments.
    NfoLinkedSheetsTest() {
        HandheldRegisterAll();
        CasMemoryReset();
        CasTextBufferOpen();
        NfoRegisterServices();
    }
    ~NfoLinkedSheetsTest() override {
        if (back) Unlink(*back);
        back.reset();
        Unlink(document);
        document.ClearRows();
        NfoResetState();
        CasTextBufferClose();
    }

    // Each strip's sheet has two segments, of lengths 5 and 2 (and 10 and 4
    // on the second strip). Link row i watches a segment of strip i mod S;
    // the ports join the sheets in the reverse order of the rows.
    void Build(const LinkedCase& c) {
        document.SetOwnsRows(true);
        std::vector<GuiObject*> strips;
        std::vector<GuiObject*> links;
        for (int s = 0; s < c.strips; ++s) {
            NfoStripRow* strip = NfoCreateStripRow(206);
            GeoDocument* sheet = SheetOf(strip);
            sheet->BeginOperation();
            const int k = s + 1;
            ASSERT_NE(sheet->DrawSegment(Pen(0, 0), Pen(3 * k, 4 * k)), nullptr);
            ASSERT_NE(sheet->DrawSegment(Pen(-1, -1), Pen(-1, 2 * k - 1)), nullptr);
            strips.push_back(strip);
        }
        for (int i = 0; i < c.links; ++i) links.push_back(NfoMakeLinkRow(GuiRect(3, 0, 156, 6)));
        switch (c.layout) {
            case Layout::kLinksAbove:
                for (GuiObject* row : links) document.AppendRow(row);
                for (GuiObject* row : strips) document.AppendRow(row);
                break;
            case Layout::kStripsAbove:
                for (GuiObject* row : strips) document.AppendRow(row);
                for (GuiObject* row : links) document.AppendRow(row);
                break;
            case Layout::kInterleaved:
                for (std::size_t i = 0; i < links.size() || i < strips.size(); ++i) {
                    if (i < links.size()) document.AppendRow(links[i]);
                    if (i < strips.size()) document.AppendRow(strips[i]);
                }
                break;
        }
        for (int i = c.links - 1; i >= 0; --i) {
            GeoDocument* sheet = SheetOf(strips[static_cast<std::size_t>(i % c.strips)]);
            const std::vector<GeoEndedLine*> segments = Segments(*sheet);
            ASSERT_EQ(segments.size(), 2u);
            GeoEndedLine* watched = segments[c.sameSegment ? 0 : static_cast<std::size_t>(i / c.strips % 2)];
            auto* port = new GeoValueLink(sheet, watched);
            auto* link = new GeoExprTextLink(&document, NfoLinkEditor(links[static_cast<std::size_t>(i)])->Value());
            OsRefLink::AddToList(port, link);
            const std::string shown = link->Value()->GetText().Text();
            ASSERT_FALSE(shown.empty()) << "joined, the row shows the length";
            ASSERT_NEAR(std::stod(shown), Length(*watched), 1e-6) << shown;
            // As a drop does: the row shows its linked text.
            NfoLinkEditor(links[static_cast<std::size_t>(i)])->LoadText();
        }
    }

    // The sheets and link rows of a document, in row order.
    static void Rows(NfoDocument& d, std::vector<GeoDocument*>& sheets, std::vector<GuiObject*>& links) {
        for (int i = 0; i < d.RowCount(); ++i) {
            if (GeoDocument* sheet = SheetOf(d.Row(i))) sheets.push_back(sheet);
            if (NfoIsLinkRow(d.Row(i))) links.push_back(d.Row(i));
        }
    }

    // Which sheet and which of its segments each link row's port watches.
    static std::vector<std::pair<int, int>> Watched(NfoDocument& d) {
        std::vector<GeoDocument*> sheets;
        std::vector<GuiObject*> links;
        Rows(d, sheets, links);
        std::vector<std::pair<int, int>> out;
        for (GuiObject* row : links) {
            std::pair<int, int> at{-1, -1};
            if (OsRefLink* port = PortOf(d, row)) {
                for (std::size_t s = 0; s < sheets.size(); ++s) {
                    if (port->LinkOwner() != sheets[s]) continue;
                    const std::vector<GeoEndedLine*> segments = Segments(*sheets[s]);
                    for (std::size_t k = 0; k < segments.size(); ++k)
                        if (port->Target() == segments[k]) at = {int(s), int(k)};
                }
            }
            out.push_back(at);
        }
        return out;
    }

    // The end B of every first segment moved one unit right: each row on
    // such a segment shows its new length, the others keep theirs.
    static void MoveFirstSegments(NfoDocument& d) {
        std::vector<GeoDocument*> sheets;
        std::vector<GuiObject*> links;
        Rows(d, sheets, links);
        const std::vector<std::pair<int, int>> watched = Watched(d);
        std::vector<std::string> before;
        for (GuiObject* row : links) before.push_back(NfoLinkEditor(row)->Value()->GetText().Text());
        for (GeoDocument* sheet : sheets) {
            GeoEndedLine* first = Segments(*sheet)[0];
            sheet->BeginOperation();
            sheet->DragPoint(first->EndB(), BcdPoint(BcdValue::BcdValFromInt(1), BcdValue::BcdValFromInt(0)),
                             BcdValue::BcdValFromInt(1) / BcdValue::BcdValFromInt(100));
            // What the Geometry window does after every edit.
            sheet->SetState(0);
        }
        for (std::size_t i = 0; i < links.size(); ++i) {
            const auto [s, k] = watched[i];
            ASSERT_GE(s, 0);
            const std::string now = NfoLinkEditor(links[i])->Value()->GetText().Text();
            if (k == 0) {
                const double length = Length(*Segments(*sheets[static_cast<std::size_t>(s)])[0]);
                EXPECT_NEAR(std::stod(now), length, 1e-6) << "row " << i << " follows its segment";
                EXPECT_NE(now, before[i]) << "row " << i;
            } else {
                EXPECT_EQ(now, before[i]) << "row " << i << " on the other segment";
            }
        }
    }

    // The ports let go before the sheets and the notebook do.
    static void Unlink(NfoDocument& d) {
        for (int i = 0; i < d.Members().Count(); ++i)
            if (auto* link = dynamic_cast<OsRefLink*>(d.MemberAt(i))) link->MarkChanged();
        d.ForEachMember();
        std::vector<GeoDocument*> sheets;
        std::vector<GuiObject*> links;
        Rows(d, sheets, links);
        for (GeoDocument* sheet : sheets) sheet->ForEachMember();
    }

    NfoDocument document;
    test::DocumentPtr back;
};

TEST_P(NfoLinkedSheetsTest, EveryLinkRowReadsBackWithItsSegmentAndFollowsIt) {
    Build(GetParam());
    if (HasFatalFailure()) return;
    const std::vector<std::pair<int, int>> watched = Watched(document);
    const test::Bytes bytes = Written(document);

    std::int32_t error = -1;
    back = ReadBack(bytes, &error);
    ASSERT_EQ(error, 0);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->RowCount(), document.RowCount());
    EXPECT_EQ(Watched(*back), watched) << "each row watches the segment it watched";
    for (int i = 0; i < back->RowCount(); ++i)
        if (NfoIsLinkRow(back->Row(i)))
            EXPECT_STREQ(NfoLinkEditor(back->Row(i))->GetText(false).Text(),
                         NfoLinkEditor(document.Row(i))->GetText(false).Text());
    EXPECT_EQ(Written(*back), bytes) << "written again, the same bytes";
    MoveFirstSegments(*back);
}

std::vector<LinkedCase> LinkedCases() {
    std::vector<LinkedCase> cases;
    for (int links : {1, 2, 3, 4})
        for (int strips : {1, 2})
            for (Layout layout : {Layout::kLinksAbove, Layout::kStripsAbove, Layout::kInterleaved})
                cases.push_back({links, strips, layout, false});
    cases.push_back({2, 1, Layout::kStripsAbove, true});
    cases.push_back({4, 2, Layout::kLinksAbove, true});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, NfoLinkedSheetsTest, ::testing::ValuesIn(LinkedCases()),
                         [](const ::testing::TestParamInfo<LinkedCase>& info) { return Describe(info.param); });

}  // namespace
}  // namespace tl
