// Structure templates (JSON files of the template manager): the input gives the value options
// and a few data bytes, the rest is the document. A template read has a field tree whose
// children lie back to back inside their parent and whose leaves tile the template from 0 to its
// size, with sound parent, owner and custom-type links and within the loader's bounds. Every
// value a leaf shows reads back as its bytes (times: as the same text).
#include "FuzzSupport.h"

#include "hexview/core/HexTemplateValues.h"
#include "hexview/core/HexTemplates.h"

#include <cmath>

namespace tarvix::fuzz {
namespace {

using namespace HEXVIEW;
using namespace HEXVIEW::INTERNAL;

struct Walk {
    const TemplateDef& def;
    std::int64_t fields = 0;
    std::int64_t nextLeaf = 0; // where the next leaf must begin
    std::vector<const TemplateField*> leaves;
};

// Checks `fields` laid back to back from `offset`; returns their total size.
std::int64_t checkFields(const TemplateFields& fields, std::int64_t offset, const TemplateField* parent, int depth, Walk& walk)
{
    FUZZ_CHECK(depth <= kMaxTemplateDepth + 1);
    std::int64_t at = offset;
    for (const auto& field : fields) {
        FUZZ_CHECK(field != nullptr);
        ++walk.fields;
        FUZZ_CHECK(field->parent == parent && field->owner == &walk.def);
        FUZZ_CHECK(field->offset == at && field->size >= 0);
        if (field->type == TemplateFieldType::CustomType && field->customTypeId != 0)
            FUZZ_CHECK(std::ranges::any_of(walk.def.customTypes, [&](const TemplateCustomType& t) {
                return t.id == field->customTypeId;
            }));
        if (field->IsLeaf()) {
            FUZZ_CHECK(field->offset == walk.nextLeaf);
            walk.nextLeaf += field->size;
            walk.leaves.push_back(field.get());
        } else {
            FUZZ_CHECK(checkFields(field->children, at, field.get(), depth + 1, walk) == field->size);
        }
        at += field->size;
    }
    return at - offset;
}

bool showsEveryBit(const TemplateField& f, SpanCByte bytes, const TemplateValueStyle& style)
{
    using enum TemplateFieldType;
    switch (f.type) {
    case CustomSize: case Char: case UChar: case Short: case UShort: case Int: case UInt: case LLong: case ULLong:
    case Guid:
        return true;
    case Bool:
        return style.hexNumbers;
    case Float:
    case Double: {
        if (style.hexNumbers) return true;
        // A NaN shows without its payload.
        const auto text = FormatTemplateValue(f, bytes, style);
        return text.find(u"nan") == std::u16string::npos;
    }
    case Time32: case Time64: case FileTime:
        return style.hexNumbers;
    default:
        return false;
    }
}

} // namespace
} // namespace tarvix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarvix::fuzz;
    using namespace HEXVIEW::INTERNAL;
    Input input(data, size);
    const std::uint8_t flags = input.byte();
    TemplateValueStyle style;
    style.hexNumbers = flags & 1;
    style.swapEndian = flags & 2;
    style.dateStyle = (flags >> 2) % 3;
    style.separator = (flags & 0x10) ? u'.' : u'/';
    const auto valueBytes = input.take(16);
    std::vector<std::uint8_t> bytes(valueBytes.begin(), valueBytes.end());
    bytes.resize(16, 0);

    const auto def = ParseTemplate(input.restText());
    if (!def) return 0;
    Walk walk{*def, 0, 0, {}};
    FUZZ_CHECK(checkFields(def->fields, 0, nullptr, 1, walk) == def->size);
    FUZZ_CHECK(walk.nextLeaf == def->size);
    FUZZ_CHECK(walk.fields <= kMaxTemplateFields);
    FUZZ_CHECK(def->customTypes.size() <= kMaxCustomTypes);

    for (std::size_t i = 0; i < walk.leaves.size() && i < 64; ++i) {
        const TemplateField& leaf = *walk.leaves[i];
        const int valueSize = TemplateValueSize(leaf);
        FUZZ_CHECK(valueSize >= 0 && valueSize <= 16);
        if (valueSize == 0) continue;
        const std::vector<std::uint8_t> value(bytes.begin(), bytes.begin() + valueSize);
        const std::u16string text = FormatTemplateValue(leaf, value, style);
        const TemplateValueEdit edit = ParseTemplateValue(leaf, text, style);
        if (showsEveryBit(leaf, value, style)) {
            FUZZ_CHECK(edit.result == TemplateEdit::Write && edit.bytes == value);
        } else if (edit.result == TemplateEdit::Write) {
            FUZZ_CHECK(edit.bytes.size() == static_cast<std::size_t>(valueSize));
            FUZZ_CHECK(FormatTemplateValue(leaf, edit.bytes, style) == text);
        }
    }
    return 0;
}
