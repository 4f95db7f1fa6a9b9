#include "apps/geometry/geo_document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "apps/geometry/figures/geo_curve_kinds.h"
#include "apps/geometry/figures/geo_further_kinds.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_linked_figures.h"
#include "apps/geometry/figures/geo_relations.h"
#include "plot/geo_matrix3.h"
#include "apps/geometry/figures/geo_point.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/object_registry.h"
#include "base/setup_flags.h"
#include "base/stream_errors.h"
#include "support/mcs_fixture.h"
#include "apps/geometry/geo_document_streams.h"
#include "support/stream_test_support.h"

namespace tl {
namespace {

using Bytes = std::vector<std::uint8_t>;

BcdValue N(int n) { return BcdValue::BcdValFromInt(n); }

constexpr std::size_t kPackingByte = test::kGeoHeaderBytes;
constexpr std::size_t kListsAt = test::kGeoListsAt;

class DocumentFactory : public ObjectFactory {
public:
    StoredObject* Make(std::uint32_t classId) override {
        return classId == GeoDocument::kTypeCode ? new GeoDocument : nullptr;
    }
    std::uint32_t TypeId() override { return GeoDocument::kTypeCode; }
};

Bytes SaveBytes(GeoDocument& document) { return test::GeoSaveBytes(document); }
Bytes Payload(const Bytes& saved) {
    EXPECT_EQ(saved.at(kPackingByte), 3);
    return test::GeoPayload(saved);
}
Bytes Stream(std::uint16_t version, int packing, const Bytes& body) { return test::GeoStream(version, packing, body); }

struct Loaded {
    std::unique_ptr<GeoDocument> document;
    std::int32_t error = 0;
    bool creatorLeft = false;
};

Loaded LoadBytes(Bytes bytes) {
    DataInStream in;
    test::ReaderOver(in, std::move(bytes));
    ObjectRegistry registry;
    registry.Add(new DocumentFactory);
    in.SetFactory(&registry);
    StoredObject* object = in.ReadObject();
    Loaded loaded;
    loaded.document.reset(dynamic_cast<GeoDocument*>(object));
    loaded.error = in.GetError();
    loaded.creatorLeft = registry.Handles(7);
    in.SetFactory(nullptr);
    return loaded;
}

// Golden bytes under tests/data/apps/geometry; a missing or different golden
// leaves the actual bytes under the build folder.
::testing::AssertionResult MatchesGoldenBytes(const Bytes& actual, const std::string& name) {
    const std::string path = std::string(TL_TEST_DATA_DIR) + "/apps/geometry/" + name + ".geo";
    std::ifstream in(path, std::ios::binary);
    const Bytes expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in && expected == actual) return ::testing::AssertionSuccess();
    const std::string outPath = std::string(TL_TEST_OUTPUT_DIR) + "/apps/geometry/" + name + ".actual.geo";
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(outPath).parent_path(), ignored);
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(actual.data()), static_cast<std::streamsize>(actual.size()));
    return ::testing::AssertionFailure() << (in ? "differs from " : "no golden ") << path << "; see " << outPath;
}

bool EndsWith(const Bytes& bytes, const Bytes& tail) {
    return bytes.size() >= tail.size() && std::equal(tail.begin(), tail.end(), bytes.end() - static_cast<std::ptrdiff_t>(tail.size()));
}

std::size_t Find(const Bytes& bytes, const Bytes& pattern, std::size_t from) {
    const auto at = std::search(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end(), pattern.begin(), pattern.end());
    return static_cast<std::size_t>(at - bytes.begin());
}

// Lists, then the animation record: steps 20, its empty list, no traces.
const Bytes kEmptyAnimation = {0, 0, 0, 20, 3, 0, 0, 0, 0, 0, 0, 0, 0};

class GeoDocumentTest : public test::McsFixture {
protected:
    void SetUp() override {
        McsFixture::SetUp();
        const int defaults[] = {5, 2, 1, 3, 0};
        for (int field = 0; field < 5; ++field) OsSetFlags3839Field(field, defaults[field]);
    }

    // Two points A and B and the segment on them, added in that order, and a
    // line through nobody.
    static void DrawSheet(GeoDocument& d) {
        auto* a = new GeoPoint(N(0), N(0));
        auto* b = new GeoPoint(N(4), N(3));
        GeoTrimName(*a, d.Labeller().GetLabel(2));
        GeoTrimName(*b, d.Labeller().GetLabel(2));
        a->SetFlagsB(a->FlagsB() | kGeoBLabelShown);
        auto* s = new GeoSegment;
        s->SetEnds(a, b);
        s->SetLine(N(3), N(-4), N(0));
        auto* line = new GeoLine;
        line->SetLine(N(0), N(1), N(-1));
        GeoTrimName(*line, d.Labeller().GetLabel(3));
        for (GeoFigure* f : {static_cast<GeoFigure*>(a), static_cast<GeoFigure*>(b), static_cast<GeoFigure*>(s),
                             static_cast<GeoFigure*>(line)})
            EXPECT_EQ(d.Store().Add(f), nullptr);
    }
};

// An axis ellipse writes its nine references and reads them back: the right
// angle stands between the two hidden axes, each from the centre to its
// axis point, and the sheet writes the same bytes again.
TEST_F(GeoDocumentTest, AnAxisEllipseKeepsItsAxesAndRightAngleThroughAStream) {
    GeoDocument document;
    GeoFigure* points[3] = {new GeoPoint(N(0), N(0)), new GeoPoint(N(2), N(0)), new GeoPoint(N(0), N(1))};
    for (GeoFigure* p : points) EXPECT_EQ(document.Store().Add(p), nullptr);
    document.Store().Add(new GeoEllipseByPoints(points[0], points[1], points[2]));
    const Bytes bytes = SaveBytes(document);
    Loaded loaded = LoadBytes(bytes);
    ASSERT_EQ(loaded.error, 0);
    ASSERT_NE(loaded.document, nullptr);
    const GeoEllipseByPoints* read = nullptr;
    for (GeoFigure* f : loaded.document->Store().List1().Visible())
        if (f->TypeCode() == 3) read = static_cast<const GeoEllipseByPoints*>(f);
    ASSERT_NE(read, nullptr);
    const auto* angle = dynamic_cast<const GeoDependent33*>(read->Figure(8));
    ASSERT_NE(angle, nullptr);
    EXPECT_EQ(angle->ParentA(), read->Figure(3));
    EXPECT_EQ(angle->ParentB(), read->Figure(4));
    for (int i : {3, 4}) {
        const auto* axis = dynamic_cast<const GeoSegment*>(read->Figure(i));
        ASSERT_NE(axis, nullptr) << i;
        EXPECT_EQ(axis->EndA(), read->Figure(0));
        EXPECT_EQ(axis->EndB(), read->Figure(i - 2));
        EXPECT_FALSE(axis->IsVisible());
    }
    EXPECT_EQ(SaveBytes(*loaded.document), bytes);
}

// The circle through a point, the arc and the focal ellipse: their link
// relations refer back to them while they are read, and the sheet reads
// back and writes the same bytes.
TEST_F(GeoDocumentTest, FiguresOnPointsReadBackWithTheirLinks) {
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        GeoDocument document;
        GeoFigure* points[3] = {new GeoPoint(N(0), N(0)), new GeoPoint(N(2), N(0)), new GeoPoint(N(0), N(1))};
        for (GeoFigure* p : points) EXPECT_EQ(document.Store().Add(p), nullptr);
        GeoFigure* f = kind == 0   ? static_cast<GeoFigure*>(new GeoCircleByPoints(points[0], points[1]))
                       : kind == 1 ? static_cast<GeoFigure*>(new GeoArc(points[1], points[2], points[0]))
                                   : static_cast<GeoFigure*>(new GeoEllipseArc(points[0], points[1], points[2], 0));
        document.Store().Add(f);
        const Bytes bytes = SaveBytes(document);
        Loaded loaded = LoadBytes(bytes);
        ASSERT_EQ(loaded.error, 0);
        ASSERT_NE(loaded.document, nullptr);
        EXPECT_EQ(loaded.document->Store().Count(), document.Store().Count());
        EXPECT_EQ(SaveBytes(*loaded.document), bytes);
    }
}

TEST_F(GeoDocumentTest, AnEmptySheetWritesItsHeaderAndTwoEmptyLists) {
    GeoDocument document;
    const Bytes bytes = SaveBytes(document);
    const Bytes head = {0, 0, 0, 1, 0, 0, 0, 0xCE, 0, 5, 0, 0, 0, 0, 3};
    ASSERT_GE(bytes.size(), head.size());
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 15), head);
    const Bytes payload = Payload(bytes);
    ASSERT_EQ(payload.size(), kListsAt + 10 + kEmptyAnimation.size());
    // Axes 0, no grid, measure angle 2, function angle 1, format 5.
    EXPECT_EQ(Bytes(payload.begin(), payload.begin() + 16), (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 0, 0, 5}));
    EXPECT_EQ(Bytes(payload.begin() + kListsAt, payload.begin() + kListsAt + 10), (Bytes{3, 0, 0, 0, 0, 3, 0, 0, 0, 0}));
    EXPECT_TRUE(EndsWith(payload, kEmptyAnimation));
    EXPECT_TRUE(MatchesGoldenBytes(bytes, "empty_sheet"));

    Loaded loaded = LoadBytes(bytes);
    ASSERT_EQ(loaded.error, 0);
    ASSERT_NE(loaded.document, nullptr);
    EXPECT_FALSE(loaded.creatorLeft);
    EXPECT_EQ(SaveBytes(*loaded.document), bytes);
}

// The segment's links are newer than it, so list 1 writes the link of B
// first, with its parents nested in it: B, then the segment holding A and the
// link of A, whose parents refer back to A and to the segment still being
// written; the later list entries are back-references.
TEST_F(GeoDocumentTest, AParentWrittenLaterInListOneIsNestedInItsChild) {
    GeoDocument document;
    DrawSheet(document);
    document.SetAxesMode(2);
    document.SetIntegerGrid(true);
    document.SetView(ViewBox(N(-10), N(-6), N(10), N(6)));
    const Bytes bytes = SaveBytes(document);
    EXPECT_TRUE(MatchesGoldenBytes(bytes, "points_segment_line"));
    const Bytes payload = Payload(bytes);
    ASSERT_GT(payload.size(), kListsAt + 9);
    // List 1: the line (object 2), then the link of B (3).
    EXPECT_EQ(Bytes(payload.begin() + kListsAt, payload.begin() + kListsAt + 9), (Bytes{3, 0, 0, 0, 2, 0, 0, 0, 6}));
    const std::size_t linkB = Find(payload, {0, 0, 0, 3, 0, 0, 0, 27}, kListsAt);
    const std::size_t pointB = Find(payload, {0, 0, 0, 4, 0, 0, 0, 7}, kListsAt);
    const std::size_t segment = Find(payload, {0, 0, 0, 5, 0, 0, 0, 10}, kListsAt);
    const std::size_t pointA = Find(payload, {0, 0, 0, 6, 0, 0, 0, 7}, kListsAt);
    const std::size_t linkA = Find(payload, {0, 0, 0, 7, 0, 0, 0, 27}, kListsAt);
    EXPECT_LT(linkB, pointB);
    EXPECT_LT(pointB, segment);
    EXPECT_LT(segment, pointA);
    EXPECT_LT(pointA, linkA);
    // The end of list 1 (the link of A, the segment, B and A by index),
    // list 2 in the order of adding (the links before their segment), then
    // the animation.
    const Bytes tail = {0, 0, 0, 7, 0, 0, 0, 5, 0, 0, 0, 4, 0, 0, 0, 6, 0, 0, 0, 0, 3, 0, 0, 0, 6, 0, 0, 0, 4,
                        0, 0, 0, 7, 0, 0, 0, 3, 0, 0, 0, 5, 0, 0, 0, 2, 0, 0, 0, 0};
    Bytes expectedEnd = tail;
    expectedEnd.insert(expectedEnd.end(), kEmptyAnimation.begin(), kEmptyAnimation.end());
    EXPECT_TRUE(EndsWith(payload, expectedEnd));
    // Inside the segment, after the link of A: the back-reference to the link
    // of B; inside the link of A, its parents A and the segment by index.
    EXPECT_LT(Find(payload, {0, 0, 0, 6, 0, 0, 0, 5}, linkA), Find(payload, {0, 0, 0, 3}, linkA + 8));
    EXPECT_LT(Find(payload, {0, 0, 0, 3}, linkA + 8), payload.size() - expectedEnd.size());

    Loaded loaded = LoadBytes(bytes);
    ASSERT_EQ(loaded.error, 0);
    GeoDocument& read = *loaded.document;
    EXPECT_EQ(read.AxesMode(), 2);
    EXPECT_TRUE(read.IntegerGrid());
    EXPECT_TRUE(read.View().xmin == -10);
    EXPECT_TRUE(read.View().ymax == 6);
    ASSERT_EQ(read.Store().List1().Count(), 6);
    auto* s = dynamic_cast<GeoSegment*>(read.Store().List1().At(3));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->EndA(), read.Store().List1().At(5));
    EXPECT_EQ(s->EndB(), read.Store().List1().At(4));
    EXPECT_EQ(read.Store().List2().At(0), s->EndA());
    // Each link holds its end on the segment and stands among its parents'
    // dependents again.
    for (int i : {1, 2}) {
        auto* link = dynamic_cast<GeoDependent27*>(read.Store().List1().At(i));
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->ParentA(), i == 1 ? s->EndB() : s->EndA());
        EXPECT_EQ(link->ParentB(), s);
        EXPECT_EQ(s->Link(i == 1 ? 1 : 0), link);
        EXPECT_TRUE(s->Dependents() != nullptr && s->Dependents()->Contains(link));
    }
    EXPECT_STREQ(s->EndA()->LabelText(), "A");
    EXPECT_EQ(read.Store().Labeller(), &read.Labeller());
    EXPECT_EQ(read.Labeller().GetLabel(2).Text(), std::string("C"));
    EXPECT_EQ(read.Labeller().GetLabel(3).Text(), std::string("L1"));
    read.Labeller().Release(MbString("C"));
    read.Labeller().Release(MbString("L1"));
    EXPECT_EQ(SaveBytes(read), bytes);
}

// A sheet with a segment and its links cut short anywhere in its lists fails
// to load, and what was read of it goes with the document.
TEST_F(GeoDocumentTest, ASheetWithLinksCutShortFailsCleanly) {
    GeoDocument document;
    DrawSheet(document);
    const Bytes payload = Payload(SaveBytes(document));
    ASSERT_GT(payload.size(), kListsAt + kEmptyAnimation.size());
    for (std::size_t cut = kListsAt; cut < payload.size() - kEmptyAnimation.size(); ++cut) {
        Loaded loaded = LoadBytes(Stream(5, 0, Bytes(payload.begin(), payload.begin() + static_cast<std::ptrdiff_t>(cut))));
        EXPECT_NE(loaded.error, 0) << cut;
    }
    // A segment naming itself as its own link is damaged data.
    Bytes selfLink = payload;
    const std::size_t segment = Find(selfLink, {0, 0, 0, 5, 0, 0, 0, 10}, kListsAt);
    const std::size_t linkA = Find(selfLink, {0, 0, 0, 7, 0, 0, 0, 27}, segment);
    ASSERT_LT(linkA, selfLink.size());
    selfLink[linkA + 3] = 5;
    EXPECT_EQ(LoadBytes(Stream(5, 0, selfLink)).error, kStreamErrUnknownData);
    // A link naming itself as its first parent is too.
    Bytes selfParent = payload;
    const std::size_t parents = Find(selfParent, {0, 0, 0, 6, 0, 0, 0, 5}, linkA);
    ASSERT_LT(parents, selfParent.size());
    selfParent[parents + 3] = 7;
    EXPECT_EQ(LoadBytes(Stream(5, 0, selfParent)).error, kStreamErrUnknownData);
}

// Equal-length marks and relations on three figures hold links that refer
// back to them, as segments do: a sheet with them saves the same after
// loading.
TEST_F(GeoDocumentTest, ASheetWithEqualLengthMarksSavesTheSameAfterLoading) {
    GeoDocument document;
    DrawSheet(document);
    GeoFigureStore& store = document.Store();
    auto* s = dynamic_cast<GeoSegment*>(store.List1().At(3));
    ASSERT_NE(s, nullptr);
    auto* c = new GeoPoint(N(8), N(0));
    auto* d = new GeoPoint(N(8), N(5));
    store.Add(c);
    store.Add(d);
    auto* bc = new GeoSegment;
    bc->SetEnds(s->EndB(), c);
    store.Add(bc);
    auto* cd = new GeoSegment;
    cd->SetEnds(c, d);
    store.Add(cd);
    ASSERT_EQ(store.MakeMark(s, bc)->TypeCode(), 31);
    ASSERT_EQ(store.MakeMark(s, cd)->TypeCode(), 32);
    auto* bisector = new GeoPerpendicularBisector(c, d, nullptr);
    store.Add(bisector);
    ASSERT_NE(bisector->Link(2), nullptr);
    const Bytes bytes = SaveBytes(document);
    Loaded loaded = LoadBytes(bytes);
    ASSERT_EQ(loaded.error, 0);
    EXPECT_EQ(loaded.document->Store().List1().Size(), store.List1().Size());
    EXPECT_EQ(SaveBytes(*loaded.document), bytes);
}

// Relations stand in their parents' dependents again after loading, the
// image pair finds its partners, and the animation its relation and trace.
TEST_F(GeoDocumentTest, ASheetWithRelationsAndAnAnimationSavesTheSameAfterLoading) {
    GeoDocument document;
    DrawSheet(document);
    FigureList& list1 = document.Store().List1();
    // The line, the two links, the segment, B and A.
    auto* line = list1.At(0);
    auto* b = list1.At(4);
    auto* a = list1.At(5);
    EXPECT_EQ(document.Store().Add(new GeoDependent27(a, line)), nullptr);
    EXPECT_EQ(document.Store().Add(new GeoDependent29(a, b, N(5))), nullptr);
    auto* shift = new GeoTransformFigure;
    shift->SetCurrent(GeoMatrix3::Translation(BcdPoint(N(1), N(2))));
    document.Store().Insert(shift);
    ASSERT_NE(document.Store().ImageOf(shift, b, nullptr), nullptr);
    auto* driven = new GeoDependent53(a, line, N(0), N(-3), N(3));
    EXPECT_EQ(document.Store().Add(driven), nullptr);
    document.Animation().Append(driven);
    GeoTraceEntry trace;
    trace.figure.Assign(a);
    trace.curve.Assign(b);
    document.Animation().Traces().push_back(std::move(trace));
    document.Store().BeginOperation();
    const Bytes bytes = SaveBytes(document);

    Loaded loaded = LoadBytes(bytes);
    ASSERT_EQ(loaded.error, 0);
    GeoDocument& read = *loaded.document;
    EXPECT_EQ(read.Store().List1().Size(), list1.Size());
    EXPECT_EQ(read.Store().List2().Size(), document.Store().List2().Size());
    EXPECT_EQ(read.Store().AnchorCount(), 2);  // the transformation and the held length
    ASSERT_EQ(read.Animation().Count(), 1);
    auto* readDriven = dynamic_cast<GeoDependent53*>(read.Animation().At(0));
    ASSERT_NE(readDriven, nullptr);
    EXPECT_EQ(readDriven->ParentA()->FindDependentType53(), readDriven);
    ASSERT_EQ(read.Animation().Traces().size(), 1u);
    EXPECT_EQ(read.Animation().Traces()[0].figure.Get(), readDriven->ParentA());
    int pairs = 0;
    for (GeoFigure* f : read.Store().List1().Visible())
        if (auto* link = dynamic_cast<GeoDependent40*>(f)) {
            ++pairs;
            EXPECT_NE(link->Partner(), nullptr);
        }
    EXPECT_EQ(pairs, 2);
    EXPECT_EQ(SaveBytes(read), bytes);
}

// Two animations and two traces, one of them removed: the sheet stores both
// relations and only the surviving trace pair.
TEST_F(GeoDocumentTest, TwoAnimationsAndOneRemovedTraceStoreTwoRelationsAndOnePair) {
    GeoDocument document;
    DrawSheet(document);
    FigureList& list1 = document.Store().List1();
    auto* line = list1.At(0);
    auto* a = list1.At(5);
    auto* c = new GeoPoint(N(1), N(1));
    EXPECT_EQ(document.Store().Add(c), nullptr);
    auto* first = new GeoDependent53(a, line, N(0), N(-3), N(3));
    auto* second = new GeoDependent53(c, line, N(0), N(0), N(2));
    for (GeoDependent53* r : {first, second}) {
        EXPECT_EQ(document.Store().Add(r), nullptr);
        document.Animation().AddAnimated(r);
    }
    document.Animation().AddTrace(a, &document.Store());
    document.Animation().AddTrace(c, &document.Store());
    document.Animation().RemoveTrace(0, document.Store());
    document.Store().BeginOperation();
    const Bytes bytes = SaveBytes(document);
    EXPECT_TRUE(MatchesGoldenBytes(bytes, "two_animations_one_trace"));
    // The record ends the sheet: steps 20, the list (its version, the two
    // relations by reference, the end mark), one trace pair.
    const Bytes payload = Payload(bytes);
    ASSERT_GT(payload.size(), 29u);
    const std::size_t at = payload.size() - 29;
    const auto word = [&payload](std::size_t i) {
        return std::uint32_t{payload[i]} << 24 | std::uint32_t{payload[i + 1]} << 16 | std::uint32_t{payload[i + 2]} << 8 |
               payload[i + 3];
    };
    EXPECT_EQ(word(at), 20u);
    EXPECT_EQ(payload[at + 4], 3);
    EXPECT_NE(word(at + 5), 0u);
    EXPECT_NE(word(at + 9), 0u);
    EXPECT_EQ(word(at + 13), 0u);
    EXPECT_EQ(word(at + 17), 1u);
    EXPECT_NE(word(at + 21), 0u);
    EXPECT_NE(word(at + 25), 0u);

    Loaded loaded = LoadBytes(bytes);
    ASSERT_EQ(loaded.error, 0);
    GeoDocument& read = *loaded.document;
    EXPECT_EQ(read.Animation().Count(), 2);
    ASSERT_EQ(read.Animation().Traces().size(), 1u);
    EXPECT_EQ(read.Animation().Traces()[0].figure.Get(),
              dynamic_cast<GeoDependent53*>(read.Animation().At(1))->ParentA());
    EXPECT_EQ(SaveBytes(read), bytes);
}

// Old sheets are made from a saved one: its payload plain (packing byte 0),
// without the three format settings, the ninth generator and the list
// versions as their version says.
TEST_F(GeoDocumentTest, OldAndDamagedStreams) {
    GeoDocument document;
    auto* p = new GeoPoint(N(2), N(1));
    auto* q = new GeoPoint(N(5), N(5));
    p->SetFlagsC(p->FlagsC() | kGeoCAreaShown);
    document.Store().Insert(p);
    document.Store().Insert(q);
    document.SetNumberFormatCode(17);
    const Bytes payload = Payload(SaveBytes(document));
    ASSERT_GT(payload.size(), kListsAt + 30);

    const Bytes v4 = test::GeoBodyVersion4(payload);
    const Bytes v2 = test::GeoBodyVersion2(payload);
    ASSERT_FALSE(v2.empty());

    Bytes badIndex = payload;
    const std::size_t second = Find(badIndex, {0, 0, 0, 3, 0, 0, 0, 7}, kListsAt);
    ASSERT_LT(second, badIndex.size());
    badIndex[second + 2] = 0x7D;  // 32003

    const struct {
        const char* name;
        Bytes stream;
        std::int32_t error;
        int figures;
        int measureAngle, functionAngle, numberFormat;
        bool areaShown;
    } rows[] = {
        {"version 5, plain", Stream(5, 0, payload), 0, 2, 2, 1, 17, true},
        {"version 4", Stream(4, 0, v4), 0, 2, 2, 1, 5, true},
        {"version 2", Stream(2, -1, v2), 0, 2, 2, 1, 5, false},
        {"version 6", Stream(6, 0, payload), kStreamErrNewerVersion, 0, 2, 1, 5, false},
        {"packing byte 1", Stream(5, 1, payload), kStreamErrPackingMode, 0, 2, 1, 5, false},
        {"object index 32003", Stream(5, 0, badIndex), kStreamErrUnknownData, 1, 2, 1, 17, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Loaded loaded = LoadBytes(row.stream);
        EXPECT_EQ(loaded.error, row.error);
        EXPECT_FALSE(loaded.creatorLeft);
        ASSERT_NE(loaded.document, nullptr);
        GeoDocument& read = *loaded.document;
        EXPECT_EQ(read.Store().List1().Size(), row.figures);
        EXPECT_EQ(read.MeasureAngle(), row.measureAngle);
        EXPECT_EQ(read.FunctionAngle(), row.functionAngle);
        EXPECT_EQ(read.NumberFormatCode(), row.numberFormat);
        if (row.figures == 2) {
            // List 1 holds q, then p.
            GeoFigure* readP = read.Store().List1().At(1);
            EXPECT_EQ((readP->FlagsC() & kGeoCAreaShown) != 0, row.areaShown);
            BcdPoint at;
            readP->GetPoint(at);
            EXPECT_TRUE(at.x == 2 && at.y == 1);
        }
    }
}

// Found by fuzzing: a damaged sheet whose image-pair relation has a parent
// that only the relation's unlisted partner holds. Detaching the figures one
// by one must not free that parent before the relation has left it.
TEST_F(GeoDocumentTest, ClearingKeepsParentsAliveUntilEveryFigureIsDetached) {
    std::ifstream in(std::string(TL_TEST_DATA_DIR) + "/apps/geometry/image_pair_parent_held_by_partner.geo", std::ios::binary);
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    // Read as the object reader would after the index and the type code.
    DataInStream stream;
    test::ReaderOver(stream, bytes);
    stream.ReadU32();
    EXPECT_EQ(stream.ReadU32(), GeoDocument::kTypeCode);
    auto document = std::make_unique<GeoDocument>();
    document->Load(stream);
    EXPECT_EQ(stream.GetError(), kStreamErrUnknownData);
    EXPECT_EQ(document->Store().List1().Size(), 2);
    document.reset();
}

TEST_F(GeoDocumentTest, ANewerSheetEmptiesTheStore) {
    GeoDocument document;
    DrawSheet(document);
    DataInStream in;
    test::ReaderOver(in, Bytes{0, 6, 0, 0, 0, 0});
    document.Load(in);
    EXPECT_EQ(in.GetError(), kStreamErrNewerVersion);
    EXPECT_EQ(document.Store().List1().Size(), 0);
    EXPECT_EQ(document.Store().List2().Size(), 0);
    EXPECT_EQ(in.Factory(), nullptr);
}

// A stream whose factory is not a registry keeps it: figures come from the
// creator, other classes from the stream's own factory, and afterwards the
// stream has its factory back.
TEST_F(GeoDocumentTest, AStreamsOwnFactoryIsAskedBesideTheCreator) {
    GeoDocument written;
    DrawSheet(written);
    const Bytes bytes = SaveBytes(written);
    DocumentFactory own;
    DataInStream in;
    test::ReaderOver(in, bytes);
    in.SetFactory(&own);
    std::unique_ptr<StoredObject> object(in.ReadObject());
    ASSERT_EQ(in.GetError(), 0);
    auto* read = dynamic_cast<GeoDocument*>(object.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Store().Count(), 6);
    EXPECT_EQ(in.Factory(), &own);
    EXPECT_EQ(SaveBytes(*read), bytes);
    in.SetFactory(nullptr);
}

TEST_F(GeoDocumentTest, SettingsComeFromTheSetupFlagsAndGoBack) {
    OsSetFlags3839Field(0, 14);
    OsSetFlags3839Field(1, 3);
    OsSetFlags3839Field(2, 2);
    OsSetFlags3839Field(3, 1);
    OsSetFlags3839Field(4, 1);
    GeoDocument document;
    EXPECT_EQ(document.NumberFormatCode(), 14);
    EXPECT_EQ(document.MeasureAngle(), 3);
    EXPECT_EQ(document.FunctionAngle(), 2);
    EXPECT_EQ(document.AxesMode(), 1);
    EXPECT_TRUE(document.IntegerGrid());
    EXPECT_TRUE(document.GridSpacing() == 1);
    EXPECT_EQ(document.SelectableKinds(), 511);
    EXPECT_TRUE(document.View().xmin == -5 && document.View().ymin == -5);
    EXPECT_TRUE(document.View().xmax == 5 && document.View().ymax == 5);

    // The sheet's own settings go into the flags; the snapshot puts the
    // user's back.
    document.SetAxesMode(0);
    document.SetIntegerGrid(false);
    document.SetNumberFormatCode(4);
    document.WriteSettings();
    EXPECT_EQ(OsGetFlags3839Field(3), 3);
    EXPECT_EQ(OsGetFlags3839Field(4), 0);
    EXPECT_EQ(OsGetFlags3839Field(0), 4);
    document.RestoreSetupSnapshot();
    EXPECT_EQ(OsGetFlags3839Field(0), 14);
    EXPECT_EQ(OsGetFlags3839Field(3), 1);
    EXPECT_EQ(OsGetFlags3839Field(4), 1);

    OsSetFlags3839Field(3, 0);
    document.ReadSettings();
    EXPECT_EQ(document.AxesMode(), 0);
}

TEST_F(GeoDocumentTest, NumberFormatDecodesTheCode) {
    OsSetSetupFlag(kFlagNumberMode, 1);
    OsSetSetupFlag(kFlagNumberDetail, 4);
    GeoDocument document;
    const struct {
        int code, kind, digits, result;
    } rows[] = {{0, 1, 4, 0},  {1, 0, 1, 0},  {2, 0, 2, 0},  {3, 1, 0, 0},  {12, 1, 9, 0},
                {13, 2, 0, 0}, {22, 2, 9, 0}, {23, 2, 10, 1}, {31, 2, 18, 1}};
    for (const auto& row : rows) {
        document.SetNumberFormatCode(row.code);
        int kind = -1;
        int digits = -1;
        EXPECT_EQ(document.NumberFormat(kind, digits), row.result) << row.code;
        EXPECT_EQ(kind, row.kind) << row.code;
        EXPECT_EQ(digits, row.digits) << row.code;
    }
}

// An operation drops what the last one deleted, names given back, and makes
// the rest the state undo returns to.
// A deleted segment still held as the parent of two points-on-segment keeps
// links back to them. Read inside the relation that refers to it, the back
// link is held only for a listed figure, and a deleted one is never listed
// again: the save stores no links for it, so the sheet reads back to the same
// bytes.
TEST_F(GeoDocumentTest, ADeletedFigureStoresNoLinksAndReadsBackToTheSameBytes) {
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted);
        GeoDocument document;
        auto* a = new GeoPoint(N(0), N(0));
        auto* b = new GeoPoint(N(4), N(3));
        auto* s = new GeoSegment;
        s->SetEnds(a, b);
        s->SetLine(N(3), N(-4), N(0));
        auto* onA = new GeoDependent27(a, s);
        auto* onB = new GeoDependent27(b, s);
        s->SetFurther(onA, onB);
        for (GeoFigure* f : {static_cast<GeoFigure*>(onA), static_cast<GeoFigure*>(onB), static_cast<GeoFigure*>(s),
                             static_cast<GeoFigure*>(a), static_cast<GeoFigure*>(b)})
            document.Store().List1().Append(f);
        if (deleted) s->SetUndoState(1);
        const Bytes bytes = SaveBytes(document);
        Loaded loaded = LoadBytes(bytes);
        ASSERT_EQ(loaded.error, 0);
        ASSERT_NE(loaded.document, nullptr);
        const auto* read = dynamic_cast<GeoDependent27*>(loaded.document->Store().List1().At(0));
        ASSERT_NE(read, nullptr);
        const auto* segment = dynamic_cast<GeoSegment*>(read->ParentB());
        ASSERT_NE(segment, nullptr);
        EXPECT_EQ(segment->IsDeleted(), deleted);
        EXPECT_EQ(segment->Link(0) != nullptr, !deleted);
        EXPECT_EQ(segment->Link(1) != nullptr, !deleted);
        EXPECT_EQ(SaveBytes(*loaded.document), bytes);
    }
}

TEST_F(GeoDocumentTest, BeginOperationPurgesTheDeletedFigures) {
    GeoDocument document;
    DrawSheet(document);
    GeoFigure* line = document.Store().List1().At(0);
    EXPECT_EQ(line->UndoState(), 2);
    document.Animation().Append(line);
    line->SetUndoState(1);
    document.BeginOperation();
    EXPECT_EQ(document.Store().List1().Size(), 5);
    EXPECT_EQ(document.Store().List2().Size(), 5);
    EXPECT_EQ(document.Animation().Size(), 0);
    EXPECT_EQ(document.Store().UndoState(), GeoFigureStore::kCanUndo);
    for (GeoFigure* f : document.Store().List1().Raw()) EXPECT_EQ(f->UndoState(), 0);
    EXPECT_EQ(document.Labeller().GetLabel(3).Text(), std::string("L0"));
}

TEST_F(GeoDocumentTest, TheWindowsFormCarriesNoMembers) {
    GeoDocument document;
    document.SetWriteMembers(false);
    const Bytes bytes = SaveBytes(document);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 15), (Bytes{0, 0, 0, 1, 0, 0, 0, 0xCE, 0, 5, 0, 0, 0, 0, 3}));
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

// Sheets the fuzzer found. In the first, of fourteen figures and an
// animation, the stored weights lead the first plan to other constructions
// than the plan after the next read. In the second, four bytes away from it,
// one figure's record grew and shrank by four bytes on alternate saves. Read
// and placed as the window does, then written, each must read, place and
// write to the same bytes the first time and every time after.
TEST(GeoDocumentStoredForm, ASheetReadPlacedAndWrittenGivesTheSameBytesTheFirstTime) {
    for (const char* name : {"settles_on_second_open.geo", "record_length_flips_between_saves.geo"}) {
        SCOPED_TRACE(name);
        std::ifstream f(std::string(TL_TEST_DATA_DIR) + "/apps/geometry/" + name, std::ios::binary);
        const Bytes stored((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(stored.empty());
        const auto readPlaceWrite = [](const Bytes& bytes) {
            Loaded loaded = LoadBytes(bytes);
            EXPECT_EQ(loaded.error, 0);
            if (loaded.document == nullptr) return Bytes{};
            loaded.document->Store().InvalidateCurves();
            loaded.document->Store().RebuildSettled();
            return SaveBytes(*loaded.document);
        };
        const Bytes first = readPlaceWrite(stored);
        ASSERT_FALSE(first.empty());
        const Bytes second = readPlaceWrite(first);
        EXPECT_EQ(second, first);
        EXPECT_EQ(readPlaceWrite(second), first);
    }
}

}  // namespace
}  // namespace tl
