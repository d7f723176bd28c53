#pragma once

#include "app/ProjectHost.h"
#include "chips/ChipFactory.h"
#include "support/ChipAreas.h"
#include "support/FakeChipHost.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tarvix::test {

// A chip whose erased contents (0xFF, 0xEE, 0xDD per area) differ from the zeroes it is built
// with, named into the series the chip layer gives its codes.
class ProjectChip : public BaseChip {
public:
    explicit ProjectChip(const ChipInit& init) : BaseChip(init, 0, 0)
    {
        const int family = GetClass();
        const int type = GetSubClass();
        if (family == 11 && (type == 2 || type == 5))
            SetSeriesName("u83-Series");
        else if (family == 11)
            SetSeriesName("E53-Series");
        else if (family == 10 && (type == 4 || type == 6))
            SetSeriesName("2722-Series");
    }
    void BlankBuffers() override
    {
        std::ranges::fill(GetRomBuffer(), 0xFF);
        std::ranges::fill(GetOptionBuffer(), 0xEE);
        std::ranges::fill(GetEepromBuffer(), 0xDD);
    }
    int LoadImageFile(const std::filesystem::path&) override { return 0; }
    void EditOptions() override {}
};

// The family 16 type 5 model reads its option area at fixed offsets up to 35.
class ProjectChipWithOptionTail final : public ProjectChip {
public:
    using ProjectChip::ProjectChip;
    static constexpr AreaMinimums Minimums{0, 36, 0};
};

inline TypeRow projectRow(const std::string& model, int family, int type, int third, int width, int rom, int option,
                          int eeprom)
{
    return typeRow(family, type, width, rom, option, eeprom, model, third);
}

// Rows of the test type table.
enum Row {
    Zk101A,  // 8-bit, 1024 / 0 / 128
    Zk101,   // an exact name that a prefix search would miss
    Sn2722A, // 14-bit words
    Sn2722B, // same series, larger
    Rl78A,   // family 18 type 2: program stored scrambled
    Rl78B,   // family 18 type 3
    Rl78X,   // family 18 type 9: program stored plain
    U83A,    // family 11 type 2
    U83B,    // family 11 type 5: short option rule
    E53A,    // family 11 type 1
    Zk203,   // family 16 type 5: option tail rule
    Big,     // program crosses 64 KiB with its option start
    C51T1,   // three rows of one family and type, two of one third code
    C51T2,
    C51T2b,
    Nothing, // codes no class builds
    Zk203Short, // family 16 type 5 with an option area that ends inside the tail
};

inline std::vector<TypeRow> projectRows()
{
    return {
        projectRow("ZK101A", 51, 1, 0, 8, 1024, 0, 128),
        projectRow("ZK101", 51, 1, 0, 8, 16, 4, 8),
        projectRow("SN2722A", 10, 4, 0, 14, 64, 2, 0),
        projectRow("SN2722B", 10, 6, 0, 14, 128, 4, 0),
        projectRow("RL78A", 18, 2, 0, 8, 256, 0, 32),
        projectRow("RL78B", 18, 3, 0, 8, 512, 0, 64),
        projectRow("RL78X", 18, 9, 0, 8, 64, 0, 0),
        projectRow("U83A", 11, 2, 0, 8, 32, 4, 0),
        projectRow("U83B", 11, 5, 0, 8, 32, 8, 0),
        projectRow("E53A", 11, 1, 0, 8, 32, 4, 0),
        projectRow("ZK203", 16, 5, 0, 13, 32, 18, 0),
        projectRow("BIG", 51, 2, 0, 8, 0xFFC0, 4, 16),
        projectRow("C51-T1", 20, 1, 1, 8, 16, 0, 0),
        projectRow("C51-T2", 20, 1, 2, 8, 16, 0, 0),
        projectRow("C51-T2b", 20, 1, 2, 8, 32, 0, 0),
        projectRow("Nothing", 77, 1, 0, 8, 16, 0, 0),
        projectRow("ZK203S", 16, 5, 0, 13, 32, 11, 0),
    };
}

inline void registerProjectChips(ChipRegistry& registry)
{
    using enum ChipClassId;
    for (const ChipClassId id : {Chip_ZK101, Chip_ZK103, Chip_SN2722, RLChip, U83_Series, E53_Series, C51Chip})
        registry.add<ProjectChip>(id);
    registry.add<ProjectChipWithOptionTail>(Chip_ZK203);
}

// The main dialog as the project commands see it, over the real chip factory and the test
// type table; what the commands do to it is recorded.
class FakeProjectHost final : public IProjectHost {
public:
    FakeProjectHost()
    {
        registerProjectChips(registry);
        table.setRows(projectRows());
    }

    QWidget* window() override { return nullptr; }
    IChipHost& chipHost() override { return chip; }
    TypeDatabase& typeTable() override { return table; }
    std::shared_ptr<BaseChip> currentChip() override { return factory.CurrentChip(); }

    std::shared_ptr<BaseChip> adoptModel(int row) override
    {
        adopted.push_back(row);
        chip.editing = false;
        selectedName = table.rowAt(row)->text(TypeColumn::Model);
        std::shared_ptr<BaseChip> built = factory.CreateChip(table, row);
        mcuSelected = built != nullptr;
        chip.mode = !built ? 0 : built->GetEepromSize() ? 2 : built->GetOptionSize() ? 1 : 0;
        return built;
    }

    LoadFlags loadFlags() const override { return flags; }
    void setLoadFlags(const LoadFlags& newFlags) override
    {
        flags = newFlags;
        chip.readBack = newFlags.chipReadBack;
        chip.project = newFlags.projectLoaded;
    }
    void setOpenedFile(const QString& path, const QString& name) override
    {
        openedPath = path;
        openedName = name;
    }
    QString nameToPropose() const override { return proposedName; }
    void enableCommand(int id) override { enabled.push_back(id); }
    void clearChangeMarks() override { ++changeMarkClears; }
    void takeFocus() override { ++focusTaken; }

    // Selects `row` as a model selection with a programmer would: blank, attached, with
    // `flags` as the load state.
    BaseChip& select(int row, LoadFlags loaded = {.imageLoaded = true})
    {
        BaseChip& built = *adoptModel(row);
        built.BlankBuffers();
        built.AttachHexViews(0);
        setLoadFlags(loaded);
        adopted.clear();
        return built;
    }

    FakeChipHost chip;
    ChipRegistry registry;
    TypeDatabase table;
    WriterSettings writer;
    RollingCodeConfig rolling;
    ChipFactory factory{registry, chip, writer, rolling};

    LoadFlags flags;
    QString openedPath;
    QString proposedName;
    QString openedName;
    std::string selectedName;
    bool mcuSelected = false;
    std::vector<int> adopted;
    std::vector<int> enabled;
    int changeMarkClears = 0;
    int focusTaken = 0;
};

// The three areas of a chip, each exactly its size.
struct AreaBytes {
    std::vector<std::uint8_t> program;
    std::vector<std::uint8_t> option;
    std::vector<std::uint8_t> data;
    bool operator==(const AreaBytes&) const = default;
};

inline AreaBytes areasOf(BaseChip& chip)
{
    const auto first = [](std::span<std::uint8_t> buffer, int size) {
        const auto count = std::min<std::ptrdiff_t>(std::ssize(buffer), size);
        return std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + count);
    };
    return {first(chip.GetRomBuffer(), chip.GetRomByteSize()), first(chip.GetOptionBuffer(), chip.GetOptionByteSize()),
            first(chip.GetEepromBuffer(), chip.GetEepromSize())};
}

// Fills every area with a pattern that differs between areas and from the erased contents.
inline void fillPattern(BaseChip& chip, std::uint8_t seed)
{
    std::uint8_t value = seed;
    for (auto buffer : {chip.GetRomBuffer(), chip.GetOptionBuffer(), chip.GetEepromBuffer()}) {
        for (auto& byte : buffer)
            byte = value = static_cast<std::uint8_t>(value * 13 + 7);
        value = static_cast<std::uint8_t>(value + 101);
    }
}

} // namespace tarvix::test
