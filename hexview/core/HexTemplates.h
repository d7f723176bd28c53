#pragma once

#include "hexview/core/HexTypes.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Structure templates: named, typed fields laid over the view's data, read from JSON files.
namespace HEXVIEW {

enum class TemplateFieldType : std::uint8_t {
    CustomSize = 0, // a field with "size"
    CustomType,     // a struct, or an instance of a custom type
    Bool, Char, UChar, Short, UShort, Int, UInt, LLong, ULLong, Float, Double,
    Time32, Time64, FileTime, SystemTime, Guid,
};

// "No colour": the painter's and the list's own colours apply.
inline constexpr COLORREF kNoTemplateColor = 0xFFFFFFFF;

struct TemplateDef;

// One node of a template's field tree. The children of a field lie back to back from its own
// offset, and the leaves, taken depth first, tile the template from 0 to its size; only leaves
// carry values.
struct TemplateField {
    std::u16string name;        // arrays and their elements decorated: "buf[3]", "buf[0]"
    std::u16string description;
    std::int32_t offset{};      // from the start of the template
    std::int32_t size{};        // with children: the sum of theirs
    COLORREF clrBk{kNoTemplateColor};
    COLORREF clrText{kNoTemplateColor};
    std::vector<std::unique_ptr<TemplateField>> children;
    TemplateField* parent{};    // null at the top level
    TemplateDef* owner{};
    TemplateFieldType type{TemplateFieldType::CustomType};
    std::uint8_t customTypeId{}; // the custom type a field or an array element instantiates
    bool bigEndian{false};

    [[nodiscard]] bool IsLeaf() const { return children.empty(); }
};
using TemplateFields = std::vector<std::unique_ptr<TemplateField>>;

struct TemplateCustomType {
    std::u16string name;
    std::uint8_t id{}; // 1..255, in file order
};

// One loaded template. Its layout never changes; only background colours and descriptions may.
struct TemplateDef {
    std::u16string name;
    TemplateFields fields;
    std::vector<TemplateCustomType> customTypes;
    std::int32_t size{};
    std::int32_t id{};
};

// A loaded template laid over the data at an offset.
struct AppliedTemplate {
    std::uint64_t offset{};
    TemplateDef* templ{};
    std::int32_t id{};
};

// The view's template store (IHexView::GetTemplateStore). Ids are the highest in use + 1, or 1.
class IHexTemplates {
public:
    // The applied id; 0 when no loaded template has the id. The offset is not checked against
    // the data: an application beyond its end shows no values.
    virtual std::int32_t ApplyTemplate(std::uint64_t offset, std::int32_t templateId) = 0;
    virtual void DisapplyAll() = 0;
    virtual void DisapplyById(std::int32_t appliedId) = 0;
    // Removes the newest application that covers the offset.
    virtual void DisapplyAtOffset(std::uint64_t offset) = 0;
    // The id of the template the file describes; 0 when it cannot be read or breaks a rule of
    // the format, and then nothing is kept.
    virtual std::int32_t LoadTemplate(const QString& path) = 0;
    virtual void ShowTooltips(bool show) = 0;
    virtual void UnloadAll() = 0;
    // Also removes the template's applications.
    virtual void UnloadTemplate(std::int32_t templateId) = 0;

protected:
    ~IHexTemplates() = default;
};

namespace INTERNAL {

// Bounds the loader holds every file to, so no file can exhaust the stack or memory.
inline constexpr int kMaxTemplateDepth = 64;            // levels of fields, arrays and instances
inline constexpr std::int64_t kMaxTemplateFields = 1'000'000; // fields made, definitions included
inline constexpr std::size_t kMaxCustomTypes = 255;     // ids are one byte

// The template a JSON document (UTF-8) describes, with id 0; null when the document is no JSON
// object, breaks a rule of the format or passes a bound above. A lower maxFields lets tests
// reach the field bound with small documents.
[[nodiscard]] std::unique_ptr<TemplateDef> ParseTemplate(std::string_view json,
                                                         std::int64_t maxFields = kMaxTemplateFields);
// The same for a file; null also when it cannot be read.
[[nodiscard]] std::unique_ptr<TemplateDef> ReadTemplateFile(const QString& path);

// The name the "Type" column shows for a type ("unsigned short"); a custom type's own name is
// the caller's.
[[nodiscard]] std::u16string_view TemplateTypeName(TemplateFieldType type);
// The bytes a built-in type takes; 0 for the two custom kinds.
[[nodiscard]] int TemplateTypeSize(TemplateFieldType type);
// The type a "type" name of a file stands for (exact bytes: "WORD", "long", "byte" ...).
[[nodiscard]] std::optional<TemplateFieldType> BuiltInTemplateType(std::string_view name);

} // namespace INTERNAL
} // namespace HEXVIEW
