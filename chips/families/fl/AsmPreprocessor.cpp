#include "chips/families/fl/AsmPreprocessor.h"

#include "chips/TextLineReader.h"
#include "chips/families/fl/FlInstructionTables.h"
#include "chips/families/fl/ListingReader.h"
#include "platform/ReadOnlyFile.h"

#include <algorithm>

namespace tarvix::fl {

namespace {

constexpr std::size_t PrefixLength = 20;
// Symbols nest far less deeply in any real source; deeper means a definition through itself.
constexpr int MaxDepth = 64;
// Steps a source may take, a step being a character scanned: far beyond what real sources need,
// yet a crafted one cannot keep the loader busy for long.
constexpr std::size_t MinimumSteps = 1'000'000;

struct Word {
    std::size_t pos;
    std::string_view text;
};

// The words of text between runs of the separators.
std::vector<Word> splitWords(std::string_view text, std::string_view separators)
{
    std::vector<Word> words;
    std::size_t pos = 0;
    for (;;) {
        pos = text.find_first_not_of(separators, pos);
        if (pos == std::string_view::npos) return words;
        const std::size_t end = std::min(text.find_first_of(separators, pos), text.size());
        words.push_back({pos, text.substr(pos, end - pos)});
        pos = end;
    }
}

std::string withoutBlanks(std::string_view text)
{
    std::string out;
    for (const char c : text)
        if (c != ' ') out += c;
    return out;
}

std::string_view bodyOf(std::string_view line)
{
    return line.size() > PrefixLength ? line.substr(PrefixLength) : std::string_view{};
}

bool isAddressLine(std::string_view line)
{
    return !line.empty() && line.front() == '0';
}

bool allOf(std::string_view text, std::string_view digits)
{
    return text.find_first_not_of(digits) == std::string_view::npos;
}

std::uint32_t valueOf(std::string_view digits, std::uint32_t base)
{
    std::uint32_t value = 0;
    for (const char c : digits)
        value = value * base + static_cast<std::uint32_t>(c <= '9' ? c - '0' : c - 'A' + 10);
    return value;
}

// Read from the last digit (bit 0); bit i adds 1 << (i mod 32).
std::uint32_t binaryOf(std::string_view digits)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < digits.size(); ++i)
        if (digits[digits.size() - 1 - i] == '1') value += std::uint32_t{1} << (i % 32);
    return value;
}

constexpr std::string_view Decimal = "0123456789";
constexpr std::string_view Hex = "0123456789ABCDEF";
constexpr std::string_view Binary = "01";

std::optional<std::int32_t> number(std::uint32_t value)
{
    return static_cast<std::int32_t>(value);
}

bool isNumber(std::string_view text)
{
    return ParseAsmNumber(text).has_value();
}

void upperCase(std::string& text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

// Steps c to e of the copy: comments in the body go; a block comment may span lines. A comment
// within the line becomes a blank. One pass over the line, however many comments it holds.
void removeBlockComments(std::string& body, bool& inBlock)
{
    const std::string_view text = body;
    std::size_t pos = 0;
    if (inBlock) {
        const auto close = text.find("*/");
        if (close == std::string_view::npos) {
            body.clear();
            return;
        }
        // What follows the comment is read again, whatever it holds.
        pos = close + 2;
        inBlock = false;
    }
    std::string out;
    for (;;) {
        const auto open = text.find("/*", pos);
        // A ';' or "//" before the comment starts the line comment that holds it.
        if (open == std::string_view::npos || text.substr(pos, open - pos).find(';') != std::string_view::npos
            || text.substr(pos, open + 1 - pos).find("//") != std::string_view::npos) {
            out += text.substr(pos);
            break;
        }
        out += text.substr(pos, open - pos);
        const auto close = text.find("*/", open + 2);
        if (close == std::string_view::npos) {
            inBlock = true;
            break;
        }
        out += ' ';
        pos = close + 2;
    }
    body = std::move(out);
}

// The first character literal 'c' becomes the decimal code of c, when the line holds both
// characters after the apostrophe.
void replaceCharacterLiteral(std::string& line)
{
    const auto apostrophe = line.find('\'', 1);
    if (apostrophe == std::string::npos || apostrophe + 2 >= line.size()) return;
    const auto code = static_cast<unsigned char>(line[apostrophe + 1]);
    line.replace(apostrophe, 3, std::to_string(code));
}

} // namespace

std::optional<std::int32_t> ParseAsmNumber(std::string_view text)
{
    if (text.empty()) return std::nullopt;
    if (allOf(text, Decimal)) return number(valueOf(text, 10));
    if (text.starts_with("0X")) {
        const auto digits = text.substr(2);
        return allOf(digits, Hex) ? number(valueOf(digits, 16)) : std::nullopt;
    }
    if (text.ends_with('H')) {
        const auto digits = text.substr(0, text.size() - 1);
        return allOf(digits, Hex) ? number(valueOf(digits, 16)) : std::nullopt;
    }
    if (text.starts_with("0B")) {
        const auto digits = text.substr(2);
        return allOf(digits, Binary) ? number(binaryOf(digits)) : std::nullopt;
    }
    if (text.ends_with('D')) {
        const auto digits = text.substr(0, text.size() - 1);
        return allOf(digits, Decimal) ? number(valueOf(digits, 10)) : std::nullopt;
    }
    if (text.ends_with('B')) {
        const auto digits = text.substr(0, text.size() - 1);
        return allOf(digits, Binary) ? number(binaryOf(digits)) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::int32_t> ScanHexDigits(std::string_view text)
{
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : text) {
        const char upper = c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c;
        if (Hex.find(upper) == std::string_view::npos) break;
        value = value * 16 + static_cast<std::uint32_t>(upper <= '9' ? upper - '0' : upper - 'A' + 10);
    }
    return number(value);
}

AsmPreprocessor::AsmPreprocessor(std::span<std::uint8_t> program) : program_(program) {}

std::size_t AsmPreprocessor::addToken(mytoken token)
{
    firstByName_.try_emplace(token.name, AsmTokens.size());
    AsmTokens.push_back(std::move(token));
    return AsmTokens.size() - 1;
}

std::optional<std::size_t> AsmPreprocessor::FindAsmToken(std::string_view name) const
{
    const auto it = firstByName_.find(name);
    if (it == firstByName_.end()) return std::nullopt;
    return it->second;
}

int AsmPreprocessor::run(std::span<const std::uint8_t> source)
{
    AsmTokens.clear();
    firstByName_.clear();
    for (const InstructionDef& row : AsmInstructionTable)
        addToken({std::string(row.name), {}, mytoken::Mnemonic, static_cast<std::int32_t>(row.opcode)});
    stepBudget_ = std::max(MinimumSteps, StepsPerByte * source.size());
    stepsLeft_ = stepBudget_;
    macroLineCounts_ = {};
    const auto lines = copyPass(source);
    if (!lines) return 0;
    const bool symbols = symbolPass(*lines);
    macroLineCounts_ = {}; // its words are views of the lines
    return symbols && encodePass(*lines) ? 1 : 0;
}

std::optional<std::vector<std::string>> AsmPreprocessor::copyPass(std::span<const std::uint8_t> source)
{
    TextLineReader reader(std::vector<std::uint8_t>(source.begin(), source.end()));
    std::string_view line;
    bool started = false;
    while (!started && reader.readLine(line))
        started = line.starts_with(';');
    if (!started) return std::nullopt;

    std::vector<std::string> lines;
    bool inBlock = false;
    while (reader.readLine(line)) {
        if (line.starts_with(';')) continue;
        const std::string_view prefix = line.substr(0, std::min(line.size(), PrefixLength));
        std::string body(bodyOf(line));
        removeBlockComments(body, inBlock);
        body.erase(std::min(body.find(';'), body.size()));
        body.erase(std::min(body.find("//"), body.size()));
        std::string text = std::string(prefix) + body;
        if (text.find_first_not_of(' ') == std::string::npos) continue;
        replaceCharacterLiteral(text);
        upperCase(text);
        lines.push_back(std::move(text));
    }
    return lines;
}

bool AsmPreprocessor::spend(std::size_t n)
{
    if (stepsLeft_ < n) {
        stepsLeft_ = 0;
        return false;
    }
    stepsLeft_ -= n;
    return true;
}

std::optional<std::uint32_t> AsmPreprocessor::macroLinesBetween(const std::vector<std::string>& lines,
                                                                 std::size_t from, std::size_t to)
{
    if (from == to) return 0;
    MacroLineCounts& counts = macroLineCounts_;
    bool tallied = true;
    if (counts.to != to || from < counts.from) {
        // A fresh map: emptying a large one would cost every small run after it its buckets.
        counts.uses = {};
        counts.sum = 0;
        counts.to = to;
        for (std::size_t k = from; tallied && k < to; ++k)
            tallied = tallyLine(lines[k], true);
    } else {
        // Labels in a row before one address line ask for the tails of one run: the lines up to
        // this label come off.
        for (std::size_t k = counts.from; tallied && k < from; ++k)
            tallied = tallyLine(lines[k], false);
    }
    if (!tallied) {
        counts.to = 0;
        return std::nullopt;
    }
    counts.from = from;
    return counts.sum;
}

bool AsmPreprocessor::tallyLine(std::string_view line, bool add)
{
    MacroLineCounts& counts = macroLineCounts_;
    for (std::size_t pos = line.find_first_not_of(' '); pos != std::string_view::npos;
         pos = line.find_first_not_of(' ', pos)) {
        const std::size_t end = std::min(line.find(' ', pos), line.size());
        const std::string_view word = line.substr(pos, end - pos);
        pos = end;
        if (!spend(1 + word.size())) return false;
        if (isNumber(word)) continue;
        if (add) {
            ++counts.uses[word];
            counts.sum += macroLinesOf(word);
        } else {
            --counts.uses.find(word)->second;
            counts.sum -= macroLinesOf(word);
        }
    }
    return true;
}

std::uint32_t AsmPreprocessor::macroLinesOf(std::string_view word) const
{
    const auto index = FindAsmToken(word);
    return index && AsmTokens[*index].kind == mytoken::Macro ? static_cast<std::uint32_t>(AsmTokens[*index].value)
                                                             : 0;
}

void AsmPreprocessor::setToken(std::size_t index, int kind, std::int32_t value)
{
    mytoken& token = AsmTokens[index];
    const std::uint32_t before = token.kind == mytoken::Macro ? static_cast<std::uint32_t>(token.value) : 0;
    const std::uint32_t after = kind == mytoken::Macro ? static_cast<std::uint32_t>(value) : 0;
    MacroLineCounts& counts = macroLineCounts_;
    // A word names the first symbol of its name: only that one moves the sum.
    if (before != after && counts.to != 0 && FindAsmToken(token.name) == index) {
        if (const auto uses = counts.uses.find(token.name); uses != counts.uses.end())
            counts.sum += uses->second * (after - before);
    }
    token.kind = kind;
    token.value = value;
}

bool AsmPreprocessor::symbolPass(const std::vector<std::string>& lines)
{
    std::optional<std::size_t> currentMacro;
    bool inMacro = false;
    std::uint32_t macroLines = 0;

    // The address line at or after each line; lines.size() for none.
    std::vector<std::size_t> nextAddress(lines.size() + 1, lines.size());
    for (std::size_t k = lines.size(); k-- > 0;)
        nextAddress[k] = isAddressLine(lines[k]) ? k : nextAddress[k + 1];

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (isAddressLine(line)) {
            if (line.find(':') == std::string::npos) continue;
            const auto words = splitWords(line, " ");
            const std::int32_t address = ScanHexDigits(words.front().text).value_or(0);
            const auto rest = std::string_view(line).substr(words.front().pos + words.front().text.size());
            for (const Word& word : splitWords(rest, " :")) {
                if (isNumber(word.text)) continue;
                addToken({std::string(word.text), {}, mytoken::Value, address});
                break;
            }
            continue;
        }

        const std::string_view body = bodyOf(line);
        if (const auto colon = body.find(':'); colon != std::string_view::npos) {
            const std::string label = withoutBlanks(body.substr(0, colon));
            const std::size_t next = nextAddress[i + 1];
            // A label needs the address line it stands for.
            if (next == lines.size()) return false;
            const auto address = static_cast<std::uint32_t>(ScanHexDigits(lines[next]).value_or(0));
            const auto macroLines = macroLinesBetween(lines, i + 1, next);
            if (!macroLines) return false;
            const auto value = static_cast<std::int32_t>(address - *macroLines);
            if (label.empty()) continue;
            if (const auto index = FindAsmToken(label)) {
                setToken(*index, mytoken::Value, value);
            } else {
                addToken({label, {}, mytoken::Value, value});
            }
            continue;
        }

        const auto words = splitWords(body, " ");
        for (std::size_t k = 0; k < words.size(); ++k) {
            const std::string_view w = words[k].text;
            const std::string_view p = k == 0 ? w : words[k - 1].text;
            if (w.starts_with('#')) {
                // A define without a name or a definition defines nothing.
                if (w == "#DEFINE" && k + 1 < words.size()) {
                    const Word& name = words[k + 1];
                    const std::string definition = withoutBlanks(body.substr(name.pos + name.text.size()));
                    if (!definition.empty() && !FindAsmToken(name.text)) {
                        if (const auto v = ParseAsmNumber(definition))
                            addToken({std::string(name.text), {}, mytoken::Value, *v});
                        else
                            addToken({std::string(name.text), definition, mytoken::Text, 0});
                    }
                }
                break;
            }
            if (w == "MACRO") {
                const auto index = k == 0 ? std::nullopt : FindAsmToken(p);
                if (!index) return false; // a macro needs its name before MACRO
                setToken(*index, mytoken::Macro, AsmTokens[*index].value);
                currentMacro = index;
                inMacro = true;
                macroLines = 0;
                continue;
            }
            if (w == "ENDM") {
                // An ENDM without its MACRO closes nothing.
                if (currentMacro && AsmTokens[*currentMacro].kind == mytoken::Macro)
                    setToken(*currentMacro, mytoken::Macro, static_cast<std::int32_t>(macroLines));
                currentMacro.reset();
                inMacro = false;
                continue;
            }
            if (inMacro && k == 0) {
                ++macroLines;
                break;
            }
            if (w == "REG" || w == "EQU") {
                if (k + 1 == words.size()) break; // no value
                const bool named = k > 0;
                const auto v = ParseAsmNumber(words[++k].text);
                // The value goes to the name before REG or EQU, not to whatever was added last.
                if (const auto index = named ? FindAsmToken(p) : std::nullopt; index && v)
                    setToken(*index, mytoken::Value, *v);
                continue;
            }
            if (!FindAsmToken(w)) addToken({std::string(w), {}, mytoken::Text, 0});
        }
    }
    return true;
}

bool AsmPreprocessor::encodePass(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        if (isAddressLine(line) && !encodeLine(line)) return false;
    return true;
}

bool AsmPreprocessor::encodeLine(const std::string& line)
{
    const auto address = static_cast<std::uint32_t>(ScanHexDigits(splitWords(line, " ,:").front().text).value_or(0));
    // A word beyond the program is refused rather than dropped.
    if (2 * static_cast<std::uint64_t>(address) + 1 >= program_.size()) return false;

    const std::string_view body = bodyOf(line);
    const InstructionDef* row = nullptr;
    std::size_t operandsAt = 0;
    for (const Word& word : splitWords(body, " ,:")) {
        if (isNumber(word.text)) continue;
        const auto index = FindAsmToken(word.text);
        if (!index) return false; // an unknown word before the mnemonic
        if (AsmTokens[*index].kind != mytoken::Mnemonic || *index >= std::size(AsmInstructionTable)) continue;
        row = &AsmInstructionTable[*index];
        operandsAt = word.pos + word.text.size();
        break;
    }
    if (!row) return false;

    std::string operands = withoutBlanks(body.substr(operandsAt));
    const auto value = [&](std::string_view text) {
        return EvaluateAsmExpression(text, static_cast<std::int32_t>(address));
    };
    std::uint32_t code = row->opcode;
    if (row->operandCount == 1) {
        const auto x = value(operands);
        if (!x) return false;
        code = encodeInstruction(*row, static_cast<std::uint32_t>(*x));
    } else if (row->operandCount == 2) {
        // Without a ',' the operands are a symbol whose definition, followed through other
        // symbols, holds the list.
        if (operands.find(',') == std::string::npos) {
            for (int depth = 0;; ++depth) {
                const auto index = FindAsmToken(operands);
                if (!index || depth == MaxDepth || !spend(1 + AsmTokens[*index].text.size())) return false;
                operands = AsmTokens[*index].text;
                if (operands.find(',', 1) != std::string::npos) break;
            }
        }
        const auto comma = operands.find(',');
        const std::string_view list = operands;
        const std::string_view second = list.substr(comma + 1);
        const auto x = value(list.substr(0, comma));
        const auto y = value(second.substr(0, std::min(second.find(','), second.size())));
        if (!x || !y) return false;
        code = encodeInstruction(*row, static_cast<std::uint32_t>(*x), static_cast<std::uint32_t>(*y));
    }
    program_[2 * address] = static_cast<std::uint8_t>(code & 0xFF);
    program_[2 * address + 1] = static_cast<std::uint8_t>(code >> 8 & 0xFF);
    return true;
}

std::optional<std::int32_t> AsmPreprocessor::EvaluateAsmExpression(std::string_view expression, std::int32_t address)
{
    evaluated_.clear();
    const auto value = evaluate(expression, static_cast<std::uint32_t>(address), 0);
    if (!value) return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

std::optional<std::uint32_t> AsmPreprocessor::evaluate(std::string_view x, std::uint32_t address, int depth)
{
    // Each call reads all of its text, a definition's included: a long one used often costs
    // what it reads every time.
    if (depth > MaxDepth || !spend(1 + x.size())) return std::nullopt;
    if (x.empty()) return 0;
    if (const auto n = ParseAsmNumber(x)) return static_cast<std::uint32_t>(*n);
    if (x == "$") return address;
    if (const auto index = FindAsmToken(x)) {
        const mytoken& token = AsmTokens[*index];
        if (token.kind == mytoken::Value) return static_cast<std::uint32_t>(token.value);
        if (token.kind == mytoken::Text) {
            if (const auto known = evaluated_.find(*index); known != evaluated_.end()) return known->second;
            const auto value = evaluate(token.text, address, depth + 1);
            if (value) evaluated_[*index] = *value;
            return value;
        }
    }
    if (x.find_first_of("+-") == std::string_view::npos) return 0xFFFFFFFF;

    // Terms from left to right; signs before a term apply to it.
    std::uint32_t result = 0;
    char op = '+';
    std::size_t pos = 0;
    for (;;) {
        bool negative = false;
        for (; pos < x.size() && (x[pos] == '+' || x[pos] == '-'); ++pos)
            negative = negative != (x[pos] == '-');
        const std::size_t end = std::min(x.find_first_of("+-", pos), x.size());
        const auto term = evaluate(x.substr(pos, end - pos), address, depth + 1);
        if (!term) return std::nullopt;
        const std::uint32_t signedTerm = negative ? 0u - *term : *term;
        result = op == '+' ? result + signedTerm : result - signedTerm;
        if (end == x.size()) return result;
        op = x[end];
        pos = end + 1;
    }
}

int PreprocessAsmBytes(std::span<const std::uint8_t> source, std::span<std::uint8_t> program)
{
    AsmPreprocessor preprocessor(program);
    return preprocessor.run(source);
}

int PreprocessAsmFile(const std::filesystem::path& path, std::span<std::uint8_t> program)
{
    const auto file = readWholeFile(path, MaxListingFileBytes);
    if (file.result != FileRead::Read) return 0;
    return PreprocessAsmBytes(file.bytes, program);
}

} // namespace tarvix::fl
