// Files that export requests write: each is written whole and listed.
#include <filesystem>
#include <string>
#include <vector>

#include "kitsim/files.h"
#include "files.h"
#include "world.h"

namespace kitsim {
namespace detail {

bool WriteOutputFile(const std::filesystem::path& path, const std::string& bytes) {
    if (!WriteWholeFile(path, bytes)) return false;
    TheWorld().filesWritten.push_back(FromMachinePath(path));
    return true;
}

}  // namespace detail

std::vector<std::wstring> FilesWritten() { return detail::TheWorld().filesWritten; }

}  // namespace kitsim
