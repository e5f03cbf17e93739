#include "zorvtk/filter.h"

#include <string>

namespace zorvtk {

namespace {

template <typename Ch>
std::basic_regex<Ch> Compile(const Ch* pattern, std::int32_t regexErrorCode) {
    static const Ch empty[] = {Ch(0)};
    if (!pattern) pattern = empty;
    return GuardedCompile(regexErrorCode, [pattern] {
        return std::basic_regex<Ch>(pattern, std::regex_constants::ECMAScript);
    });
}

template <typename Ch>
bool Matches(const std::basic_regex<Ch>& filter, const Ch* name) {
    static const Ch empty[] = {Ch(0)};
    // regex_match needs the whole name to fit: the pattern AB takes AB but not AB1.
    return std::regex_match(name ? name : empty, filter);
}

template <typename Ch>
bool IsAll(const Ch* pattern) {
    // The tests stop at the first mismatch, so a shorter pattern is not read past its terminator.
    return pattern && pattern[0] == Ch('.') && pattern[1] == Ch('*') && pattern[2] == Ch(0);
}

// The characters a regular expression reads as anything but themselves.
template <typename Ch>
bool IsSpecial(Ch c) {
    static const char special[] = "\\^$.|?*+()[]{}";
    // The loop ends before the array's terminator, so a zero character is not special; Lead has to
    // test for it itself.
    for (const char* s = special; *s; ++s)
        if (c == Ch(*s)) return true;
    return false;
}

template <typename Ch>
bool IsQuantifier(Ch c) {
    return c == Ch('*') || c == Ch('+') || c == Ch('?') || c == Ch('{');
}

template <typename Ch>
std::size_t Lead(const Ch* pattern, bool& whole) {
    whole = false;
    if (!pattern) {
        whole = true;
        return 0;
    }
    std::size_t n = 0;
    while (pattern[n] != Ch(0) && !IsSpecial(pattern[n])) ++n;
    if (pattern[n] == Ch(0)) {
        whole = true;
        return n;
    }
    // AB|CD also matches CD, so a lead of AB would wrongly refuse it. An escaped bar gives 0 too,
    // which only costs the shortcut.
    for (const Ch* p = pattern + n; *p; ++p)
        if (*p == Ch('|')) return 0;
    // AB* also matches A, so n = 2 becomes 1, while AB.* keeps 2. The test n > 0 keeps the
    // unsigned count from wrapping when the pattern starts with a quantifier.
    return IsQuantifier(pattern[n]) && n > 0 ? n - 1 : n;
}

}  // namespace

std::size_t LiteralLead(const wchar_t* pattern, bool& whole) { return Lead(pattern, whole); }
std::size_t LiteralLead(const char* pattern, bool& whole) { return Lead(pattern, whole); }

std::wregex CompileFilter(const wchar_t* pattern, std::int32_t regexErrorCode) {
    return Compile(pattern, regexErrorCode);
}
std::wregex CompileFilter(const std::wstring& pattern, std::int32_t regexErrorCode) {
    return Compile(pattern.c_str(), regexErrorCode);
}
std::regex CompileFilter(const char* pattern, std::int32_t regexErrorCode) {
    return Compile(pattern, regexErrorCode);
}
std::regex CompileFilter(const std::string& pattern, std::int32_t regexErrorCode) {
    return Compile(pattern.c_str(), regexErrorCode);
}

bool FilterMatches(const std::wregex& filter, const wchar_t* name) { return Matches(filter, name); }
bool FilterMatches(const std::wregex& filter, const std::wstring& name) {
    return std::regex_match(name, filter);
}
bool FilterMatches(const std::regex& filter, const char* name) { return Matches(filter, name); }
bool FilterMatches(const std::regex& filter, const std::string& name) {
    return std::regex_match(name, filter);
}

bool TakesAll(const wchar_t* pattern) { return IsAll(pattern); }
bool TakesAll(const std::wstring& pattern) { return pattern == L".*"; }
bool TakesAll(const char* pattern) { return IsAll(pattern); }
bool TakesAll(const std::string& pattern) { return pattern == ".*"; }

bool IsPlainName(const wchar_t* pattern) {
    bool whole = false;
    Lead(pattern, whole);
    // Lead sets whole for a null or empty pattern too, so both are excluded here.
    return pattern && *pattern && whole;
}

bool IsPlainName(const std::wstring& pattern) {
    // c_str() would end at an embedded zero and pass the part before it off as the whole name.
    return pattern.find(L'\0') == std::wstring::npos && IsPlainName(pattern.c_str());
}

void CheckCollectingVisit(KitStatus status) {
    if (status == PRO_TK_GENERAL_ERROR || status == PRO_TK_BAD_INPUTS) throw Error(status, "");
    ThrowIfLost(status);
}

void CheckVisit(KitStatus status, KitStatus stop, const char* text) {
    if (status == PRO_TK_NO_ERROR || status == PRO_TK_E_NOT_FOUND || status == stop) return;
    throw Error(status, text);
}

void ThrowIfLost(KitStatus status, const char* text) {
    if (status == PRO_TK_COMM_ERROR) throw Error(status, text);
}

}  // namespace zorvtk
