// One workcell of a Creo manufacturing model.
#pragma once

#include <string>
#include <vector>

#include "kit/kit.h"
#include "zorvtk/tooltable.h"

namespace Zorv {

class Operation;

// The manufacturing model's handle and the workcell feature; queries read
// the feature's element tree, its parameters or its comment lines. Text
// results are narrow, cut to the object's buffer, and valid until the next
// text query of the same object. Keeps no kit status. An object starts
// with no handle, a zero feature and an empty text.
class Wcell {
public:
    Wcell();
    explicit Wcell(const ProFeature& feature);
    Wcell(const ProFeature& feature, ProMdl mfg);
    Wcell(const Wcell&) = default;
    Wcell& operator=(const Wcell&) = default;
    ~Wcell();

    // FEAT_NAME, read from the feature.
    const char* Name();
    // String parameters "CONTROLLER" and "LOCATION".
    const char* Controller();
    const char* Location();
    // WCELL_TYPE.
    int Type();
    // NUM_AXES of the element tree; a failing tree read or release:
    // Error(status, "Zorv::Wcell::Axis").
    int Axis();
    // 2 for two tool tables, 0 for one of head 1, 1 for one of head 2,
    // -1 otherwise.
    int Heads();
    // LATHE_DIR for the workcell types 2 and 8, else -1 (LATHE_DIR not
    // read); a failing tree read or release: Error(status, "Zorv::Wcell::LatheDir").
    int LatheDir();
    // As for the operation, with the text "Zorv::Wcell::Comment".
    int Comment();
    const char* Comment(unsigned int i);

    // The rows of the workcell's tool tables, none marked as used.
    std::vector<zorvtk::ToolTableEntry> ToolList();
    // Id 0: the rows, marked when any active NC sequence of the model uses
    // them. Another id: the rows of that operation's workcell, marked when
    // an NC sequence of that operation uses them (sequences whose
    // OPERATION cannot be read are passed over).
    std::vector<zorvtk::ToolTableEntry> ToolList(int operation);
    std::vector<zorvtk::ToolTableEntry> ToolList(const Operation& operation);

    ProMdl MfgGet() const { return mfg_; }
    const ProFeature& FeatureGet() const { return feature_; }

private:
    ProMdl mfg_;
    ProFeature feature_;
    char text_[4100];
    // Pending tool-table entries, written by the tool-table writers.
    std::vector<zorvtk::ToolTableEntry> toolEntries_;
    std::vector<std::wstring> comments_;
};

}  // namespace Zorv
