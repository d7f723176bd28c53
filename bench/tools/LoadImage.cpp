// Loads an Intel HEX or S-record file into an area the way the program does, for
// bench/compare.sh to time beside objcopy and srec_cat.
//
//   tarvix_loadimage hex|hexsums|srec FILE AREA_BYTES [OUT.bin]
//
// hex reads as image files are read (record sums not checked), hexsums checks every record's
// sum as firmware is read; srec takes S1 records from address 0. OUT.bin receives the area, as
// the other tools write theirs, to check it against what they make of the file.

#include "RecordLoading.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    using namespace tarvix;
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s hex|hexsums|srec FILE AREA_BYTES [OUT.bin]\n", argv[0]);
        return 2;
    }
    const std::string kind = argv[1];
    const std::size_t areaSize = std::strtoull(argv[3], nullptr, 0);
    std::vector<std::uint8_t> area(areaSize, 0xFF);
    const RecordResult result = kind == "srec" ? bench::loadSRecordFile(argv[2], area)
                                               : bench::loadHexFile(argv[2], area,
                                                                    kind == "hexsums" ? RecordSums::Required
                                                                                      : RecordSums::Ignored);
    if (result != RecordResult::End) {
        std::fprintf(stderr, "%s: not loaded\n", argv[2]);
        return 1;
    }
    return argc > 4 && !bench::writeArea(argv[4], area) ? 1 : 0;
}
