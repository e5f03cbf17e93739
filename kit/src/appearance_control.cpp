// Test controls of appearance.cpp: what the tests set up and read back in
// this area, apart from its platform functions. Internal to the stand-in.
#include <cstring>

#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace kitsim {

std::vector<unsigned char> SurfaceProps(ProMdl model) {
    const Model& m = NeedModel(model);
    return std::vector<unsigned char>(m.surfaceProps, m.surfaceProps + sizeof m.surfaceProps);
}

void SetSurfaceProps(ProMdl model, const std::vector<unsigned char>& bytes) {
    Model& m = NeedModel(model);
    if (bytes.size() != sizeof m.surfaceProps) std::abort();
    std::memcpy(m.surfaceProps, bytes.data(), bytes.size());
}

}  // namespace kitsim
