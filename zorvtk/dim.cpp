#include "zorvtk/dim.h"

#include <cwchar>

#include "plov2p/error.h"
#include "zorvtk/check.h"
#include "zorvtk/filter.h"
#include "zorvtk/guard.h"
#include "zorvtk/text.h"

namespace zorvtk {

namespace {

const wchar_t kShowDimSign[] = L"show_dim_sign";

// What every dimension visit of this file shares: the search's hit, the
// wanted symbol, the wanted type, the result list and the compiled pattern.
struct DimensionVisitRecord {
    ProDimension found{};
    wchar_t symbol[PRO_NAME_SIZE] = {};
    int type = kAnyDimensionType;
    std::vector<ProDimension>* result = nullptr;
};

// Length of a line within its field, whether or not it is terminated there.
std::size_t LineLength(const wchar_t* line) {
    std::size_t n = 0;
    while (n < PRO_LINE_SIZE && line[n] != L'\0') ++n;
    return n;
}

// The lines of an answered array appended in order; the array is freed on
// every path, and a failing size query or free is thrown.
std::wstring Joined(ArrayGuard& lines) {
    int count = 0;
    Check(KitArraySizeGet(lines.get(), &count));
    std::wstring text;
    for (int i = 0; i < count; ++i) {
        const wchar_t* line = lines.as<ProLine>()[i];
        text.append(line, LineLength(line));
    }
    Check(lines.Free());
    return text;
}

// Whether the option "show_dim_sign" reads exactly "NO"; an option that
// cannot be read does not.
bool ShowDimSignIsNo() {
    ProLine value{};
    const KitStatus st = ProConfigoptGet(kShowDimSign, value);
    ThrowIfLost(st);
    if (st != PRO_TK_NO_ERROR) return false;
    value[PRO_LINE_SIZE - 1] = L'\0';
    return std::wcscmp(value, L"NO") == 0;
}

// The search by symbol: the visit's result (-3 at the hit, which is stored
// in the record). A symbol too long for the record names no dimension: 0
// without a visit.
KitStatus Search(ProMdl solid, const wchar_t* symbol, DimensionVisitRecord& record) {
    int type = 0;
    Check(ProMdlTypeGet(solid, &type));
    if (!Fits(record.symbol, symbol)) return PRO_TK_NO_ERROR;
    CopyCut(record.symbol, symbol);
    Visit visit([&record](ProDimension* dimension, KitStatus) -> KitStatus {
        ProName name{};
        // A dimension without a symbol ("not found") is no match; a symbol
        // that cannot be read is thrown: it may be the one sought.
        const KitStatus st = ProDimensionSymbolGet(dimension, name);
        if (st == PRO_TK_E_NOT_FOUND) return PRO_TK_NO_ERROR;
        Check(st);
        name[PRO_NAME_SIZE - 1] = L'\0';
        if (std::wcscmp(name, record.symbol) != 0) return PRO_TK_NO_ERROR;
        record.found = *dimension;
        return PRO_TK_USER_ABORT;
    });
    const KitStatus status =
        ProSolidDimensionVisit(solid, 0, &decltype(visit)::Action, nullptr, visit.Data());
    visit.RethrowIfAny();
    CheckVisit(status, PRO_TK_USER_ABORT);
    return status;
}

// Filters of the listings: 0 takes, PRO_TK_CONTINUE skips. A type or
// symbol that cannot be read is thrown: the listing is whole or fails.
KitStatus TypeTaken(ProDimension* dimension, int wanted) {
    if (wanted == kAnyDimensionType) return PRO_TK_NO_ERROR;
    int type = 0;
    Check(ProDimensionTypeGet(dimension, &type));
    return type == wanted ? PRO_TK_NO_ERROR : PRO_TK_CONTINUE;
}

KitStatus SymbolTaken(ProDimension* dimension, const NameFilter& pattern) {
    ProName name{};
    // A dimension without a symbol ("not found") is left out.
    const KitStatus st = ProDimensionSymbolGet(dimension, name);
    if (st == PRO_TK_E_NOT_FOUND) return PRO_TK_CONTINUE;
    Check(st);
    name[PRO_NAME_SIZE - 1] = L'\0';
    return pattern.Takes(name) ? PRO_TK_NO_ERROR : PRO_TK_CONTINUE;
}

// The collecting action: appends what the filter took with status 0.
auto Collect(DimensionVisitRecord& record) {
    return [&record](ProDimension* dimension, KitStatus status) -> KitStatus {
        if (status == PRO_TK_NO_ERROR) record.result->push_back(*dimension);
        return PRO_TK_NO_ERROR;
    };
}

// Runs one listing visit: start(action, filter, data) makes the kit call,
// with or without the filter. A visit that answers other than success or
// "not found" (nothing visited) is thrown.
template <typename Start>
void RunListing(DimensionVisitRecord& record, Start start) {
    Visit visit(Collect(record));
    const KitStatus status =
        start(&decltype(visit)::Action, static_cast<ProDimensionFilterAction>(nullptr), visit.Data());
    visit.RethrowIfAny();
    CheckVisit(status, PRO_TK_NO_ERROR);
}

template <typename Start, typename FilterFn>
void RunListing(DimensionVisitRecord& record, Start start, FilterFn filter) {
    Visit visit(filter, Collect(record));
    const KitStatus status = start(&decltype(visit)::Action, &decltype(visit)::Filter, visit.Data());
    visit.RethrowIfAny();
    CheckVisit(status, PRO_TK_NO_ERROR);
}

auto SolidVisit(ProMdl solid) {
    return [solid](ProDimensionVisitAction action, ProDimensionFilterAction filter, void* data) {
        return ProSolidDimensionVisit(solid, 0, action, filter, data);
    };
}

auto FeatureVisit(const ProFeature& feature) {
    return [&feature](ProDimensionVisitAction action, ProDimensionFilterAction filter, void* data) {
        return ProFeatureDimensionVisit(&feature, action, filter, data);
    };
}

// The pattern forms: exactly ".*" with any type takes every dimension
// without a filter; otherwise the compiled pattern, and the type when one
// is wanted.
template <typename Start>
std::vector<ProDimension> PatternListing(Start start, const wchar_t* pattern, int type) {
    std::vector<ProDimension> result;
    DimensionVisitRecord record;
    record.result = &result;
    if (TakesAll(pattern) && type == kAnyDimensionType) {
        RunListing(record, start);
        return result;
    }
    const NameFilter filter(pattern, 0);
    record.type = type;
    if (type == kAnyDimensionType) {
        RunListing(record, start, [&filter](ProDimension* dimension) {
            return SymbolTaken(dimension, filter);
        });
    } else {
        RunListing(record, start, [&record, &filter](ProDimension* dimension) {
            const KitStatus st = SymbolTaken(dimension, filter);
            return st == PRO_TK_NO_ERROR ? TypeTaken(dimension, record.type) : st;
        });
    }
    return result;
}

template <typename Start>
std::vector<ProDimension> TypeListing(Start start, int type) {
    std::vector<ProDimension> result;
    DimensionVisitRecord record;
    record.result = &result;
    record.type = type;
    RunListing(record, start,
               [&record](ProDimension* dimension) { return TypeTaken(dimension, record.type); });
    return result;
}

}  // namespace

// ---------------------------------------------------------------- search ----

ProDimension DimensionFind(ProMdl solid, const wchar_t* symbol) {
    DimensionVisitRecord record;
    const KitStatus status = Search(solid, symbol, record);
    if (status != PRO_TK_USER_ABORT) throw Error(status, "");
    return record.found;
}

ProDimension DimensionFind(ProMdl solid, const char* symbol) {
    return DimensionFind(solid, Widen(symbol).c_str());
}

ProDimension DimensionFind(ProMdl solid, const std::string& symbol) {
    return DimensionFind(solid, Widen(symbol).c_str());
}

bool DimensionExists(ProMdl solid, const wchar_t* symbol) {
    DimensionVisitRecord record;
    return Search(solid, symbol, record) == PRO_TK_USER_ABORT;
}

// ----------------------------------------------------------------- value ----

double DimensionValueGet(ProDimension dimension, bool useOption) {
    double value = 0;
    Check(ProDimensionValueGet(&dimension, &value));
    if (value < 0) return value;
    int negative = 0;
    Check(ProDimensionIsRegenednegative(&dimension, &negative));
    if (negative != 1) return value;
    if (!useOption) return -value;
    return ShowDimSignIsNo() ? -value : value;
}

double DimensionValueGet(ProMdl solid, const wchar_t* symbol) {
    return DimensionValueGet(DimensionFind(solid, symbol), false);
}

double DimensionValueGet(ProMdl solid, const char* symbol) {
    return DimensionValueGet(DimensionFind(solid, symbol), false);
}

int DimensionValueSet(ProDimension dimension, double value) {
    // An option that cannot be read is not "NO": it is set to "NO" for the
    // write, and there is no value to set back afterwards.
    ProLine kept{};
    const KitStatus read = ProConfigoptGet(kShowDimSign, kept);
    ThrowIfLost(read);   // nothing written yet
    const bool restore = read == PRO_TK_NO_ERROR;
    if (restore) kept[PRO_LINE_SIZE - 1] = L'\0';
    if (!restore || std::wcscmp(kept, L"NO") != 0) ThrowIfLost(ProConfigoptSet(kShowDimSign, L"NO"));
    int negative = 0;
    KitStatus failure = ProDimensionIsRegenednegative(&dimension, &negative);
    if (failure == PRO_TK_NO_ERROR)
        failure = ProDimensionValueSet(&dimension, negative == 1 ? -value : value);
    const KitStatus restored = restore ? ProConfigoptSet(kShowDimSign, kept) : PRO_TK_NO_ERROR;
    Check(failure);
    return restored;
}

int DimensionValueSet(ProMdl solid, const wchar_t* symbol, double value) {
    return DimensionValueSet(DimensionFind(solid, symbol), value);
}

// ------------------------------------------------------------ properties ----

int DimensionBoundGet(ProDimension dimension) {
    int bound = 0;
    Check(ProDimensionBoundGet(&dimension, &bound));
    return bound;
}

void DimensionBoundSet(ProDimension dimension, int bound) {
    // The tolerance table is the dimension's own model's.
    Check(ProDimensionBoundSet(&dimension, dimension.owner, bound));
}

bool DimensionIsReldriven(ProDimension dimension) {
    int flag = 0;
    Check(ProDimensionIsReldriven(&dimension, &flag));
    return flag == 1;
}

int DimensionTypeGet(ProDimension dimension) {
    int type = 0;
    Check(ProDimensionTypeGet(&dimension, &type));
    return type;
}

int DimensionToltypeGet(ProDimension dimension) {
    int type = 0;
    Check(ProDimensionToltypeGet(&dimension, &type));
    return type;
}

std::wstring DimensionTextGet(ProDimension dimension, bool strict) {
    ArrayGuard lines;   // of ProLine
    if (KitStatus st = ProDimensionTextGet(&dimension, reinterpret_cast<ProLine**>(lines.out()))) {
        if (strict || st != PRO_TK_E_NOT_FOUND) throw Error(st, "");
        return std::wstring();
    }
    return Joined(lines);
}

std::wstring DimensionSymtextGet(ProDimension dimension) {
    ArrayGuard lines;   // of ProLine
    Check(ProDimensionSymtextGet(&dimension, reinterpret_cast<ProLine**>(lines.out())));
    return Joined(lines);
}

// -------------------------------------------------------------- listings ----

std::vector<ProDimension> SolidDimensionList(ProMdl solid, int type) {
    return TypeListing(SolidVisit(solid), type);
}

std::vector<ProDimension> SolidDimensionList(ProMdl solid, const wchar_t* pattern) {
    return PatternListing(SolidVisit(solid), pattern, kAnyDimensionType);
}

std::vector<ProDimension> FeatureDimensionList(const ProFeature& feature, int type) {
    return TypeListing(FeatureVisit(feature), type);
}

std::vector<ProDimension> FeatureDimensionList(const ProFeature& feature, const wchar_t* pattern,
                                               int type) {
    return PatternListing(FeatureVisit(feature), pattern, type);
}

}  // namespace zorvtk
