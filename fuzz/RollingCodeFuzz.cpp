// The rolling-code dialog's texts: the input gives the address count, the family, the chip's
// program range and the four texts as typed. A refusal names its message; an accepted code
// lies inside the program, its units give back the values typed and fit their width, and its
// increment is not 0 and runs from the start value towards the end value.
#include "FuzzSupport.h"

#include "app/RollingCodeValue.h"
#include "link/RollingCode.h"
#include "platform/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarvix;
    using namespace tarvix::fuzz;
    Input input(data, size);
    RollingCodeInput typed;
    typed.countChoice = static_cast<int>(input.pick(4));
    RollingCodeLimits limits;
    limits.family = input.byte() & 1 ? RollingWideFamily : 51;
    limits.lowestAddress = input.byte() & 1 ? 0xE000 : 0;
    limits.endAddress = limits.lowestAddress + (std::uint64_t{input.word()} << (input.byte() % 9));
    typed.address = input.field();
    typed.start = input.field();
    typed.end = input.field();
    typed.increment = input.field();

    const RollingCodeCheck check = CheckRollingCode(typed, limits);
    if (check.error != RollingCodeError::None) {
        FUZZ_CHECK(!RollingCodeErrorText(check.error).empty());
        return 0;
    }
    const RollingCodeConfig& config = check.config;
    const int count = typed.countChoice + 1;
    FUZZ_CHECK(config.addressCount == count);
    FUZZ_CHECK(config.startAddress >= limits.lowestAddress);
    FUZZ_CHECK(config.startAddress + std::uint64_t(count) <= limits.endAddress);
    const auto start = HexTextToU64(trimmed(typed.start));
    const auto end = HexTextToU64(trimmed(typed.end));
    FUZZ_CHECK(start && end);
    FUZZ_CHECK(RollingUnitsValue(config.startUnits, limits.family) == *start);
    FUZZ_CHECK(RollingUnitsValue(config.endUnits, limits.family) == *end);
    for (int k = 0; k < 4; ++k) {
        FUZZ_CHECK(config.startUnits[k] <= RollingUnitMask(limits.family));
        FUZZ_CHECK(k < count || (config.startUnits[k] == 0 && config.endUnits[k] == 0));
    }
    FUZZ_CHECK(config.increment != 0);
    FUZZ_CHECK(config.increment > 0 ? *start <= *end : *start >= *end);

    const Report report = BuildRollingCodeReport(PacketLayout::Common, config);
    FUZZ_CHECK(report[0] == 0 && report[1] == 0xF5 && report[2] == 0x33);
    (void)BuildRollingCodeReport(PacketLayout::V30, config);
    return 0;
}
