#include "chips/TypeDatabase.h"

#include "platform/ChipSettings.h"
#include "platform/ReadOnlyFile.h"
#include "platform/Text.h"

namespace tarvix {

TypeDatabase McuTypeTable;
std::atomic<int> SelectedMcuIndex{-1};

namespace {
pugi::xml_node typeSetting(const pugi::xml_document& document)
{
    return document.child("MCU_TypeSetting");
}

// Element children only: every caller that counts rows in the document must skip the same
// nodes, or row numbers and elements drift apart.
pugi::xml_node firstType(pugi::xml_node parent)
{
    return parent.find_child([](pugi::xml_node node) { return node.type() == pugi::node_element; });
}

pugi::xml_node nextType(pugi::xml_node node)
{
    do
        node = node.next_sibling();
    while (node && node.type() != pugi::node_element);
    return node;
}

} // namespace

std::string elementText(pugi::xml_node element)
{
    // The character data of every descendant in document order, walked without recursion: a
    // file may nest elements far deeper than the stack reaches.
    std::string text;
    pugi::xml_node node = element.first_child();
    while (node) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            text += node.value();
        if (node.type() == pugi::node_element && node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && node != element && !node.next_sibling())
            node = node.parent();
        if (!node || node == element)
            break;
        node = node.next_sibling();
    }
    return std::string(trimmed(text));
}

std::string TypeDatabase::load(const std::filesystem::path& file, bool gangOnly)
{
    rows_.clear();
    document_.reset();
    const auto text = readWholeText(file, MaxFileBytes);
    const std::string name = file.filename().string();
    switch (text.result) {
    case FileRead::Unreadable:
        return {};
    case FileRead::TooLarge:
        return "型号数据库 " + name + " 大于 " + std::to_string(MaxFileBytes >> 20) + " MiB，型号列表为空";
    case FileRead::Read:
        break;
    }
    return readRecords(document_.load_buffer(text.bytes.data(), text.bytes.size()), name, gangOnly);
}

std::string TypeDatabase::loadText(std::string_view text, std::string_view fileName, bool gangOnly)
{
    rows_.clear();
    document_.reset();
    return readRecords(document_.load_buffer(text.data(), text.size()), fileName, gangOnly);
}

std::string TypeDatabase::readRecords(const pugi::xml_parse_result& parsed, std::string_view fileName, bool gangOnly)
{
    const std::string name(fileName);
    if (!parsed) {
        document_.reset();
        return "型号数据库 " + name + " 格式错误（第 " + std::to_string(parsed.offset) + " 字节："
            + parsed.description() + "），型号列表为空";
    }
    const auto root = typeSetting(document_);
    if (!root)
        return "型号数据库 " + name + " 中没有 MCU_TypeSetting，型号列表为空";

    for (auto type = firstType(root); type; type = nextType(type)) {
        TypeRow row;
        for (std::size_t column = 0; column < TypeColumnCount; ++column)
            row.columns[column] = elementText(type.child(std::string(TypeColumnNames[column]).c_str()));
        if (gangOnly && readChipSettings(row.text(TypeColumn::ChipName)).isGang4 == 0)
            continue;
        if (rows_.size() == MaxRows)
            return "型号数据库中的型号多于 " + std::to_string(MaxRows) + " 个，只读入前 " + std::to_string(MaxRows)
                + " 个";
        rows_.push_back(std::move(row));
    }
    return {};
}

void TypeDatabase::setRows(std::vector<TypeRow> rows)
{
    rows_ = std::move(rows);
    document_.reset();
}

const TypeRow* TypeDatabase::rowAt(int index) const
{
    return index >= 0 && index < count() ? &rows_[static_cast<std::size_t>(index)] : nullptr;
}

TypeRow* TypeDatabase::rowAt(int index)
{
    return index >= 0 && index < count() ? &rows_[static_cast<std::size_t>(index)] : nullptr;
}

pugi::xml_node TypeDatabase::record(std::size_t index) const
{
    auto type = firstType(typeSetting(document_));
    for (; type && index > 0; --index)
        type = nextType(type);
    return type;
}

pugi::xml_node TypeDatabase::recordByChipName(std::string_view chipName) const
{
    for (auto type = firstType(typeSetting(document_)); type; type = nextType(type)) {
        if (elementText(type.child("MCU_ChipName")) == chipName)
            return type;
    }
    return {};
}

} // namespace tarvix
