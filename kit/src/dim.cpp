// Dimensions of a solid: each owned by one of its features, with a symbol,
// a stored value, type, tolerance type, bound, two flags, text lines and a
// shown state. A dimension is a model item of type PRO_DIMENSION whose
// identifier comes from the solid's item identifiers.
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <iomanip>
#include <sstream>

#include "alloc.h"
#include "visit.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

// Answers requests about dimensions from the `dimensions` vector of the model that owns them. A
// request passes Enter first, then FindDimension turns the caller's record into pointers into the
// model, and output arguments are looked at after that. Plain reads share DimensionRead, while the
// setters for symbol, value and bound store a differing value and call Touch so that the model
// counts as changed. Visits hold handles and identifiers instead of pointers, because a callback
// may alter the model between two steps. The controls at the end build and read the same entries
// for tests, and abort on a wrong name where a request would answer a status.
std::string Real(double v) {
    std::ostringstream out;
    out << std::setprecision(17) << v;
    return out.str();
}

// The dimension a record names. A null record or one of another item type
// answers PRO_TK_BAD_INPUTS, its owner as FindModel does, an identifier
// that names no dimension of a feature the owner has PRO_TK_E_NOT_FOUND.
KitStatus FindDimension(const ProDimension* record, Model*& model, Dimension*& dimension) {
    // Cleared before the first check, so a caller sees null after a failure.
    dimension = nullptr;
    CreoSession* s = Answering();
    // The session is asked for before the record is looked at: with no session, even a null record
    // answers PRO_TK_COMM_ERROR.
    if (!s) return PRO_TK_COMM_ERROR;
    if (!record || record->type != PRO_DIMENSION) return PRO_TK_BAD_INPUTS;
    if (KitStatus st = FindModel(record->owner, s, model)) return st;
    Dimension* d = DimensionById(*model, record->id);
    // An entry can still sit in the vector although its feature is gone from the model; such a
    // dimension counts as not found.
    if (!d || !HasFeature(*model, d->feature)) return PRO_TK_E_NOT_FOUND;
    dimension = d;
    return PRO_TK_NO_ERROR;
}

// A read of a dimension's property: entered as `fn`, the dimension found as
// FindDimension finds it, then read(dimension) handed out through `out`.
template <typename T, typename Read>
KitStatus DimensionRead(const char* fn, const ProDimension* dimension, T* out, Read read) {
    if (KitStatus st = Enter(fn)) return st;
    Model* m = nullptr;
    Dimension* d = nullptr;
    if (KitStatus st = FindDimension(dimension, m, d)) return st;
    // The read is passed as a callable on the dimension just found, so one function serves
    // doubles, ints and flags turned into 1 or 0.
    return HandOutValue(out, [&] { return read(*d); });
}

// Visits the dimensions the predicate takes, of features the solid has.
template <typename Take>
KitStatus VisitDimensions(CreoSession& s, ProMdl owner, Take take, ProDimensionVisitAction action,
                          ProDimensionFilterAction filter, void* data) {
    // The owner is kept as a number and looked up again at each step, since a pointer to the model
    // could dangle once a callback has run.
    const auto handle = reinterpret_cast<std::uintptr_t>(owner);
    return RunLiveVisit(
        [&s, handle]() -> const std::vector<Dimension>* {
            // A null list tells the visit that the model is no longer in the session.
            Model* now = ModelByHandle(s, handle);
            return now ? &now->dimensions : nullptr;
        },
        [](const Dimension& d) { return d.id; },
        [&s, handle, take](const Dimension& d) {
            // Asked at visiting time, so a dimension whose feature an earlier callback removed is
            // passed over.
            const Model* now = ModelByHandle(s, handle);
            return now && take(d) && HasFeature(*now, d.feature);
        },
        [&](int id) -> KitStatus {
            // Without a filter the answer is the one a filter gives to accept an item.
            if (!filter) return PRO_TK_NO_ERROR;
            // The record lives on the stack for this one call; a callback that wants to keep it
            // has to copy it.
            ProDimension record{PRO_DIMENSION, id, owner};
            return filter(&record, data);
        },
        [&](int id, KitStatus status) -> KitStatus {
            ProDimension record{PRO_DIMENSION, id, owner};
            return action(&record, status, data);
        });
}

// Hands out text lines as a new array of fixed-size ProLine slots. An empty list answers
// PRO_TK_E_NOT_FOUND, and `out` is written on success alone.
KitStatus Lines(const std::vector<std::wstring>& lines, ProLine** out) {
    if (lines.empty()) return PRO_TK_E_NOT_FOUND;
    // One flat block in which line i starts at i * PRO_LINE_SIZE. The zero fill supplies the
    // terminators, because wstring::copy writes none.
    std::vector<wchar_t> data(lines.size() * PRO_LINE_SIZE, L'\0');
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::wstring& line = lines[i];
        // Longer lines are cut to leave room for the terminator: a line of exactly PRO_LINE_SIZE
        // characters loses its last one.
        const std::size_t n = line.size() < PRO_LINE_SIZE ? line.size() : PRO_LINE_SIZE - 1;
        line.copy(&data[i * PRO_LINE_SIZE], n);
    }
    KitArray array = NewArray(static_cast<int>(sizeof(ProLine)), static_cast<int>(lines.size()),
                              data.data());
    if (!array) return PRO_TK_OUT_OF_MEMORY;
    *out = static_cast<ProLine*>(array);
    return PRO_TK_NO_ERROR;
}

}  // namespace

extern "C" {

KIT_API KitStatus ProSolidDimensionVisit(ProMdl solid, int flag, ProDimensionVisitAction action,
                                         ProDimensionFilterAction filter, void* data) {
    if (KitStatus st = Enter("ProSolidDimensionVisit", {{"flag", Num(flag)}})) return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindModel(solid, s, m)) return st;
    // The arguments are judged after the model is found, so a bad model is reported ahead of a
    // missing action or a nonzero flag.
    if (!action || flag != 0) return PRO_TK_BAD_INPUTS;
    if (!IsSolid(*m)) return PRO_TK_BAD_CONTEXT;
    // The predicate takes everything; VisitDimensions itself still leaves out dimensions whose
    // feature is gone.
    return VisitDimensions(*s, solid, [](const Dimension&) { return true; }, action, filter, data);
}

KIT_API KitStatus ProFeatureDimensionVisit(const ProFeature* feature,
                                           ProDimensionVisitAction action,
                                           ProDimensionFilterAction filter, void* data) {
    if (KitStatus st = Enter("ProFeatureDimensionVisit",
                             {{"feature", feature ? Num(feature->id) : "(null)"}}))
        return st;
    // Asked ahead of the record checks, so a missing session outranks a bad feature record.
    if (!Answering()) return PRO_TK_COMM_ERROR;
    if (!feature || feature->type != PRO_FEATURE || !action) return PRO_TK_BAD_INPUTS;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindModel(feature->owner, s, m)) return st;
    // A feature the model lacks is an error of its own here, not a visit that finds nothing.
    if (!HasFeature(*m, feature->id)) return PRO_TK_E_NOT_FOUND;
    // Copied out of the caller's record, so the predicate stays the same even if a callback
    // changes that record.
    const int id = feature->id;
    return VisitDimensions(*s, feature->owner, [id](const Dimension& d) { return d.feature == id; },
                           action, filter, data);
}

KIT_API KitStatus ProDimensionSymbolGet(const ProDimension* dimension, ProName symbol) {
    if (KitStatus st = Enter("ProDimensionSymbolGet")) return st;
    Model* m = nullptr;
    Dimension* d = nullptr;
    if (KitStatus st = FindDimension(dimension, m, d)) return st;
    // The dimension is resolved first, so a bad dimension is reported ahead of a null buffer.
    if (!symbol) return PRO_TK_BAD_INPUTS;
    // Symbols are at most PRO_NAME_SIZE - 1 characters; never write past the field.
    const std::size_t n = d->symbol.size() < PRO_NAME_SIZE ? d->symbol.size() : PRO_NAME_SIZE - 1;
    // copy adds no terminator, hence the explicit one at index n, which is at most PRO_NAME_SIZE -
    // 1.
    d->symbol.copy(symbol, n);
    symbol[n] = L'\0';
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProDimensionSymbolSet(const ProDimension* dimension, const wchar_t* symbol) {
    if (KitStatus st = Enter("ProDimensionSymbolSet", {{"symbol", Text(symbol)}})) return st;
    Model* m = nullptr;
    Dimension* d = nullptr;
    if (KitStatus st = FindDimension(dimension, m, d)) return st;
    if (!symbol || !*symbol) return PRO_TK_BAD_INPUTS;
    const std::wstring text(symbol);
    // The terminator needs a place too: PRO_NAME_SIZE - 1 characters pass, PRO_NAME_SIZE are
    // refused. Nothing has been changed at this point.
    if (text.size() >= PRO_NAME_SIZE) return PRO_TK_LINE_TOO_LONG;
    // Symbols are compared exactly, case included, with the other dimensions of the whole model,
    // whichever feature owns them. Skipping `d` lets a dimension be given the symbol it already
    // has.
    for (const Dimension& other : m->dimensions)
        if (&other != d && other.symbol == text) return PRO_TK_E_IN_USE;
    // Writing the same symbol again succeeds without marking the model as changed.
    if (d->symbol != text) {
        d->symbol = text;
        Touch(*m);
    }
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProDimensionValueGet(const ProDimension* dimension, double* value) {
    return DimensionRead("ProDimensionValueGet", dimension, value,
                         [](const Dimension& d) { return d.value; });
}

KIT_API KitStatus ProDimensionValueSet(const ProDimension* dimension, double value) {
    if (KitStatus st = Enter("ProDimensionValueSet", {{"value", Real(value)}})) return st;
    Model* m = nullptr;
    Dimension* d = nullptr;
    if (KitStatus st = FindDimension(dimension, m, d)) return st;
    // A value driven by a relation cannot be set by hand; this is refused even when the new value
    // equals the stored one.
    if (d->relDriven) return PRO_TK_BAD_CONTEXT;
    // A change, compared bit for bit (a NaN written over a NaN is none).
    if (std::memcmp(&d->value, &value, sizeof(value)) != 0) {
        // Writing -0.0 over 0.0 arrives here as well, since the sign bit differs although == calls
        // them equal.
        d->value = value;
        Touch(*m);
    }
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProDimensionIsRegenednegative(const ProDimension* dimension, int* flag) {
    return DimensionRead("ProDimensionIsRegenednegative", dimension, flag,
                         [](const Dimension& d) { return d.regenNegative ? 1 : 0; });
}

KIT_API KitStatus ProDimensionIsReldriven(const ProDimension* dimension, int* flag) {
    return DimensionRead("ProDimensionIsReldriven", dimension, flag,
                         [](const Dimension& d) { return d.relDriven ? 1 : 0; });
}

KIT_API KitStatus ProDimensionBoundGet(const ProDimension* dimension, int* bound) {
    return DimensionRead("ProDimensionBoundGet", dimension, bound,
                         [](const Dimension& d) { return d.bound; });
}

KIT_API KitStatus ProDimensionBoundSet(const ProDimension* dimension, ProMdl table_model, int bound) {
    // Worked out before the null checks because Enter receives it, so it has to cope with a null
    // dimension itself. A null table model is named first, then one that is the dimension's own
    // owner, then the rest.
    const char* given = !table_model ? "(null)"
                        : dimension && dimension->owner == table_model ? "owner"
                                                                       : "other";
    if (KitStatus st = Enter("ProDimensionBoundSet", {{"model", given}, {"bound", Num(bound)}}))
        return st;
    Model* m = nullptr;
    Dimension* d = nullptr;
    if (KitStatus st = FindDimension(dimension, m, d)) return st;
    CreoSession* s = nullptr;
    Model* table = nullptr;
    // The table model has to resolve before the bound is judged, but the bound is stored on the
    // dimension and it is the dimension's model that is touched.
    if (KitStatus st = FindModel(table_model, s, table)) return st;
    // Takes both end constants and whatever lies between them, so it relies on the bounds being
    // consecutive numbers.
    if (bound < PRO_DIM_BOUND_NOMINAL || bound > PRO_DIM_BOUND_MIDDLE) return PRO_TK_BAD_INPUTS;
    if (d->bound != bound) {
        d->bound = bound;
        Touch(*m);
    }
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProDimensionTypeGet(const ProDimension* dimension, int* type) {
    return DimensionRead("ProDimensionTypeGet", dimension, type, [](const Dimension& d) { return d.type; });
}

KIT_API KitStatus ProDimensionToltypeGet(const ProDimension* dimension, int* type) {
    return DimensionRead("ProDimensionToltypeGet", dimension, type,
                         [](const Dimension& d) { return d.tolType; });
}

KIT_API KitStatus ProDimensionTextGet(const ProDimension* dimension, ProLine** lines) {
    if (KitStatus st = Enter("ProDimensionTextGet")) return st;
    Model* m = nullptr;
    Dimension* d = nullptr;
    if (KitStatus st = FindDimension(dimension, m, d)) return st;
    if (!lines) return PRO_TK_BAD_INPUTS;
    // A dimension without text lines answers PRO_TK_E_NOT_FOUND through Lines, and the caller's
    // pointer is left as it was.
    return Lines(d->text, lines);
}

KIT_API KitStatus ProDimensionSymtextGet(const ProDimension* dimension, ProLine** lines) {
    if (KitStatus st = Enter("ProDimensionSymtextGet")) return st;
    Model* m = nullptr;
    Dimension* d = nullptr;
    if (KitStatus st = FindDimension(dimension, m, d)) return st;
    if (!lines) return PRO_TK_BAD_INPUTS;
    // Same path as ProDimensionTextGet, but over the separate `symtext` list; one can be empty
    // while the other is not.
    return Lines(d->symtext, lines);
}

KIT_API KitStatus ProDimensionShow(const ProDimension* dimension, void* view, void* parent,
                                   void* attachment) {
    // View, parent and attachment are noted as given or null and have no further effect on the
    // result.
    if (KitStatus st = Enter("ProDimensionShow", {{"view", view ? "given" : "(null)"},
                                                  {"parent", parent ? "given" : "(null)"},
                                                  {"attachment", attachment ? "given" : "(null)"}}))
        return st;
    Model* m = nullptr;
    Dimension* d = nullptr;
    if (KitStatus st = FindDimension(dimension, m, d)) return st;
    // Showing a dimension twice succeeds, and the model is not touched by it.
    d->shown = true;
    return PRO_TK_NO_ERROR;
}

}  // extern "C"
