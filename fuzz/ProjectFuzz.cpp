// Project files (".ibj"): the input is the file. It is parsed, matched against the sample types
// (with types whose option areas are shorter than the older files of their class store), and
// loaded into the chip of every matching type as the open command does. No copy reaches past an
// area into the spare bytes of its buffer; a header that names no type loads nothing. What was
// loaded is saved again, and the saved file opens as the same type with the same areas.
#include "FuzzChips.h"

#include "app/ProjectFile.h"

namespace tarvix::fuzz {
namespace {

// Types of the two classes whose older project files store a short option area, sized so
// the stored bytes would land past the area.
TypeRow shortOptionRow(int family, int type, int width, int optionWords, const std::string& model)
{
    TypeRow row;
    row.columns = {model, model, std::to_string(family), std::to_string(type), std::to_string(width), "1024",
                   std::to_string(optionWords), "0", "1", "0", "0"};
    return row;
}

const TypeDatabase& projectTypes()
{
    static const TypeDatabase types = [] {
        TypeDatabase t;
        std::vector<TypeRow> rows = SampleChips::get().rows();
        rows.push_back(shortOptionRow(16, 5, 13, 8, "ZK203-SHORT"));
        rows.push_back(shortOptionRow(16, 5, 13, 1, "ZK203-TINY"));
        rows.push_back(shortOptionRow(11, 5, 14, 1, "U83-SHORT"));
        rows.push_back(shortOptionRow(11, 5, 14, 2, "U83-FOUR"));
        t.setRows(std::move(rows));
        return t;
    }();
    return types;
}

std::vector<std::vector<std::uint8_t>> areasOf(BaseChip& chip)
{
    const ProjectContent content = ProjectContentOf(chip);
    return {{content.program.begin(), content.program.end()},
            {content.option.begin(), content.option.end()},
            {content.data.begin(), content.data.end()}};
}

// Opens `file` into a new chip of type row `row`, as the open command does.
std::unique_ptr<BaseChip> open(const ProjectFile& file, int row, IChipHost& host)
{
    auto chip = SampleChips::get().build(*projectTypes().rowAt(row), host);
    FUZZ_CHECK(chip != nullptr);
    chip->BlankBuffers();
    const auto spare = spareBytes(*chip);
    LoadProjectAreas(file, *chip);
    FUZZ_CHECK(spareBytes(*chip) == spare);
    chip->UpdateChecksums(0);
    return chip;
}

} // namespace
} // namespace tarvix::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tarvix::fuzz::projectTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarvix;
    using namespace tarvix::fuzz;
    const ProjectFile file = ParseProject({data, data + size});
    const std::vector<int> rows = MatchProjectRows(file, projectTypes());
    if (file.layout == ProjectLayout::Unsupported) FUZZ_CHECK(rows.empty());

    for (std::size_t m = 0; m < rows.size() && m < 4; ++m) {
        test::FakeChipHost host;
        const auto chip = open(file, rows[m], host);

        const auto saved = EncodeProject(ProjectContentOf(*chip));
        FUZZ_CHECK(saved.has_value());
        const ProjectFile reopened = ParseProject(*saved);
        FUZZ_CHECK(reopened.layout == ProjectLayout::New && reopened.crcIntact);
        FUZZ_CHECK(reopened.family == (chip->GetClass() & 0xFF) && reopened.type == (chip->GetSubClass() & 0xFF));
        const std::vector<int> again = MatchProjectRows(reopened, projectTypes());
        FUZZ_CHECK(!again.empty() && again.front() == rows[m]);
        test::FakeChipHost otherHost;
        const auto copy = open(reopened, again.front(), otherHost);
        FUZZ_CHECK(areasOf(*copy) == areasOf(*chip));
        FUZZ_CHECK(copy->GetImageCrc() == chip->GetImageCrc());
    }
    return 0;
}
