// The FL family's two ".lst" readers on programs of the sizes their models have: the listing
// reader (13-bit words) and the assembler source preprocessor (14-bit words). No word lands
// outside the program, the results are the documented ones, and a second run over the same
// text gives the same program, so no state of one read leaks into the next.
#include "FuzzSupport.h"

#include "chips/families/fl/AsmPreprocessor.h"
#include "chips/families/fl/ListingReader.h"

namespace tarvix::fuzz {
namespace {

constexpr std::size_t kProgramBytes[] = {0, 2, 0x100, 0x800, 0x1000};

int readOnce(bool listing, std::span<const std::uint8_t> text, GuardedArea& program)
{
    return listing ? fl::ReadListingBytes(text, program.area()) : fl::PreprocessAsmBytes(text, program.area());
}

} // namespace
} // namespace tarvix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarvix::fuzz;
    Input input(data, size);
    const bool listing = input.byte() & 1;
    const std::size_t bytes = input.pick(kProgramBytes);
    const auto text = input.rest();

    GuardedArea first(bytes);
    const int result = readOnce(listing, text, first);
    FUZZ_CHECK(first.guardsIntact());
    FUZZ_CHECK(listing ? (result == 0 || result == -1) : (result == 0 || result == 1));

    GuardedArea second(bytes);
    FUZZ_CHECK(readOnce(listing, text, second) == result);
    FUZZ_CHECK(sameBytes(first.area(), second.area()));
    return 0;
}
