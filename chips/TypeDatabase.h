#pragma once

#include "chips/TypeRow.h"

#include <pugixml.hpp>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvix {

// The chip types of "MCU_TYPEDATA.xml": one row per element child of the document element
// "MCU_TypeSetting", columns from that element's child elements. The parsed document stays
// for the package look-ups, which reach a row's "Footprint" elements through record().
class TypeDatabase {
public:
    static constexpr std::size_t MaxRows = 1024;
    // Far above a file of MaxRows types with their packages.
    static constexpr std::uint64_t MaxFileBytes = 16U << 20;

    // Replaces rows and document with the file's. With gangOnly only types whose settings
    // file sets IsGang4 are kept. A missing file gives an empty table silently; a malformed
    // one, or one above MaxFileBytes (read no further than that), an empty table and a log
    // line; more than MaxRows types stop there with a log line.
    // Returns the log line, empty when there is nothing to tell.
    [[nodiscard]] std::string load(const std::filesystem::path& file, bool gangOnly);
    // The same over the file's bytes already in memory; fileName names it in the log line.
    [[nodiscard]] std::string loadText(std::string_view text, std::string_view fileName, bool gangOnly);

    // Rows built elsewhere (tests); the document is emptied.
    void setRows(std::vector<TypeRow> rows);

    int count() const { return static_cast<int>(rows_.size()); }
    std::span<const TypeRow> rows() const { return rows_; }
    // Row `index`, or null when it is not a valid row.
    const TypeRow* rowAt(int index) const;
    TypeRow* rowAt(int index);

    const pugi::xml_document& document() const { return document_; }
    // The type element at `index` counting element children only (comments and stray text
    // are not types); for an unfiltered load it is the element of row `index`. Empty node
    // when there is none.
    pugi::xml_node record(std::size_t index) const;
    // The first type element whose "MCU_ChipName" text is `chipName` (gang lists).
    pugi::xml_node recordByChipName(std::string_view chipName) const;

private:
    std::string readRecords(const pugi::xml_parse_result& parsed, std::string_view fileName, bool gangOnly);

    std::vector<TypeRow> rows_;
    pugi::xml_document document_;
};

// Text of an element as the type table reads it: its character data, outer white space
// removed.
std::string elementText(pugi::xml_node element);

// The program's type table and the row the user picked (-1: none).
extern TypeDatabase McuTypeTable;
extern std::atomic<int> SelectedMcuIndex;

} // namespace tarvix
