// Per-chip settings files ("cfg/<name>.ini") and the driver list ("FW/config.txt"): the input
// gives a chip name, a section, a key and the file text. A name that would leave "cfg/" reads
// nothing; a file read by name gives what its text gives; the driver list keeps its closing 0.
#include "FuzzSupport.h"

#include "platform/ChipSettings.h"
#include "platform/DriverList.h"
#include "platform/Paths.h"
#include "platform/Profile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tarvix::Paths::setProgramDir(tarvix::fuzz::scratch().path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarvix;
    using namespace tarvix::fuzz;
    Input input(data, size);
    const std::string name(input.field());
    const std::string section(input.field());
    const std::string key(input.field());
    const std::string_view bytes = input.restText();
    const std::string text = Profile::decodeText(bytes);

    const int value = Profile::getIntFromText(text, section, key, -7);
    const auto file = scratch().write("profile.ini", bytes);
    FUZZ_CHECK(Profile::getInt(file, section, key, -7) == value);

    const auto cfg = scratch().path() / "cfg";
    std::error_code error;
    std::filesystem::remove_all(cfg, error);
    std::filesystem::create_directories(cfg, error);
    bool written = false;
    if (Paths::isPlainName(name)) {
        scratch().write(std::filesystem::path("cfg") / (name + ".ini"), bytes);
        written = std::filesystem::exists(cfg / (name + ".ini"), error);
    }
    const ChipSettings settings = readChipSettings(name);
    if (written && Paths::isPlainName(name + ".ini")) {
        FUZZ_CHECK(settings.isInfo == Profile::getIntFromText(text, "DEFAULT", "IsInfo", 0));
        FUZZ_CHECK(settings.isGang4 == Profile::getIntFromText(text, "DEFAULT", "IsGang4", 0));
    } else {
        FUZZ_CHECK(settings.isInfo == 0 && settings.isGang4 == 0);
    }

    const DriverChipList drivers = parseDriverList(bytes);
    FUZZ_CHECK(drivers.back() == 0);
    return 0;
}
