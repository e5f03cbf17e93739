// Test controls of files.cpp: the working folder, the model files written
// and the extensions of model files. Internal to the stand-in.
#include <filesystem>
#include <string>
#include <vector>

#include "files.h"
#include "world.h"

namespace fs = std::filesystem;

using namespace kitsim;
using namespace kitsim::detail;

namespace kitsim {

void SetWorkingFolder(int session, const std::wstring& folder) {
    CreoSession& s = NeedSession(session);
    fs::path p = MachinePath(folder);
    if (p.is_relative()) {
        std::error_code ec;
        p = fs::current_path(ec) / p;
    }
    s.workingFolder = FromMachinePath(Trimmed(p));
}

std::wstring WorkingFolder(int session) { return Folder(NeedSession(session)); }

std::vector<std::wstring> FilesWritten(int session) { return NeedSession(session).filesWritten; }

void CutNextFileWrite(long long bytes) { TheWorld().fileWriteCut = bytes < 0 ? -1 : bytes; }

std::wstring ModelFileExtension(int type) {
    const FileType* f = FileTypeOf(type);
    return f ? std::wstring(f->extension) : std::wstring();
}

}  // namespace kitsim
