#pragma once

#include "chips/BaseChip.h"
#include "link/CProgrammerLink.h"
#include "link/IProgressSink.h"
#include "link/JobSnapshot.h"
#include "link/LinkTestSupport.h"
#include "sim/SimBus.h"
#include "support/FakeChipHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace tarvix {

// The fixture chip: 14-bit words, 50 program words (100 bytes: one whole report and 36
// bytes), 3 option words (6 bytes), 70 data bytes. Its checksums and CRCs are fixed values,
// so each lands where a test can see it; the byte sums are the real ones.
class FixtureChip : public BaseChip {
public:
    explicit FixtureChip(const ChipInit& init) : BaseChip(init, 0, 0) {}
    int LoadImageFile(const std::filesystem::path&) override { return 0; }
    void EditOptions() override {}
    std::uint16_t GetRomChecksum() override { return 0xA1B2; }
    std::uint16_t GetOptionChecksum() override { return 0xC3D4; }
    std::uint16_t GetEepromChecksum() override { return 0xE5F6; }
    std::uint32_t GetImageCrc() override { return 0x13579BDF; }
    std::uint32_t GetRomCrc(int withOptions) override { return withOptions == 0 ? 0x2468ACE0 : 0; }
};

inline TypeRow FixtureRow(const std::string& model = "TX61F02A", const std::string& family = "5",
                          const std::string& rom = "50", const std::string& option = "3",
                          const std::string& eeprom = "70")
{
    TypeRow row;
    row.columns = {model, model, family, "2", "14", rom, option, eeprom, "1", "0", "1"};
    return row;
}

inline std::uint16_t Sum(const std::vector<std::uint8_t>& bytes)
{
    return static_cast<std::uint16_t>(std::accumulate(bytes.begin(), bytes.end(), 0u));
}

inline std::vector<std::uint8_t> Pattern(std::size_t size, std::uint8_t start, std::uint8_t step)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t k = 0; k < size; ++k)
        bytes[k] = static_cast<std::uint8_t>(start + step * k);
    return bytes;
}

inline std::vector<std::uint8_t> Area(std::span<const std::uint8_t> buffer, int size)
{
    return {buffer.begin(), buffer.begin() + size};
}

// What the progress bar and text were told, in order.
class RecordingProgress final : public IProgressSink {
public:
    void ShowProgress() override { calls.push_back("show"); }
    void SetProgressRange(int count) override { calls.push_back("range " + std::to_string(count)); }
    void SetProgress(int position, int percent) override { steps.emplace_back(position, percent); }

    std::vector<std::string> calls;
    std::vector<std::pair<int, int>> steps;
};

// The kinds of programmer a job runs against: the layout follows the identity copy.
struct Programmer {
    const char* name;
    sim::SimKind kind;
    const char* identity;
    std::uint8_t gangMode;
};

inline const Programmer kCommon{"common", sim::SimKind::V21, "MCUPROGRAMER_2.1", 0};
inline const Programmer kV30{"v30", sim::SimKind::V30, "MCUPROGRAMER_3.0", 0};
inline const Programmer kGang{"gang", sim::SimKind::Viva4, "VIVA-4", 1};

// A programmer on the simulated bus, the link to it and a chip with a small job.
class JobTest : public ::testing::Test {
protected:
    JobTest() : JobTest(kShortTimeouts) {}
    explicit JobTest(const LinkTimeouts& timeouts) : link(timeouts) { chip = MakeChip(FixtureRow()); }

    std::unique_ptr<BaseChip> MakeChip(const TypeRow& typeRow)
    {
        row = typeRow;
        auto made = BaseChip::create<FixtureChip>(row, chipHost);
        auto program = Pattern(static_cast<std::size_t>(made->GetRomByteSize()), 3, 7);
        auto option = Pattern(static_cast<std::size_t>(made->GetOptionByteSize()), 0x11, 0x11);
        auto data = Pattern(static_cast<std::size_t>(made->GetEepromSize()), 0x80, 1);
        std::copy(program.begin(), program.end(), made->GetRomBuffer().begin());
        std::copy(option.begin(), option.end(), made->GetOptionBuffer().begin());
        std::copy(data.begin(), data.end(), made->GetEepromBuffer().begin());
        return made;
    }

    // Each call plugs in another programmer and makes it the link's.
    sim::SimProgrammer& Open(const Programmer& programmer)
    {
        sim::SimProgrammer& device = bus.Add(programmer.kind, 1, "/dev/hidraw" + std::to_string(opened++));
        link.Attach(bus.open(device.Id()));
        link.SetIdentity(programmer.identity);
        job.gangMode = programmer.gangMode;
        return device;
    }

    std::vector<std::uint8_t> Program() { return Area(chip->GetRomBuffer(), chip->GetRomByteSize()); }
    std::vector<std::uint8_t> Option() { return Area(chip->GetOptionBuffer(), chip->GetOptionByteSize()); }
    std::vector<std::uint8_t> Data() { return Area(chip->GetEepromBuffer(), chip->GetEepromSize()); }

    sim::SimBus bus;
    CProgrammerLink link;
    test::FakeChipHost chipHost;
    TypeRow row;
    std::unique_ptr<BaseChip> chip;
    JobSnapshot job;
    RecordingProgress progress;
    int opened = 0;
};

// Bytes `from` .. `from + size - 1` of a report or block.
template <typename Bytes>
std::vector<std::uint8_t> Slice(const Bytes& bytes, std::size_t from, std::size_t size)
{
    return {bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.begin() + static_cast<std::ptrdiff_t>(from + size)};
}

} // namespace tarvix
