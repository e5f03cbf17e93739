// Name filters and the listing shape, driven by a small visit of our own
// that follows the kit's visit rules.
#include <cwchar>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "support.h"
#include "zorvtk/filter.h"

namespace {

// --- A visit with the kit's rules --------------------------------------------

extern "C" {
// Runs zorvtk's name filters and visits over a fixed list of names and checks the answers, mostly
// against what std::regex itself says. VisitNames plays the kit's part: it passes names to a
// filter and then an action through these C function pointers, and the opaque data pointer carries
// the state behind them. ListNames joins the two halves, compiling a filter first and then
// visiting with it. The visits share g_callbacks, which lets a test see whether a visit began at
// all.
typedef KitStatus (*NameFilterFn)(const wchar_t* name, void* data);
typedef KitStatus (*NameActionFn)(const wchar_t* name, KitStatus status, void* data);
}

struct NameList {
    const wchar_t* const* names;
    int count;
};

// ListNames sets this to 0 just before it visits; VisitNames only adds to it, so direct calls keep
// counting on from the last value.
int g_callbacks = 0;  // filter and action calls of the last visit

// The filter answers 0 to take a name and -7 to skip it; the action gets the
// filter's status and answers 0 to go on, anything else stops the visit and
// is its result; -4 when nothing was visited; -2 for bad inputs.
KitStatus VisitNames(const NameList* list, NameActionFn action, NameFilterFn filter, void* data) {
    // A null filter is allowed and hands every name to the action with PRO_TK_NO_ERROR; a null
    // list or action ends here, before a callback runs.
    if (!list || !action) return PRO_TK_BAD_INPUTS;
    bool visited = false;
    for (int i = 0; i < list->count; ++i) {
        KitStatus status = PRO_TK_NO_ERROR;
        if (filter) {
            ++g_callbacks;
            status = filter(list->names[i], data);
            // Skipping comes before visited is set, so a list whose names are all skipped ends as
            // not found. Any other filter status, even an error, does not stop the loop: it goes
            // on to the action, whose answer decides.
            if (status == PRO_TK_CONTINUE) continue;
        }
        visited = true;
        ++g_callbacks;
        status = action(list->names[i], status, data);
        if (status != PRO_TK_NO_ERROR) return status;
    }
    // An empty list also gives PRO_TK_E_NOT_FOUND, as the loop never sets visited.
    return visited ? PRO_TK_NO_ERROR : PRO_TK_E_NOT_FOUND;
}

const wchar_t* const kNames[] = {L"F", L"F1", L"F2", L"G", L"KOS1"};
// The count is written by hand and must follow kNames; AnActionOnlyVisitTakesEverything expects
// the same 5.
const NameList kList = {kNames, 5};

// A listing in the shape every listing of the layer has.
std::vector<std::wstring> ListNames(const NameList* list, const wchar_t* pattern, int regexErrorCode) {
    // Compiling comes first, so a malformed pattern throws before g_callbacks is reset and before
    // a name is visited.
    zorvtk::NameFilter filter(pattern, regexErrorCode);
    std::vector<std::wstring> found;
    // Both lambdas hold filter and found by reference, which is sound because they run only inside
    // the VisitNames call below.
    zorvtk::Visit visit(
        [&](const wchar_t* name) -> KitStatus { return filter.Takes(name) ? PRO_TK_NO_ERROR : PRO_TK_CONTINUE; },
        [&](const wchar_t* name, KitStatus) -> KitStatus {
            found.push_back(name);
            return PRO_TK_NO_ERROR;
        });
    g_callbacks = 0;
    // The type of visit depends on the lambdas, which have no name to write, hence decltype.
    // Action and Filter fit plain function pointers and find their object again through
    // visit.Data().
    const KitStatus status = VisitNames(list, &decltype(visit)::Action, &decltype(visit)::Filter, visit.Data());
    // This must come before the status check. A throwing callback also makes the visit end with
    // PRO_TK_GENERAL_ERROR, and checking that first would replace the callback's own exception
    // with a bare status error.
    visit.RethrowIfAny();
    zorvtk::CheckCollectingVisit(status);
    return found;
}

// Narrows by casting each character, so it fits ASCII text only. Null gives an empty string, which
// makes a null and an empty pattern the same case in the narrow checks.
std::string Ascii(const wchar_t* text) {
    std::string out;
    for (; text && *text; ++text) out += static_cast<char>(*text);
    return out;
}

// The text of a regex error differs between standard libraries, so it is fetched at run time
// instead of being written into the tests. An empty result means that the pattern compiled.
std::string RegexMessage(const char* pattern) {
    try {
        std::regex r(pattern, std::regex_constants::ECMAScript);
    } catch (const std::regex_error& e) {
        return e.what();
    }
    return "";
}

// Kept apart from the narrow form so that each check compares with the message of the same regex
// type.
std::string WideRegexMessage(const wchar_t* pattern) {
    try {
        std::wregex r(pattern, std::regex_constants::ECMAScript);
    } catch (const std::regex_error& e) {
        return e.what();
    }
    return "";
}

// --- Filters -----------------------------------------------------------------

TEST(NameFilter, MatchesTheWholeName) {
    struct Case {
        const wchar_t* pattern;
        const wchar_t* name;  // null: the empty name
        bool takes;
    };
    // A match must cover the whole name: "F" refuses "F1", and "KOS[0-9]+" refuses "XKOS12" for
    // its leading X. A null pattern behaves as the empty one, taking the empty name and refusing
    // "F".
    const Case cases[] = {
        {L"F", L"F1", false},       {L"F.*", L"F1", true},        {L"F", L"F", true},
        {L".*", L"anything", true}, {L".*", L"", true},           {L".*", nullptr, true},
        {L"F", nullptr, false},     {L"KOS[0-9]+", L"KOS12", true}, {L"KOS[0-9]+", L"XKOS12", false},
        {L"", L"", true},           {nullptr, L"", true},         {nullptr, L"F", false},
    };
    for (const Case& c : cases) {
        // Each case goes through the compiled regex, the filter, and the filter with its ".*"
        // shortcut switched on; all must agree.
        const std::wregex wide = zorvtk::CompileFilter(c.pattern, 0);
        EXPECT_EQ(zorvtk::FilterMatches(wide, c.name), c.takes);
        EXPECT_EQ(zorvtk::NameFilter(c.pattern, 0).Takes(c.name), c.takes);
        EXPECT_EQ(zorvtk::NameFilter(c.pattern, 0, true).Takes(c.name), c.takes);

        // The narrow form, as the coordinate-system listing uses it.
        const std::string pattern = Ascii(c.pattern);
        const std::string name = Ascii(c.name);
        const std::regex narrow = zorvtk::CompileFilter(pattern, 0);
        EXPECT_EQ(zorvtk::FilterMatches(narrow, name), c.takes) << pattern << " / " << name;
        EXPECT_EQ(zorvtk::NarrowNameFilter(pattern, 0).Takes(name.c_str()), c.takes);
    }
    // Only the exact text ".*" counts as taking all. An empty or null pattern does not, since it
    // takes just the empty name.
    EXPECT_TRUE(zorvtk::TakesAll(L".*"));
    EXPECT_TRUE(zorvtk::TakesAll(std::string(".*")));
    EXPECT_FALSE(zorvtk::TakesAll(L".*x"));
    EXPECT_FALSE(zorvtk::TakesAll(""));
    EXPECT_FALSE(zorvtk::TakesAll(static_cast<const wchar_t*>(nullptr)));
}

// A filter compares a plain name and tests a pattern's literal lead before
// matching: every answer must still be the compiled pattern's.
TEST(NameFilter, AnswersAsTheCompiledPattern) {
    // The list mixes plain names with patterns where a careless literal lead goes wrong. In "PA*"
    // the A may be missing, so "P" must still match, and "P1|Q" must take "Q" although it does not
    // start with P.
    const wchar_t* const patterns[] = {
        L"P1",   L"",      L"P1.*",  L"P?1",   L"PA*",    L"PA+1", L"P{2}",   L"P1|Q", L"Q|P1",
        L"(P1)", L"[P]1",  L"P\\d",  L"^P1",   L"P1$",    L"P.1",  L"P1\\.", L"a.*b", L"\\w+",
        L"P1{1,2}", L"P1?", L"P(1)", L"P[0-9]*",
    };
    // "P\n1" is here because an ECMAScript dot does not match a line break, so "P.1" must refuse
    // it.
    const wchar_t* const names[] = {
        L"", L"P", L"P1", L"P11", L"P10", L"p1", L"PA", L"PAA1", L"PP", L"Q", L"P\n1", L"P1.", L"ab", L"1",
    };
    for (const wchar_t* pattern : patterns) {
        const std::wregex compiled(pattern, std::regex_constants::ECMAScript);
        const zorvtk::NameFilter filter(pattern, 0);
        const zorvtk::NarrowNameFilter narrow(Ascii(pattern), 0);
        for (const wchar_t* name : names) {
            // The wide answer also serves for the narrow filter, as every pattern and name here is
            // ASCII.
            const bool expected = std::regex_match(name, compiled);
            EXPECT_EQ(filter.Takes(name), expected) << Ascii(pattern) << " / " << Ascii(name);
            EXPECT_EQ(narrow.Takes(Ascii(name)), expected) << Ascii(pattern) << " / " << Ascii(name);
            // A name read from a longer field: only its own characters count.
            const std::wstring field = std::wstring(name) + L"1X";
            // With the name "P" the field reads "P1X". The pattern "P1" must refuse it, because
            // the given length of 1 ends the name before the 1.
            EXPECT_EQ(filter.Takes(field.c_str(), std::wcslen(name)), expected) << Ascii(pattern);
        }
    }
}

TEST(NameFilter, TheLiteralLeadOfAPattern) {
    struct Case {
        const wchar_t* pattern;
        std::size_t lead;
        bool whole;
    };
    // A quantifier takes the character before it out of the lead, so "P1*" gives 1, and so does
    // "P1+", although its 1 is required. A bar drops the lead to 0, even inside the group of
    // "P(1|2)".
    const Case cases[] = {
        {L"P1", 2, true},  {L"", 0, true},    {nullptr, 0, true}, {L"P1.*", 2, false}, {L"P1*", 1, false},
        {L"P1?", 1, false}, {L"P1{2}", 1, false}, {L"P1+", 1, false}, {L"P1|Q", 0, false}, {L"P(1|2)", 0, false},
        {L"^P", 0, false}, {L"P[1]", 1, false}, {L"P\\.", 1, false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected value, so a call that leaves the flag unwritten
        // fails the check below.
        bool whole = !c.whole;
        EXPECT_EQ(zorvtk::LiteralLead(c.pattern, whole), c.lead) << (c.pattern ? Ascii(c.pattern) : "(null)");
        EXPECT_EQ(whole, c.whole) << (c.pattern ? Ascii(c.pattern) : "(null)");
    }
    EXPECT_TRUE(zorvtk::IsPlainName(L"P1"));
    // The empty pattern is whole for LiteralLead, yet it is not a plain name.
    EXPECT_FALSE(zorvtk::IsPlainName(L""));
    EXPECT_FALSE(zorvtk::IsPlainName(L"P1*"));
}

TEST(NameFilter, AMalformedPatternGivesTheRegexMessageWithTheListingsCode) {
    const std::string wideMessage = WideRegexMessage(L"[");
    const std::string narrowMessage = RegexMessage("[");
    ASSERT_FALSE(wideMessage.empty());
    ASSERT_FALSE(narrowMessage.empty());
    // The code passed in must come back in the error, so two different ones are tried.
    for (int code : {0, -1}) {
        EXPECT_THROW_CODE_TEXT(zorvtk::CompileFilter(L"[", code), zorvtk::Error, code, wideMessage.c_str());
        EXPECT_THROW_CODE_TEXT(zorvtk::CompileFilter("[", code), zorvtk::Error, code, narrowMessage.c_str());
        // The shortcut for ".*" does not spare a malformed pattern.
        EXPECT_THROW_CODE_TEXT(zorvtk::NameFilter(L"[", code, true), zorvtk::Error, code, wideMessage.c_str());
    }
}

TEST(NameFilter, OtherFailuresWhileCompilingAreUnknown) {
    EXPECT_THROW_CODE_TEXT(zorvtk::GuardedCompile(0, []() -> int { throw std::runtime_error("boom"); }),
                           zorvtk::Error, -1, "UNBEKANNTER FEHLER");
    // Even the layer's own error is replaced: its -45 and "inner" give way to -1 and the fixed
    // text.
    EXPECT_THROW_CODE_TEXT(zorvtk::GuardedCompile(0, []() -> int { throw zorvtk::Error(-45, "inner"); }),
                           zorvtk::Error, -1, "UNBEKANNTER FEHLER");
    EXPECT_EQ(zorvtk::GuardedCompile(-1, [] { return 7; }), 7);
}

// --- The listing shape ---------------------------------------------------------

TEST(Listing, CollectsWhatTheFilterTakes) {
    struct Case {
        const wchar_t* pattern;
        std::vector<std::wstring> found;
    };
    const Case cases[] = {
        {L"F", {L"F"}},
        {L"F.*", {L"F", L"F1", L"F2"}},
        {L".*", {L"F", L"F1", L"F2", L"G", L"KOS1"}},
        {L"X.*", {}},  // nothing visited: the visit's -4 is no failure
    };
    // The order counts too: names are collected in the order of kNames.
    for (const Case& c : cases) EXPECT_EQ(ListNames(&kList, c.pattern, 0), c.found);
}

TEST(Listing, AMalformedPatternFailsBeforeTheVisit) {
    for (int code : {0, -1}) {
        // A visit through ListNames would first reset this to 0, so finding -1 again proves that
        // the throw came earlier.
        g_callbacks = -1;
        EXPECT_THROW_CODE_TEXT(ListNames(&kList, L"[", code), zorvtk::Error, code, WideRegexMessage(L"[").c_str());
        EXPECT_EQ(g_callbacks, -1);
    }
}

TEST(Listing, AFailingVisitStatusIsThrownWithAnEmptyText) {
    // The null list makes VisitNames return before any callback, so no exception is held and the
    // status itself is thrown.
    EXPECT_THROW_CODE_TEXT(ListNames(nullptr, L".*", 0), zorvtk::Error, PRO_TK_BAD_INPUTS, "");

    struct Case {
        KitStatus status;
        bool fails;
    };
    // A user abort, nothing found and a skip count as normal ends of a listing, not as failures.
    const Case cases[] = {{PRO_TK_NO_ERROR, false},    {PRO_TK_GENERAL_ERROR, true}, {PRO_TK_BAD_INPUTS, true},
                          {PRO_TK_USER_ABORT, false},  {PRO_TK_E_NOT_FOUND, false},  {PRO_TK_CONTINUE, false},
                          {PRO_TK_COMM_ERROR, true}};
    for (const Case& c : cases) {
        if (c.fails) {
            EXPECT_THROW_CODE_TEXT(zorvtk::CheckCollectingVisit(c.status), zorvtk::Error, c.status, "");
        } else {
            EXPECT_NO_THROW(zorvtk::CheckCollectingVisit(c.status)) << c.status;
        }
    }
}

// What a callback throws stops the visit, stays out of the kit, and reaches
// the caller unchanged once the visit has returned.
TEST(Listing, ACallbackExceptionReachesTheCallerUnchanged) {
    // One round throws from the action and one from the filter, both at "F1", the second of the
    // five names.
    for (bool inFilter : {false, true}) {
        std::vector<std::wstring> seen;
        int after = 0;
        zorvtk::Visit visit(
            [&](const wchar_t* name) -> KitStatus {
                if (inFilter && std::wstring(name) == L"F1") throw zorvtk::Error(-45, "zorvtk::Probe");
                return PRO_TK_NO_ERROR;
            },
            [&](const wchar_t* name, KitStatus) -> KitStatus {
                // Once "F1" has been recorded, one more call means that the visit went on after
                // the throw.
                if (!seen.empty() && seen.back() == L"F1") ++after;
                seen.push_back(name);
                if (!inFilter && seen.back() == L"F1") throw zorvtk::Error(-45, "zorvtk::Probe");
                return PRO_TK_NO_ERROR;
            });
        const KitStatus status =
            VisitNames(&kList, &decltype(visit)::Action, &decltype(visit)::Filter, visit.Data());
        // VisitNames stops only on what Action answers, so in the filter round too this status has
        // to come from Action.
        EXPECT_EQ(status, PRO_TK_GENERAL_ERROR);
        EXPECT_TRUE(visit.Failed());
        EXPECT_THROW_CODE_TEXT(visit.RethrowIfAny(), zorvtk::Error, -45, "zorvtk::Probe");
        EXPECT_EQ(after, 0) << "a callback ran after the throw";
        EXPECT_NO_THROW(visit.RethrowIfAny());  // rethrown once
    }

    // An exception from the standard library must keep its type and not turn into a zorvtk::Error.
    zorvtk::Visit other([](const wchar_t*, KitStatus) -> KitStatus { throw std::out_of_range("index"); });
    VisitNames(&kList, &decltype(other)::Action, nullptr, other.Data());
    EXPECT_THROW(other.RethrowIfAny(), std::out_of_range);
}

TEST(Listing, AnActionOnlyVisitTakesEverything) {
    int count = 0;
    zorvtk::Visit visit([&](const wchar_t*, KitStatus) -> KitStatus {
        ++count;
        return PRO_TK_NO_ERROR;
    });
    // A Visit built from an action alone still offers a Filter, and that one must let every name
    // through.
    EXPECT_EQ(VisitNames(&kList, &decltype(visit)::Action, &decltype(visit)::Filter, visit.Data()),
              PRO_TK_NO_ERROR);
    visit.RethrowIfAny();
    EXPECT_EQ(count, 5);
}

}  // namespace
