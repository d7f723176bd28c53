#include "HexDataRig.h"

#include "hexview/core/HexModify.h"
#include "hexview/core/HexSearchState.h"

#include <gtest/gtest.h>

#include <string>

using namespace HEXVIEW;
using namespace HEXVIEW::INTERNAL;
using namespace hextest;

namespace {

// The view as the search sees it, over a buffer: modifications go through the engine, long jobs
// run on the calling thread and are recorded.
class FakeHost final : public ISearchHost {
public:
    explicit FakeHost(Bytes bytes)
        : buf(std::move(bytes))
        , data(Direct(buf))
    {
    }

    SearchSource Source() const override
    {
        return {[this](const HEXREGION& r) { return data.GetDataSpan(r); }, data.GetDataSize(), 0, false};
    }
    bool ModifyBytes(const HEXMODIFYREQ& req) override
    {
        requests.push_back(req);
        if (!writable || !PlanModify(req, data.GetDataSize()))
            return false;
        ProgressState progress(0, 0);
        return RunModify(data, req, progress, 0).complete;
    }
    bool RunLong(std::string_view name, std::uint64_t min, std::uint64_t max,
                 const std::function<void(ProgressState&)>& job) override
    {
        names.emplace_back(name);
        if (abandon)
            return false;
        ProgressState progress(min, max);
        if (cancel)
            progress.RequestClose();
        job(progress);
        EXPECT_TRUE(progress.CancelRequested()) << "a job ends by closing its progress";
        return true;
    }

    Bytes buf;
    HexDataAccess data;
    std::vector<HEXMODIFYREQ> requests;
    std::vector<std::string> names;
    bool writable{true};
    bool abandon{false};
    bool cancel{false};
};

// A request as the dialog makes it from its controls, with their defaults.
SearchRequest Request(SearchAction action, std::u16string find, std::u16string replace = {},
                      SearchMode mode = SearchMode::TextAscii)
{
    SearchRequest r;
    r.action = action;
    r.mode = mode;
    r.findText = std::move(find);
    r.replaceText = std::move(replace);
    r.stepText = u"1";
    r.limitText = u"10000";
    r.matchCase = true;
    return r;
}

// Prepares and, when ready, runs (answering Yes to the question).
RunOutcome Press(HexSearchState& s, FakeHost& host, SearchRequest r)
{
    r.dataSize = host.buf.size();
    const PrepareOutcome p = s.Prepare(r);
    EXPECT_EQ(p.message, SearchMessage::None);
    if (!p.run)
        return {};
    if (p.askLonger)
        s.AcceptLongerReplacement();
    return s.Run(host);
}

std::string Status(const RunOutcome& o)
{
    return SearchStatusText(o.status, o.count);
}

struct PatternCase {
    const char* name;
    SearchMode mode;
    std::u16string text;
    PatternOptions options;
    Bytes bytes;
    SearchRoutine routine;
};

TEST(HexSearchPattern, EachModeBuildsItsPattern)
{
    using M = SearchMode;
    using R = SearchRoutine;
    const PatternOptions none{};
    const PatternOptions wild{true, false, false, 0};
    const PatternOptions cased{false, true, false, 0};
    const PatternOptions both{true, true, false, 0};
    const PatternOptions big{false, false, true, 0};
    const PatternOptions all{true, true, true, 0};
    const PatternCase cases[] = {
        {"hex", M::HexBytes, u"0aFF1", none, {0x0A, 0xFF, 0x01}, R::Bytes},
        {"hex wildcard", M::HexBytes, u"11?11", wild, {0x11, 0x3F, 0x11}, R::BytesWild},
        {"hex 3F with wildcard", M::HexBytes, u"3F", wild, {0x3F}, R::BytesWild},
        {"hex ignores match case", M::HexBytes, u"41", both, {0x41}, R::BytesWild},
        {"ascii folded", M::TextAscii, u"AbC", none, Text("abc"), R::FoldedBytes},
        {"ascii folded wildcard", M::TextAscii, u"A?", wild, Text("a?"), R::FoldedBytesWild},
        {"ascii match case", M::TextAscii, u"AbC", cased, Text("AbC"), R::Bytes},
        {"ascii both", M::TextAscii, u"A?", both, Text("A?"), R::BytesWild},
        {"ascii is GBK", M::TextAscii, u"\u4E2D", cased, {0xD6, 0xD0}, R::Bytes},
        {"ascii folds only A-Z", M::TextAscii, u"\u4E2DA", none, {0xD6, 0xD0, 'a'}, R::FoldedBytes},
        {"ascii unknown character", M::TextAscii, u"\U0001F600x", cased, {'?', 'x'}, R::Bytes},
        {"utf-8 ignores the options", M::TextUtf8, u"\u00E9?", all, {0xC3, 0xA9, '?'}, R::Bytes},
        {"utf-16 folded", M::TextUtf16, u"\u00C4b", none, {0xE4, 0x00, 'b', 0x00}, R::FoldedWords},
        {"utf-16 folded wildcard", M::TextUtf16, u"B?", wild, {'b', 0x00, '?', 0x00}, R::FoldedWordsWild},
        {"utf-16 match case", M::TextUtf16, u"\u00C4", cased, {0xC4, 0x00}, R::Words},
        {"utf-16 both", M::TextUtf16, u"?", both, {'?', 0x00}, R::WordsWild},
        {"int8", M::Int8, u"0x10", all, {0x10}, R::Equal1},
        {"int8 255", M::Int8, u"255", none, {0xFF}, R::Equal1},
        {"int16", M::Int16, u"0x1234", none, {0x34, 0x12}, R::Equal2},
        {"int16 big-endian", M::Int16, u"0x1234", big, {0x12, 0x34}, R::Equal2},
        {"int32", M::Int32, u"305419896", none, {0x78, 0x56, 0x34, 0x12}, R::Equal4},
        {"int64 big-endian", M::Int64, u"0x0102030405060708", big, {1, 2, 3, 4, 5, 6, 7, 8}, R::Equal8},
        {"int64 trailing text", M::Int64, u"12ab", none, {12, 0, 0, 0, 0, 0, 0, 0}, R::Equal8},
        {"float", M::Float, u"1.5", none, {0x00, 0x00, 0xC0, 0x3F}, R::Equal4},
        {"float big-endian", M::Float, u"1.5", big, {0x3F, 0xC0, 0x00, 0x00}, R::Equal4},
        {"double", M::Double, u"-2", none, {0, 0, 0, 0, 0, 0, 0x00, 0xC0}, R::Equal8},
        {"filetime 0", M::FileTime, u"01/01/1601", none, {0, 0, 0, 0, 0, 0, 0, 0}, R::Equal8},
        // 0x01D91D73_FDC30000 (2023-01-01): each half swapped in its place.
        {"filetime", M::FileTime, u"01/01/2023 00:00:00.000", none, {0x00, 0x00, 0xC3, 0xFD, 0x73, 0x1D, 0xD9, 0x01},
         R::Equal8},
        {"filetime big-endian", M::FileTime, u"01/01/2023 00:00:00.000", big,
         {0xFD, 0xC3, 0x00, 0x00, 0x01, 0xD9, 0x1D, 0x73}, R::Equal8},
    };
    for (const PatternCase& c : cases) {
        const auto built = BuildFindPattern(c.mode, c.text, c.options);
        ASSERT_TRUE(built) << c.name;
        EXPECT_EQ(built->bytes, c.bytes) << c.name;
        EXPECT_EQ(built->routine, c.routine) << c.name;
    }
}

TEST(HexSearchPattern, RefusedTextsAndTheirMessages)
{
    struct Refused {
        SearchMode mode;
        std::u16string text;
        bool wildcard;
    };
    const Refused refused[] = {
        {SearchMode::HexBytes, u"0g", false}, {SearchMode::HexBytes, u"1?", false}, {SearchMode::Int8, u"256", false},
        {SearchMode::Int8, u"-1", false},     {SearchMode::Int16, u"F", false},     {SearchMode::Int32, u"-1", false},
        {SearchMode::Float, u"1e39", false},  {SearchMode::Double, u"x", false},    {SearchMode::FileTime, u"13/45/2023", false},
        {SearchMode::FileTime, u"12/31", false},
    };
    for (const Refused& r : refused) {
        EXPECT_FALSE(BuildFindPattern(r.mode, r.text, {r.wildcard, false, false, 0}))
            << static_cast<int>(r.mode) << " " << std::string(r.text.begin(), r.text.end());
        FakeHost host(Bytes(16, 0));
        HexSearchState s;
        SearchRequest req = Request(SearchAction::Next, r.text, {}, r.mode);
        req.dataSize = host.buf.size();
        const PrepareOutcome p = s.Prepare(req);
        EXPECT_FALSE(p.run);
        EXPECT_EQ(p.focus, SearchFocus::Find);
        const SearchMessage expected = r.mode == SearchMode::HexBytes ? SearchMessage::UnacceptableChar
            : r.mode == SearchMode::FileTime                         ? SearchMessage::WrongFileTime
                                                                      : SearchMessage::WrongInput;
        EXPECT_EQ(p.message, expected);
    }
    EXPECT_EQ(SearchMessageText(SearchMessage::WrongFileTime, 1, u'-'),
              u"Wrong FILETIME format.\r\nA correct format is: DD-MM-YYYY HH:MM:SS.mmm");
    EXPECT_EQ(SearchMessageText(SearchMessage::UnacceptableChar, 0, u'/'),
              u"Unacceptable input character.\r\nAllowed characters are: 0123456789AaBbCcDdEeFf");
    EXPECT_EQ(SearchMessageCaption(SearchMessage::IncorrectOffset), "Incorrect offset");
    EXPECT_EQ(SearchMessageCaption(SearchMessage::WrongInput), "Error");
}

TEST(HexSearchPattern, TheReplacementIsWrittenAsTyped)
{
    EXPECT_EQ(*BuildReplacement(SearchMode::TextAscii, u"AB?", {true, false, false, 0}), Text("AB?"));
    EXPECT_EQ(*BuildReplacement(SearchMode::TextUtf16, u"\u00C4", {}), (Bytes{0xC4, 0x00}));
    EXPECT_EQ(*BuildReplacement(SearchMode::Int16, u"0x1234", {false, false, true, 0}), (Bytes{0x12, 0x34}));
    EXPECT_FALSE(BuildReplacement(SearchMode::HexBytes, u"1?", {true, false, false, 0}));
}

TEST(HexSearchState, SingleStepsCountWrapAndStepBack)
{
    FakeHost host(Text("ab..ab..ab.."));
    HexSearchState s;
    const auto next = Request(SearchAction::Next, u"ab");
    EXPECT_EQ(Status(Press(s, host, next)), "Found occurrence \u2116 1 from the beginning.");
    RunOutcome o = Press(s, host, next);
    EXPECT_EQ(Status(o), "Found occurrence \u2116 2 from the beginning.");
    EXPECT_EQ(o.shown, (HEXREGION{4, 2, 0}));
    EXPECT_EQ(o.resultRow, 1);
    EXPECT_EQ(Status(s.SearchAgain(host, true)), "Found occurrence \u2116 3 from the beginning.");
    o = s.SearchAgain(host, false);
    EXPECT_EQ(Status(o), "Found occurrence \u2116 2 from the beginning.") << "one lower";
    EXPECT_EQ(o.resultRow, 1) << "a listed offset takes its row";
    EXPECT_EQ(Status(s.SearchAgain(host, true)), "Found occurrence \u2116 3 from the beginning.");
    // Past the last occurrence the step wraps to the first and counts it as 1.
    o = s.SearchAgain(host, true);
    EXPECT_EQ(Status(o), "Found occurrence \u2116 1 from the beginning.");
    EXPECT_EQ(o.shown->offset, 0u);
    EXPECT_EQ(s.Results(), (std::vector<std::uint64_t>{0, 4, 8}));
    // Back from the first: the step would leave the range, so it wraps to the last.
    o = s.SearchAgain(host, false);
    EXPECT_EQ(Status(o), "Search found occurrence.");
    EXPECT_EQ(o.shown->offset, 8u);
}

TEST(HexSearchState, BackwardAfterAResetStartsAtTheLastStart)
{
    FakeHost host(Text("ab..ab.."));
    HexSearchState s;
    RunOutcome o = Press(s, host, Request(SearchAction::Previous, u"ab"));
    EXPECT_EQ(Status(o), "Search found occurrence.");
    EXPECT_EQ(o.shown->offset, 4u);
    o = s.SearchAgain(host, false);
    EXPECT_EQ(o.shown->offset, 0u);
    EXPECT_EQ(Status(o), "Search found occurrence.") << "the count says nothing below 1";
    EXPECT_EQ(s.FoundCount(), 0u);
}

TEST(HexSearchState, NothingFoundReportsTheEndAndResets)
{
    FakeHost host(Text("abcdef"));
    HexSearchState s;
    RunOutcome o = Press(s, host, Request(SearchAction::Next, u"x"));
    EXPECT_EQ(Status(o), "Didn't find any occurrence, the end is reached.");
    EXPECT_TRUE(o.reset);
    o = Press(s, host, Request(SearchAction::Previous, u"x"));
    EXPECT_EQ(Status(o), "Didn't find any occurrence, the begining is reached.");
    EXPECT_FALSE(s.Found());
    EXPECT_EQ(s.CurrentOffset(), 0u);
    EXPECT_TRUE(s.CanSearchAgain(host.buf.size())) << "the pattern stays for F3";
}

TEST(HexSearchState, RefusalsWithoutAMessage)
{
    FakeHost host(Text("abcabc"));
    struct Case {
        const char* name;
        std::u16string start, step, limit;
        SearchAction action;
    };
    const Case cases[] = {
        {"start is no number", u"zz", u"1", u"10", SearchAction::Next},
        {"step is no number", u"", u"x", u"10", SearchAction::Next},
        {"step 0", u"", u"0", u"10", SearchAction::Next},
        {"limit is no number", u"", u"1", u"-1", SearchAction::Next},
        {"limit 0 for Find All", u"", u"1", u"0", SearchAction::FindAll},
        {"limit 0 for Replace All", u"", u"1", u"0", SearchAction::ReplaceAll},
    };
    for (const Case& c : cases) {
        HexSearchState s;
        SearchRequest r = Request(c.action, u"b", u"x");
        r.startText = c.start;
        r.stepText = c.step;
        r.limitText = c.limit;
        r.dataSize = host.buf.size();
        const PrepareOutcome p = s.Prepare(r);
        EXPECT_FALSE(p.run) << c.name;
        EXPECT_EQ(p.message, SearchMessage::None) << c.name;
        EXPECT_TRUE(p.addFindToHistory) << c.name;
    }
    HexSearchState s;
    SearchRequest r = Request(SearchAction::Next, u"b");
    r.limitText = u"0";
    r.dataSize = host.buf.size();
    EXPECT_TRUE(s.Prepare(r).run) << "a limit of 0 only keeps single steps out of the list";
    EXPECT_EQ(s.Run(host).resultRow, -1);
    r.findText.clear();
    EXPECT_FALSE(s.Prepare(r).addFindToHistory) << "an empty text does nothing";
}

TEST(HexSearchState, StartOffsetAndSelectionRange)
{
    FakeHost host(Text("ab..ab..ab"));
    HexSearchState s;
    SearchRequest r = Request(SearchAction::Next, u"ab");
    r.dataSize = host.buf.size();
    r.startText = u"10";
    EXPECT_EQ(s.Prepare(r).message, SearchMessage::IncorrectOffset) << "equal to the data size";
    r.startText = u"0x3";
    EXPECT_EQ(Press(s, host, r).shown->offset, 4u);
    EXPECT_EQ(s.CurrentOffset(), 4u);
    EXPECT_FALSE(s.CanSearchAgain(4)) << "an offset at the data size cannot be searched from";

    // In a selection: from its offset, wrapping inside it, never beyond.
    HexSearchState sel;
    r = Request(SearchAction::Next, u"ab");
    r.inSelection = true;
    r.selection = HEXREGION{4, 6, 0};
    r.startText = u"junk"; // not read in a selection
    r.stepText = u"3";
    RunOutcome o = Press(sel, host, r);
    EXPECT_EQ(Status(o), "Found occurrence \u2116 1 from the beginning.");
    EXPECT_EQ(o.shown->offset, 4u);
    o = sel.SearchAgain(host, false);
    EXPECT_EQ(Status(o), "Search found occurrence.") << "a step back below the selection wraps to its end";
    EXPECT_EQ(o.shown->offset, 8u);
    o = Press(sel, host, r);
    EXPECT_EQ(Status(o), "Found occurrence \u2116 1 from the beginning.") << "a step past its end wraps";
    EXPECT_EQ(o.shown->offset, 4u);
    r.selection = HEXREGION{4, 1, 0};
    EXPECT_FALSE(sel.Prepare(r).run) << "a region shorter than the pattern";
    r.selection.reset();
    EXPECT_FALSE(sel.Prepare(r).run) << "no selection";
}

TEST(HexSearchState, ModeAndTextChangesReset)
{
    FakeHost host(Text("abab"));
    HexSearchState s;
    Press(s, host, Request(SearchAction::Next, u"ab"));
    EXPECT_EQ(s.Results().size(), 1u);
    EXPECT_TRUE(s.SetMode(SearchMode::TextUtf8));
    EXPECT_TRUE(s.Results().empty());
    EXPECT_FALSE(s.FoundBefore());
    Press(s, host, Request(SearchAction::Next, u"ab", {}, SearchMode::TextUtf8));
    EXPECT_FALSE(s.SetMode(SearchMode::TextUtf8)) << "the same mode changes nothing";
    EXPECT_TRUE(s.SetMode(SearchMode::TextAscii));
    EXPECT_TRUE(s.SetMode(SearchMode::TextUtf8)) << "back and forth resets too";

    // A new text that does not read: F3 does not search for the old one.
    SearchRequest bad = Request(SearchAction::Next, u"zz", {}, SearchMode::Int8);
    bad.dataSize = host.buf.size();
    EXPECT_EQ(s.Prepare(bad).message, SearchMessage::WrongInput);
    EXPECT_FALSE(s.CanSearchAgain(host.buf.size()));
}

TEST(HexSearchState, ReplaceWritesItsOwnLengthAndMovesBehindIt)
{
    FakeHost host(Text("abcd..abcd"));
    HexSearchState s;
    RunOutcome o = Press(s, host, Request(SearchAction::Replace, u"abcd", u"xy"));
    EXPECT_EQ(host.buf, Text("xycd..abcd")) << "a shorter replacement leaves the rest";
    EXPECT_EQ(o.shown, (HEXREGION{0, 2, 0})) << "the occurrence as replaced";
    EXPECT_EQ(s.CurrentOffset(), 2u) << "behind the replacement";

    SearchRequest longer = Request(SearchAction::Replace, u"abcd", u"12345");
    longer.startText = u"2";
    longer.dataSize = host.buf.size();
    PrepareOutcome p = s.Prepare(longer);
    EXPECT_TRUE(p.run);
    EXPECT_TRUE(p.askLonger);
    s.AcceptLongerReplacement();
    o = s.Run(host);
    EXPECT_EQ(host.buf, Text("xycd..abcd")) << "five bytes would pass the data end: the write is refused whole";
    EXPECT_EQ(o.shown, (HEXREGION{6, 5, 0}));
    longer.startText = u"0";
    p = s.Prepare(longer);
    EXPECT_TRUE(p.run);
    EXPECT_FALSE(p.askLonger) << "asked once";
}

TEST(HexSearchState, ALongerReplacementOverwritesWhatFollows)
{
    FakeHost host(Text("abcd.."));
    HexSearchState s;
    Press(s, host, Request(SearchAction::Replace, u"abcd", u"12345"));
    EXPECT_EQ(host.buf, Text("12345."));
}

TEST(HexSearchState, ReplaceAllIsOneModificationOfTheOccurrencesFoundOnTheOldData)
{
    FakeHost host(Bytes{0x61, 0x61, 0x61, 0x61});
    HexSearchState s;
    RunOutcome o = Press(s, host, Request(SearchAction::ReplaceAll, u"61", u"6262", SearchMode::HexBytes));
    EXPECT_EQ(host.buf, (Bytes{0x62, 0x62, 0x62, 0x62}));
    EXPECT_EQ(Status(o), "2 occurrence(s) replaced.");
    EXPECT_TRUE(o.refresh);
    EXPECT_EQ(host.names, std::vector<std::string>{"Replacing..."});
    ASSERT_EQ(host.requests.size(), 1u);
    EXPECT_TRUE(host.requests[0].everyRegion);
    EXPECT_EQ(host.requests[0].regions, (VecRegion{{0, 2, 0}, {2, 2, 0}}));
}

TEST(HexSearchState, ReplaceAllCountsOnlyWritesThatHappened)
{
    {
        // The last "a" cannot take two bytes: it is neither written nor counted.
        FakeHost host(Text("a.a.a"));
        HexSearchState s;
        RunOutcome o = Press(s, host, Request(SearchAction::ReplaceAll, u"a", u"bb"));
        EXPECT_EQ(host.buf, Text("bbbba"));
        EXPECT_EQ(Status(o), "2 occurrence(s) replaced.");
    }
    {
        FakeHost host(Text("a.a.a"));
        host.writable = false; // the host made the data read-only meanwhile
        HexSearchState s;
        RunOutcome o = Press(s, host, Request(SearchAction::ReplaceAll, u"a", u"b"));
        EXPECT_EQ(host.buf, Text("a.a.a"));
        EXPECT_EQ(Status(o), "0 occurrence(s) replaced.");
    }
    {
        // Single replacements before do not add to the count of a Replace All.
        FakeHost host(Text("aaaaaa"));
        HexSearchState s;
        Press(s, host, Request(SearchAction::Replace, u"a", u"b"));
        Press(s, host, Request(SearchAction::Replace, u"a", u"b"));
        RunOutcome o = Press(s, host, Request(SearchAction::ReplaceAll, u"a", u"c"));
        EXPECT_EQ(host.buf, Text("bbcccc"));
        EXPECT_EQ(Status(o), "4 occurrence(s) replaced.");
    }
}

TEST(HexSearchState, FindAllListsUpToTheLimit)
{
    FakeHost host(Text("aaaaaaaa"));
    HexSearchState s;
    SearchRequest r = Request(SearchAction::FindAll, u"a");
    r.limitText = u"5";
    RunOutcome o = Press(s, host, r);
    EXPECT_EQ(Status(o), "Found 5 occurrences.");
    EXPECT_EQ(s.Results(), (std::vector<std::uint64_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(s.CurrentOffset(), 0u) << "Find All leaves the position";
    EXPECT_EQ(host.names, std::vector<std::string>{"Searching..."});
    EXPECT_EQ(s.AddToResults(7), -1) << "the list is full";
    s.ClearAll();
    EXPECT_TRUE(s.Results().empty());
    r.stepText = u"3";
    o = Press(s, host, r);
    EXPECT_EQ(s.Results(), (std::vector<std::uint64_t>{0, 3, 6}));
}

TEST(HexSearchState, CancelledAndAbandonedSearches)
{
    Bytes big(0x100000, 0);
    big[0x80000] = 1;
    {
        FakeHost host(big);
        host.cancel = true;
        HexSearchState s;
        RunOutcome o = Press(s, host, Request(SearchAction::FindAll, u"02", {}, SearchMode::HexBytes));
        EXPECT_EQ(Status(o), "Didn't find any occurrence, search was canceled.");
        EXPECT_FALSE(o.reset) << "a cancelled search is not reset";
    }
    {
        FakeHost host(big);
        host.cancel = true;
        HexSearchState s;
        RunOutcome o = Press(s, host, Request(SearchAction::FindAll, u"01", {}, SearchMode::HexBytes));
        EXPECT_EQ(Status(o), "Didn't find any occurrence, search was canceled.") << "cancelled before it got there";
    }
    {
        FakeHost host(big);
        host.abandon = true;
        HexSearchState s;
        RunOutcome o = Press(s, host, Request(SearchAction::ReplaceAll, u"01", u"02", SearchMode::HexBytes));
        EXPECT_TRUE(o.abandoned);
        EXPECT_TRUE(host.requests.empty()) << "nothing is written for a search given up";
        EXPECT_EQ(host.buf, big);
    }
}

TEST(HexSearchState, ASearchOverMoreThan10MiBRunsBehindTheProgress)
{
    Bytes big(kSearchWorkerThreshold + 2, 0);
    big[kSearchWorkerThreshold] = 1;
    FakeHost host(big);
    HexSearchState s;
    RunOutcome o = Press(s, host, Request(SearchAction::Next, u"01", {}, SearchMode::HexBytes));
    EXPECT_EQ(o.shown->offset, kSearchWorkerThreshold);
    EXPECT_EQ(host.names, std::vector<std::string>{"Searching..."});
    host.names.clear();
    s.SearchAgain(host, false); // back over 10 MiB as well, then the wrap
    EXPECT_FALSE(host.names.empty());
    // A short way stays on the calling thread.
    host.names.clear();
    HexSearchState fresh;
    SearchRequest near = Request(SearchAction::Next, u"01", {}, SearchMode::HexBytes);
    near.startText = u"0xA00000";
    EXPECT_EQ(Press(fresh, host, near).shown->offset, kSearchWorkerThreshold);
    EXPECT_TRUE(host.names.empty());
}

TEST(HexSearchHistory, NewestFirstAtMostFifty)
{
    EXPECT_FALSE(HistoryAdd(true, 10).insert) << "present: neither added nor moved";
    EXPECT_EQ(HistoryAdd(false, 10).removeAt, -1);
    EXPECT_TRUE(HistoryAdd(false, 10).insert);
    EXPECT_EQ(HistoryAdd(false, 50).removeAt, 49) << "the 51st drops the oldest";
}

} // namespace
