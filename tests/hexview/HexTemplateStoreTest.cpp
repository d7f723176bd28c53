#include "TemplateTestSupport.h"

#include "hexview/core/HexTemplateStore.h"

#include <gtest/gtest.h>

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
