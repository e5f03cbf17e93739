#include "objects/util.h"

#include <string>

#include "plov2p/error.h"
#include "zorvtk/check.h"
#include "zorvtk/guard.h"
#include "zorvtk/relation.h"
#include "zorvtk/text.h"

namespace Zorv {

namespace {

// The manufacturing tool-parameter folder option.
const wchar_t kToolDirOption[] = L"pro_mf_tprm_dir";

// A folder holds at most this many characters and its terminator.
const std::size_t kPathSize = PRO_PATH_SIZE;
// A macro holds fewer characters than this.
const std::size_t kMacroLimit = 1024;

// Result buffers, each valid until the next call of its function.
char toolDir[kPathSize];
char workingDir[kPathSize];
char previousDir[kPathSize];

// A user-defined-feature reference, freed with its kind's function.
using UdfreferenceGuard = zorvtk::HandleGuard<ProUdfreference, ProUdfreferenceFree>;

// Copies a wide text the kit answered into a narrow result buffer, cut to
// the buffer.
template <std::size_t N>
const char* Answer(char (&buffer)[N], const wchar_t* text) {
    zorvtk::CopyCut(buffer, zorvtk::Narrow(text).c_str());
    return buffer;
}

// A host folder converted for the kit; refused before any request when it
// does not fit a path field.
std::wstring Folder(const char* folder) {
    if (zorvtk::TextLength(folder) >= kPathSize) throw Error(-2, "Path too long");
    return zorvtk::Widen(folder);
}

}  // namespace

const char* UtilToolDirGet() {
    zorvtk::ArrayGuard values;
    Check(ProConfigoptArrayGet(kToolDirOption, values.out()), "Zorv::UtilToolDirGet");
    int count = 0;
    Check(KitArraySizeGet(values.get(), &count), "Zorv::UtilToolDirGet");
    // An option without values has no folder.
    if (count < 1) return Answer(toolDir, L"");
    // Read the first value within its field.
    ProPath first = {};
    zorvtk::CopyCut(first, values.as<ProPath>()[0]);
    return Answer(toolDir, first);
}

void UtilToolDirSet(const char* folder) {
    const std::wstring wide = Folder(folder);
    Check(ProConfigoptSet(kToolDirOption, wide.c_str()), "Zorv::UtilToolDirSet");
}

const char* UtilDirGet() {
    ProPath current = {};
    Check(ProDirectoryCurrentGet(current), "Zorv::UtilDirGet");
    current[kPathSize - 1] = L'\0';
    return Answer(workingDir, current);
}

const char* UtilDirSet(const char* folder) {
    const std::wstring wide = Folder(folder);
    zorvtk::CopyCut(previousDir, UtilDirGet());
    Check(ProDirectoryChange(wide.c_str()), "Zorv::UtilDirSet");
    return previousDir;
}

void UtilMacro(const char* macro) {
    if (zorvtk::TextLength(macro) >= kMacroLimit) throw Error(-2, "macro too long");
    // A macro Creo did not queue would be lost without a word.
    Check(ProMacroLoad(zorvtk::Widen(macro).c_str()), "Zorv::UtilMacro");
}

int MdlTypeFromExtension(const wchar_t* text) { return zorvtk::MdlTypeFromText(text); }

void UtilUdfReferenceAdd(const ProAsmcomppath* path, ProModelitem item, const wchar_t* prompt,
                         ProUdfdata* data) {
    zorvtk::SelectionGuard selection;
    Check(ProSelectionAlloc(path, &item, selection.out()), "");
    // The reference is external exactly when it is reached through a path.
    UdfreferenceGuard reference;
    Check(ProUdfreferenceAlloc(prompt ? prompt : L"", selection.get(), path ? 1 : 0, reference.out()), "");
    Check(ProUdfdataReferenceAdd(data ? *data : nullptr, reference.get()), "");
    Check(selection.Free(), "");
    Check(reference.Free(), "");
}

}  // namespace Zorv
