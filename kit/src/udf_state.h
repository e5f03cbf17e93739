// The user-defined-feature objects the kit hands out. Internal to the
// stand-in; world.h keeps them in each model, session or world.
#pragma once

#include <string>
#include <vector>

#include "selection_state.h"

namespace kitsim {
namespace detail {

// A placement reference of a user-defined feature (the kit object
// "udfreference"): its prompt, a copy of its selection, the external flag.
struct UdfReferenceRecord {
    std::wstring prompt;
    SelectionRecord selection;
    int external = 0;
};

// The data of one placement (the kit object "udfdata"): the file's name
// once set, the settings and copies of the references added.
struct UdfDataRecord {
    bool named = false;
    std::wstring name;
    std::wstring instance;
    int dependency = -1;
    int scaleType = -1;
    double scale = 0;
    int dimDisplay = -1;
    std::vector<UdfReferenceRecord> references;
};

// A required reference read from a file (the kit object "udfrequiredref").
struct UdfRequiredRecord {
    std::wstring prompt;
    int type = 0;
};

}  // namespace detail
}  // namespace kitsim
