#include "hexview/core/HexTemplates.h"

#include "hexview/core/HexJson.h"
#include "hexview/core/HexNumbers.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <limits>

namespace HEXVIEW::INTERNAL {
namespace {

using rapidjson::Value;
using enum TemplateFieldType;

constexpr std::int64_t kMaxOffset = std::numeric_limits<std::int32_t>::max();

struct BuiltInName {
    std::string_view name;
    TemplateFieldType type;
};

constexpr BuiltInName kBuiltInNames[] = {
    {"bool", Bool},
    {"char", Char},
    {"unsigned char", UChar}, {"byte", UChar},
    {"short", Short},
    {"unsigned short", UShort}, {"WORD", UShort},
    {"int", Int}, {"long", Int},
    {"unsigned int", UInt}, {"unsigned long", UInt}, {"DWORD", UInt},
    {"long long", LLong},
    {"unsigned long long", ULLong}, {"QWORD", ULLong},
    {"float", Float},
    {"double", Double},
    {"time32_t", Time32},
    {"time64_t", Time64},
    {"FILETIME", FileTime},
    {"SYSTEMTIME", SystemTime},
    {"GUID", Guid},
};
static_assert(std::size(kBuiltInNames) == 22);

struct TypeInfo {
    std::u16string_view shown;
    int size;
};

// Indexed by TemplateFieldType.
constexpr TypeInfo kTypes[] = {
    {u"custom size", 0}, {u"custom type", 0}, {u"bool", 1}, {u"char", 1}, {u"unsigned char", 1},
    {u"short", 2}, {u"unsigned short", 2}, {u"int", 4}, {u"unsigned int", 4}, {u"long long", 8},
    {u"unsigned long long", 8}, {u"float", 4}, {u"double", 8}, {u"time32_t", 4}, {u"time64_t", 8},
    {u"FILETIME", 8}, {u"SYSTEMTIME", 16}, {u"GUID", 16},
};
static_assert(std::size(kTypes) == static_cast<std::size_t>(Guid) + 1);

std::string_view TextOf(const Value& v)
{
    return {v.GetString(), v.GetStringLength()};
}

std::u16string WideOf(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toStdU16String();
}

std::u16string WideOf(const Value& v)
{
    return WideOf(TextOf(v));
}

// The member of an object, or null.
const Value* Member(const Value& obj, const char* key)
{
    const auto it = obj.FindMember(key);
    return it != obj.MemberEnd() ? &it->value : nullptr;
}

const Value* StringMember(const Value& obj, const char* key)
{
    const Value* v = Member(obj, key);
    return (v != nullptr && v->IsString()) ? v : nullptr;
}

// "#RRGGBB" with six hex digits; anything else is no colour, so the field inherits one.
std::optional<COLORREF> ColorOf(const Value& obj, const char* key)
{
    const Value* v = StringMember(obj, key);
    if (v == nullptr || v->GetStringLength() != 7)
        return std::nullopt;
    const std::string_view s = TextOf(*v);
    if (s[0] != '#' || !std::all_of(s.begin() + 1, s.end(), [](char ch) { return DigitValue(ch) < 16; }))
        return std::nullopt;
    const auto pair = [s](std::size_t at) { return ParseNumber(s.substr(at, 2), 16).value_or(0); };
    return RGB(static_cast<std::uint8_t>(pair(1)), static_cast<std::uint8_t>(pair(3)),
               static_cast<std::uint8_t>(pair(5)));
}

// "big" or "little" exactly; anything else gives none, so the field inherits one.
std::optional<bool> BigEndianOf(const Value& obj)
{
    const Value* v = StringMember(obj, "endianness");
    if (v == nullptr)
        return std::nullopt;
    if (TextOf(*v) == "big")
        return true;
    if (TextOf(*v) == "little")
        return false;
    return std::nullopt;
}

// A JSON integer that fits 32 bits (2.0 and 1e3 are no integers here).
std::optional<std::int32_t> IntegerOf(const Value* v)
{
    return (v != nullptr && v->IsInt()) ? std::optional<std::int32_t>(v->GetInt()) : std::nullopt;
}

std::u16string Indexed(const std::u16string& name, std::int64_t index)
{
    return name + u'[' + QString::number(index).toStdU16String() + u']';
}

// What a field takes for what it does not state itself.
struct FieldDefaults {
    COLORREF clrBk{kNoTemplateColor};
    COLORREF clrText{kNoTemplateColor};
    TemplateField* parent{};
    bool bigEndian{false};
};

FieldDefaults DefaultsOf(const Value& obj)
{
    return {ColorOf(obj, "clrBk").value_or(kNoTemplateColor), ColorOf(obj, "clrText").value_or(kNoTemplateColor),
            nullptr, BigEndianOf(obj).value_or(false)};
}

// A custom type while the file loads: its definition's fields exist only until then.
struct CustomTypeDef {
    std::string name; // as the file spells it; fields name it byte for byte
    std::uint8_t id{};
    TemplateFields fields;
    std::int64_t size{};
    std::int64_t fieldCount{}; // fields one instance is made of
};

class TemplateLoader {
public:
    TemplateLoader(TemplateDef& def, std::int64_t maxFields) : m_def(def), m_maxFields(maxFields) {}

    bool Load(const Value& root)
    {
        const Value* name = StringMember(root, "TemplateName");
        if (name == nullptr)
            return false;
        m_def.name = WideOf(*name);
        if (const Value* types = Member(root, "CustomTypes"); types != nullptr && types->IsArray()) {
            for (const Value& type : types->GetArray()) {
                if (!LoadCustomType(type))
                    return false;
            }
        }
        const Value* data = Member(root, "Data");
        if (data == nullptr || !data->IsObject())
            return false;
        const Value* fields = Member(*data, "Fields");
        if (fields == nullptr || !fields->IsArray())
            return false;
        std::int64_t counter = 0;
        if (!ParseFields(*fields, m_def.fields, DefaultsOf(*data), counter, 1))
            return false;
        m_def.size = static_cast<std::int32_t>(counter);
        for (const CustomTypeDef& type : m_types)
            m_def.customTypes.push_back({WideOf(type.name), type.id});
        return true;
    }

private:
    bool LoadCustomType(const Value& type)
    {
        if (!type.IsObject() || m_types.size() >= kMaxCustomTypes)
            return false;
        const Value* name = StringMember(type, "TypeName");
        const Value* fields = Member(type, "Fields");
        if (name == nullptr || fields == nullptr || !fields->IsArray())
            return false;
        CustomTypeDef def{std::string(TextOf(*name)), static_cast<std::uint8_t>(m_types.size() + 1), {}, 0, 0};
        const std::int64_t madeBefore = m_made;
        if (!ParseFields(*fields, def.fields, DefaultsOf(type), def.size, 1))
            return false;
        def.fieldCount = m_made - madeBefore;
        m_types.push_back(std::move(def));
        return true;
    }

    // A new field at a depth (1 = top level) of its tree; null past the bounds.
    TemplateField* Make(TemplateFields& list, int depth)
    {
        if (depth > kMaxTemplateDepth || ++m_made > m_maxFields)
            return nullptr;
        list.push_back(std::make_unique<TemplateField>());
        TemplateField* f = list.back().get();
        f->owner = &m_def;
        return f;
    }

    // Room for `more` fields more.
    [[nodiscard]] bool CanMake(std::int64_t more) const { return more <= m_maxFields - m_made; }

    bool ParseFields(const Value& array, TemplateFields& target, const FieldDefaults& d, std::int64_t& counter,
                     int depth)
    {
        for (const Value& elem : array.GetArray()) {
            if (!elem.IsObject())
                return false;
            const Value* name = StringMember(elem, "name");
            TemplateField* f = name != nullptr ? Make(target, depth) : nullptr;
            if (f == nullptr)
                return false;
            f->name = WideOf(*name);
            f->parent = d.parent;
            f->clrBk = ColorOf(elem, "clrBk").value_or(d.clrBk);
            f->clrText = ColorOf(elem, "clrText").value_or(d.clrText);
            f->bigEndian = BigEndianOf(elem).value_or(d.bigEndian);
            f->offset = static_cast<std::int32_t>(counter);
            if (!ParseField(elem, *f, counter, depth))
                return false;
        }
        return true;
    }

    // The rest of one field, whose common members are set; advances the counter by its size.
    bool ParseField(const Value& elem, TemplateField& f, std::int64_t& counter, int depth)
    {
        if (const Value* fields = Member(elem, "Fields")) {
            if (!fields->IsArray())
                return false;
            const std::int64_t start = counter;
            if (!ParseFields(*fields, f.children, {f.clrBk, f.clrText, &f, f.bigEndian}, counter, depth + 1))
                return false;
            f.size = static_cast<std::int32_t>(counter - start);
            return true;
        }
        if (const Value* desc = StringMember(elem, "description"))
            f.description = WideOf(*desc);
        const std::int32_t count = IntegerOf(Member(elem, "array")).value_or(0);
        const bool isArray = count > 1;

        std::int64_t size = 0;
        if (const Value* type = Member(elem, "type")) {
            if (!type->IsString())
                return false;
            if (const auto builtIn = BuiltInTemplateType(TextOf(*type))) {
                f.type = *builtIn;
                size = TemplateTypeSize(*builtIn);
            } else {
                const auto it = std::find_if(m_types.begin(), m_types.end(),
                                             [&](const CustomTypeDef& t) { return t.name == TextOf(*type); });
                if (it == m_types.end())
                    return false;
                f.type = CustomType;
                f.customTypeId = it->id;
                return isArray ? CustomTypeArray(f, *it, count, counter, depth) : Instance(f, *it, counter, depth);
            }
        } else {
            const auto given = IntegerOf(Member(elem, "size"));
            if (!given || *given < 1)
                return false;
            f.type = CustomSize;
            size = *given;
        }
        if (isArray)
            return ElementArray(f, size, count, counter, depth);
        return Advance(f, size, counter);
    }

    // The field takes its size; false when the template would pass 2^31 - 1 bytes.
    static bool Advance(TemplateField& f, std::int64_t size, std::int64_t& counter)
    {
        if (size > kMaxOffset - counter)
            return false;
        f.size = static_cast<std::int32_t>(size);
        counter += size;
        return true;
    }

    // An array of built-in or custom-size elements.
    bool ElementArray(TemplateField& f, std::int64_t size, std::int32_t count, std::int64_t& counter, int depth)
    {
        if (!CanMake(count) || size * count > kMaxOffset - counter)
            return false;
        for (std::int32_t j = 0; j < count; ++j) {
            TemplateField* e = Make(f.children, depth + 1);
            if (e == nullptr)
                return false;
            CopyElementTraits(f, *e);
            e->offset = static_cast<std::int32_t>(counter + j * size);
            e->size = static_cast<std::int32_t>(size);
            e->name = Indexed(f.name, j);
        }
        f.name = Indexed(f.name, count);
        return Advance(f, size * count, counter);
    }

    // One instance of a custom type.
    bool Instance(TemplateField& f, const CustomTypeDef& type, std::int64_t& counter, int depth)
    {
        if (!CanMake(type.fieldCount) || type.size > kMaxOffset - counter)
            return false;
        std::int64_t local = counter;
        if (!Expand(type.fields, f, local, depth + 1))
            return false;
        return Advance(f, local - counter, counter);
    }

    // An array of custom-type instances: each element holds a copy of the type's fields.
    bool CustomTypeArray(TemplateField& f, const CustomTypeDef& type, std::int32_t count, std::int64_t& counter,
                         int depth)
    {
        if (!CanMake(count * (type.fieldCount + 1)) || type.size * count > kMaxOffset - counter)
            return false;
        std::int64_t local = counter;
        for (std::int32_t i = 0; i < count; ++i) {
            TemplateField* e = Make(f.children, depth + 1);
            if (e == nullptr)
                return false;
            CopyElementTraits(f, *e);
            e->offset = static_cast<std::int32_t>(local);
            const std::int64_t start = local;
            if (!Expand(type.fields, *e, local, depth + 2))
                return false;
            e->size = static_cast<std::int32_t>(local - start);
            e->name = Indexed(f.name, i);
        }
        f.name = Indexed(f.name, count);
        return Advance(f, local - counter, counter);
    }

    static void CopyElementTraits(TemplateField& from, TemplateField& e)
    {
        e.parent = &from;
        e.clrBk = from.clrBk;
        e.clrText = from.clrText;
        e.bigEndian = from.bigEndian;
        e.type = from.type;
        e.customTypeId = from.customTypeId;
    }

    // Copies a type's definition fields under the target. Colours the definition leaves open
    // come from the target; the byte order stays the definition's, and no description is copied.
    bool Expand(const TemplateFields& defs, TemplateField& target, std::int64_t& counter, int depth)
    {
        for (const auto& def : defs) {
            TemplateField* f = Make(target.children, depth);
            if (f == nullptr)
                return false;
            f->parent = &target;
            f->clrBk = def->clrBk != kNoTemplateColor ? def->clrBk : target.clrBk;
            f->clrText = def->clrText != kNoTemplateColor ? def->clrText : target.clrText;
            f->bigEndian = def->bigEndian;
            f->type = def->type;
            f->customTypeId = def->customTypeId;
            f->name = def->name;
            f->size = def->size;
            f->offset = static_cast<std::int32_t>(counter);
            if (!def->IsLeaf()) {
                if (!Expand(def->children, *f, counter, depth + 1))
                    return false;
            } else {
                counter += def->size; // within the type's size, checked by the caller
            }
        }
        return true;
    }

    TemplateDef& m_def;
    std::vector<CustomTypeDef> m_types;
    std::int64_t m_maxFields;
    std::int64_t m_made{};
};

} // namespace

std::u16string_view TemplateTypeName(TemplateFieldType type)
{
    const auto i = static_cast<std::size_t>(type);
    return i < std::size(kTypes) ? kTypes[i].shown : std::u16string_view{};
}

int TemplateTypeSize(TemplateFieldType type)
{
    const auto i = static_cast<std::size_t>(type);
    return i < std::size(kTypes) ? kTypes[i].size : 0;
}

std::optional<TemplateFieldType> BuiltInTemplateType(std::string_view name)
{
    const auto it = std::find_if(std::begin(kBuiltInNames), std::end(kBuiltInNames),
                                 [name](const BuiltInName& b) { return b.name == name; });
    return it != std::end(kBuiltInNames) ? std::optional(it->type) : std::nullopt;
}

std::unique_ptr<TemplateDef> ParseTemplate(std::string_view json, std::int64_t maxFields)
{
    if (json.size() > kMaxJsonFileBytes)
        return nullptr;
    rapidjson::Document doc;
    if (!ParseJsonObject(json, doc))
        return nullptr;
    auto def = std::make_unique<TemplateDef>();
    if (!TemplateLoader(*def, maxFields).Load(doc))
        return nullptr;
    return def;
}

std::unique_ptr<TemplateDef> ReadTemplateFile(const QString& path)
{
    const auto text = ReadFileText(QFile::encodeName(path).toStdString(), kMaxJsonFileBytes);
    return text ? ParseTemplate(*text) : nullptr;
}

} // namespace HEXVIEW::INTERNAL
