#pragma once

#include "hexview/core/HexSearch.h"
#include "hexview/core/HexTypes.h"
#include "hexview/core/ProgressState.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the search dialog does, without its window: the eleven search modes and their patterns,
// the preparation of a search from the dialog's texts and options, the single steps with their
// wrap-around, Find All, Replace and Replace All, the results and the status line.
namespace HEXVIEW::INTERNAL {

enum class SearchMode : std::uint8_t {
    HexBytes,
    TextAscii,
    TextUtf8,
    TextUtf16,
    Int8,
    Int16,
    Int32,
    Int64,
    Float,
    Double,
    FileTime,
};

// A mode's text in the mode combo box and the options that apply to it.
struct SearchModeInfo {
    std::string_view name;
    bool wildcard;
    bool matchCase;
    bool bigEndian;
};
inline constexpr std::array<SearchModeInfo, 11> kSearchModes{{
    {"Hex Bytes", true, false, false},
    {"Text ASCII", true, true, false},
    {"Text UTF-8", false, false, false},
    {"Text UTF-16", true, true, false},
    {"Int8 value", false, false, false},
    {"Int16 value", false, false, true},
    {"Int32 value", false, false, true},
    {"Int64 value", false, false, true},
    {"Float value", false, false, true},
    {"Double value", false, false, true},
    {"FILETIME struct", false, false, true},
}};
[[nodiscard]] constexpr const SearchModeInfo& ModeInfo(SearchMode mode)
{
    return kSearchModes[static_cast<std::size_t>(mode) < kSearchModes.size() ? static_cast<std::size_t>(mode) : 0];
}

// The options a pattern is built with (those the mode does not take are off).
struct PatternOptions {
    bool wildcard{false};
    bool matchCase{false};
    bool bigEndian{false};
    std::uint32_t dateStyle{0};
};

struct BuiltPattern {
    std::vector<std::uint8_t> bytes;
    SearchRoutine routine{SearchRoutine::Bytes};
};

// The find text as the mode reads it: hex digits ('?' for any byte with the wildcard), text in
// the system ANSI code page (GBK), UTF-8 or UTF-16 (without Match case folded as the search
// folds the data), an unsigned number of the mode's width, a float or double, or a date and time
// as a FILETIME (low half first). Numbers are in host order, swapped with bigEndian (a FILETIME's
// halves each in its place). Nothing when the text does not read.
[[nodiscard]] std::optional<BuiltPattern> BuildFindPattern(SearchMode mode, std::u16string_view text,
                                                           const PatternOptions& options);
// The replacement: read as the find text, but never folded and without wildcard.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> BuildReplacement(SearchMode mode, std::u16string_view text,
                                                                       const PatternOptions& options);

// Refusals the dialog shows in a message box.
enum class SearchMessage : std::uint8_t {
    None,
    UnacceptableChar, // hex text with another character
    WrongInput,       // a number that does not read, an empty replacement
    WrongFileTime,    // a date that does not read
    IncorrectOffset,  // "Start search at" not below the data size
};
inline constexpr std::string_view kSearchErrorCaption = "Error";
inline constexpr std::string_view kIncorrectOffsetCaption = "Incorrect offset";
inline constexpr std::string_view kLongerReplacementCaption = "Warning";
inline constexpr std::string_view kLongerReplacementQuestion =
    "The replacing string is longer than searching string.\r\nDo you want to overwrite the bytes following search "
    "occurrence?\r\nChoosing \"No\" will cancel search.";
// The text of a message; a FILETIME refusal shows the layout of the date style.
[[nodiscard]] std::u16string SearchMessageText(SearchMessage message, std::uint32_t dateStyle, char16_t separator);
[[nodiscard]] std::string_view SearchMessageCaption(SearchMessage message);

// Names of the progress dialog while a search or a Replace All runs.
inline constexpr std::string_view kSearchingName = "Searching...";
inline constexpr std::string_view kReplacingName = "Replacing...";

// What the status line says after a search.
enum class SearchStatus : std::uint8_t {
    Empty,
    Replaced,      // Replace All: how many were replaced
    FoundAll,      // Find All: how many were found
    FoundNumbered, // a single step, counted from the range's beginning
    Found,         // a single step, not counted
    Canceled,
    EndReached,
    BeginReached,
};
[[nodiscard]] std::string SearchStatusText(SearchStatus status, std::uint64_t count);

// The text histories of the find and replace boxes: newest first, at most kHistoryMax entries,
// a text already there (ignoring case) neither added again nor moved.
inline constexpr int kHistoryMax = 50;
struct HistoryEdit {
    bool insert{false}; // insert the text at the top
    int removeAt{-1};   // first remove this entry to make room
};
[[nodiscard]] constexpr HistoryEdit HistoryAdd(bool present, int count)
{
    if (present)
        return {};
    return {true, count >= kHistoryMax ? kHistoryMax - 1 : -1};
}

// The view as the search sees it.
class ISearchHost {
public:
    // The data as it is now.
    [[nodiscard]] virtual SearchSource Source() const = 0;
    // A modification of the data (IHexView::ModifyBytes): true when all of it was done.
    virtual bool ModifyBytes(const HEXMODIFYREQ& req) = 0;
    // Runs the job on a worker thread behind the progress dialog `name` (positions min to max)
    // and returns once the worker has been joined. The job ends with RequestClose on its
    // progress. False when the search must be given up meanwhile (the data went, or the dialog
    // itself): the caller then touches nothing of its own and returns at once.
    virtual bool RunLong(std::string_view name, std::uint64_t min, std::uint64_t max,
                         const std::function<void(ProgressState&)>& job) = 0;

protected:
    ~ISearchHost() = default;
};

enum class SearchAction : std::uint8_t { Next, Previous, FindAll, Replace, ReplaceAll };

// What the dialog's controls hold when a search button is pressed.
struct SearchRequest {
    SearchAction action{SearchAction::Next};
    SearchMode mode{SearchMode::HexBytes};
    std::u16string findText;
    std::u16string replaceText;
    std::u16string startText;
    std::u16string stepText;
    std::u16string limitText;
    bool inSelection{false};
    bool inverted{false};
    bool wildcard{false};
    bool bigEndian{false};
    bool matchCase{false};
    std::optional<HEXREGION> selection; // the first region of the view's selection
    std::uint64_t dataSize{};
    std::uint32_t dateStyle{};
};

enum class SearchFocus : std::uint8_t { Keep, Find, Replace };

struct PrepareOutcome {
    bool run{false};       // ready: run the search (after the question, with askLonger)
    bool askLonger{false}; // ask first whether a longer replacement may overwrite what follows
    bool reset{false};     // the search was reset on the way
    bool addFindToHistory{false};
    bool addReplaceToHistory{false};
    SearchMessage message{SearchMessage::None};
    SearchFocus focus{SearchFocus::Keep};
};

struct RunOutcome {
    bool ran{false};       // something was searched
    bool abandoned{false}; // given up: nothing else here is set, and the state is not to be touched
    bool reset{false};     // the search was reset afterwards
    bool refresh{false};   // Replace All wrote: the view is to be refreshed
    SearchStatus status{SearchStatus::Empty};
    std::uint64_t count{};
    std::optional<HEXREGION> shown; // the occurrence found by a single step or Replace
    int resultRow{-1};              // its row in the results, -1 for none
};

class HexSearchState {
public:
    // The mode combo box changed: a new mode resets the search. True when it did.
    bool SetMode(SearchMode mode);
    // One of the five buttons: reads the request into the state. Step 0, and a limit of 0 for
    // Find All and Replace All, are refused silently as unreadable numbers are.
    PrepareOutcome Prepare(const SearchRequest& request);
    // The answer Yes to the longer-replacement question: not asked again.
    void AcceptLongerReplacement() { m_askLonger = false; }
    // The prepared search (or the last one, for SearchAgain).
    RunOutcome Run(ISearchHost& host);
    // F3 and Shift+F3: the last preparation once more, one step forward or backward.
    RunOutcome SearchAgain(ISearchHost& host, bool forward);
    [[nodiscard]] bool CanSearchAgain(std::uint64_t dataSize) const;

    // Counters, results and position back to their start; the pattern stays.
    void Reset();
    // The results: the row of an offset already listed, else a new row while fewer than the hit
    // limit are listed; -1 when there is no row for it.
    int AddToResults(std::uint64_t offset);
    void ClearResults() { m_results.clear(); }
    // "Clear All" of the results list: the next step starts afresh.
    void ClearAll();

    [[nodiscard]] const std::vector<std::uint64_t>& Results() const { return m_results; }
    // The size of an occurrence as it is shown: of the replacement when replacing.
    [[nodiscard]] std::uint64_t OccurrenceSize() const;
    [[nodiscard]] const std::u16string& SearchText() const { return m_searchText; }
    [[nodiscard]] const std::vector<std::uint8_t>& Pattern() const { return m_query.pattern; }
    [[nodiscard]] const std::vector<std::uint8_t>& Replacement() const { return m_replaceBytes; }
    [[nodiscard]] SearchRoutine Routine() const { return m_query.routine; }
    [[nodiscard]] std::uint64_t CurrentOffset() const { return m_currentOffset; }
    [[nodiscard]] std::uint64_t FoundCount() const { return m_foundCount; }
    [[nodiscard]] bool Found() const { return m_found; }
    [[nodiscard]] bool FoundBefore() const { return m_foundBefore; }
    [[nodiscard]] bool IsReplacing() const { return m_replace; }
    [[nodiscard]] bool InSelection() const { return m_inSelection; }
    [[nodiscard]] SearchMode Mode() const { return m_lastMode; }

private:
    // One search; nothing when it was given up.
    std::optional<FindResult> Find(ISearchHost& host, const SearchSource& src, std::uint64_t& start,
                                   std::uint64_t until, bool forward);
    std::optional<FindResult> FindForward(ISearchHost& host, const SearchSource& src);
    std::optional<FindResult> FindBackward(ISearchHost& host, const SearchSource& src);
    // Writes the replacement at the offsets as one modification; how many now hold it. The
    // offsets are let go before the modification runs.
    std::uint64_t ReplaceAll(ISearchHost& host, const SearchSource& src, std::vector<std::uint64_t>&& offsets);

    SearchQuery m_query;
    std::vector<std::uint8_t> m_replaceBytes;
    std::vector<std::uint64_t> m_results;
    std::u16string m_searchText;
    std::u16string m_replaceText;
    HEXREGION m_searchRegion{};
    std::uint64_t m_rangeBegin{};
    std::uint64_t m_lastStart{};
    std::uint64_t m_rangeEnd{};
    std::uint64_t m_currentOffset{};
    std::uint64_t m_foundCount{};
    std::uint64_t m_replacedCount{};
    std::uint32_t m_hitLimit{10000};
    int m_endReached{}; // 1: a forward step ran into the range end, -1: a backward one into its beginning
    SearchMode m_lastMode{SearchMode::HexBytes};
    bool m_forward{true};
    bool m_replace{false};
    bool m_all{false};
    bool m_inSelection{false};
    bool m_foundBefore{false};
    bool m_found{false};
    bool m_countFromStart{true};
    bool m_askLonger{true};
};

} // namespace HEXVIEW::INTERNAL
