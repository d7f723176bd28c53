#include "hexview/core/HexSearchState.h"

#include "hexview/core/HexCodePage.h"
#include "hexview/core/HexDataAccess.h"
#include "hexview/core/HexNumbers.h"
#include "hexview/core/HexText.h"
#include "hexview/core/HexTime.h"

#include <algorithm>
#include <cstring>

namespace HEXVIEW::INTERNAL {
namespace {

constexpr int kUtf8CodePage = 65001;

RunOutcome Abandoned()
{
    RunOutcome out;
    out.abandoned = true;
    return out;
}

template <class T>
std::vector<std::uint8_t> BytesOf(T value)
{
    std::vector<std::uint8_t> bytes(sizeof(T));
    std::memcpy(bytes.data(), &value, sizeof(T));
    return bytes;
}

template <class T>
std::optional<std::vector<std::uint8_t>> NumberBytes(std::u16string_view text, bool bigEndian)
{
    std::optional<T> value;
    if constexpr (std::is_floating_point_v<T>)
        value = ParseNumber<T>(text, FloatFormat::General);
    else
        value = ParseNumber<T>(text, 0);
    if (!value)
        return std::nullopt;
    return BytesOf(bigEndian ? SwapByteOrder(*value) : *value);
}

std::optional<std::vector<std::uint8_t>> FileTimeBytes(std::u16string_view text, const PatternOptions& options)
{
    const auto ft = ParseFileTime(text, options.dateStyle);
    if (!ft)
        return std::nullopt;
    std::uint32_t low = ft->dwLowDateTime;
    std::uint32_t high = ft->dwHighDateTime;
    if (options.bigEndian) {
        // Each half is swapped in its place; the halves keep their order.
        low = SwapByteOrder(low);
        high = SwapByteOrder(high);
    }
    std::vector<std::uint8_t> bytes = BytesOf(low);
    const auto upper = BytesOf(high);
    bytes.insert(bytes.end(), upper.begin(), upper.end());
    return bytes;
}

std::vector<std::uint8_t> Utf16Bytes(std::u16string_view text, bool fold)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() * 2);
    for (char16_t unit : text) {
        if (fold)
            unit = FoldUnit(unit);
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return bytes;
}

std::optional<std::vector<std::uint8_t>> Narrow(std::u16string_view text, int codePage)
{
    const std::string narrow = WideToNarrow(text, codePage);
    if (narrow.empty())
        return std::nullopt; // only when the code page cannot be converted at all
    return std::vector<std::uint8_t>(narrow.begin(), narrow.end());
}

// The bytes of a mode's text; `fold` lowers text for a search without Match case.
std::optional<std::vector<std::uint8_t>> ModeBytes(SearchMode mode, std::u16string_view text,
                                                   const PatternOptions& options, bool wildcard, bool fold)
{
    switch (mode) {
    case SearchMode::HexBytes: return HexTextToBytes(text, wildcard ? static_cast<char>(kWildcardByte) : 0);
    case SearchMode::TextAscii: {
        auto bytes = Narrow(text, 0);
        if (bytes && fold)
            std::transform(bytes->begin(), bytes->end(), bytes->begin(), FoldByte);
        return bytes;
    }
    case SearchMode::TextUtf8: return Narrow(text, kUtf8CodePage);
    case SearchMode::TextUtf16: return Utf16Bytes(text, fold);
    case SearchMode::Int8: return NumberBytes<std::uint8_t>(text, false);
    case SearchMode::Int16: return NumberBytes<std::uint16_t>(text, options.bigEndian);
    case SearchMode::Int32: return NumberBytes<std::uint32_t>(text, options.bigEndian);
    case SearchMode::Int64: return NumberBytes<std::uint64_t>(text, options.bigEndian);
    case SearchMode::Float: return NumberBytes<float>(text, options.bigEndian);
    case SearchMode::Double: return NumberBytes<double>(text, options.bigEndian);
    case SearchMode::FileTime: return FileTimeBytes(text, options);
    }
    return std::nullopt;
}

SearchRoutine TextRoutine(bool words, const PatternOptions& options)
{
    using R = SearchRoutine;
    if (options.matchCase)
        return words ? (options.wildcard ? R::WordsWild : R::Words) : (options.wildcard ? R::BytesWild : R::Bytes);
    return words ? (options.wildcard ? R::FoldedWordsWild : R::FoldedWords)
                 : (options.wildcard ? R::FoldedBytesWild : R::FoldedBytes);
}

SearchRoutine ModeRoutine(SearchMode mode, const PatternOptions& options)
{
    switch (mode) {
    case SearchMode::HexBytes: return options.wildcard ? SearchRoutine::BytesWild : SearchRoutine::Bytes;
    case SearchMode::TextAscii: return TextRoutine(false, options);
    case SearchMode::TextUtf8: return SearchRoutine::Bytes;
    case SearchMode::TextUtf16: return TextRoutine(true, options);
    case SearchMode::Int8: return SearchRoutine::Equal1;
    case SearchMode::Int16: return SearchRoutine::Equal2;
    case SearchMode::Int32:
    case SearchMode::Float: return SearchRoutine::Equal4;
    case SearchMode::Int64:
    case SearchMode::Double:
    case SearchMode::FileTime: return SearchRoutine::Equal8;
    }
    return SearchRoutine::Bytes;
}

// The message a mode shows for text it cannot read.
SearchMessage ModeRefusal(SearchMode mode)
{
    switch (mode) {
    case SearchMode::HexBytes: return SearchMessage::UnacceptableChar;
    case SearchMode::FileTime: return SearchMessage::WrongFileTime;
    default: return SearchMessage::WrongInput;
    }
}

} // namespace

//
// Patterns and texts.
//

std::optional<BuiltPattern> BuildFindPattern(SearchMode mode, std::u16string_view text, const PatternOptions& options)
{
    const SearchModeInfo& info = ModeInfo(mode);
    PatternOptions opts = options;
    opts.wildcard = opts.wildcard && info.wildcard;
    opts.matchCase = opts.matchCase && info.matchCase;
    opts.bigEndian = opts.bigEndian && info.bigEndian;
    const bool fold = info.matchCase && !opts.matchCase;
    auto bytes = ModeBytes(mode, text, opts, opts.wildcard, fold);
    if (!bytes || bytes->empty())
        return std::nullopt;
    return BuiltPattern{std::move(*bytes), ModeRoutine(mode, opts)};
}

std::optional<std::vector<std::uint8_t>> BuildReplacement(SearchMode mode, std::u16string_view text,
                                                          const PatternOptions& options)
{
    PatternOptions opts = options;
    opts.bigEndian = opts.bigEndian && ModeInfo(mode).bigEndian;
    auto bytes = ModeBytes(mode, text, opts, false, false);
    if (!bytes || bytes->empty())
        return std::nullopt;
    return bytes;
}

std::u16string SearchMessageText(SearchMessage message, std::uint32_t dateStyle, char16_t separator)
{
    switch (message) {
    case SearchMessage::None: return {};
    case SearchMessage::UnacceptableChar:
        return u"Unacceptable input character.\r\nAllowed characters are: 0123456789AaBbCcDdEeFf";
    case SearchMessage::WrongInput: return u"Wrong input data!";
    case SearchMessage::WrongFileTime:
        return u"Wrong FILETIME format.\r\nA correct format is: " + DateFormatPattern(dateStyle, separator);
    case SearchMessage::IncorrectOffset: return u"\"Start search at\" offset is bigger than the data size!";
    }
    return {};
}

std::string_view SearchMessageCaption(SearchMessage message)
{
    return message == SearchMessage::IncorrectOffset ? kIncorrectOffsetCaption : kSearchErrorCaption;
}

std::string SearchStatusText(SearchStatus status, std::uint64_t count)
{
    switch (status) {
    case SearchStatus::Empty: return {};
    case SearchStatus::Replaced: return std::to_string(count) + " occurrence(s) replaced.";
    case SearchStatus::FoundAll: return "Found " + std::to_string(count) + " occurrences.";
    case SearchStatus::FoundNumbered: return "Found occurrence \u2116 " + std::to_string(count) + " from the beginning.";
    case SearchStatus::Found: return "Search found occurrence.";
    case SearchStatus::Canceled: return "Didn't find any occurrence, search was canceled.";
    case SearchStatus::EndReached: return "Didn't find any occurrence, the end is reached.";
    case SearchStatus::BeginReached: return "Didn't find any occurrence, the begining is reached.";
    }
    return {};
}

//
// The state.
//

bool HexSearchState::SetMode(SearchMode mode)
{
    if (mode == m_lastMode)
        return false;
    Reset();
    m_lastMode = mode;
    return true;
}

void HexSearchState::Reset()
{
    m_currentOffset = 0;
    m_foundCount = 0;
    m_replacedCount = 0;
    m_endReached = 0;
    m_foundBefore = false;
    m_found = false;
    m_countFromStart = true;
    m_results.clear();
}

void HexSearchState::ClearAll()
{
    m_results.clear();
    m_foundBefore = false;
}

std::uint64_t HexSearchState::OccurrenceSize() const
{
    return m_replace ? m_replaceBytes.size() : m_query.pattern.size();
}

int HexSearchState::AddToResults(std::uint64_t offset)
{
    const auto it = std::find(m_results.begin(), m_results.end(), offset);
    if (it != m_results.end())
        return static_cast<int>(it - m_results.begin());
    if (m_results.size() >= m_hitLimit)
        return -1;
    m_results.push_back(offset);
    return static_cast<int>(m_results.size() - 1);
}

bool HexSearchState::CanSearchAgain(std::uint64_t dataSize) const
{
    return dataSize != 0 && !m_searchText.empty() && !m_query.pattern.empty() && m_currentOffset < dataSize;
}

PrepareOutcome HexSearchState::Prepare(const SearchRequest& in)
{
    PrepareOutcome out;
    m_forward = in.action != SearchAction::Previous;
    m_replace = in.action == SearchAction::Replace || in.action == SearchAction::ReplaceAll;
    m_all = in.action == SearchAction::FindAll || in.action == SearchAction::ReplaceAll;
    out.reset = SetMode(in.mode);
    const SearchModeInfo& info = ModeInfo(in.mode);
    const PatternOptions options{in.wildcard && info.wildcard, in.matchCase && info.matchCase,
                                 in.bigEndian && info.bigEndian, in.dateStyle};
    m_query.inverted = in.inverted;
    m_inSelection = in.inSelection;

    if (in.findText.empty())
        return out;
    // A new text, and every Find All and Replace All, start from a reset search (so a Replace
    // All counts its own replacements only).
    const bool textChanged = in.findText != m_searchText;
    if (textChanged || m_all) {
        Reset();
        out.reset = true;
        if (textChanged)
            m_query.pattern.clear(); // F3 never searches for a text no longer shown
        m_searchText = in.findText;
    }
    out.addFindToHistory = true;

    if (!in.inSelection) {
        if (in.startText.empty()) {
            m_currentOffset = 0;
        } else {
            const auto start = ParseNumber<std::uint64_t>(in.startText, 0);
            if (!start)
                return out;
            if (*start >= in.dataSize) {
                out.message = SearchMessage::IncorrectOffset;
                return out;
            }
            m_currentOffset = *start;
        }
    }

    // A step of 0 would never move on; a limit of 0 would find nothing.
    const auto step = ParseNumber<std::uint64_t>(in.stepText, 0);
    const auto limit = ParseNumber<std::uint32_t>(in.limitText, 0);
    if (!step || !limit || *step == 0 || (m_all && *limit == 0))
        return out;
    m_query.step = *step;
    m_hitLimit = *limit;

    if (m_replace) {
        if (in.replaceText.empty()) {
            out.message = SearchMessage::WrongInput;
            out.focus = SearchFocus::Replace;
            return out;
        }
        m_replaceText = in.replaceText;
        out.addReplaceToHistory = true;
    }

    out.focus = SearchFocus::Find;
    auto pattern = BuildFindPattern(in.mode, in.findText, options);
    if (!pattern) {
        out.message = ModeRefusal(in.mode);
        return out;
    }
    std::vector<std::uint8_t> replacement;
    if (m_replace) {
        auto bytes = BuildReplacement(in.mode, in.replaceText, options);
        if (!bytes) {
            out.message = ModeRefusal(in.mode);
            out.focus = SearchFocus::Replace;
            return out;
        }
        replacement = std::move(*bytes);
    }
    m_query.pattern = std::move(pattern->bytes);
    m_query.routine = pattern->routine;
    m_replaceBytes = std::move(replacement);

    const std::uint64_t size = m_query.pattern.size();
    if (in.inSelection) {
        if (!in.selection || !FitsInside(in.selection->offset, in.selection->size, in.dataSize))
            return out;
        const HEXREGION region{in.selection->offset, in.selection->size, 0};
        if (textChanged || region.offset != m_searchRegion.offset || region.size != m_searchRegion.size || m_all) {
            Reset();
            out.reset = true;
            m_searchRegion = region;
            m_currentOffset = region.offset;
        }
        if (region.size < size)
            return out;
        m_rangeBegin = region.offset;
        m_lastStart = region.offset + region.size - size;
        m_rangeEnd = region.offset + region.size;
    } else {
        m_rangeBegin = 0;
        m_rangeEnd = in.dataSize;
        m_lastStart = in.dataSize >= size ? in.dataSize - size : 0;
    }

    if (FitsInside(m_currentOffset, size, in.dataSize)
        && (!m_replace || FitsInside(m_currentOffset, m_replaceBytes.size(), in.dataSize))) {
        out.askLonger = m_askLonger && m_replace && m_replaceBytes.size() > size;
        out.run = true;
    } else {
        m_currentOffset = 0;
        m_foundBefore = false;
    }
    return out;
}

RunOutcome HexSearchState::SearchAgain(ISearchHost& host, bool forward)
{
    m_forward = forward;
    m_replace = false;
    m_all = false;
    return Run(host);
}

std::optional<FindResult> HexSearchState::Find(ISearchHost& host, const SearchSource& src, std::uint64_t& start,
                                               std::uint64_t until, bool forward)
{
    const std::uint64_t size = m_query.pattern.size();
    std::uint64_t covered = 0;
    if (FitsInside(start, size, m_rangeEnd))
        covered = forward ? m_rangeEnd - start : (start >= until ? start - until + size : 0);
    if (covered <= kSearchWorkerThreshold)
        return FindPattern(src, m_query, start, until, m_rangeEnd, forward, nullptr, true);

    // The worker works on copies: nothing of this object is touched until it has been joined.
    FindResult result;
    std::uint64_t at = start;
    const auto job = [&result, &at, src, query = m_query, until, end = m_rangeEnd, forward](ProgressState& progress) {
        result = FindPattern(src, query, at, until, end, forward, &progress, true);
    };
    if (!host.RunLong(kSearchingName, forward ? start : until, forward ? until : start, job))
        return std::nullopt;
    start = at;
    return result;
}

std::optional<FindResult> HexSearchState::FindForward(ISearchHost& host, const SearchSource& src)
{
    auto r = Find(host, src, m_currentOffset, m_lastStart, true);
    if (!r)
        return r;
    if (r->hit) {
        m_found = true;
        m_foundBefore = true;
        ++m_foundCount;
        return r;
    }
    m_endReached = 1;
    if (m_foundBefore && !r->canceled) {
        m_currentOffset = m_rangeBegin;
        r = Find(host, src, m_currentOffset, m_lastStart, true);
        if (r && r->hit) {
            m_found = true;
            m_countFromStart = true;
            m_foundCount = 1;
        }
    }
    return r;
}

std::optional<FindResult> HexSearchState::FindBackward(ISearchHost& host, const SearchSource& src)
{
    std::optional<FindResult> r = FindResult{};
    if (m_foundBefore && m_query.step <= m_currentOffset) {
        m_currentOffset -= m_query.step;
        // Below the range's beginning (in a selection) there is nothing to find.
        r = Find(host, src, m_currentOffset, m_rangeBegin, false);
        if (!r)
            return r;
        if (r->hit) {
            m_found = true;
            // Back past the occurrence counted first: the count says nothing any more.
            if (m_foundCount > 1) {
                --m_foundCount;
            } else {
                m_foundCount = 0;
                m_countFromStart = false;
            }
            return r;
        }
    }
    m_endReached = -1;
    if (!r->canceled) {
        m_currentOffset = m_lastStart;
        r = Find(host, src, m_currentOffset, m_rangeBegin, false);
        if (r && r->hit) {
            m_found = true;
            m_foundBefore = true;
            m_countFromStart = false;
            m_foundCount = 1;
        }
    }
    return r;
}

std::uint64_t HexSearchState::ReplaceAll(ISearchHost& host, const SearchSource& src,
                                         std::vector<std::uint64_t>&& offsets)
{
    const std::uint64_t length = m_replaceBytes.size();
    HEXMODIFYREQ req;
    req.mode = ModifyMode::WriteOnce;
    req.everyRegion = true;
    req.data = m_replaceBytes;
    req.regions.reserve(offsets.size());
    for (const std::uint64_t at : offsets)
        req.regions.push_back({at, length, 0});
    // The regions hold the offsets now: a million of them need not stay beside the undo record
    // and the change marks the modification makes.
    std::vector<std::uint64_t>().swap(offsets);
    if (host.ModifyBytes(req))
        return req.regions.size();
    // Refused, or only part of it done: what counts is what the data holds now.
    return static_cast<std::uint64_t>(std::count_if(req.regions.begin(), req.regions.end(), [&](const HEXREGION& r) {
        const SpanByte span = src.getSpan(r);
        return span.size() == length && std::equal(span.begin(), span.end(), m_replaceBytes.begin());
    }));
}

RunOutcome HexSearchState::Run(ISearchHost& host)
{
    RunOutcome out;
    const SearchSource src = host.Source();
    if (m_searchText.empty() || src.dataSize == 0 || m_currentOffset >= src.dataSize)
        return out;
    out.ran = true;
    m_found = false;
    bool canceled = false;
    std::uint64_t foundAt = 0;

    if (m_all) {
        // The worker only searches; the results and any writing come after it has been joined.
        const std::uint64_t length = m_replaceBytes.size();
        Occurrences found;
        const auto job = [&found, src, query = m_query, from = m_currentOffset, end = m_rangeEnd, limit = m_hitLimit,
                          replace = m_replace, length](ProgressState& progress) {
            // A replacement is never searched again: the next search starts behind it.
            const std::uint64_t advance = replace ? std::max(query.step, length) : query.step;
            found = CollectOccurrences(src, query, from, end, advance, limit, replace ? length : 0, progress);
        };
        if (!host.RunLong(m_replace ? kReplacingName : kSearchingName, m_currentOffset, m_lastStart, job))
            return Abandoned();
        canceled = found.canceled;
        m_found = !found.offsets.empty();
        if (m_replace) {
            if (m_found)
                m_replacedCount += ReplaceAll(host, src, std::move(found.offsets));
        } else {
            m_results = std::move(found.offsets);
            m_foundCount = m_results.size();
        }
    } else {
        std::optional<FindResult> r;
        if (m_replace || m_forward) {
            if (!m_replace && m_foundBefore)
                m_currentOffset = StepOn(m_currentOffset, m_query.step, m_rangeEnd);
            r = FindForward(host, src);
        } else {
            r = FindBackward(host, src);
        }
        if (!r)
            return Abandoned();
        canceled = r->canceled;
        foundAt = m_currentOffset;
        if (m_found && m_replace) {
            HEXMODIFYREQ req;
            req.mode = ModifyMode::WriteOnce;
            req.data = m_replaceBytes;
            req.regions = {{foundAt, m_replaceBytes.size(), 0}};
            if (host.ModifyBytes(req))
                ++m_replacedCount;
            m_currentOffset =
                StepOn(foundAt, std::max<std::uint64_t>(m_query.step, m_replaceBytes.size()), m_rangeEnd);
        }
    }

    if (m_all && m_found && m_replace) {
        out.status = SearchStatus::Replaced;
        out.count = m_replacedCount;
        m_replacedCount = 0;
        out.refresh = true;
    } else if (m_all && m_found) {
        out.status = SearchStatus::FoundAll;
        out.count = m_foundCount;
        m_foundCount = 0;
    } else if (m_found) {
        out.status = m_countFromStart ? SearchStatus::FoundNumbered : SearchStatus::Found;
        out.count = m_foundCount;
        out.shown = HEXREGION{foundAt, OccurrenceSize(), 0};
        out.resultRow = AddToResults(foundAt);
    } else if (canceled) {
        out.status = SearchStatus::Canceled;
    } else {
        out.status = m_endReached > 0 ? SearchStatus::EndReached
            : m_endReached < 0        ? SearchStatus::BeginReached
                                      : SearchStatus::Empty;
        Reset();
        out.reset = true;
    }
    return out;
}

} // namespace HEXVIEW::INTERNAL
