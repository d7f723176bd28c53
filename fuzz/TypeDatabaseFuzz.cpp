// The type database ("MCU_TYPEDATA.xml") and the package lists read from it: the input is the
// document, loaded for every programmer and for the gang writer. The table never exceeds its
// rows, a malformed document gives an empty table with its log line, every row has its type
// element, and the package lists of every row (plain and gang) stay within their bounds.
#include "FuzzSupport.h"

#include "app/PackageList.h"
#include "chips/TypeDatabase.h"
#include "platform/Paths.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Gang loads read "cfg/<chip name>.ini" of the program folder: an empty one here.
    tarvix::Paths::setProgramDir(tarvix::fuzz::scratch().path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarvix;
    using namespace tarvix::fuzz;
    Input input(data, size);
    const bool gangOnly = input.byte() & 1;

    TypeDatabase types;
    const std::string problem = types.loadText(input.restText(), "MCU_TYPEDATA.xml", gangOnly);
    FUZZ_CHECK(types.count() >= 0 && static_cast<std::size_t>(types.count()) <= TypeDatabase::MaxRows);
    if (!types.document().child("MCU_TypeSetting")) {
        FUZZ_CHECK(types.count() == 0);
        FUZZ_CHECK(!problem.empty());
    }

    OfflineJobChoice job;
    for (int row = 0; row < types.count() && row < 64; ++row) {
        const TypeRow& type = *types.rowAt(row);
        if (!gangOnly) FUZZ_CHECK(types.record(static_cast<std::size_t>(row)));
        for (const bool gang : {false, true}) {
            const PackageList list = ReadPackageList(types, row, type.text(TypeColumn::ChipName), gang);
            FUZZ_CHECK(list.size() <= static_cast<std::size_t>(MaxPackages));
            std::size_t lines = 0;
            for (const Package& package : list) {
                lines += package.lines.size();
                FUZZ_CHECK(!gang || package.name.find("ISP") != std::string::npos);
                (void)PackageDescription(package);
            }
            FUZZ_CHECK(lines <= static_cast<std::size_t>(MaxPackageLines));
            StorePackageTables(list, job);
            FUZZ_CHECK(job.packageNames.size() == list.size());
        }
    }
    return 0;
}
