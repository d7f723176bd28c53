#pragma once
// Shared fixtures of the settings dialog tests: a small type database whose packages the
// dialogs read, and chips with a chosen program start, step mask and steps word.
#include "chips/BaseChip.h"
#include "chips/TypeDatabase.h"
#include "support/FakeChipHost.h"
#include "support/FakeFolder.h"

#include <memory>
#include <string>

namespace tarvix::test {

// A comment and a processing instruction sit between the types: rows count elements only.
inline constexpr std::string_view TypesXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<MCU_TypeSetting>
  <!-- types for the settings dialogs -->
  <Chip>
    <MCU_ChipName>AB51</MCU_ChipName><MCU_Model>AB51</MCU_Model>
    <MCU_Class>51</MCU_Class><MCU_SubClass>7</MCU_SubClass><MCU_InsWidth>8</MCU_InsWidth>
    <ROM_Size>1024</ROM_Size><Option_Size>0</Option_Size><EEPROM_Size>0</EEPROM_Size>
    <Footprint name="SOP8" line1="VDD=1 VSS=8" line2="VPP=4">1,8,4</Footprint>
    <Footprint name="msop10" line1="VDD=1 VSS=10">1,10,5,6</Footprint>
    <Footprint name="DIP8">1,8,2</Footprint>
  </Chip>
  <?layout keep?>
  <Chip>
    <MCU_ChipName>AB51T</MCU_ChipName><MCU_Model>AB51T</MCU_Model>
    <MCU_Class>51</MCU_Class><MCU_SubClass>22</MCU_SubClass><MCU_InsWidth>8</MCU_InsWidth>
    <ROM_Size>2048</ROM_Size><Option_Size>0</Option_Size><EEPROM_Size>0</EEPROM_Size>
    <Footprint name="SOT23-6" line1="VDD=1 GND=2">1,2,3</Footprint>
  </Chip>
  <Chip>
    <MCU_ChipName>AB10</MCU_ChipName><MCU_Model>AB10</MCU_Model>
    <MCU_Class>10</MCU_Class><MCU_SubClass>1</MCU_SubClass><MCU_InsWidth>16</MCU_InsWidth>
    <ROM_Size>1024</ROM_Size><Option_Size>0</Option_Size><EEPROM_Size>0</EEPROM_Size>
  </Chip>
  <Chip>
    <MCU_ChipName>GANG1</MCU_ChipName><MCU_Model>GANG1</MCU_Model>
    <MCU_Class>51</MCU_Class><MCU_SubClass>22</MCU_SubClass><MCU_InsWidth>8</MCU_InsWidth>
    <ROM_Size>1024</ROM_Size><Option_Size>0</Option_Size><EEPROM_Size>0</EEPROM_Size>
    <Footprint name="DIP20" line1="VDD=20">20,10</Footprint>
    <Footprint name="ISP-5P" line1="5-wire ISP cable">1,2,3,4,5</Footprint>
    <Footprint name="QFN-ISP" line1="pads">7,8</Footprint>
  </Chip>
</MCU_TypeSetting>
)";

// Rows of TypesXml.
inline constexpr int RowThreePackages = 0;
inline constexpr int RowOnePackage = 1; // family 51 type 22
inline constexpr int RowNoPackages = 2; // family 10
inline constexpr int RowGang = 3;       // family 51 type 22

// A type database loaded from xml (TypesXml by default); the document stays with it.
class TypesFixture {
public:
    explicit TypesFixture(std::string_view xml = TypesXml)
    {
        const auto file = folder_.write("MCU_TYPEDATA.xml", xml);
        problem = types.load(file, false);
    }

    TypeDatabase types;
    std::string problem; // the load's complaint, empty for a good file

private:
    FakeFolder folder_;
};

// A chip whose program starts at RomBase; step mask and steps word are set by makeChip.
template <int RomBase>
class SettingsTestChip final : public BaseChip {
public:
    explicit SettingsTestChip(const ChipInit& init)
        : BaseChip(init, RomBase, 0)
    {
    }
    int LoadImageFile(const std::filesystem::path&) override { return 0; }
    void EditOptions() override {}
};

template <int RomBase = 0>
std::unique_ptr<BaseChip> makeChip(const TypeRow& row, IChipHost& host, std::uint16_t stepMask = 0xFE,
                                   std::uint16_t steps = 0)
{
    auto chip = BaseChip::create<SettingsTestChip<RomBase>>(row, host);
    chip->SetStepMask(stepMask);
    chip->SetSteps(steps);
    return chip;
}

} // namespace tarvix::test
