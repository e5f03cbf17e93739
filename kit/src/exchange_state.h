// The import features a model made from 3D exchange files. Internal to the
// stand-in; world.h keeps them in each model, session or world.
#pragma once

#include <string>

namespace kitsim {
namespace detail {

// An import feature made from a file (exchange.cpp): the file as given, the
// source's interface type, the three flags, whether the file held a solid,
// and the file's box as placed in the model.
struct ImportRecord {
    std::wstring file;
    int sourceType = 0;
    bool joinSurfaces = false;
    bool makeSolid = false;
    bool cut = false;
    bool solidBody = false;
    double min[3] = {0, 0, 0};
    double max[3] = {0, 0, 0};
};

}  // namespace detail
}  // namespace kitsim
