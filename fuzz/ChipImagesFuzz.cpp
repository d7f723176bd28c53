// Every family's image loader, as a table over the chip types of the bundled type database:
// the input picks a type, a file extension and maybe other sizes for the type (a type database
// is a file like any other), the rest is the file. A load gives one of the
// documented results, writes nothing past the areas into the spare bytes of the buffers (they
// belong to the CRCs), hands the views spans inside the buffers, leaves a chip whose checksums
// and CRCs can be shown, and gives the same result and bytes for the same file every time.
#include "FuzzChips.h"

#include "support/FakeChipHost.h"

namespace tarvix::fuzz {
namespace {

constexpr const char* kExtensions[] = {"hex", "HEX", "bin", "lst", "ftc", "sn8", "otp", "mtp",
                                       "cds", "cmx", "iBin", "s19", "txt", ""};

// The sizes a type database may give a type instead of the sample's (0: the sample's own).
constexpr int kRomWords[] = {0, -1, 1, 2, 3, 8, 255, 0x1001};
constexpr int kOptionWords[] = {0, -1, 1, 3};
constexpr int kDataBytes[] = {0, -1, 1, 5};

// The sample row, or the same type with other sizes and instruction width.
TypeRow variantOf(const TypeRow& sample, std::uint8_t choice)
{
    TypeRow row = sample;
    const auto set = [&](TypeColumn column, int value) {
        if (value != 0) row.setText(column, std::to_string(std::max(value, 0)));
    };
    set(TypeColumn::RomSize, kRomWords[choice & 7]);
    set(TypeColumn::OptionSize, kOptionWords[(choice >> 3) & 3]);
    set(TypeColumn::EepromSize, kDataBytes[(choice >> 5) & 3]);
    if (choice & 0x80) row.setText(TypeColumn::InsWidth, sample.number(TypeColumn::InsWidth) > 8 ? "8" : "16");
    return row;
}

bool insideSomeBuffer(BaseChip& chip, std::span<const std::uint8_t> shown)
{
    if (shown.empty()) return true;
    for (const ChipBuffer& b : buffersOf(chip)) {
        if (shown.data() >= b.bytes.data() && shown.data() + shown.size() <= b.bytes.data() + b.bytes.size())
            return true;
    }
    return false;
}

// What the main dialog and the programmer link read of a loaded chip.
void readAsTheProgramDoes(BaseChip& chip)
{
    chip.UpdateChecksums(0);
    chip.UpdateChecksums(1);
    (void)chip.GetImageCrc();
    (void)chip.GetRomCrc(1);
    (void)chip.GetSteps();
    (void)chip.GetEepromByteSum();
}

} // namespace
} // namespace tarvix::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tarvix::fuzz::SampleChips::get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarvix;
    using namespace tarvix::fuzz;
    const SampleChips& chips = SampleChips::get();
    Input input(data, size);
    const TypeRow& sample = chips.rows()[input.pick(chips.rows().size())];
    const std::string extension = input.pick(kExtensions);
    const TypeRow row = variantOf(sample, input.byte());
    const auto file = scratchFile(extension.empty() ? "image" : "image." + extension, input.rest());

    test::FakeChipHost host;
    const auto chip = chips.build(row, host);
    FUZZ_CHECK(chip != nullptr);
    // A row below its class's minimums is built larger and warned about: the class uses the
    // spare bytes then.
    const bool sparesAreSpare = host.log.empty();
    const auto spare = spareBytes(*chip);
    const int result = chip->LoadImageFile(file);
    FUZZ_CHECK(result >= -4 && result <= 1);
    if (sparesAreSpare) FUZZ_CHECK(spareBytes(*chip) == spare);
    for (const ChipArea area : {ChipArea::Program, ChipArea::Option, ChipArea::Data})
        FUZZ_CHECK(insideSomeBuffer(*chip, host.fakeView(area).data));
    readAsTheProgramDoes(*chip);
    if (sparesAreSpare) FUZZ_CHECK(spareBytes(*chip) == spare);

    // The same file gives the same chip. Showing checksums may write them into the option
    // bytes (some families carry them to the chip there), so both chips are read alike.
    test::FakeChipHost otherHost;
    const auto again = chips.build(row, otherHost);
    FUZZ_CHECK(again->LoadImageFile(file) == result);
    readAsTheProgramDoes(*again);
    FUZZ_CHECK(bufferContents(*again) == bufferContents(*chip));
    FUZZ_CHECK(otherHost.boxes.size() == host.boxes.size());
    return 0;
}
