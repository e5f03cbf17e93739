// Shared by the tests and sweep scenarios of the user-defined features: a
// named feature made by the controls, and the path to a top-level
// component.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>

#include "kitsim/control.h"
#include "plov2p.h"

namespace udfsupport {

// A folder of this process's own under the system's temporary folder (other
// test programs may run at the same time), made on first use and removed
// when the process ends.
inline std::filesystem::path OwnFolder(const std::string& stem) {
    struct Folder {
        explicit Folder(const std::string& stem)
            : path(std::filesystem::temp_directory_path() /
                   (stem + "_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))) {
            std::filesystem::create_directories(path);
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
        std::filesystem::path path;
    };
    static const Folder folder(stem);
    return folder.path;
}

inline int AddNamedFeature(ProMdl model, const wchar_t* name, int type) {
    kitsim::FeatureSpec desc;
    desc.type = type;
    desc.name = name;
    return kitsim::AddFeature(model, desc);
}

inline Zorv::plov2pCompPath PathTo(const Zorv::plov2pMdl& root, int component) {
    Zorv::plov2pCompPath path(root);
    path.Add(component);
    return path;
}

}  // namespace udfsupport
