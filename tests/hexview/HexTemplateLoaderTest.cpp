#include "TemplateTestSupport.h"

#include "hexview/core/HexJson.h"
#include "hexview/core/HexTemplates.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <string>

using namespace HEXVIEW;
using namespace HEXVIEW::INTERNAL;
using hextest::FieldAt;
using hextest::Name;
using enum TemplateFieldType;

namespace {

std::unique_ptr<TemplateDef> Parse(const std::string& json)
{
    auto def = ParseTemplate(json);
    if (def)
        hextest::ExpectWellFormed(*def);
    return def;
}

// A template of one "Data" holding the given fields.
std::string WithFields(const std::string& fields, const std::string& types = "[]")
{
    return R"({"TemplateName":"t","CustomTypes":)" + types + R"(,"Data":{"Fields":[)" + fields + "]}}";
}

struct Expect {
    const char* name;
    std::int32_t offset;
    std::int32_t size;
    TemplateFieldType type;
    bool bigEndian;
};

void ExpectField(const TemplateField& f, const Expect& e)
{
    EXPECT_EQ(Name(f), e.name);
    EXPECT_EQ(f.offset, e.offset) << e.name;
    EXPECT_EQ(f.size, e.size) << e.name;
    EXPECT_EQ(f.type, e.type) << e.name;
    EXPECT_EQ(f.bigEndian, e.bigEndian) << e.name;
}

TEST(TemplateLoader, WorkedExampleLaysOutArraysAndByteOrder)
{
    const auto def = ReadTemplateFile(hextest::TemplateFixture("worked_example.json"));
    ASSERT_TRUE(def);
    hextest::ExpectWellFormed(*def);
    EXPECT_EQ(QString::fromStdU16String(def->name), "Worked example");
    EXPECT_EQ(def->size, 12);
    EXPECT_EQ(def->id, 0); // the store gives ids
    ASSERT_EQ(def->fields.size(), 3U);
    ExpectField(FieldAt(*def, {0}), {"a", 0, 4, Int, false});
    ExpectField(FieldAt(*def, {1}), {"b[2]", 4, 6, CustomSize, false});
    ExpectField(FieldAt(*def, {1, 0}), {"b[0]", 4, 3, CustomSize, false});
    ExpectField(FieldAt(*def, {1, 1}), {"b[1]", 7, 3, CustomSize, false});
    ExpectField(FieldAt(*def, {2}), {"c", 10, 2, UShort, true});
    EXPECT_TRUE(FieldAt(*def, {0}).IsLeaf());
    EXPECT_TRUE(def->customTypes.empty());
}

TEST(TemplateLoader, SampleHeaderInstancesCustomTypesWithInheritedColours)
{
    const auto def = ReadTemplateFile(hextest::TemplateFixture("sample_header.json"));
    ASSERT_TRUE(def);
    hextest::ExpectWellFormed(*def);
    EXPECT_EQ(def->size, 20);
    ASSERT_EQ(def->customTypes.size(), 1U);
    EXPECT_EQ(QString::fromStdU16String(def->customTypes[0].name), "Point");
    EXPECT_EQ(def->customTypes[0].id, 1);

    const TemplateField& magic = FieldAt(*def, {0});
    ExpectField(magic, {"magic", 0, 4, UInt, true});
    EXPECT_EQ(magic.clrBk, 0x00C0FFFFU);
    EXPECT_EQ(magic.clrText, kNoTemplateColor);
    EXPECT_EQ(QString::fromStdU16String(magic.description), "file magic");
    ExpectField(FieldAt(*def, {1}), {"count", 4, 2, UShort, false});

    const TemplateField& pts = FieldAt(*def, {2});
    ExpectField(pts, {"pts[2]", 6, 8, CustomType, false});
    EXPECT_EQ(pts.customTypeId, 1);
    EXPECT_EQ(pts.clrBk, 0x00C0FFFFU);
    ASSERT_EQ(pts.children.size(), 2U);
    for (std::size_t i = 0; i < 2; ++i) {
        const TemplateField& elem = FieldAt(*def, {2, i});
        const auto at = static_cast<std::int32_t>(6 + 4 * i);
        ExpectField(elem, {i == 0 ? "pts[0]" : "pts[1]", at, 4, CustomType, false});
        EXPECT_EQ(elem.customTypeId, 1);
        ExpectField(FieldAt(*def, {2, i, 0}), {"x", at, 2, Short, false});
        ExpectField(FieldAt(*def, {2, i, 1}), {"y", at + 2, 2, Short, false});
        // The type's own colour wins over the array's.
        EXPECT_EQ(FieldAt(*def, {2, i, 0}).clrBk, 0x00FFC0C0U);
        EXPECT_TRUE(FieldAt(*def, {2, i, 1}).description.empty());
    }
    ExpectField(FieldAt(*def, {3}), {"flags", 14, 2, CustomSize, false});
    ExpectField(FieldAt(*def, {4}), {"stamp", 16, 4, Time32, false});
}

TEST(TemplateLoader, BuiltInNamesAreExactAndSized)
{
    struct Case {
        const char* name;
        TemplateFieldType type;
        int size;
    };
    const Case cases[] = {
        {"bool", Bool, 1}, {"char", Char, 1}, {"unsigned char", UChar, 1}, {"byte", UChar, 1},
        {"short", Short, 2}, {"unsigned short", UShort, 2}, {"WORD", UShort, 2}, {"int", Int, 4},
        {"long", Int, 4}, {"unsigned int", UInt, 4}, {"unsigned long", UInt, 4}, {"DWORD", UInt, 4},
        {"long long", LLong, 8}, {"unsigned long long", ULLong, 8}, {"QWORD", ULLong, 8}, {"float", Float, 4},
        {"double", Double, 8}, {"time32_t", Time32, 4}, {"time64_t", Time64, 8}, {"FILETIME", FileTime, 8},
        {"SYSTEMTIME", SystemTime, 16}, {"GUID", Guid, 16},
    };
    for (const Case& c : cases) {
        const auto def = Parse(WithFields(std::string(R"({"name":"v","type":")") + c.name + "\"}"));
        ASSERT_TRUE(def) << c.name;
        EXPECT_EQ(FieldAt(*def, {0}).type, c.type) << c.name;
        EXPECT_EQ(FieldAt(*def, {0}).size, c.size) << c.name;
    }
    for (const char* wrong : {"Int", "BYTE", "Word", "dword", "unsigned  int", "int "})
        EXPECT_FALSE(Parse(WithFields(std::string(R"({"name":"v","type":")") + wrong + "\"}"))) << wrong;
    EXPECT_EQ(TemplateTypeName(CustomSize), u"custom size");
    EXPECT_EQ(TemplateTypeName(CustomType), u"custom type");
    EXPECT_EQ(TemplateTypeName(ULLong), u"unsigned long long");
    EXPECT_EQ(TemplateTypeName(Guid), u"GUID");
}

TEST(TemplateLoader, MalformedOptionalValuesAreTreatedAsAbsent)
{
    // "array" makes an array only as an integer above 1.
    for (const char* count : {"1", "0", "-4", "\"3\"", "2.5", "2.0", "1e3", "3000000000", "null", "[2]"}) {
        const auto def = Parse(WithFields(std::string(R"({"name":"v","type":"int","array":)") + count + "}"));
        ASSERT_TRUE(def) << count;
        ExpectField(FieldAt(*def, {0}), {"v", 0, 4, Int, false});
        EXPECT_TRUE(FieldAt(*def, {0}).IsLeaf()) << count;
    }
    // A description that is no string is ignored.
    const auto noDesc = Parse(WithFields(R"({"name":"v","type":"int","description":5})"));
    ASSERT_TRUE(noDesc);
    EXPECT_TRUE(FieldAt(*noDesc, {0}).description.empty());

    // Colours: '#' and six hex digits, else inherited from "Data".
    struct ColourCase {
        const char* text;
        COLORREF expected;
    };
    const ColourCase colours[] = {
        {"\"#00FF00\"", 0x0000FF00}, {"\"#FF8000\"", 0x000080FF}, {"\"#c0c0ff\"", 0x00FFC0C0},
        {"\"00FF00\"", 0x00123456}, {"\"#0F0\"", 0x00123456}, {"\"#00FF000\"", 0x00123456},
        {"\"#GG0000\"", 0x00123456}, {"\"#1G0000\"", 0x00123456}, {"\"# 10000\"", 0x00123456},
        {"\"#-10000\"", 0x00123456}, {"16777215", 0x00123456},
    };
    for (const ColourCase& c : colours) {
        const auto def = ParseTemplate(std::string(R"({"TemplateName":"t","Data":{"clrBk":"#563412","clrText":"#563412",)")
                                       + R"("Fields":[{"name":"v","type":"int","clrBk":)" + c.text + R"(,"clrText":)"
                                       + c.text + "}]}}");
        ASSERT_TRUE(def) << c.text;
        EXPECT_EQ(FieldAt(*def, {0}).clrBk, c.expected) << c.text;
        EXPECT_EQ(FieldAt(*def, {0}).clrText, c.expected) << c.text;
    }

    // Byte order: exactly "big" or "little", else inherited; "Data" without one is little-endian.
    for (const auto& [text, big] : {std::pair{"\"big\"", true}, {"\"little\"", false}, {"\"BIG\"", true},
                                    {"\"Little\"", true}, {"1", true}}) {
        const auto def = ParseTemplate(std::string(R"({"TemplateName":"t","Data":{"endianness":"big",)")
                                       + R"("Fields":[{"name":"v","type":"int","endianness":)" + text + "}]}}");
        ASSERT_TRUE(def) << text;
        EXPECT_EQ(FieldAt(*def, {0}).bigEndian, big) << text;
    }
    const auto plain = Parse(WithFields(R"({"name":"v","type":"int","endianness":"BIG"})"));
    ASSERT_TRUE(plain);
    EXPECT_FALSE(FieldAt(*plain, {0}).bigEndian);
}

TEST(TemplateLoader, StructsTypesAndSizesTakePrecedenceAsTheFormatSays)
{
    // "type" wins over "size"; "Fields" wins over everything else.
    const auto def = Parse(WithFields(
        R"({"name":"t","type":"short","size":7},)"
        R"({"name":"s","Fields":[{"name":"in","type":"byte"}],"type":"int","size":9,"array":3,"description":"d"},)"
        R"({"name":"e","Fields":[]},)"
        R"({"name":"raw","size":5,"description":"five"})"));
    ASSERT_TRUE(def);
    ExpectField(FieldAt(*def, {0}), {"t", 0, 2, Short, false});
    const TemplateField& s = FieldAt(*def, {1});
    ExpectField(s, {"s", 2, 1, CustomType, false});
    EXPECT_EQ(s.customTypeId, 0);
    EXPECT_TRUE(s.description.empty());
    ASSERT_EQ(s.children.size(), 1U);
    ExpectField(FieldAt(*def, {1, 0}), {"in", 2, 1, UChar, false});
    ExpectField(FieldAt(*def, {2}), {"e", 3, 0, CustomType, false});
    EXPECT_TRUE(FieldAt(*def, {2}).IsLeaf());
    ExpectField(FieldAt(*def, {3}), {"raw", 3, 5, CustomSize, false});
    EXPECT_EQ(QString::fromStdU16String(FieldAt(*def, {3}).description), "five");
    EXPECT_EQ(def->size, 8);

    // An empty "Data" loads a template of size 0; so does an empty custom type and its uses.
    const auto empty = Parse(R"({"TemplateName":"e","Data":{"Fields":[]}})");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->size, 0);
    EXPECT_TRUE(empty->fields.empty());
    const auto emptyType = Parse(WithFields(R"({"name":"u","type":"E"},{"name":"v","type":"E","array":3})",
                                            R"([{"TypeName":"E","Fields":[]}])"));
    ASSERT_TRUE(emptyType);
    EXPECT_EQ(emptyType->size, 0);
    ExpectField(FieldAt(*emptyType, {0}), {"u", 0, 0, CustomType, false});
    ExpectField(FieldAt(*emptyType, {1}), {"v[3]", 0, 0, CustomType, false});
    EXPECT_EQ(FieldAt(*emptyType, {1}).children.size(), 3U);
}

TEST(TemplateLoader, CustomTypesKeepTheirByteOrderAndTakeMissingColours)
{
    const auto def = Parse(WithFields(
        R"({"name":"p","type":"T","clrBk":"#C0C0C0","clrText":"#010203","endianness":"big"},)"
        R"({"name":"q","type":"U","array":2},)"
        R"({"name":"s","endianness":"big","clrBk":"#0000FF","Fields":[{"name":"w","type":"WORD"},{"name":"z","size":1,"array":2}]})",
        R"([{"TypeName":"T","Fields":[{"name":"a","type":"int"},{"name":"b","type":"byte","clrBk":"#FF0000"}]},)"
        R"({"TypeName":"U","endianness":"big","Fields":[{"name":"t","type":"T"},{"name":"h","type":"short"}]},)"
        R"({"TypeName":"T","Fields":[{"name":"other","type":"QWORD"}]}])"));
    ASSERT_TRUE(def);
    ASSERT_EQ(def->customTypes.size(), 3U);
    EXPECT_EQ(def->customTypes[2].id, 3);

    // p: the first "T" wins; its fields keep the type's little-endian order, and "a" takes the
    // using field's colours while "b" keeps its own background.
    const TemplateField& p = FieldAt(*def, {0});
    ExpectField(p, {"p", 0, 5, CustomType, true});
    EXPECT_EQ(p.customTypeId, 1);
    ExpectField(FieldAt(*def, {0, 0}), {"a", 0, 4, Int, false});
    EXPECT_EQ(FieldAt(*def, {0, 0}).clrBk, 0x00C0C0C0U);
    EXPECT_EQ(FieldAt(*def, {0, 0}).clrText, 0x00030201U);
    ExpectField(FieldAt(*def, {0, 1}), {"b", 4, 1, UChar, false});
    EXPECT_EQ(FieldAt(*def, {0, 1}).clrBk, 0x000000FFU);
    EXPECT_EQ(FieldAt(*def, {0, 1}).clrText, 0x00030201U);

    // q: an array of a 7-byte type that nests "T"; each element holds a full copy.
    const TemplateField& q = FieldAt(*def, {1});
    ExpectField(q, {"q[2]", 5, 14, CustomType, false});
    EXPECT_EQ(q.customTypeId, 2);
    for (std::size_t i = 0; i < 2; ++i) {
        const auto base = static_cast<std::int32_t>(5 + 7 * i);
        ExpectField(FieldAt(*def, {1, i}), {i == 0 ? "q[0]" : "q[1]", base, 7, CustomType, false});
        EXPECT_EQ(FieldAt(*def, {1, i}).customTypeId, 2);
        ExpectField(FieldAt(*def, {1, i, 0}), {"t", base, 5, CustomType, true});
        EXPECT_EQ(FieldAt(*def, {1, i, 0}).customTypeId, 1);
        ExpectField(FieldAt(*def, {1, i, 0, 0}), {"a", base, 4, Int, false});
        ExpectField(FieldAt(*def, {1, i, 0, 1}), {"b", base + 4, 1, UChar, false});
        ExpectField(FieldAt(*def, {1, i, 1}), {"h", base + 5, 2, Short, true});
    }

    // s: a struct's children and array elements inherit its byte order and colours.
    ExpectField(FieldAt(*def, {2, 0}), {"w", 19, 2, UShort, true});
    EXPECT_EQ(FieldAt(*def, {2, 0}).clrBk, 0x00FF0000U);
    ExpectField(FieldAt(*def, {2, 1}), {"z[2]", 21, 2, CustomSize, true});
    ExpectField(FieldAt(*def, {2, 1, 1}), {"z[1]", 22, 1, CustomSize, true});
    EXPECT_EQ(FieldAt(*def, {2, 1, 1}).clrBk, 0x00FF0000U);
    EXPECT_EQ(def->size, 23);
}

TEST(TemplateLoader, RefusesEveryBrokenFile)
{
    const std::string okType = R"({"TypeName":"A","Fields":[{"name":"z","type":"byte"}]})";
    const std::string cases[] = {
        "",
        "{",
        "[1,2]",
        "\"text\"",
        "nul",
        R"({"Data":{"Fields":[]}})",
        R"({"TemplateName":5,"Data":{"Fields":[]}})",
        R"({"TemplateName":"t"})",
        R"({"TemplateName":"t","Data":[]})",
        R"({"TemplateName":"t","Data":{}})",
        R"({"TemplateName":"t","Data":{"Fields":{}}})",
        WithFields("", "[5]"),
        WithFields("", R"([{"Fields":[]}])"),
        WithFields("", R"([{"TypeName":7,"Fields":[]}])"),
        WithFields("", R"([{"TypeName":"A"}])"),
        WithFields("", R"([{"TypeName":"A","Fields":{}}])"),
        WithFields("", R"([{"TypeName":"A","Fields":[{"name":"q"}]}])"),
        WithFields("3"),
        WithFields(R"({"type":"int"})"),
        WithFields(R"({"name":4,"type":"int"})"),
        WithFields(R"({"name":"v","Fields":{}})"),
        WithFields(R"({"name":"v","type":5})"),
        WithFields(R"({"name":"v","type":"Int"})"),
        WithFields(R"({"name":"v","type":"P"})"),
        WithFields(R"({"name":"v"})"),
        WithFields(R"({"name":"v","size":0})"),
        WithFields(R"({"name":"v","size":-1})"),
        WithFields(R"({"name":"v","size":"4"})"),
        WithFields(R"({"name":"v","size":2.5})"),
        WithFields(R"({"name":"v","size":4.0})"),
        WithFields(R"({"name":"v","size":3000000000})"),
        WithFields(R"({"name":"v","type":"byte"},{"name":"w","size":0})"),
        WithFields(R"({"name":"s","Fields":[{"name":"v","size":0}]})"),
        // A type can use only types defined before it, never itself.
        WithFields("", R"([{"TypeName":"A","Fields":[{"name":"z","type":"B"}]},)" R"({"TypeName":"B","Fields":[{"name":"q","type":"byte"}]}])"),
        WithFields("", R"([{"TypeName":"A","Fields":[{"name":"z","type":"A"}]}])"),
        WithFields(R"({"name":"v","type":"A"})", R"([{"TypeName":"B","Fields":[]}])"),
    };
    for (const std::string& json : cases)
        EXPECT_FALSE(ParseTemplate(json)) << json;
    // The "CustomTypes" key is ignored when it is no array.
    EXPECT_TRUE(Parse(R"({"TemplateName":"t","CustomTypes":{"TypeName":"A"},"Data":{"Fields":[]}})"));
    EXPECT_TRUE(Parse(WithFields(R"({"name":"v","type":"A"})", "[" + okType + "]")));
}

// Bounds that keep hostile files from exhausting the stack or memory.

TEST(TemplateLoaderBounds, StructsNestSixtyFourLevelsDeep)
{
    const auto nested = [](int levels) {
        std::string fields = R"({"name":"leaf","type":"byte"})";
        for (int i = 1; i < levels; ++i)
            fields = R"({"name":"s","Fields":[)" + fields + "]}";
        return WithFields(fields);
    };
    EXPECT_TRUE(Parse(nested(kMaxTemplateDepth)));
    EXPECT_FALSE(ParseTemplate(nested(kMaxTemplateDepth + 1)));
}

TEST(TemplateLoaderBounds, InstancesAndArrayElementsCountAsLevels)
{
    // Ti nests i instances: its definition is i + 1 levels deep.
    const auto chain = [](int types) {
        std::string list = R"([{"TypeName":"T0","Fields":[{"name":"b","type":"byte"}]})";
        for (int i = 1; i < types; ++i)
            list += R"(,{"TypeName":"T)" + std::to_string(i) + R"(","Fields":[{"name":"f","type":"T)"
                + std::to_string(i - 1) + R"("}]})";
        return list + "]";
    };
    EXPECT_TRUE(Parse(WithFields(R"({"name":"v","type":"T62"})", chain(63))));
    EXPECT_FALSE(ParseTemplate(WithFields(R"({"name":"v","type":"T62","array":2})", chain(63))));
    EXPECT_FALSE(ParseTemplate(WithFields("", chain(65))));
}

TEST(TemplateLoaderBounds, JsonNestedFarBeyondAnyTemplateDoesNotOverflowTheParsersStack)
{
    const std::string deep = R"({"TemplateName":"t","x":)" + std::string(200000, '[') + std::string(200000, ']')
        + R"(,"Data":{"Fields":[]}})";
    EXPECT_TRUE(ParseTemplate(deep));
    EXPECT_FALSE(ParseTemplate(std::string(200000, '[')));
}

TEST(TemplateLoaderBounds, SizesAndOffsetsStayWithinTheLargest32BitValue)
{
    EXPECT_TRUE(Parse(WithFields(R"({"name":"v","size":2147483647})")));
    EXPECT_FALSE(ParseTemplate(WithFields(R"({"name":"v","size":2147483647},{"name":"w","type":"byte"})")));
    EXPECT_FALSE(ParseTemplate(WithFields(R"({"name":"v","size":1073741824,"array":2})")));
    EXPECT_FALSE(ParseTemplate(WithFields(R"({"name":"v","type":"QWORD","array":2000000000})")));
    EXPECT_FALSE(ParseTemplate(WithFields(R"({"name":"v","type":"T","array":3})",
                                          R"([{"TypeName":"T","Fields":[{"name":"b","size":1073741824}]}])")));
}

TEST(TemplateLoaderBounds, AtMostAMillionFieldsHoweverTheyAreMultiplied)
{
    static_assert(kMaxTemplateFields == 1'000'000);
    // The default itself: a small document whose type chain makes exactly that many fields
    // loads, and one field more is refused. K makes 1,000 (its array and 999 bytes); each of its
    // 998 instances 1 + 1,000; with v and a: 1,000 + 1 + 998 * 1,001 + 1 = 1,000,000.
    const std::string byThousand = R"([{"TypeName":"K","Fields":[{"name":"b","type":"byte","array":999}]}])";
    const std::string instances = R"({"name":"v","type":"K","array":998})";
    EXPECT_TRUE(ParseTemplate(WithFields(R"({"name":"a","type":"byte"},)" + instances, byThousand)));
    EXPECT_FALSE(ParseTemplate(
        WithFields(R"({"name":"a","type":"byte"},{"name":"c","type":"byte"},)" + instances, byThousand)));
    EXPECT_FALSE(ParseTemplate(WithFields(R"({"name":"v","type":"byte","array":1000000})")));
    const std::string thousand = R"([{"TypeName":"K","Fields":[{"name":"b","type":"byte","array":1000}]}])";
    EXPECT_FALSE(ParseTemplate(WithFields(R"({"name":"v","type":"K","array":1000})", thousand)));
    EXPECT_FALSE(ParseTemplate(WithFields(R"({"name":"v","type":"K","array":2147483647})", thousand)));
}

// Every field made counts, a custom type's definition included: each file loads under a bound of
// exactly the fields it makes and is refused under one fewer.
TEST(TemplateLoaderBounds, EveryFieldMadeCounts)
{
    const std::string k = R"({"TypeName":"K","Fields":[{"name":"b","type":"byte","array":4}]})"; // 5 fields
    const std::string l = R"({"TypeName":"L","Fields":[{"name":"k","type":"K"}]})";            // 1 + 5
    const struct {
        std::string fields;
        std::string types;
        std::int64_t made;
    } counts[] = {
        {R"({"name":"a","type":"byte"},{"name":"b","type":"int"})", "[]", 2},
        {R"({"name":"s","Fields":[{"name":"a","type":"byte"},{"name":"b","size":3}]})", "[]", 3},
        {R"({"name":"v","type":"byte","array":999})", "[]", 1000},
        {R"({"name":"v","type":"K"})", "[" + k + "]", 5 + 1 + 5},
        {R"({"name":"v","type":"K","array":3})", "[" + k + "]", 5 + 1 + 3 * 6},
        {R"({"name":"a","type":"byte"},{"name":"v","type":"K","array":3})", "[" + k + "]", 5 + 2 + 3 * 6},
        {R"({"name":"v","type":"L","array":2})", "[" + k + "," + l + "]", 5 + 6 + 1 + 2 * 7},
    };
    for (const auto& c : counts) {
        const std::string json = WithFields(c.fields, c.types);
        SCOPED_TRACE(json);
        const auto def = ParseTemplate(json, c.made);
        ASSERT_TRUE(def);
        hextest::ExpectWellFormed(*def);
        EXPECT_FALSE(ParseTemplate(json, c.made - 1));
    }
}

TEST(TemplateLoaderBounds, TwoHundredFiftyFiveCustomTypesFitTheirOneByteIds)
{
    const auto types = [](int n) {
        std::string list = "[";
        for (int i = 0; i < n; ++i)
            list += (i > 0 ? "," : "") + std::string(R"({"TypeName":"T)") + std::to_string(i) + R"(","Fields":[]})";
        return list + "]";
    };
    const auto many = Parse(WithFields(R"({"name":"v","type":"T254"})", types(255)));
    ASSERT_TRUE(many);
    EXPECT_EQ(FieldAt(*many, {0}).customTypeId, 255);
    EXPECT_FALSE(ParseTemplate(WithFields("", types(256))));
}

TEST(TemplateLoaderBounds, ADocumentBeyondTheFileLimitIsNotParsedEvenOneThatWouldLoad)
{
    std::string padded = WithFields(R"({"name":"v","type":"int"})");
    padded.resize(kMaxJsonFileBytes, ' ');
    EXPECT_TRUE(ParseTemplate(padded));
    padded += ' ';
    EXPECT_FALSE(ParseTemplate(padded));
}

TEST(TemplateLoader, ReadsFilesAsUtf8WithOrWithoutByteOrderMark)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("t.json");
    {
        std::ofstream out(path.toStdString(), std::ios::binary);
        out << "\xEF\xBB\xBF" << R"({"TemplateName":"Gr\u00fc\u00dfe \u6e29","Data":{"Fields":[{"name":")"
            << "\xE5\x80\xBC" << R"(","type":"int"}]}})";
    }
    const auto def = ReadTemplateFile(path);
    ASSERT_TRUE(def);
    EXPECT_EQ(QString::fromStdU16String(def->name), QString::fromUtf8("Grüße 温"));
    EXPECT_EQ(QString::fromStdU16String(FieldAt(*def, {0}).name), QString::fromUtf8("值"));

    EXPECT_FALSE(ReadTemplateFile(dir.filePath("missing.json")));
    EXPECT_FALSE(ReadTemplateFile(dir.path())); // a folder
    EXPECT_FALSE(ReadTemplateFile(hextest::TemplateFixture("bad_type_case.json")));
}

} // namespace
