// Test controls of the session utilities: the macros queued, the trail
// file's comments, and what user-defined-feature data and selections hold.
// Included from kitsim/control.h.
//
// The controls need no attached client and make no request.
#pragma once

#include <string>
#include <vector>

#include "kit/kit.h"

namespace kitsim {

// The macros queued in the session and not run yet, in order.
KIT_API std::vector<std::wstring> Macros(int session);
// The macros ProMacroExecute ran in the session, in order.
KIT_API std::vector<std::wstring> MacrosRun(int session);
// The comment lines ProTrailfileCommentWrite wrote into the session's trail
// file, in order; without a session number those of the attached session
// (none: empty).
KIT_API std::vector<std::wstring> TrailComments(int session);
KIT_API std::vector<std::wstring> TrailComments();

// What a selection holds; all false and zero for one that is not live.
struct SelectionContents {
    bool hasItem = false;
    ProModelitem item{0, 0, nullptr};
    bool hasPath = false;
    ProAsmcomppath path{nullptr, {}, 0};
};
KIT_API SelectionContents SelectionOf(ProSelection selection);

// A placement reference as the data keeps it.
struct UdfReference {
    std::wstring prompt;
    SelectionContents selection;
    int external = 0;
};
// The references added to live data, in order; empty for data not live.
KIT_API std::vector<UdfReference> UdfReferences(ProUdfdata data);

// A user-defined-feature file (see kit/README.md, "User-defined
// features"): the references it requires, in order, and the features a
// placement makes from them, in order, as one group.
struct UdfRequiredReference {
    std::wstring prompt;
    int type = 0;               // model-item type of the answering item
};
struct UdfFeature {
    int type = 0;               // feature type; 979 with `at` set: a coordinate system
    std::wstring name;
    // A coordinate system: its origin at the item of required reference
    // `at` (a point, or a coordinate system's origin), its axes those of
    // the coordinate system of reference `orient` (-1: the placing
    // model's own axes); -1 for other features.
    int at = -1;
    int orient = -1;
};
struct UdfFileSpec {
    std::vector<UdfRequiredReference> references;
    std::vector<UdfFeature> features;
};
// Writes the file into the session's working folder under that name (as
// given: "tip_gauge.gph.1"). Aborts when it cannot be written.
KIT_API void WriteUdfFile(int session, const std::wstring& file, const UdfFileSpec& content);
// The tool-tip feature: "M_0" (a coordinate system), "PNT_TIPX" (a datum
// point), placing the coordinate system "TIP_REF" at the point, oriented
// as "M_0".
KIT_API UdfFileSpec TipGaugeUdf();

// An external reference as the referenced feature keeps it.
struct ExternalReference {
    int ownerFeature = 0;
    ProAsmcomppath own{nullptr, {}, 0};
    ProAsmcomppath referenced{nullptr, {}, 0};
};
// Adds one to the feature of the model (no request, no change).
KIT_API void AddExternalReference(ProMdl model, int feature, const ExternalReference& reference);
// The external references that point to the feature, in the order made.
KIT_API std::vector<ExternalReference> ExternalReferences(ProMdl model, int feature);

}  // namespace kitsim
