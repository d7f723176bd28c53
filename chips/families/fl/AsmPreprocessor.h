#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The assembler source preprocessor of U83: ".lst" files whose lines carry a 20-character
// prefix (a line starting with '0' has the word address of its code as first word) followed by
// the source. Three passes: copy without comments, upper-cased; collect the symbols; encode
// every address line with the 14-bit table into the program, little-endian at 2A and 2A + 1.
// Everything stays in memory; nothing is written beside the source.
namespace tarvix::fl {

// One symbol.
struct mytoken {
    enum Kind { Mnemonic = 0, Value = 1, Macro = 2, Text = 3 };
    std::string name;
    std::string text; // Text symbols: the definition; empty for a word met but never defined
    int kind = Text;
    // Mnemonic: its opcode; Value: the label address or constant; Macro: its body's line count.
    std::int32_t value = 0;
};

// The number rules, tried in order: decimal digits; "0X" + hex; hex + "H"; "0B" + binary;
// decimal + "D"; binary + "B". The first rule whose prefix or suffix matches decides. Upper case
// only; values wrap at 32 bits.
std::optional<std::int32_t> ParseAsmNumber(std::string_view text);
// The hexadecimal number at the start of text, which must begin with a decimal digit.
std::optional<std::int32_t> ScanHexDigits(std::string_view text);

class AsmPreprocessor {
public:
    explicit AsmPreprocessor(std::span<std::uint8_t> program);

    // 1 done, 0 failed; words stored before a failure stay in the program.
    int run(std::span<const std::uint8_t> source);

    // An expression: a number, "$" (the address being encoded), a symbol, or terms joined by
    // '+' and '-', evaluated left to right, with a leading sign. A word that is neither number
    // nor value gives -1, a word met but never defined 0. None for a symbol defined through
    // itself (or nested deeper than any real source).
    std::optional<std::int32_t> EvaluateAsmExpression(std::string_view expression, std::int32_t address);
    // The first symbol of that name (exact), or none.
    std::optional<std::size_t> FindAsmToken(std::string_view name) const;

    const std::vector<mytoken>& tokens() const { return AsmTokens; }
    // The steps the last run could take, and those it took: a source needing more is refused.
    std::size_t stepBudget() const { return stepBudget_; }
    std::size_t stepsTaken() const { return stepBudget_ - stepsLeft_; }

    // Steps per byte of source; small sources get a fixed minimum.
    static constexpr std::size_t StepsPerByte = 16;

private:
    // Pass 1: the lines after the first one starting with ';', comments removed, the first
    // character literal as a number, upper-cased. None when no line starts with ';'.
    static std::optional<std::vector<std::string>> copyPass(std::span<const std::uint8_t> source);
    bool symbolPass(const std::vector<std::string>& lines);
    bool encodePass(const std::vector<std::string>& lines);
    bool encodeLine(const std::string& line);

    std::size_t addToken(mytoken token);
    std::optional<std::uint32_t> evaluate(std::string_view expression, std::uint32_t address, int depth);
    // The macro body lines named on lines [from, to), as a label before them subtracts them;
    // none when the source has used up its steps.
    std::optional<std::uint32_t> macroLinesBetween(const std::vector<std::string>& lines, std::size_t from,
                                                   std::size_t to);
    // Adds a line's words to the tally of the run, or takes them off; false when out of steps.
    bool tallyLine(std::string_view line, bool add);
    // The body lines a word names now: a macro's line count, 0 for any other word.
    std::uint32_t macroLinesOf(std::string_view word) const;
    // Sets a symbol's kind and value, moving the tally's sum by what that changes.
    void setToken(std::size_t index, int kind, std::int32_t value);
    // Takes n of the steps left; false (and none left) when there are fewer.
    bool spend(std::size_t n);

    std::span<std::uint8_t> program_;
    std::vector<mytoken> AsmTokens;
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> firstByName_;

    // Values of text symbols within one evaluation, so shared definitions are evaluated once.
    std::unordered_map<std::size_t, std::uint32_t> evaluated_;
    // The words of the lines from the last label of a run up to its address line, and the macro
    // lines they name as the macros stand now. Each label of the run takes the lines before it
    // off, and a macro change moves the sum by its name's uses, so every line of a run is read
    // twice at most, whatever changes between its labels.
    struct MacroLineCounts {
        std::size_t from = 0;
        std::size_t to = 0; // 0: no run
        std::unordered_map<std::string_view, std::uint32_t> uses;
        std::uint32_t sum = 0;
    } macroLineCounts_;
    // Steps left for the whole source, a step being a character read by the expressions, the
    // symbol chase of the operands and the scan for macro lines before labels: a source that
    // needs more is refused, so any source is done with in time linear in its size.
    std::size_t stepBudget_ = 0;
    std::size_t stepsLeft_ = 0;
};

// Preprocesses the source into the program: 1 done, 0 failed.
int PreprocessAsmBytes(std::span<const std::uint8_t> source, std::span<std::uint8_t> program);
// PreprocessAsmBytes on a file; 0 when it cannot be read or is larger than MaxListingFileBytes.
int PreprocessAsmFile(const std::filesystem::path& path, std::span<std::uint8_t> program);

} // namespace tarvix::fl
