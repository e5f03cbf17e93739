// Checks the exports share: host texts against their limits, before
// anything is asked of Creo, and the model's handle.
#pragma once

#include <cstddef>
#include <string>

#include "kit/kit.h"
#include "plov2p/error.h"
#include "zorvtk/check.h"
#include "zorvtk/text.h"

namespace Zorv {
namespace checks {

// Longest names, patterns and paths the exports pass on.
const std::size_t kNameLength = PRO_NAME_SIZE - 1;   // 31
const std::size_t kPathLength = PRO_PATH_SIZE - 1;   // 259

// Refuses a text over the limit with (PRO_TK_LINE_TOO_LONG, op); a null
// text is the empty text.
inline void AtMost(const char* text, std::size_t limit, const char* op) {
    if (zorvtk::TextLength(text) > limit) throw Error(PRO_TK_LINE_TOO_LONG, op);
}

// A text of at most `limit` characters, as it stands and widened.
inline const char* Text(const char* text, std::size_t limit, const char* op) {
    AtMost(text, limit, op);
    return text ? text : "";
}
inline std::wstring Wide(const char* text, std::size_t limit, const char* op) {
    return zorvtk::Widen(Text(text, limit, op));
}

// A name or pattern of at most 31 characters, as it stands and widened.
inline const char* Name(const char* text, const char* op) { return Text(text, kNameLength, op); }
inline std::wstring WideName(const char* text, const char* op) { return Wide(text, kNameLength, op); }

// Without a model nothing is asked: (PRO_TK_EMPTY, op).
inline ProMdl Model(ProMdl model, const char* op) {
    if (!model) throw Error(PRO_TK_EMPTY, op);
    return model;
}

// The model's feature of that identifier; a failure is thrown with an
// empty text.
inline ProFeature FeatureOf(ProMdl model, int id) {
    ProFeature feature{};
    Check(ProFeatureInit(model, id, &feature), "");
    return feature;
}

}  // namespace checks
}  // namespace Zorv
