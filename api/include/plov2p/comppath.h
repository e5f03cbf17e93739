// The host's handle on one component of an assembly: the root assembly and
// the component feature identifiers that lead from it down to the
// component.
#pragma once

#include <cstdint>

#include "plov2p/error.h"
#include "plov2p/export.h"
#include "plov2p/geometry.h"
#include "plov2p/mdl.h"

namespace Zorv {

class CompPath;

// The type of a component, Creo's numbers unchanged: a value not named
// here passes through as it is.
enum plov2pAsmcompTypes : std::int32_t {
    PLOV2P_ASMCOMP_NONE = 0,        // an ordinary component
    PLOV2P_ASMCOMP_WORKPIECE = 1,
    PLOV2P_ASMCOMP_REF_MODEL = 2,
    PLOV2P_ASMCOMP_FIXTURE = 3
};

// Owns one internal path of its own: copies and assignments copy the path
// (never share it). One pointer wide.
//
// Failures throw Zorv::Error: (PRO_TK_BAD_INPUTS,
// "Zorv::CompPath::IdGetAt") for a level outside the path, (PRO_TK_BAD_INPUTS,
// "Zorv::CompPath::Add") for a 26th identifier, and Creo's status with
// "Zorv::CompPath::<operation>" for a request that failed.
class PLOV2P_API plov2pCompPath {
public:
    // The empty path of no model.
    plov2pCompPath();
    // The empty path of the model: the model itself.
    explicit plov2pCompPath(const plov2pMdl& root);
    // Used by the library to hand a path to the host.
    explicit plov2pCompPath(CompPath path);
    plov2pCompPath(const plov2pCompPath& other);
    plov2pCompPath& operator=(const plov2pCompPath& other);
    ~plov2pCompPath();

    // Same root, depth and identifiers.
    bool operator==(const plov2pCompPath& other) const;

    // Appends a component identifier: the component of the model the path
    // leads to so far.
    void Add(int id);
    int Depth();
    // The identifier at a level, 0 to Depth() - 1.
    int IdGetAt(int index);
    // The component's type; a path of depth 0 names no component and
    // throws.
    plov2pAsmcompTypes TypeGet();
    // The root assembly; asks nothing of Creo.
    plov2pMdl RootGet();
    // The model the component places (the root itself for depth 0).
    plov2pMdl MdlGet();
    // Resets the path to the empty path of the model; answers a copy.
    plov2pCompPath RootSet(const plov2pMdl& root);
    // The component's placement: from its coordinates into the root
    // assembly's (translation in the fourth column).
    Matrix TransGetStd();

    // Transforms between named coordinate systems (P the placement above, R
    // the root's system csysRoot, C the component model's system csysComp;
    // columns: axes and origin). Every failure of a step passes unchanged.
    // The component's system in the root's: R^-1 P C.
    Matrix TransGet(const char* csysRoot, const char* csysComp);
    // The same in the frame M describes: M R^-1 P C M^-1 (M unchanged).
    Matrix TransGet(Matrix& M, const char* csysRoot, const char* csysComp);
    // The component model's datum point, from csysRoot's origin along the
    // root's axes: R_P p + t_P - t_R (csysRoot's rotation not used).
    Vector TransGet(const char* csysRoot, plov2pPointData point);
    // The same turned by M's rotation (its translation not applied).
    Vector TransGet(const char* csysRoot, plov2pPointData point, Matrix& M);

private:
    friend class plov2pMdl;
    friend class plov2pMfg;
    CompPath* path_;
};

}  // namespace Zorv
