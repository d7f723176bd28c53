#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace tarvix {

// The columns of one chip type, in the order the type database reads them.
enum class TypeColumn : std::size_t {
    ChipName,     // names the settings file cfg/<name>.ini
    Model,        // what the user sees and picks
    Class,        // family code
    SubClass,     // type code
    InsWidth,     // instruction width in bits
    RomSize,      // program size in words
    OptionSize,   // option size in words
    EepromSize,   // data size in bytes
    WriterBoarde, // kept, never read
    PackagingNum, // kept, never read
    ThirdClass,   // variant within a type
};

inline constexpr std::size_t TypeColumnCount = 11;

// Element names of the columns in "MCU_TYPEDATA.xml", indexed by TypeColumn.
inline constexpr std::array<std::string_view, TypeColumnCount> TypeColumnNames = {
    "MCU_ChipName", "MCU_Model",   "MCU_Class",     "MCU_SubClass",  "MCU_InsWidth",  "ROM_Size",
    "Option_Size",  "EEPROM_Size", "Writer_Boarde", "Packaging_Num", "MCU_ThirdClass",
};

// One row of the type table. Values stay the texts of the file (the 24Cxx chooser rewrites
// two of them); numbers are read from them on use.
struct TypeRow {
    std::array<std::string, TypeColumnCount> columns;

    const std::string& text(TypeColumn column) const { return columns[static_cast<std::size_t>(column)]; }
    void setText(TypeColumn column, std::string value) { columns[static_cast<std::size_t>(column)] = std::move(value); }
    // The column as a decimal number; text that is not a number gives 0.
    int number(TypeColumn column) const;
};

} // namespace tarvix
