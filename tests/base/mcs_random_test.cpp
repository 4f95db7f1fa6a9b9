// Random sequences of creates, resizes, moves, renames and deletes over several
// folders, each step checked by the block's own consistency check and compared
// with a plain model of folders holding named byte strings.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "support/mcs_fixture.h"

namespace tl {
namespace {

struct ModelVar {
    std::uint8_t type;
    std::uint8_t creator;
    std::vector<std::uint8_t> bytes;
};

// Where the tracked address points: a byte of a variable.
struct ModelTracked {
    int folder;
    std::string name;
    std::uint32_t offset;
};

class Model {
public:
    std::map<std::pair<int, std::string>, ModelVar> vars;
    std::optional<ModelTracked> tracked;

    std::uint32_t Free() const {
        std::uint64_t used = 2400;
        for (const auto& [key, v] : vars) used += 20 + v.bytes.size();
        return static_cast<std::uint32_t>(0x80000 - used);
    }
    ModelVar* Find(int f, const std::string& n) {
        auto it = vars.find({f, n});
        return it == vars.end() ? nullptr : &it->second;
    }
    void Forget(int f, const std::string& n) {
        if (tracked && tracked->folder == f && tracked->name == n) tracked.reset();
    }
};

class McsRandomTest : public test::McsFixture, public ::testing::WithParamInterface<unsigned> {
protected:
    const std::vector<int> folders_ = {1, 2, 3, 4, 90, 133, 134};
    std::map<int, std::string> names_;
    Model model_;
    std::mt19937 rng_;
    std::map<int, int> outcomes_;  // status -> times seen

    void SetUp() override {
        McsFixture::SetUp();
        ASSERT_EQ(McsCreateFolder("u1", nullptr), 0);
        ASSERT_EQ(McsCreateFolder("u2", nullptr), 0);
        for (int f : folders_) names_[f] = EntryName(f);
        rng_.seed(GetParam());
    }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    int RandomFolder() { return folders_[Pick(static_cast<int>(folders_.size()))]; }
    std::string RandomName() { return "v" + std::to_string(Pick(10)); }
    std::uint32_t RandomSize() {
        if (Pick(10) == 0)
            return 4 * static_cast<std::uint32_t>(10000 + Pick(30000));  // large: runs memory out
        return 4 * static_cast<std::uint32_t>(1 + Pick(16));
    }
    std::vector<std::uint8_t> RandomBytes(std::uint32_t n) {
        std::vector<std::uint8_t> b(n);
        for (auto& x : b) x = static_cast<std::uint8_t>(Pick(256));
        return b;
    }
    const char* F(int f) { return names_[f].c_str(); }

    // The block must hold exactly the model's variables, in name order.
    void Compare(int step) {
        for (int f : folders_) {
            const McsFolderEntry e = Entry(f);
            std::vector<std::string> inBlock;
            for (std::uint32_t k = 0; k < e.count; ++k) {
                const McsVarRecord r = McsReadVarRecord(e.region + 20 * k);
                inBlock.emplace_back(r.name, strnlen(r.name, 8));
                const ModelVar* v = model_.Find(f, inBlock.back());
                ASSERT_NE(v, nullptr)
                    << "step " << step << ": extra " << names_[f] << "/" << inBlock.back();
                EXPECT_EQ(r.type, v->type) << "step " << step;
                EXPECT_EQ(r.folderIndex, v->creator) << "step " << step << " " << inBlock.back();
                ASSERT_EQ(r.size, v->bytes.size()) << "step " << step;
                EXPECT_EQ(
                    std::memcmp(McsPtr(e.region + r.dataOffset, r.size), v->bytes.data(), r.size),
                    0)
                    << "step " << step << " " << names_[f] << "/" << inBlock.back();
                if (k > 0) {
                    ASSERT_LT(inBlock[k - 1], inBlock[k]) << "step " << step;
                }
            }
            std::size_t inModel = 0;
            for (const auto& [key, v] : model_.vars) inModel += key.first == f;
            EXPECT_EQ(inBlock.size(), inModel) << "step " << step << " folder " << names_[f];
        }
        EXPECT_EQ(FreeBytes(), model_.Free()) << "step " << step;
        if (model_.tracked) {
            McsAddr data;
            ASSERT_EQ(McsFindVar(F(model_.tracked->folder), model_.tracked->name.c_str(), nullptr,
                                 nullptr, &data, nullptr),
                      0);
            EXPECT_EQ(McsGetTrackedAddress(), data + model_.tracked->offset) << "step " << step;
        }
    }

    int DoStore() {
        const int f = RandomFolder();
        const std::string n = RandomName();
        const std::uint8_t type = Pick(5) == 0 ? 71 : 4;
        const std::uint32_t size = RandomSize();
        const auto bytes = RandomBytes(size);
        const int r = McsStoreVar(F(f), n.c_str(), type, size, bytes.data());
        int expect = 0;
        if (ModelVar* v = model_.Find(f, n)) {
            if (v->type & 0x40)
                expect = 53;
            else if (size > v->bytes.size() && size - v->bytes.size() > model_.Free())
                expect = 17;
            else {
                v->type = type;
                v->bytes = bytes;
                model_.Forget(f, n);
            }
        } else if (model_.Free() < size + 20) {
            expect = 80;
        } else {
            model_.vars[{f, n}] = ModelVar{type, static_cast<std::uint8_t>(f), bytes};
        }
        outcomes_[r]++;
        EXPECT_EQ(r, expect) << "store " << names_[f] << "/" << n << " " << size;
        return r;
    }

    void DoGrow() {
        const int f = RandomFolder();
        const std::string n = RandomName();
        ModelVar* v = model_.Find(f, n);
        const std::uint32_t p =
            v ? 4 * static_cast<std::uint32_t>(Pick(static_cast<int>(v->bytes.size() / 4) + 2)) : 0;
        const std::uint32_t count = RandomSize();
        const auto bytes = RandomBytes(count);
        const int r = McsInsertBytes(F(f), n.c_str(), p, count, bytes.data());
        int expect = 0;
        if (!v)
            expect = 48;
        else if (model_.Free() < count)
            expect = 17;
        else if (p > v->bytes.size())
            expect = 18;
        else {
            v->bytes.insert(v->bytes.begin() + p, bytes.begin(), bytes.end());
            auto& t = model_.tracked;
            if (t && t->folder == f && t->name == n && t->offset >= p) t->offset += count;
        }
        outcomes_[r]++;
        EXPECT_EQ(r, expect) << "grow " << names_[f] << "/" << n << " at " << p << " by " << count;
    }

    void DoShrinkAt(int f, const std::string& n, std::uint32_t p, std::uint32_t count) {
        ModelVar* v = model_.Find(f, n);
        const int r = McsDeleteBytes(F(f), n.c_str(), p, count);
        int expect = 0;
        if (!v)
            expect = 48;
        else if (p == 0 && count == v->bytes.size()) {
            model_.Forget(f, n);
            model_.vars.erase({f, n});
        } else if (p != 0 && p > v->bytes.size())
            expect = 24;
        else if (p + count > v->bytes.size())
            expect = 23;
        else {
            v->bytes.erase(v->bytes.begin() + p, v->bytes.begin() + p + count);
            auto& t = model_.tracked;
            if (t && t->folder == f && t->name == n) {
                if (t->offset >= p + count)
                    t->offset -= count;
                else if (t->offset >= p)
                    t.reset();
            }
        }
        outcomes_[r]++;
        EXPECT_EQ(r, expect) << "shrink " << names_[f] << "/" << n << " at " << p << " by "
                             << count;
    }

    void DoMove() {
        const int sf = RandomFolder(), df = Pick(3) == 0 ? sf : RandomFolder();
        const std::string sn = RandomName(), dn = Pick(3) == 0 ? sn : RandomName();
        const int r = McsMoveVar(F(sf), sn.c_str(), F(df), dn.c_str());
        int expect = 0;
        ModelVar* src = model_.Find(sf, sn);
        if (!src)
            expect = 48;
        else if (sf == df && sn == dn)
            expect = 0;  // onto itself: nothing happens
        else if (model_.Free() < src->bytes.size() + 20)
            expect = 95;
        else if (ModelVar* dst = model_.Find(df, dn); dst && (dst->type & 0x40))
            expect = 53;
        else {
            ModelVar moved = *src;
            if (dst) {
                moved.creator = dst->creator;
                model_.Forget(df, dn);
            } else {
                moved.creator = static_cast<std::uint8_t>(df);
            }
            model_.Forget(sf, sn);
            model_.vars.erase({sf, sn});
            model_.vars[{df, dn}] = moved;
        }
        outcomes_[r]++;
        EXPECT_EQ(r, expect) << "move " << names_[sf] << "/" << sn << " to " << names_[df] << "/"
                             << dn;
    }

    void DoRename() {
        const int f = RandomFolder();
        const std::string o = RandomName(), n = RandomName();
        const int r = McsRenameVar(F(f), o.c_str(), n.c_str());
        int expect = 0;
        ModelVar* v = model_.Find(f, o);
        if (!v)
            expect = 48;
        else if (model_.Find(f, n))
            expect = 49;
        else if (model_.Free() < v->bytes.size() + 20)
            expect = 95;
        else {
            ModelVar renamed = *v;
            renamed.creator = static_cast<std::uint8_t>(f);
            model_.Forget(f, o);
            model_.vars.erase({f, o});
            model_.vars[{f, n}] = renamed;
        }
        outcomes_[r]++;
        EXPECT_EQ(r, expect) << "rename " << names_[f] << "/" << o << " to " << n;
    }

    void DoDelete() {
        const int f = RandomFolder();
        const std::string n = RandomName();
        const int r = McsDeleteVar(F(f), n.c_str());
        const bool had = model_.Find(f, n) != nullptr;
        if (had) {
            model_.Forget(f, n);
            model_.vars.erase({f, n});
        }
        EXPECT_EQ(r, had ? 0 : 48) << "delete " << names_[f] << "/" << n;
    }

    void MaybeTrack() {
        if (model_.tracked || model_.vars.empty() || Pick(4)) return;
        auto it = model_.vars.begin();
        std::advance(it, Pick(static_cast<int>(model_.vars.size())));
        const std::uint32_t off =
            static_cast<std::uint32_t>(Pick(static_cast<int>(it->second.bytes.size())));
        McsAddr data;
        ASSERT_EQ(McsFindVar(F(it->first.first), it->first.second.c_str(), nullptr, nullptr, &data,
                             nullptr),
                  0);
        McsSetTrackedAddress(data + off);
        model_.tracked = ModelTracked{it->first.first, it->first.second, off};
    }
};

TEST_P(McsRandomTest, SequenceMatchesModel) {
    for (int step = 0; step < 600; ++step) {
        MaybeTrack();
        if (!model_.tracked) McsSetTrackedAddress(0);
        switch (Pick(7)) {
            case 0:
            case 1:
                DoStore();
                break;
            case 2:
                DoGrow();
                break;
            case 3: {
                const int f = RandomFolder();
                const std::string n = RandomName();
                const ModelVar* v = model_.Find(f, n);
                const int quads = v ? static_cast<int>(v->bytes.size() / 4) : 1;
                const std::uint32_t p =
                    Pick(3) == 0 ? 0 : 4 * static_cast<std::uint32_t>(Pick(quads + 2));
                const std::uint32_t count = Pick(4) == 0
                                                ? 4 * static_cast<std::uint32_t>(quads)
                                                : 4 * static_cast<std::uint32_t>(1 + Pick(quads));
                DoShrinkAt(f, n, p, count);
                break;
            }
            case 4:
                DoMove();
                break;
            case 5:
                DoRename();
                break;
            case 6:
                DoDelete();
                break;
        }
        std::uint32_t pos = 0;
        ASSERT_EQ(McsCheckStore(&pos), 0) << "step " << step << " at " << pos;
        Compare(step);
        if (HasFailure()) return;
    }
    // The sequence reached the interesting outcomes, not only lookups that fail.
    EXPECT_GT(outcomes_[0], 150);
    EXPECT_GT(outcomes_[53], 0);
    EXPECT_GT(outcomes_[17] + outcomes_[80] + outcomes_[95], 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, McsRandomTest, ::testing::Values(1u, 2u, 3u, 4u));

}  // namespace
}  // namespace tl
