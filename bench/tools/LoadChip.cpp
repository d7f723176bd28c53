// Loads an image file through the chip of a family, as the main dialog does, for
// bench/compare.sh to measure its peak memory.
//
//   tarvix_loadchip sam|abov FILE PROGRAM_BYTES [OUT.bin]
//
// sam reads Intel HEX, abov S-records into a program at 0xE000. OUT.bin receives the program.

#include "RecordLoading.h"

#include "chips/ChipClass.h"
#include "chips/TypeRow.h"
#include "chips/families/abov/AbovChip.h"
#include "chips/families/sam/SamChip.h"
#include "support/FakeChipHost.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    using namespace tarvix;
    const std::string kind = argc > 1 ? argv[1] : "";
    if (argc < 4 || (kind != "sam" && kind != "abov")) {
        std::fprintf(stderr, "usage: %s sam|abov FILE PROGRAM_BYTES [OUT.bin]\n", argv[0]);
        return 2;
    }
    const std::size_t programSize = std::strtoull(argv[3], nullptr, 0);
    // A type row of the family's codes, as the type table gives them; sizes in bytes (8-bit).
    const int family = kind == "sam" ? 13 : 14;
    const int type = kind == "sam" ? 4 : 3;
    TypeRow row;
    row.columns = {"BENCH", "BENCH", std::to_string(family), std::to_string(type), "8", std::to_string(programSize),
                   "2", "0", "1", "0", "0"};
    // Only the two families are linked in, so the peak memory is the load's, not other code's.
    ChipRegistry registry;
    if (kind == "sam")
        RegisterSamChips(registry);
    else
        RegisterAbovChips(registry);
    const ChipMaker maker = registry.find(SelectChipClass(family, type, 0));
    test::FakeChipHost host;
    const auto chip = maker ? maker(row, host) : nullptr;
    if (!chip || chip->LoadImageFile(argv[2]) != 1) {
        std::fprintf(stderr, "%s: not loaded\n", argv[2]);
        return 1;
    }
    return argc > 4 && !bench::writeArea(argv[4], chip->GetRomBuffer().first(programSize)) ? 1 : 0;
}
