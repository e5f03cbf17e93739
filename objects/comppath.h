// One component inside an assembly: the root assembly and the component
// feature identifiers that lead from it down to the component.
#pragma once

#include <cstddef>
#include <vector>

#include "kit/kit.h"
#include "plov2p/geometry.h"

namespace Zorv {

class Mdl;
class Solid;

// A plain value: its first three fields are the kit's component-path record
// field for field, followed by the last status a kit request of this path
// answered. ids[0] is a component feature of the root, ids[1] one of the
// model ids[0] places, and so on; only the first `depth` entries count.
// Depth 0 is the root itself; an empty path has ids[0] = -1.
class CompPath {
public:
    static constexpr int kMaxDepth = PRO_ASMCOMPPATH_SIZE;

    CompPath();
    explicit CompPath(const Mdl& root);
    explicit CompPath(ProMdl root);
    // Owner and depth are copied, and the identifiers up to and including
    // ids[depth] (never more than the record's slots; none for a negative
    // depth).
    explicit CompPath(ProAsmcomppath record);
    CompPath(const CompPath&) = default;
    ~CompPath();

    // Copies owner, identifiers and depth; the status stays this path's.
    CompPath& operator=(const CompPath& other);
    // Owner, depth and the identifiers in use; not the status.
    bool operator==(const CompPath& other) const;

    // Resets the path to the root itself; returns a copy of the reset path.
    CompPath RootSet(const Mdl& root);
    CompPath RootSet(ProMdl root);

    // Appends a component identifier; returns the depth before. A path of
    // kMaxDepth identifiers cannot grow: (PRO_TK_BAD_INPUTS,
    // "Zorv::CompPath::Add"), the path unchanged.
    int Add(int id);
    int Depth() const { return depth_; }
    // Copies the identifiers in use into the caller's table (at least
    // Depth() entries); a null table receives nothing.
    void IdTableGet(int* ids) const;
    // The identifier at a level; (PRO_TK_BAD_INPUTS,
    // "Zorv::CompPath::IdGetAt") outside 0 to Depth() - 1.
    int IdGetAt(int index) const;

    // The component's type, asked of the model that holds the component
    // feature (the root for a top-level component, else the model the
    // other identifiers lead to). A path of depth 0 throws its status field
    // as the code; a depth outside the record's table throws
    // PRO_TK_BAD_INPUTS before any request. Every request's failure,
    // the feature lookup's included, is thrown.
    int TypeGet();
    // Whether the model at the end of the path is a flexible component's.
    bool IsFlexible();
    // The parameters (names matching the pattern, ".*": all) or the
    // dimensions (those whose item name matches it, or cannot be read) that
    // the flexible component feature ids[0] of the root varies. A component that is not flexible (the root
    // itself included): (0, "component is not flexible"). A pattern over 31
    // characters: (PRO_TK_LINE_TOO_LONG, "Zorv::CompPath::<operation>")
    // before any request. The listings' errors pass; no list of a model is
    // touched.
    std::vector<ProParameter> ParamsVariantfeat(const char* pattern);
    std::vector<ProDimension> DimsVariantfeat(const char* pattern);
    // The component's placement in the root assembly (translation in the
    // fourth column).
    Matrix TransGet();
    // The model at the end of the path.
    Solid MdlGet();
    // The root assembly; no request.
    Solid RootGet() const;
    // The kit record: owner, the slots and depth.
    ProAsmcomppath AsmcomppathGet() const;

    ProMdl Owner() const { return owner_; }
    int& Status() { return status_; }
    int Status() const { return status_; }

private:
    // Stores a request's status; a failing one is thrown with the text.
    void Keep(KitStatus status, const char* text);

    ProMdl owner_;
    int ids_[kMaxDepth];
    int depth_;
    int status_;
};

}  // namespace Zorv
