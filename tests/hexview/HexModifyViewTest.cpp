#include "HexDataRig.h"
#include "HexViewFixture.h"

#include "hexview/CHexDlgCallback.h"
#include "hexview/core/HexSearchState.h"
#include "hexview/core/HexValueAccess.h"
#include "hexview/core/HexVirtualKey.h"
#include "platform/ui/ModalHooks.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <semaphore>
#include <thread>

using namespace HEXVIEW;
using namespace hextest;
using HEXVIEW::INTERNAL::CHexDlgCallback;
using tarvix::DialogBase;
using tarvix::ModalHooks;

namespace {

namespace VK = HEXVIEW::INTERNAL::VK;

constexpr std::uint64_t kMiB = 0x100000;

HEXMODIFYREQ Fill(std::uint8_t& byte, VecRegion regions)
{
    HEXMODIFYREQ req;
    req.mode = ModifyMode::RepeatData;
    req.data = SpanCByte(&byte, 1);
    req.regions = std::move(regions);
    return req;
}

std::size_t Count(const std::vector<std::uint32_t>& codes, std::uint32_t code)
{
    return static_cast<std::size_t>(std::count(codes.begin(), codes.end(), code));
}

// Holds the worker inside the provider at its n-th request until the test lets it go. Requests
// made on the test's own thread (the undo snapshot) do not count.
struct ProviderGate {
    explicit ProviderGate(BackedProvider& provider, std::size_t n)
    {
        provider.onGet = [this, n, ui = std::this_thread::get_id()](const HEXREGION&) {
            if (std::this_thread::get_id() != ui && ++asks == n) {
                entered.release();
                go.acquire();
            }
        };
    }
    std::atomic<std::size_t> asks{0};
    std::binary_semaphore entered{0};
    std::binary_semaphore go{0};
};

class HexModifyView : public ::testing::Test {
protected:
    void SetUp() override
    {
        view = MakeView(host);
        buf.assign(0x40, 0);
        view->AttachData(Attach(buf));
        host.codes.clear();
    }
    INTERNAL::CHexView& Impl() { return hextest::Impl(*view); }
    void CtrlKey(char letter) { Impl().OnKeyDown(VK::LetterA + (letter - 'A'), true, false, false); }
    void TypeDigit(int digit) { Impl().OnKeyDown(VK::Digit0 + digit, false, false, false); }

    NotifyHost host;
    IHexViewPtr view;
    Bytes buf;
};

} // namespace

TEST_F(HexModifyView, TypedDigitUndoneAndRedoneByKeys)
{
    EXPECT_FALSE(view->IsCommandAvailable(HexCommand::CMD_MODIFY_UNDO));
    view->SetCaretOffset(4, true, false);
    TypeDigit(7);
    EXPECT_EQ(buf[4], 0x70);
    ASSERT_TRUE(view->IsCommandAvailable(HexCommand::CMD_MODIFY_UNDO));
    EXPECT_FALSE(view->IsCommandAvailable(HexCommand::CMD_MODIFY_REDO));

    host.codes.clear();
    CtrlKey('Z');
    EXPECT_EQ(buf[4], 0x00);
    EXPECT_EQ(host.codes, (std::vector<std::uint32_t>{kData}));
    EXPECT_EQ(view->GetCaretOffset(), 4u); // undo leaves the caret where it is
    EXPECT_FALSE(view->IsCommandAvailable(HexCommand::CMD_MODIFY_UNDO));
    ASSERT_TRUE(view->IsCommandAvailable(HexCommand::CMD_MODIFY_REDO));

    host.codes.clear();
    CtrlKey('Y');
    EXPECT_EQ(buf[4], 0x70);
    EXPECT_EQ(host.codes, (std::vector<std::uint32_t>{kData}));
    EXPECT_TRUE(view->IsCommandAvailable(HexCommand::CMD_MODIFY_UNDO));
    EXPECT_FALSE(view->IsCommandAvailable(HexCommand::CMD_MODIFY_REDO));
}

TEST_F(HexModifyView, RefusedWritesTouchNeitherUndoNorRedo)
{
    const std::uint8_t bytes[] = {1, 2, 3, 4};
    HEXMODIFYREQ req;
    req.data = bytes;
    req.regions = {{8, 4, 0}};
    ASSERT_TRUE(view->ModifyBytes(req));
    view->RunCommand(HexCommand::CMD_MODIFY_UNDO);
    ASSERT_TRUE(view->IsCommandAvailable(HexCommand::CMD_MODIFY_REDO));
    host.codes.clear();

    req.regions = {{0x3E, 4, 0}}; // does not fit
    EXPECT_FALSE(view->ModifyBytes(req));
    req.data = {};
    req.regions = {{0, 4, 0}}; // nothing to write
    EXPECT_FALSE(view->ModifyBytes(req));
    const std::uint64_t divisor = 0x100; // zero once cut to a byte
    HEXMODIFYREQ divide;
    divide.mode = ModifyMode::Operation;
    divide.operation = DataOperation::Divide;
    divide.operandSize = 1;
    divide.data = SpanCByte(reinterpret_cast<const std::uint8_t*>(&divisor), sizeof(divisor));
    divide.regions = {{0, 4, 0}};
    EXPECT_FALSE(view->ModifyBytes(divide));
    EXPECT_TRUE(view->IsCommandAvailable(HexCommand::CMD_MODIFY_REDO));
    EXPECT_FALSE(view->IsCommandAvailable(HexCommand::CMD_MODIFY_UNDO));
    EXPECT_TRUE(host.codes.empty());
    EXPECT_EQ(buf, Bytes(0x40, 0));

    // A write that is carried out ends the redo chain.
    req.data = bytes;
    ASSERT_TRUE(view->ModifyBytes(req));
    EXPECT_FALSE(view->IsCommandAvailable(HexCommand::CMD_MODIFY_REDO));
    EXPECT_EQ(host.codes, (std::vector<std::uint32_t>{kSel, kData}));
}

TEST_F(HexModifyView, ReadOnlyDataCannotBeUndone)
{
    std::uint8_t byte = 0x33;
    ASSERT_TRUE(view->ModifyBytes(Fill(byte, {{0, 8, 0}})));
    view->SetWritable(false);
    EXPECT_FALSE(view->IsCommandAvailable(HexCommand::CMD_MODIFY_UNDO));
    view->RunCommand(HexCommand::CMD_MODIFY_UNDO);
    CtrlKey('Z');
    EXPECT_EQ(buf[0], 0x33);

    view->SetWritable(true); // the record is still there once editing is allowed again
    view->RunCommand(HexCommand::CMD_MODIFY_UNDO);
    EXPECT_EQ(buf, Bytes(0x40, 0));
    view->SetWritable(false);
    EXPECT_FALSE(view->IsCommandAvailable(HexCommand::CMD_MODIFY_REDO));
    view->RunCommand(HexCommand::CMD_MODIFY_REDO);
    EXPECT_EQ(buf, Bytes(0x40, 0));

    // Attaching data again forgets both lists.
    view->SetWritable(true);
    ASSERT_TRUE(view->IsCommandAvailable(HexCommand::CMD_MODIFY_REDO));
    view->AttachData(Attach(buf));
    EXPECT_FALSE(view->IsCommandAvailable(HexCommand::CMD_MODIFY_REDO));
    EXPECT_EQ(Impl().UndoLists().RedoCount(), 0u);
}

TEST_F(HexModifyView, FillZerosOverABlockSelectionIsOneUndoStep)
{
    buf.assign(0x40, 0xEE);
    EXPECT_FALSE(view->IsCommandAvailable(HexCommand::CMD_MODIFY_FILLZEROS)); // no selection
    view->SetSelection({{0x02, 3, 0}, {0x12, 3, 0}, {0x22, 3, 0}}, false, false);
    ASSERT_TRUE(view->IsCommandAvailable(HexCommand::CMD_MODIFY_FILLZEROS));
    view->SetWritable(false);
    EXPECT_FALSE(view->IsCommandAvailable(HexCommand::CMD_MODIFY_FILLZEROS));
    view->SetWritable(true);

    host.codes.clear();
    view->RunCommand(HexCommand::CMD_MODIFY_FILLZEROS);
    for (std::size_t i = 0; i < buf.size(); ++i)
        EXPECT_EQ(buf[i], (i % 16 >= 2 && i % 16 < 5 && i < 0x30) ? 0x00 : 0xEE) << i;
    EXPECT_EQ(host.codes, (std::vector<std::uint32_t>{kData})); // a fill sets no change marks
    EXPECT_TRUE(Impl().ChangeMarkList().Empty());

    view->RunCommand(HexCommand::CMD_MODIFY_UNDO);
    EXPECT_EQ(buf, Bytes(0x40, 0xEE));
}

namespace {

// Modifications over regions as a host may give them (a selection keeps its regions as given),
// and what each does to a plain copy of the data: every region in turn, whole elements only.
enum class Edit : std::uint8_t { Fill, Xor, Paste, FillZeros };
constexpr std::uint8_t kFillPattern[] = {0xAC, 0x5E}; // two bytes, so the order of the regions shows
constexpr std::uint8_t kXorOperand[] = {0x5A};        // a region given twice is XORed twice
constexpr std::uint8_t kPasted[] = {0x11, 0x22, 0x33};

const VecRegion kShapes[] = {
    {{0, 4, 0}, {2, 4, 0}},            // the second over the first's end
    {{6, 4, 0}, {0, 8, 0}},            // the second over the first's start
    {{0, 16, 0}, {4, 5, 0}},           // the second inside the first
    {{4, 5, 0}, {0, 16, 0}},           // the first inside the second
    {{8, 6, 0}, {8, 6, 0}},            // one region twice
    {{0, 7, 0}, {5, 7, 0}, {3, 7, 0}}, // three, each over the others
    {{0, 3, 0}, {4, 3, 0}, {2, 6, 0}}, // two apart, then one over both
    {{20, 4, 0}, {0, 4, 0}},           // apart, back to front
    {{0, 4, 0}, {4, 4, 0}, {10, 3, 0}} // apart, in order
};
const Edit kEdits[] = {Edit::Fill, Edit::Xor, Edit::Paste, Edit::FillZeros};

void ApplyToModel(Bytes& model, Edit edit, const VecRegion& regions)
{
    for (const HEXREGION& r : regions) {
        for (std::uint64_t i = 0; i < r.size; ++i) {
            std::uint8_t& b = model[r.offset + i];
            switch (edit) {
            case Edit::Fill: b = i < r.size / 2 * 2 ? kFillPattern[i % 2] : b; break;
            case Edit::Xor: b ^= kXorOperand[0]; break;
            case Edit::Paste: b = i < sizeof(kPasted) ? kPasted[i] : b; break;
            case Edit::FillZeros: b = 0; break;
            }
        }
    }
}

void ApplyToView(IHexView& view, Edit edit, const VecRegion& regions)
{
    HEXMODIFYREQ req;
    req.regions = regions;
    switch (edit) {
    case Edit::Fill:
        req.mode = ModifyMode::RepeatData;
        req.data = kFillPattern;
        break;
    case Edit::Xor:
        req.mode = ModifyMode::Operation;
        req.operation = DataOperation::Xor;
        req.operandSize = 1;
        req.data = kXorOperand;
        break;
    case Edit::Paste:
        req.data = kPasted;
        req.everyRegion = true;
        break;
    case Edit::FillZeros:
        view.SetSelection(regions, false, false);
        view.RunCommand(HexCommand::CMD_MODIFY_FILLZEROS);
        return;
    }
    view.ModifyBytes(req);
}

Bytes Scrambled(std::size_t size)
{
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
    return bytes;
}

} // namespace

TEST_F(HexModifyView, UndoThenRedoGivesTheDataAfterAModificationOverAnyRegions)
{
    for (const Edit edit : kEdits) {
        for (const VecRegion& regions : kShapes) {
            SCOPED_TRACE(testing::Message() << "edit " << static_cast<int>(edit) << ", regions from "
                                            << regions.front().offset << ", " << regions.size() << " of them");
            buf = Scrambled(0x40);
            view->AttachData(Attach(buf));
            view->ClearChangeMarks();
            const Bytes before = buf;
            Bytes after = before;
            ApplyToModel(after, edit, regions);
            ApplyToView(*view, edit, regions);
            ASSERT_EQ(buf, after); // the model follows the engine

            // Undo and redo write bytes only: the change marks, listed and shown, stay.
            const auto marks = Impl().ChangeMarkList().In(0, buf.size());
            const auto shown = Impl().Selection().ChangeMarksIn(0, buf.size());
            for (int round = 0; round < 2; ++round) {
                view->RunCommand(HexCommand::CMD_MODIFY_UNDO);
                EXPECT_EQ(buf, before);
                view->RunCommand(HexCommand::CMD_MODIFY_REDO);
                EXPECT_EQ(buf, after);
                EXPECT_EQ(Impl().ChangeMarkList().In(0, buf.size()), marks);
                EXPECT_EQ(Impl().Selection().ChangeMarksIn(0, buf.size()), shown);
            }
            EXPECT_EQ(Impl().UndoLists().UndoCount(), 1u);
            EXPECT_FALSE(view->IsCommandAvailable(HexCommand::CMD_MODIFY_REDO));
        }
    }
}

TEST_F(HexModifyView, AWriteOnceMarksWhatItWroteWithEachRegionsFlag)
{
    using Stretch = INTERNAL::HexChangeMarks::Stretch;
    static const std::uint8_t kTwo[] = {0xC1, 0xC2};
    struct Case {
        const char* what;
        VecRegion regions;
        bool everyRegion;
        std::size_t served; // a provider serves the bytes below this; 0: direct data
        bool complete;
        std::vector<Stretch> marks;
    };
    const Case cases[] = {
        {"every region, each written whole", {{0x10, 2, 1}, {0x18, 2, 0}}, true, 0, true,
         {{{0x10, 0x12}, {1, 1}}, {{0x18, 0x1A}, {1, 0}}}},
        {"every region, longer ones cut to the data", {{0x10, 5, 1}, {0x18, 2, 0}, {0x20, 9, 1}}, true, 0, true,
         {{{0x10, 0x12}, {1, 1}}, {{0x18, 0x1A}, {1, 0}}, {{0x20, 0x22}, {1, 1}}}},
        {"the last region only, cut to the data", {{0x10, 2, 0}, {0x20, 5, 1}}, false, 0, true,
         {{{0x20, 0x22}, {1, 1}}}},
        {"a write that stops inside the second region", {{0x10, 2, 1}, {0x18, 2, 0}, {0x30, 2, 1}}, true, 0x19,
         false, {{{0x10, 0x12}, {1, 1}}, {{0x18, 0x19}, {1, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes before(0x40, 0x11);
        BackedProvider provider(before);
        buf = before;
        if (c.served != 0) {
            view->AttachData(provider.Attach(0x10));
            provider.backing.resize(c.served); // past it the provider answers with nothing
        } else {
            view->AttachData(Attach(buf));
        }
        view->ClearChangeMarks();
        HEXMODIFYREQ req;
        req.data = kTwo;
        req.regions = c.regions;
        req.everyRegion = c.everyRegion;
        EXPECT_EQ(view->ModifyBytes(req), c.complete);
        EXPECT_EQ(Impl().ChangeMarkList().In(0, 0x40), c.marks);

        view->RunCommand(HexCommand::CMD_MODIFY_UNDO);
        const Bytes& data = c.served != 0 ? provider.backing : buf;
        EXPECT_TRUE(std::equal(data.begin(), data.end(), before.begin()));
        view->DetachData(); // the provider goes with this round
    }
}

// The same modifications one after the other: undo walks back through every state they left,
// redo forward again, and either can turn back half way.
TEST_F(HexModifyView, UndoAndRedoWalkAChainOfModificationsOverOverlappingRegions)
{
    buf = Scrambled(0x40);
    view->AttachData(Attach(buf));
    std::vector<Bytes> states{buf};
    for (const VecRegion& regions : kShapes) {
        for (const Edit edit : kEdits) {
            Bytes next = states.back();
            ApplyToModel(next, edit, regions);
            ApplyToView(*view, edit, regions);
            ASSERT_EQ(buf, next);
            states.push_back(std::move(next));
        }
    }
    const std::size_t last = states.size() - 1;
    ASSERT_EQ(Impl().UndoLists().UndoCount(), last);
    for (std::size_t i = last; i-- > 0;) {
        view->RunCommand(HexCommand::CMD_MODIFY_UNDO);
        ASSERT_EQ(buf, states[i]) << "undone back to state " << i;
    }
    for (std::size_t i = 1; i <= last; ++i) {
        view->RunCommand(HexCommand::CMD_MODIFY_REDO);
        ASSERT_EQ(buf, states[i]) << "redone up to state " << i;
    }
    for (std::size_t i = last; i-- > last / 2;) {
        view->RunCommand(HexCommand::CMD_MODIFY_UNDO);
        ASSERT_EQ(buf, states[i]) << "undone again back to state " << i;
    }
    for (std::size_t i = last / 2 + 1; i <= last; ++i) {
        view->RunCommand(HexCommand::CMD_MODIFY_REDO);
        ASSERT_EQ(buf, states[i]) << "redone again up to state " << i;
    }
}

TEST_F(HexModifyView, SwapWordBytesKeepsTheWritabilityItFound)
{
    buf = {1, 2, 3, 4, 5};
    view->AttachData(Attach(buf, false));
    view->SwapWordBytes();
    EXPECT_EQ(buf, (Bytes{2, 1, 4, 3, 5}));
    EXPECT_FALSE(view->IsWritable());

    view->SetWritable(true);
    host.codes.clear();
    view->SwapWordBytes();
    EXPECT_EQ(buf, (Bytes{1, 2, 3, 4, 5}));
    EXPECT_TRUE(view->IsWritable());
    EXPECT_EQ(host.codes, (std::vector<std::uint32_t>{kData}));
    view->RunCommand(HexCommand::CMD_MODIFY_UNDO);
    EXPECT_EQ(buf, (Bytes{2, 1, 4, 3, 5}));
    EXPECT_EQ(view->SwapBytes16(0x1234), 0x3412);
}

TEST_F(HexModifyView, SwapWordBytesLeavesDataAttachedMeanwhileAsTheHostGaveIt)
{
    Bytes big(2 * kMiB, 0x12);
    Bytes other(16, 0);
    for (const bool writable : {true, false}) {
        SCOPED_TRACE(writable);
        view->AttachData(Attach(big, writable));
        ModalHooks hooks;
        hooks.on(CHexDlgCallback::TemplateId, [&](DialogBase& d) {
            view->AttachData(Attach(other, !writable)); // the host swaps in other data meanwhile
            WaitUntilEnded(d);
        });
        view->SwapWordBytes();
        EXPECT_TRUE(hooks.unexpected().empty());
        ASSERT_EQ(view->GetDataSize(), other.size());
        EXPECT_EQ(view->IsWritable(), !writable);
    }
}

TEST_F(HexModifyView, TypedValues)
{
    EXPECT_FALSE(WriteValue(*view, 0x40 - 3, std::uint32_t{0x11223344})); // one byte too far
    EXPECT_FALSE(WriteValue(*view, ~std::uint64_t{0}, std::uint32_t{1}));
    EXPECT_TRUE(host.codes.empty());
    ASSERT_TRUE(WriteValue(*view, 0x40 - 4, std::uint32_t{0x11223344}));
    EXPECT_EQ(Bytes(buf.end() - 4, buf.end()), (Bytes{0x44, 0x33, 0x22, 0x11})); // memory order
    EXPECT_EQ(host.codes, (std::vector<std::uint32_t>{kSel, kData}));
    EXPECT_EQ(ReadValue<std::uint32_t>(*view, 0x40 - 4), 0x11223344u);
    EXPECT_EQ(ReadValue<std::uint16_t>(*view, 0x40 - 1), std::nullopt);
    EXPECT_EQ(ReadValue<double>(*view, 0), 0.0);

    struct Guid {
        std::uint8_t b[16];
    };
    Guid g{};
    g.b[15] = 0x7F;
    ASSERT_TRUE(WriteValue(*view, 0x10, g));
    EXPECT_EQ(ReadValue<Guid>(*view, 0x10)->b[15], 0x7F);
    view->SetWritable(false);
    EXPECT_FALSE(WriteValue(*view, 0, std::uint8_t{1}));
    EXPECT_EQ(buf[0], 0);
}

TEST_F(HexModifyView, ExactlyOneMegabyteRunsWithoutTheDialog)
{
    Bytes big(kMiB + 1, 0);
    view->AttachData(Attach(big));
    ModalHooks hooks; // no script: a dialog would count as unexpected
    std::uint8_t byte = 0x5A;
    EXPECT_TRUE(view->ModifyBytes(Fill(byte, {{1, kMiB, 0}})));
    EXPECT_TRUE(hooks.unexpected().empty());
    EXPECT_EQ(big[0], 0);
    EXPECT_EQ(std::count(big.begin(), big.end(), 0x5A), static_cast<std::ptrdiff_t>(kMiB));
}

TEST_F(HexModifyView, LargerJobsRunBehindTheProgressDialog)
{
    Bytes big(2 * kMiB, 0x11);
    view->AttachData(Attach(big));
    host.codes.clear();
    ModalHooks hooks;
    QString caption;
    QString firstText;
    hooks.on(CHexDlgCallback::TemplateId, [&](DialogBase& d) {
        caption = d.windowTitle();
        firstText = d.itemText(CHexDlgCallback::TextId);
        WaitUntilEnded(d);
    });
    std::uint8_t byte = 0;
    // Two regions, the later one first in the list: the progress is counted in bytes done.
    EXPECT_TRUE(view->ModifyBytes(Fill(byte, {{kMiB, kMiB, 0}, {0, 1, 0}})));
    EXPECT_TRUE(hooks.unexpected().empty());
    EXPECT_EQ(hooks.pending(), 0);
    EXPECT_EQ(caption, "Modifying...");
    EXPECT_EQ(firstText, "Modifying...");
    EXPECT_EQ(std::count(big.begin(), big.end(), 0), static_cast<std::ptrdiff_t>(kMiB + 1));
    EXPECT_EQ(host.codes, (std::vector<std::uint32_t>{kData}));
    EXPECT_TRUE(Impl().IsRedrawEnabled());

    view->RunCommand(HexCommand::CMD_MODIFY_UNDO); // undo never shows a dialog
    EXPECT_EQ(big, Bytes(2 * kMiB, 0x11));
}

TEST_F(HexModifyView, CancelKeepsWhatWasWrittenAndUndoRestoresTheRegion)
{
    BackedProvider provider(Bytes(2 * kMiB, 0x11));
    view->AttachData(provider.Attach(0x10000));
    ProviderGate gate(provider, 2);
    host.codes.clear();
    ModalHooks hooks;
    hooks.on(CHexDlgCallback::TemplateId, [&](DialogBase& d) {
        gate.entered.acquire(); // the worker waits in its second piece
        d.button(tarvix::IDCANCEL)->click();
        EXPECT_FALSE(d.isEnded()); // Cancel only asks; the dialog ends at its next tick
        gate.go.release();
        WaitUntilEnded(d);
    });
    std::uint8_t byte = 0x22;
    EXPECT_FALSE(view->ModifyBytes(Fill(byte, {{0, 2 * kMiB, 0}}))); // not all of it was done
    EXPECT_TRUE(hooks.unexpected().empty());
    // The block of the second piece was the last one written.
    EXPECT_EQ(std::count(provider.backing.begin(), provider.backing.end(), 0x22), 0x20000);
    EXPECT_EQ(provider.backing[0x1FFFF], 0x22);
    EXPECT_EQ(provider.backing[0x20000], 0x11);
    EXPECT_EQ(host.codes, (std::vector<std::uint32_t>{kData}));

    view->RunCommand(HexCommand::CMD_MODIFY_UNDO);
    EXPECT_EQ(provider.backing, Bytes(2 * kMiB, 0x11));
}

TEST_F(HexModifyView, ACancelledJobTooLargeToUndoLeavesTheDataAsItWas)
{
    const std::uint64_t size = INTERNAL::HexUndo::kMaxRecordBytes + 2 * kMiB;
    Bytes original(size);
    for (std::size_t i = 0; i < original.size(); ++i)
        original[i] = static_cast<std::uint8_t>(i * 13 + 1);
    BackedProvider provider(original);
    view->AttachData(provider.Attach(0x10000));
    std::uint8_t small = 0x33;
    ASSERT_TRUE(view->ModifyBytes(Fill(small, {{0, 4, 0}}))); // an older record, still good afterwards
    const Bytes before = provider.backing;
    ProviderGate gate(provider, 3);
    host.codes.clear();
    ModalHooks hooks;
    hooks.on(CHexDlgCallback::TemplateId, [&](DialogBase& d) {
        gate.entered.acquire(); // the worker waits in its third piece
        d.button(tarvix::IDCANCEL)->click();
        gate.go.release();
        WaitUntilEnded(d);
    });
    std::uint8_t byte = 0x22;
    EXPECT_FALSE(view->ModifyBytes(Fill(byte, {{0, size, 0}})));
    EXPECT_TRUE(hooks.unexpected().empty());
    EXPECT_TRUE(provider.backing == before);
    EXPECT_EQ(Count(host.codes, kData), 0u); // nothing changed, so the owner hears of nothing
    EXPECT_EQ(Impl().UndoLists().UndoCount(), 1u);
    view->RunCommand(HexCommand::CMD_MODIFY_UNDO);
    EXPECT_TRUE(provider.backing == original);
}

namespace {

// The search dialog's side of a search, its long job run where the dialog runs one without a thread.
class InlineSearchHost final : public INTERNAL::ISearchHost {
public:
    explicit InlineSearchHost(IHexView& view) : m_view(view) {}
    [[nodiscard]] INTERNAL::SearchSource Source() const override
    {
        IHexView* view = &m_view;
        return {[view](const HEXREGION& r) { return view->GetDataSpan(r); }, m_view.GetDataSize(),
                m_view.GetCacheSize(), m_view.UsesDataProvider()};
    }
    bool ModifyBytes(const HEXMODIFYREQ& req) override { return m_view.ModifyBytes(req); }
    bool RunLong(std::string_view, std::uint64_t, std::uint64_t,
                 const std::function<void(INTERNAL::ProgressState&)>& job) override
    {
        INTERNAL::ProgressState progress(0, m_view.GetDataSize());
        job(progress);
        return true;
    }

private:
    IHexView& m_view;
};

} // namespace

TEST_F(HexModifyView, OneUndoTakesBackAMillionHitReplaceAll)
{
    constexpr std::size_t kSize = 16 * kMiB;
    constexpr std::size_t kHits = 1000000;
    // Bytes 0 to 0xA4 over and over (copied in ever longer runs, quicker than working out each
    // byte), and the hits among them.
    Bytes original(kSize);
    for (std::size_t i = 0; i < 0xA5; ++i)
        original[i] = static_cast<std::uint8_t>(i);
    for (std::size_t done = 0xA5; done < kSize; done *= 2)
        std::copy_n(original.begin(), std::min(done, kSize - done), original.begin() + static_cast<std::ptrdiff_t>(done));
    Bytes replaced = original;
    for (std::size_t i = 0; i < kHits; ++i) {
        original[i * kSize / kHits] = 0xA5;
        replaced[i * kSize / kHits] = 0x3C;
    }
    original[1] = 0xA5; // two hits side by side
    replaced[1] = 0x3C;
    Bytes bytes = original;
    view->AttachData(Attach(bytes));

    INTERNAL::HexSearchState search;
    INTERNAL::SearchRequest request;
    request.action = INTERNAL::SearchAction::ReplaceAll;
    request.findText = u"A5";
    request.replaceText = u"3C";
    request.stepText = u"1";
    request.limitText = u"2000000";
    request.dataSize = kSize;
    ASSERT_TRUE(search.Prepare(request).run);
    InlineSearchHost searchHost(*view);
    const INTERNAL::RunOutcome outcome = search.Run(searchHost);
    EXPECT_EQ(outcome.status, INTERNAL::SearchStatus::Replaced);
    ASSERT_EQ(outcome.count, kHits + 1);
    EXPECT_TRUE(bytes == replaced); // every hit, and nothing else
    const auto& marks = Impl().ChangeMarkList();
    EXPECT_EQ(marks.Covered().size(), kHits); // the two side by side are one stretch
    const std::uint64_t hit = 500000 * kSize / kHits;
    EXPECT_EQ(marks.At(1), (INTERNAL::HexChangeMarks::Cover{1, 0}));
    EXPECT_EQ(marks.At(hit), (INTERNAL::HexChangeMarks::Cover{1, 0}));
    EXPECT_EQ(marks.At(hit + 1), INTERNAL::HexChangeMarks::Cover{});
    EXPECT_EQ(Impl().UndoLists().UndoCount(), 1u);

    view->RunCommand(HexCommand::CMD_MODIFY_UNDO);
    EXPECT_TRUE(bytes == original);
    view->RunCommand(HexCommand::CMD_MODIFY_REDO);
    EXPECT_TRUE(bytes == replaced);
}

TEST_F(HexModifyView, DataDetachedWhileAJobRunsIsLetGo)
{
    BackedProvider provider(Bytes(2 * kMiB, 0x11));
    view->AttachData(provider.Attach(0x10000));
    ProviderGate gate(provider, 3);
    host.codes.clear();
    ModalHooks hooks;
    bool hadData = true;
    hooks.on(CHexDlgCallback::TemplateId, [&](DialogBase& d) {
        gate.entered.acquire();
        // Cancelled before the worker goes on, so it stops after this piece whatever the timing.
        static_cast<CHexDlgCallback&>(d).RequestClose();
        gate.go.release();
        view->DetachData(); // the worker has ended once this returns
        hadData = view->HasData();
        WaitUntilEnded(d);
    });
    std::uint8_t byte = 0x22;
    EXPECT_FALSE(view->ModifyBytes(Fill(byte, {{0, 2 * kMiB, 0}})));
    EXPECT_FALSE(hadData);
    EXPECT_TRUE(hooks.unexpected().empty());
    EXPECT_EQ(std::count(provider.backing.begin(), provider.backing.end(), 0x22), 0x30000);
    EXPECT_EQ(Count(host.codes, kData), 0u);
    EXPECT_EQ(Impl().UndoLists().UndoCount(), 0u);
    EXPECT_TRUE(Impl().IsRedrawEnabled());
}

TEST_F(HexModifyView, AViewDestroyedWhileAJobRunsGoesOnceTheJobHasReturned)
{
    BackedProvider provider(Bytes(2 * kMiB, 0x11));
    view->AttachData(provider.Attach(0x10000));
    ProviderGate gate(provider, 2);
    IHexView* raw = view.get();
    ModalHooks hooks;
    hooks.on(CHexDlgCallback::TemplateId, [&](DialogBase& d) {
        gate.entered.acquire();
        static_cast<CHexDlgCallback&>(d).RequestClose();
        gate.go.release();
        view.release()->DestroyCtrl(); // the owner lets go in the middle of the job
        EXPECT_EQ(raw->GetWindowByKind(HexWindowKind::View), nullptr);
        WaitUntilEnded(d);
    });
    std::uint8_t byte = 0x22;
    EXPECT_FALSE(raw->ModifyBytes(Fill(byte, {{0, 2 * kMiB, 0}})));
    EXPECT_TRUE(hooks.unexpected().empty());
    EXPECT_EQ(std::count(provider.backing.begin(), provider.backing.end(), 0x22), 0x20000);
    QCoreApplication::sendPostedEvents(); // the view is deleted now
}

TEST_F(HexModifyView, ADialogEndedBehindItsBackStopsTheJob)
{
    BackedProvider provider(Bytes(2 * kMiB, 0x11));
    view->AttachData(provider.Attach(0x10000));
    ProviderGate gate(provider, 2);
    ModalHooks hooks;
    hooks.on(CHexDlgCallback::TemplateId, [&](DialogBase& d) {
        gate.entered.acquire();
        d.endDialog(tarvix::IDCANCEL); // as a test seam or a closing application would
        gate.go.release();
    });
    std::uint8_t byte = 0x22;
    view->ModifyBytes(Fill(byte, {{0, 2 * kMiB, 0}})); // the job goes on until the view stops it
    EXPECT_GE(std::count(provider.backing.begin(), provider.backing.end(), 0x22), 0x20000);
    view->RunCommand(HexCommand::CMD_MODIFY_UNDO);
    EXPECT_EQ(provider.backing, Bytes(2 * kMiB, 0x11));
}

TEST(HexProgressDialog, CancelEscAndTheCloseBoxOnlyAskAndTheTickEnds)
{
    QWidget parent;
    using Ask = std::function<void(DialogBase&)>;
    const Ask asks[] = {
        [](DialogBase& d) { d.button(tarvix::IDCANCEL)->click(); },
        [](DialogBase& d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](DialogBase& d) { d.close(); },
    };
    for (const Ask& ask : asks) {
        CHexDlgCallback dialog(QStringLiteral("Searching..."), 0, 100, &parent);
        ModalHooks hooks;
        bool endedAtOnce = true;
        hooks.on(CHexDlgCallback::TemplateId, [&](DialogBase& d) {
            EXPECT_FALSE(dialog.CancelRequested());
            ask(d);
            endedAtOnce = d.isEnded();
            WaitUntilEnded(d);
        });
        EXPECT_EQ(dialog.doModal(), tarvix::IDCANCEL);
        EXPECT_FALSE(endedAtOnce);
        EXPECT_TRUE(dialog.CancelRequested());
        EXPECT_TRUE(hooks.unexpected().empty());
    }
}

TEST(HexProgressDialog, BarAndSpeedFollowThePosition)
{
    QWidget parent;
    CHexDlgCallback dialog(QStringLiteral("Replacing..."), 1000, 1000 + 20 * kMiB, &parent);
    ModalHooks hooks;
    hooks.on(CHexDlgCallback::TemplateId, [&](DialogBase& d) {
        QProgressBar* bar = d.progress(CHexDlgCallback::ProgressId);
        EXPECT_EQ(bar->maximum(), 1000);
        EXPECT_EQ(d.windowTitle(), "Replacing...");
        // Ticks called here directly, so no real one comes between.
        dialog.SetCurrent(1000 + 10 * kMiB);
        dialog.onTimer(7); // any timer id updates; only timer 1 ends the dialog
        EXPECT_EQ(bar->value(), 500);
        EXPECT_EQ(d.itemText(CHexDlgCallback::TextId), "100 MB/s");
        dialog.SetCurrent(1000 + 20 * kMiB);
        dialog.onTimer(7);
        EXPECT_EQ(bar->value(), 1000);
        EXPECT_EQ(d.itemText(CHexDlgCallback::TextId), "100 MB/s");
        EXPECT_FALSE(d.isEnded());
        dialog.RequestClose(); // the job is over
        WaitUntilEnded(d);
    });
    dialog.doModal();
    EXPECT_TRUE(hooks.unexpected().empty());

    // The same calls from a job body that never shows the dialog touch only the state.
    CHexDlgCallback unseen(QStringLiteral("Modifying..."), 0, 10, &parent);
    unseen.SetCurrent(5);
    EXPECT_FALSE(unseen.CancelRequested());
    unseen.RequestClose();
    EXPECT_TRUE(unseen.CancelRequested());
    EXPECT_EQ(unseen.SharedState()->Current(), 5u);
    EXPECT_FALSE(unseen.isVisible());
}

TEST(HexProgressDialog, AJobThatEndedBeforeTheDialogOpenedClosesItAtTheFirstTick)
{
    QWidget parent;
    CHexDlgCallback dialog(QStringLiteral("Modifying..."), 0, 0, &parent);
    dialog.RequestClose();
    ModalHooks hooks;
    hooks.on(CHexDlgCallback::TemplateId, [](DialogBase& d) {
        EXPECT_FALSE(d.isEnded());
        WaitUntilEnded(d);
        EXPECT_EQ(d.itemText(CHexDlgCallback::TextId), "< 1 MB/s");
    });
    EXPECT_EQ(dialog.doModal(), tarvix::IDCANCEL);
    EXPECT_TRUE(hooks.unexpected().empty());
}
