// One NC operation of a Creo manufacturing model.
#pragma once

#include <string>
#include <vector>

#include "kit/kit.h"
#include "objects/wcell.h"

namespace Zorv {

// The manufacturing model's handle and the operation feature; queries read
// the feature's element tree, its parameters or its comment lines. Text
// results are narrow, cut to the object's buffer, and valid until the next
// text query of the same object. Keeps no kit status. An object starts
// with no handle, a zero feature and an empty text.
class Operation {
public:
    Operation();
    explicit Operation(const ProFeature& feature);
    Operation(const ProFeature& feature, ProMdl mfg);
    Operation(const Operation&) = default;
    Operation& operator=(const Operation&) = default;
    ~Operation();

    // FEAT_NAME of the element tree; a failing tree read or release:
    // Error(status, "Zorv::Operation::Name").
    const char* Name();
    // String parameters "STOCK_MATERIAL", "NCL_FILE", "PARTNO".
    const char* Material();
    const char* NclFile();
    const char* PartNo();
    int ID() const { return feature_.id; }
    // The id of the feature that owns the machine coordinate system
    // (MACH_CSYS); failing item reads: Error(status, "Zorv::Operation::Origin").
    int Origin();
    // Reads the comment lines; answers their number. A failing tree read or
    // release: Error(status, "Zorv::Operation::Comment").
    int Comment();
    // Line i of the last Comment(); the empty text beyond them.
    const char* Comment(unsigned int i);
    // The workcell the operation names, with this object's model handle.
    Wcell WcellGet() const;

    ProMdl MfgGet() const { return mfg_; }
    const ProFeature& FeatureGet() const { return feature_; }

private:
    ProMdl mfg_;
    ProFeature feature_;
    char text_[2048];
    std::vector<std::wstring> comments_;
};

}  // namespace Zorv
