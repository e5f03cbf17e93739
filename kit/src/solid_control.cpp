// Test controls of solid.cpp: what the tests set up and read back in this
// area, apart from its platform functions. Internal to the stand-in.
#include "files.h"
#include "world.h"

namespace fs = std::filesystem;
using namespace kitsim;
using namespace kitsim::detail;

namespace kitsim {

SolidState SolidOf(ProMdl model) {
    const Model& m = NeedModel(model);
    SolidState st;
    st.accuracyType = m.accuracyType;
    st.accuracy = m.accuracy;
    st.regenerations = m.regenerations;
    st.lastRegenerationFlags = m.lastRegenerationFlags;
    st.importedFrom = m.importedFrom;
    st.importType = m.importType;
    return st;
}

}  // namespace kitsim
