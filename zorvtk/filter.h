// Name filters and kit visits: the shape every listing of the toolkit layer
// shares.
//
// A listing compiles its name pattern once (ECMAScript, matched against the
// whole name), inside the two handlers of GuardedCompile; then it runs the
// kit visit outside them, with a Visit record as the visit's data:
//
//     NameFilter filter(pattern, 0);      // -1 in the layer and component listings
//     std::vector<Item> found;
//     Visit visit(
//         [&](Item* item) -> KitStatus {  // filter: 0 takes, -7 skips
//             return filter.Takes(NameOf(item)) ? PRO_TK_NO_ERROR : PRO_TK_CONTINUE;
//         },
//         [&](Item* item, KitStatus) -> KitStatus {  // action
//             found.push_back(*item);
//             return PRO_TK_NO_ERROR;
//         });
//     KitStatus status = KitSomethingVisit(owner, &decltype(visit)::Action,
//                                          &decltype(visit)::Filter, visit.Data());
//     visit.RethrowIfAny();         // first: what a callback threw, unchanged
//     CheckCollectingVisit(status); // then the visit's own status
//     return found;
//
// No exception crosses into the kit: the entry points catch everything a
// callback throws, keep it, and answer PRO_TK_GENERAL_ERROR so that the visit
// stops; once one has thrown, later calls answer the same without running
// the callback.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <regex>
#include <string>
#include <tuple>
#include <utility>

#include "kit/status.h"
#include "plov2p/error.h"

namespace zorvtk {

// ---------------------------------------------------------------------------
// Name filters.

// Runs compile() inside the listing's two handlers: a std::regex_error
// becomes Error(regexErrorCode, its message), any other exception
// Error(-1, "UNBEKANNTER FEHLER").
template <typename Compile>
auto GuardedCompile(std::int32_t regexErrorCode, Compile&& compile) -> decltype(compile()) {
    try {
        return compile();
    } catch (const std::regex_error& e) {
        throw Error(regexErrorCode, e.what());
    } catch (...) {
        throw Error(-1, "UNBEKANNTER FEHLER");
    }
}

// Compiles a pattern (null: the empty pattern) with the ECMAScript grammar,
// inside GuardedCompile. The narrow form serves the coordinate-system
// listing.
std::wregex CompileFilter(const wchar_t* pattern, std::int32_t regexErrorCode);
std::wregex CompileFilter(const std::wstring& pattern, std::int32_t regexErrorCode);
std::regex CompileFilter(const char* pattern, std::int32_t regexErrorCode);
std::regex CompileFilter(const std::string& pattern, std::int32_t regexErrorCode);

// True when the whole name (null: the empty name) matches.
bool FilterMatches(const std::wregex& filter, const wchar_t* name);
bool FilterMatches(const std::wregex& filter, const std::wstring& name);
bool FilterMatches(const std::regex& filter, const char* name);
bool FilterMatches(const std::regex& filter, const std::string& name);

// True for exactly ".*", the pattern that takes every name.
bool TakesAll(const wchar_t* pattern);
bool TakesAll(const std::wstring& pattern);
bool TakesAll(const char* pattern);
bool TakesAll(const std::string& pattern);

// True for a pattern that matches one name only, the pattern itself: not
// empty, and without a character that a regular expression reads as
// anything but itself. A lookup by such a name can stop at its match where
// names are unique (features and layers of a model).
bool IsPlainName(const wchar_t* pattern);
bool IsPlainName(const std::wstring& pattern);

// The number of characters a pattern (null: the empty pattern) starts with
// that every name it matches starts with as well: its leading characters
// that a regular expression reads as themselves, without the last of them
// when a quantifier follows it; none when the pattern holds an alternative.
// `whole` is set when that is the whole pattern: it then matches that one
// name only.
std::size_t LiteralLead(const wchar_t* pattern, bool& whole);
std::size_t LiteralLead(const char* pattern, bool& whole);

// A listing's compiled pattern. With shortcutAll, exactly ".*" is neither
// compiled nor matched (only for the listings that allow it). A pattern
// that is a plain name is compared, not compiled; any other is compiled
// once, and a name is matched against it only when it starts with the
// pattern's literal lead (LiteralLead), so that most names of a long list
// cost a comparison of a few characters. The answers are the compiled
// pattern's.
template <typename Ch>
class BasicNameFilter {
public:
    using String = std::basic_string<Ch>;

    BasicNameFilter(const Ch* pattern, std::int32_t regexErrorCode, bool shortcutAll = false)
        : all_(shortcutAll && TakesAll(pattern)) {
        if (all_) return;
        bool whole = false;
        lead_.assign(pattern ? pattern : Empty(), LiteralLead(pattern, whole));
        plain_ = whole;
        if (!plain_) regex_ = CompileFilter(pattern, regexErrorCode);
    }
    BasicNameFilter(const String& pattern, std::int32_t regexErrorCode, bool shortcutAll = false)
        : BasicNameFilter(pattern.c_str(), regexErrorCode, shortcutAll) {}

    // The name (null: the empty name) up to its terminator.
    bool Takes(const Ch* name) const {
        if (!name) name = Empty();
        return Takes(name, std::char_traits<Ch>::length(name));
    }
    // The `length` characters at name, without a copy.
    bool Takes(const Ch* name, std::size_t length) const {
        if (all_) return true;
        const std::size_t lead = lead_.size();
        if (plain_ && length != lead) return false;
        if (length < lead || String::traits_type::compare(name, lead_.data(), lead) != 0) return false;
        return plain_ || std::regex_match(name, name + length, regex_);
    }
    bool Takes(const String& name) const { return Takes(name.c_str()); }
    // True when the filter takes every name without looking at it.
    bool TakesEvery() const { return all_; }

private:
    static const Ch* Empty() {
        static const Ch empty[] = {Ch(0)};
        return empty;
    }

    bool all_;
    bool plain_ = false;
    String lead_;
    std::basic_regex<Ch> regex_;
};

using NameFilter = BasicNameFilter<wchar_t>;
using NarrowNameFilter = BasicNameFilter<char>;

// ---------------------------------------------------------------------------
// Visits.

// The status test of a collecting visit: PRO_TK_GENERAL_ERROR,
// PRO_TK_BAD_INPUTS and PRO_TK_COMM_ERROR fail (Error(status, "")); any
// other status, among them PRO_TK_E_NOT_FOUND (nothing visited), yields
// what was collected.
void CheckCollectingVisit(KitStatus status);

// The status test of a visit whose answer must be whole: PRO_TK_NO_ERROR,
// PRO_TK_E_NOT_FOUND (nothing visited) and `stop`, the status the visit's
// own action answers to end it, yield what was collected; any other status
// throws Error(status, text). Only "not found" may mean absent.
void CheckVisit(KitStatus status, KitStatus stop = PRO_TK_USER_ABORT, const char* text = "");

// A request that Creo did not answer (PRO_TK_COMM_ERROR) is thrown as
// Error(status, text) wherever other failures are let pass (a listing, a
// read with a default, an existence test): a lost Creo never looks like an
// empty model.
void ThrowIfLost(KitStatus status, const char* text = "");

// Keeps the first exception a callback threw during a kit visit, for the
// caller to rethrow once the kit call has returned.
class VisitContext {
public:
    VisitContext() = default;
    VisitContext(const VisitContext&) = delete;
    VisitContext& operator=(const VisitContext&) = delete;

    // Runs the callback; whatever it throws is kept and answered by
    // PRO_TK_GENERAL_ERROR, which stops the visit. After a throw the
    // callback is not run again.
    template <typename Callback>
    KitStatus Guard(Callback&& callback) {
        if (error_) return PRO_TK_GENERAL_ERROR;
        try {
            return static_cast<KitStatus>(callback());
        } catch (...) {
            error_ = std::current_exception();
            return PRO_TK_GENERAL_ERROR;
        }
    }

    bool Failed() const { return static_cast<bool>(error_); }

    // Rethrows the kept exception, unchanged; nothing when none was kept.
    void RethrowIfAny() {
        if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
    }

private:
    std::exception_ptr error_;
};

// The filter that takes every item, for a visit run without one.
struct TakeEvery {
    template <typename... Args>
    KitStatus operator()(const Args&...) const {
        return PRO_TK_NO_ERROR;
    }
};

// A visit's filter and action bound to C++ callables. Filter and Action are
// the entry points the kit calls: plain functions whose last argument is the
// visit's data (Data()); the callables get the arguments before it. Their
// types are deduced from the kit's callback types where their addresses are
// passed: &decltype(visit)::Filter, &decltype(visit)::Action.
template <typename FilterFn, typename ActionFn>
class Visit : public VisitContext {
public:
    Visit(FilterFn filter, ActionFn action) : filter_(std::move(filter)), action_(std::move(action)) {}
    explicit Visit(ActionFn action) : filter_(), action_(std::move(action)) {}

    void* Data() { return this; }

    template <typename... Args>
    static KitStatus Filter(Args... args) {
        return Dispatch(&Visit::filter_, std::forward_as_tuple(args...),
                        std::make_index_sequence<sizeof...(Args) - 1>());
    }

    template <typename... Args>
    static KitStatus Action(Args... args) {
        return Dispatch(&Visit::action_, std::forward_as_tuple(args...),
                        std::make_index_sequence<sizeof...(Args) - 1>());
    }

private:
    template <typename Callable, typename Tuple, std::size_t... I>
    static KitStatus Dispatch(Callable Visit::*callable, Tuple all, std::index_sequence<I...>) {
        constexpr std::size_t last = std::tuple_size<Tuple>::value - 1;
        Visit* self = static_cast<Visit*>(std::get<last>(all));
        Callable& fn = self->*callable;
        return self->Guard([&]() { return fn(std::get<I>(all)...); });
    }

    FilterFn filter_;
    ActionFn action_;
};

template <typename ActionFn>
Visit(ActionFn) -> Visit<TakeEvery, ActionFn>;

}  // namespace zorvtk
