#include "TemplateTestSupport.h"

#include "hexview/core/HexTemplateStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

using namespace HEXVIEW;
using namespace HEXVIEW::INTERNAL;
using hextest::FieldAt;
using hextest::Name;

namespace {

class FakeHost final : public IHexTemplateHost {
public:
    bool HasData() const override { return hasData; }
    void OnTemplatesChanged(bool repaint) override { changes.push_back(repaint); }

    bool hasData{true};
    std::vector<bool> changes; // one per change: whether the view was asked to repaint
};

// Records what the manager's window would hear, as text.
class Recorder final : public IHexTemplateListener {
public:
    void OnTemplateLoaded(const TemplateDef& t) override { events.push_back("loaded " + std::to_string(t.id)); }
    void OnTemplateUnloading(const TemplateDef& t) override
    {
        events.push_back("unloading " + std::to_string(t.id));
    }
    void OnApplied(const AppliedTemplate& a) override { events.push_back("applied " + std::to_string(a.id)); }
    void OnDisapplying(const AppliedTemplate& a) override
    {
        events.push_back("disapplying " + std::to_string(a.id));
    }

    std::vector<std::string> events;
};

std::unique_ptr<TemplateDef> Make(const std::string& fields)
{
    auto def = ParseTemplate(R"({"TemplateName":"t","Data":{"Fields":[)" + fields + "]}}");
    EXPECT_TRUE(def) << fields;
    return def;
}

std::unique_ptr<TemplateDef> Bytes(int n)
{
    return Make(R"({"name":"b","size":1,"array":)" + std::to_string(n) + "}");
}

struct TemplateStore : ::testing::Test {
    FakeHost host;
    Recorder recorder;
    CHexTemplates store{host};
    TemplateStore() { store.SetListener(&recorder); }
};

TEST_F(TemplateStore, TemplateAndAppliedIdsAreTheHighestInUsePlusOne)
{
    EXPECT_EQ(store.AddTemplate(Bytes(2)), 1);
    EXPECT_EQ(store.AddTemplate(Bytes(2)), 2);
    store.UnloadTemplate(2);
    EXPECT_EQ(store.AddTemplate(Bytes(2)), 2); // C takes B's freed id
    store.UnloadTemplate(1);
    EXPECT_EQ(store.AddTemplate(Bytes(2)), 3); // A's id is not the highest
    EXPECT_EQ(store.AddTemplate(nullptr), 0);

    EXPECT_EQ(store.ApplyTemplate(0, 2), 1);
    EXPECT_EQ(store.ApplyTemplate(5, 3), 2);
    EXPECT_EQ(store.ApplyTemplate(9, 3), 3);
    EXPECT_EQ(store.ApplyTemplate(0, 1), 0); // unloaded
    store.DisapplyById(3);
    EXPECT_EQ(store.ApplyTemplate(0, 2), 3);
    store.DisapplyAll();
    EXPECT_FALSE(store.HasApplied());
    EXPECT_EQ(store.ApplyTemplate(0, 2), 1);
}

TEST_F(TemplateStore, LoadingAFileFailsWholeOrAddsTheTemplate)
{
    EXPECT_EQ(store.LoadTemplate(hextest::TemplateFixture("worked_example.json")), 1);
    EXPECT_EQ(store.LoadTemplate(hextest::TemplateFixture("bad_type_case.json")), 0);
    EXPECT_EQ(store.LoadTemplate(hextest::TemplateFixture("missing.json")), 0);
    ASSERT_EQ(store.Templates().size(), 1U);
    EXPECT_EQ(store.FindTemplate(1)->size, 12);
    EXPECT_EQ(recorder.events, std::vector<std::string>{"loaded 1"});
}

TEST_F(TemplateStore, TheNewestApplicationCoveringAByteAnswersForIt)
{
    const std::int32_t wide = store.AddTemplate(Make(R"({"name":"a","type":"int"},{"name":"b","type":"int"})"));
    const std::int32_t narrow = store.AddTemplate(Make(R"({"name":"x","type":"short"})"));
    const std::int32_t first = store.ApplyTemplate(10, wide);
    const std::int32_t second = store.ApplyTemplate(14, narrow);

    const auto at = [&](std::uint64_t offset) -> std::string {
        const auto hit = store.FieldAtOffset(offset);
        return hit ? Name(*hit->field) + "@" + std::to_string(hit->app->id) : "-";
    };
    EXPECT_EQ(at(9), "-");
    EXPECT_EQ(at(10), "a@" + std::to_string(first));
    EXPECT_EQ(at(13), "a@" + std::to_string(first));
    EXPECT_EQ(at(14), "x@" + std::to_string(second)); // both cover 14 and 15: the newer wins
    EXPECT_EQ(at(15), "x@" + std::to_string(second));
    EXPECT_EQ(at(16), "b@" + std::to_string(first));
    EXPECT_EQ(at(18), "-");

    // Disapplying at a shared byte takes the newer application.
    store.DisapplyAtOffset(15);
    EXPECT_EQ(at(14), "b@" + std::to_string(first));
    store.DisapplyAtOffset(100); // none covers it
    EXPECT_EQ(store.Applications().size(), 1U);
    store.DisapplyAtOffset(17);
    EXPECT_FALSE(store.HasApplied());
}

// What the store must answer, worked out the plain way: ids are the highest in use + 1, and the
// newest application whose range holds a byte wins it.
class ReferenceStore {
public:
    struct App {
        std::uint64_t offset;
        std::uint64_t size;
        int shape; // which of the test's templates
        std::int32_t id;
    };

    std::int32_t Apply(std::uint64_t offset, std::uint64_t size, int shape)
    {
        const std::int32_t id = apps.empty() ? 1 : apps.back().id + 1;
        apps.push_back({offset, size, shape, id});
        return id;
    }
    [[nodiscard]] std::int32_t At(std::uint64_t offset) const
    {
        for (auto a = apps.rbegin(); a != apps.rend(); ++a) {
            if (offset >= a->offset && offset - a->offset < a->size)
                return a->id;
        }
        return 0;
    }
    void Drop(std::int32_t id)
    {
        std::erase_if(apps, [id](const App& a) { return a.id == id; });
    }
    void DropShape(int shape)
    {
        std::erase_if(apps, [shape](const App& a) { return a.shape == shape; });
    }

    std::vector<App> apps; // oldest first
};

enum class Op { Apply, Drop, DropAt, DropAll, Unload };
struct Step {
    Op op;
    std::uint64_t offset{}; // Apply, DropAt
    int arg{};              // Apply, Unload: the shape; Drop: the applied id
};

constexpr std::uint64_t kTop = ~std::uint64_t{0};

// Four shapes: 4 bytes, 16 bytes, 1 byte, and one whose fields are all empty (covers nothing).
struct CoverCheck {
    static constexpr int kShapes = 4;
    static constexpr std::uint64_t kSizes[kShapes] = {4, 16, 1, 0};

    FakeHost host;
    CHexTemplates store{host};
    ReferenceStore ref;
    std::int32_t templateIds[kShapes]{};

    CoverCheck()
    {
        for (int shape = 0; shape < kShapes; ++shape)
            Load(shape);
    }
    void Load(int shape)
    {
        templateIds[shape] = store.AddTemplate(shape == 3 ? Make(R"({"name":"s","Fields":[]})")
                                                          : Bytes(static_cast<int>(kSizes[shape])));
    }
    void Run(const Step& s)
    {
        switch (s.op) {
        case Op::Apply:
            EXPECT_EQ(store.ApplyTemplate(s.offset, templateIds[s.arg]), ref.Apply(s.offset, kSizes[s.arg], s.arg));
            break;
        case Op::Drop:
            store.DisapplyById(s.arg);
            ref.Drop(s.arg);
            break;
        case Op::DropAt:
            store.DisapplyAtOffset(s.offset);
            ref.Drop(ref.At(s.offset));
            break;
        case Op::DropAll:
            store.DisapplyAll();
            ref.apps.clear();
            break;
        case Op::Unload: // and load it again, so it can be applied later
            store.UnloadTemplate(templateIds[s.arg]);
            ref.DropShape(s.arg);
            Load(s.arg);
            break;
        }
    }
    // Same applications in the same order, and the same winner at every probed byte.
    void Compare(const std::string& where)
    {
        std::vector<std::int32_t> ids;
        for (const auto& app : store.Applications())
            ids.push_back(app->id);
        std::vector<std::int32_t> want;
        for (const auto& app : ref.apps)
            want.push_back(app.id);
        EXPECT_EQ(ids, want) << where;
        const auto probe = [&](std::uint64_t offset) {
            const auto hit = store.FieldAtOffset(offset);
            EXPECT_EQ(hit ? hit->app->id : 0, ref.At(offset)) << where << ", byte " << offset;
            if (hit) {
                EXPECT_EQ(hit->field->offset, std::int64_t(offset - hit->app->offset)) << where;
            }
        };
        for (std::uint64_t offset = 0; offset < 40; ++offset)
            probe(offset);
        for (std::uint64_t back = 0; back < 20; ++back)
            probe(kTop - back);
    }
};

TEST(TemplateCover, IdsAndTheWinnerAtEachByteFollowTheRules)
{
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"a newer application over an older one, then gone again",
         {{Op::Apply, 0, 1}, {Op::Apply, 4, 0}, {Op::Apply, 6, 2}, {Op::Drop, 0, 2}, {Op::DropAt, 6}, {Op::DropAt, 6}}},
        {"the bytes just outside an application belong to none",
         {{Op::Apply, 4, 0}, {Op::Apply, 10, 2}, {Op::DropAt, 8}, {Op::DropAt, 3}, {Op::DropAt, 9}, {Op::DropAt, 11},
          {Op::Apply, 0, 1}, {Op::Drop, 0, 3}, {Op::DropAt, 16}}},
        {"one inside another splits it; the older shows again around it",
         {{Op::Apply, 10, 1}, {Op::Apply, 14, 0}, {Op::Apply, 20, 2}, {Op::Drop, 0, 1}, {Op::Apply, 12, 0}}},
        {"one covering several older ones whole and in part",
         {{Op::Apply, 2, 0}, {Op::Apply, 6, 2}, {Op::Apply, 8, 0}, {Op::Apply, 13, 0}, {Op::Apply, 4, 1},
          {Op::Apply, 0, 0}, {Op::Drop, 0, 5}, {Op::Drop, 0, 2}}},
        {"the same range applied twice: the newer wins, the older takes over when it goes",
         {{Op::Apply, 3, 0}, {Op::Apply, 3, 0}, {Op::DropAt, 5}, {Op::Apply, 3, 0}, {Op::Drop, 0, 1}}},
        {"adjacent applications and one exactly over their seam",
         {{Op::Apply, 0, 0}, {Op::Apply, 4, 0}, {Op::Apply, 8, 0}, {Op::Apply, 3, 2}, {Op::Apply, 4, 2},
          {Op::Drop, 0, 2}}},
        {"a freed highest id is given again, a lower one is not",
         {{Op::Apply, 0, 0}, {Op::Apply, 1, 0}, {Op::Apply, 2, 0}, {Op::Drop, 0, 3}, {Op::Apply, 9, 2},
          {Op::Drop, 0, 1}, {Op::Apply, 3, 1}, {Op::Drop, 0, 42}, {Op::DropAt, 30}}},
        {"removing an application hidden under a newer one",
         {{Op::Apply, 5, 2}, {Op::Apply, 0, 1}, {Op::Drop, 0, 1}, {Op::Apply, 5, 2}}},
        {"unloading takes its applications from under and over others",
         {{Op::Apply, 0, 1}, {Op::Apply, 2, 0}, {Op::Apply, 4, 1}, {Op::Apply, 6, 0}, {Op::Unload, 0, 0},
          {Op::Apply, 1, 0}, {Op::Unload, 0, 1}, {Op::Unload, 0, 1}}},
        {"everything removed: ids start at 1 again",
         {{Op::Apply, 0, 1}, {Op::Apply, 8, 0}, {Op::DropAll}, {Op::Apply, 8, 2}, {Op::Apply, 0, 1}}},
        {"an application of empty fields wins no byte but takes an id",
         {{Op::Apply, 0, 1}, {Op::Apply, 4, 3}, {Op::Apply, 8, 0}, {Op::Drop, 0, 2}, {Op::Apply, 5, 3}}},
        {"at the top of the range, cut short there",
         {{Op::Apply, kTop - 3, 1}, {Op::Apply, kTop, 0}, {Op::Apply, kTop - 10, 1}, {Op::Apply, kTop - 1, 2},
          {Op::DropAt, kTop}, {Op::Drop, 0, 1}, {Op::DropAt, kTop}}},
    };
    for (const auto& c : cases) {
        CoverCheck check;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            check.Run(c.steps[i]);
            check.Compare(std::string(c.name) + ", after step " + std::to_string(i + 1));
        }
    }
}

// Long random runs of every operation, compared only now and then, so several changes pile up
// between look-ups.
TEST(TemplateCover, RandomRunsMatchTheReference)
{
    for (const unsigned seed : {1U, 2U, 3U, 4U}) {
        std::mt19937 gen(seed);
        const auto pick = [&gen](int n) { return static_cast<int>(gen() % static_cast<unsigned>(n)); };
        CoverCheck check;
        for (int i = 0; i < 1500 && !::testing::Test::HasFailure(); ++i) {
            Step s{Op::Apply, static_cast<std::uint64_t>(pick(40)), pick(CoverCheck::kShapes)};
            const int roll = pick(100);
            if (roll >= 85 && !check.ref.apps.empty())
                s = {Op::Drop, 0, check.ref.apps[static_cast<std::size_t>(pick(static_cast<int>(check.ref.apps.size())))].id};
            else if (roll >= 70)
                s.op = Op::DropAt;
            else if (roll == 69)
                s.op = Op::Unload;
            else if (roll == 68)
                s.op = Op::DropAll;
            else if (roll >= 60)
                s.offset = kTop - static_cast<std::uint64_t>(pick(20));
            check.Run(s);
            if (pick(4) == 0)
                check.Compare("seed " + std::to_string(seed) + ", step " + std::to_string(i + 1));
        }
    }
}

TEST_F(TemplateStore, OffsetsNearTheTopOfTheRangeNeverWrap)
{
    const std::int32_t id = store.AddTemplate(Bytes(16));
    store.ApplyTemplate(~std::uint64_t{0} - 3, id);
    EXPECT_FALSE(store.FieldAtOffset(0));
    EXPECT_FALSE(store.FieldAtOffset(11));
    EXPECT_TRUE(store.FieldAtOffset(~std::uint64_t{0}));
    EXPECT_FALSE(FitsData(*store.Applications().front(), 32));
    store.DisapplyAtOffset(3);
    EXPECT_TRUE(store.HasApplied());

    const AppliedTemplate inside{16, store.FindTemplate(id), 9};
    EXPECT_TRUE(FitsData(inside, 32));
    EXPECT_FALSE(FitsData(inside, 31));
}

TEST_F(TemplateStore, EmptyFieldsCoverNothing)
{
    const std::int32_t empty = store.AddTemplate(Make(R"({"name":"s","Fields":[]})"));
    const std::int32_t mixed =
        store.AddTemplate(Make(R"({"name":"e","Fields":[]},{"name":"v","type":"byte"},{"name":"f","Fields":[]})"));
    store.ApplyTemplate(0, empty);
    EXPECT_FALSE(store.FieldAtOffset(0));
    store.ApplyTemplate(4, mixed);
    EXPECT_EQ(Name(*store.FieldAtOffset(4)->field), "v");
    EXPECT_FALSE(store.FieldAtOffset(5));
}

// The field lookup gives what walking the leaves in order gives: the first leaf ending past the
// offset.
TEST_F(TemplateStore, LeafLookupMatchesAWalkOfTheLeavesInOrder)
{
    const auto def = ParseTemplate(
        R"({"TemplateName":"t","CustomTypes":[{"TypeName":"P","Fields":[{"name":"x","type":"short"},{"name":"e","Fields":[]},{"name":"y","size":3}]}],)"
        R"("Data":{"Fields":[{"name":"e0","Fields":[]},{"name":"a","type":"int"},{"name":"p","type":"P","array":3},)"
        R"({"name":"s","Fields":[{"name":"i","Fields":[{"name":"q","type":"QWORD"},{"name":"z","Fields":[]}]},{"name":"c","type":"char","array":5}]},)"
        R"({"name":"g","type":"GUID"},{"name":"e1","Fields":[]}]}})");
    ASSERT_TRUE(def);
    std::vector<const TemplateField*> leaves;
    const auto collect = [&](auto& self, const TemplateFields& fields) -> void {
        for (const auto& f : fields) {
            if (f->IsLeaf())
                leaves.push_back(f.get());
            else
                self(self, f->children);
        }
    };
    collect(collect, def->fields);
    for (std::int64_t offset = -1; offset <= def->size + 1; ++offset) {
        const TemplateField* walked = nullptr;
        for (const TemplateField* leaf : leaves) {
            if (offset >= 0 && offset < std::int64_t{leaf->offset} + leaf->size) {
                walked = leaf;
                break;
            }
        }
        EXPECT_EQ(LeafAt(def->fields, offset), walked) << offset;
    }
}

TEST_F(TemplateStore, UnloadingRemovesTheTemplatesApplicationsAndTellsTheWindowFirst)
{
    const std::int32_t a = store.AddTemplate(Bytes(4));
    const std::int32_t b = store.AddTemplate(Bytes(4));
    store.ApplyTemplate(0, a);
    store.ApplyTemplate(8, b);
    store.ApplyTemplate(16, a);
    recorder.events.clear();
    host.changes.clear();

    store.UnloadTemplate(42); // no such template: nothing at all
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_TRUE(host.changes.empty());

    store.UnloadTemplate(a);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"unloading 1", "disapplying 1", "disapplying 3"}));
    EXPECT_EQ(host.changes, std::vector<bool>{true});
    ASSERT_EQ(store.Applications().size(), 1U);
    EXPECT_EQ(store.Applications().front()->templ, store.FindTemplate(b));
    EXPECT_EQ(store.FindTemplate(a), nullptr);

    // A template without applications goes without a repaint.
    const std::int32_t c = store.AddTemplate(Bytes(1));
    host.changes.clear();
    store.UnloadTemplate(c);
    EXPECT_EQ(host.changes, std::vector<bool>{false});

    recorder.events.clear();
    store.UnloadAll();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"disapplying 2", "unloading 2"}));
    EXPECT_FALSE(store.HasTemplates());
    EXPECT_FALSE(store.HasApplied());
}

TEST_F(TemplateStore, ChangesRepaintOnlyAViewWithData)
{
    const std::int32_t id = store.AddTemplate(Bytes(1));
    host.hasData = false;
    store.ApplyTemplate(0, id);
    store.DisapplyById(7); // no such application: no change
    host.hasData = true;
    store.ApplyTemplate(1, id);
    store.DisapplyById(1);
    EXPECT_EQ(host.changes, (std::vector<bool>{false, true, true}));
    EXPECT_TRUE(store.TooltipsShown());
    store.ShowTooltips(false);
    EXPECT_FALSE(store.TooltipsShown());
}

TEST_F(TemplateStore, RandomColoursTouchOnlyLeafBackgroundsWithinTheirRange)
{
    const std::int32_t id = store.AddTemplate(
        Make(R"({"name":"s","clrBk":"#010203","clrText":"#040506","Fields":[{"name":"v","type":"byte","array":300}]},)"
             R"({"name":"w","type":"WORD","clrText":"#070809"})"));
    std::mt19937 gen(1234);
    store.RandomizeColors(id, gen);
    const TemplateDef& def = *store.FindTemplate(id);
    EXPECT_EQ(FieldAt(def, {0}).clrBk, 0x00030201U);
    EXPECT_EQ(FieldAt(def, {0, 0}).clrBk, 0x00030201U); // the array is no leaf either
    EXPECT_EQ(FieldAt(def, {1}).clrText, 0x00090807U);
    std::vector<int> seen(256, 0);
    for (std::size_t i = 0; i < 300; ++i) {
        const TemplateField& leaf = FieldAt(def, {0, 0, i});
        EXPECT_EQ(leaf.clrText, 0x00060504U);
        for (const int shift : {0, 8, 16}) {
            const int channel = static_cast<int>((leaf.clrBk >> shift) & 0xFF);
            EXPECT_GE(channel, 50);
            EXPECT_LE(channel, 230);
            ++seen[static_cast<std::size_t>(channel)];
        }
    }
    EXPECT_GT(seen[50] + seen[51] + seen[229] + seen[230], 0); // the ends are reached
    EXPECT_NE(FieldAt(def, {1}).clrBk, kNoTemplateColor);

    // The same seed gives the same colours.
    const COLORREF firstLeaf = FieldAt(def, {0, 0, 0}).clrBk;
    std::mt19937 again(1234);
    store.RandomizeColors(id, again);
    EXPECT_EQ(FieldAt(def, {0, 0, 0}).clrBk, firstLeaf);
}

} // namespace
