// Loads an Intel HEX or S-record file into an area the way the program does, for
// bench/compare.sh to time beside objcopy and srec_cat.
//
//   tarvix_loadimage hex|srec FILE AREA_BYTES [OUT.bin]
//
// OUT.bin receives the area, to check it against what the other tools make of the file.

#include "RecordLoading.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    using namespace tarvix;
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s hex|srec FILE AREA_BYTES [OUT.bin]\n", argv[0]);
        return 2;
    }
    const std::string kind = argv[1];
    const std::size_t areaSize = std::strtoull(argv[3], nullptr, 0);
    std::vector<std::uint8_t> area(areaSize, 0xFF);
    const RecordResult result = kind == "hex" ? bench::loadHexFile(argv[2], area) : bench::loadSRecordFile(argv[2], area);
    if (result != RecordResult::End) {
        std::fprintf(stderr, "%s: not loaded\n", argv[2]);
        return 1;
    }
    if (argc > 4) {
        std::ofstream out(argv[4], std::ios::binary);
        out.write(reinterpret_cast<const char*>(area.data()), static_cast<std::streamsize>(area.size()));
        if (!out) return 1;
    }
    return 0;
}
