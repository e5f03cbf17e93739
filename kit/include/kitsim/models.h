// Test controls of the simulated models and model files. Included from
// kitsim/control.h.
//
// The controls need no attached client. Those that take a model abort the
// test program when the world holds no such model (never added, or erased);
// InSession tells whether it does.
#pragma once

#include <string>
#include <vector>

#include "kit/kit.h"

namespace kitsim {

// ------------------------------------------------------------ attributes --

// -1: the model has no subtype (ProMdlSubtypeGet answers PRO_TK_BAD_CONTEXT).
KIT_API void SetModelSubtype(ProMdl model, int subtype);
KIT_API void SetModelSkeleton(ProMdl model, bool skeleton);
// Makes the model a family-table instance of the generic (null: none).
KIT_API void SetModelGeneric(ProMdl instance, ProMdl generic);
// The principal unit system by its full name, and its length unit; the
// name need not be one the session knows.
KIT_API void SetModelUnits(ProMdl model, const std::wstring& system,
                           const std::wstring& lengthUnit);
KIT_API void SetModelModified(ProMdl model, bool modified);

// ----------------------------------------------------------------- state --

// Whether the session holds the model (false once erased).
KIT_API bool InSession(int session, ProMdl model);
// The session's model of that name (without regard to case) and type; null
// when none.
KIT_API ProMdl FindModelByName(int session, const std::wstring& name, int type);

struct ModelState {
    std::wstring name;
    int type = 0;
    int subtype = -1;
    bool modified = false;
    std::wstring file;          // the file it was last saved to or loaded from
    int fileVersion = 0;        // saves so far
    std::wstring unitSystem;
    std::wstring lengthUnit;
    ProMdl generic = nullptr;
    bool skeleton = false;
    long verstamp = 0;          // the version a stamp of the model stands for
    int displayListInvalidations = 0;
    int treeRefreshes = 0;
    int viewRefits = 0;
    double viewMatrix[4][4] = {};   // the current orientation, kit layout
    std::vector<std::wstring> views;   // stored views, in storing order
};
KIT_API ModelState ModelOf(ProMdl model);
// One more model the model depends on (ProMdlDependenciesList), in session
// or not.
KIT_API void AddDependency(ProMdl model, const std::wstring& name, int type);

// ------------------------------------------------------- files, folders --

// Sets the session's working folder (a relative one is taken from the
// process's current folder). It is not checked.
KIT_API void SetWorkingFolder(int session, const std::wstring& folder);
// The session's working folder without a trailing separator (the process's
// current folder until one is set or asked for).
KIT_API std::wstring WorkingFolder(int session);
// Every model file the session wrote (saves and backups), full paths, in
// order.
KIT_API std::vector<std::wstring> FilesWritten(int session);
// The next model file written (a save or a backup) stops after that many
// bytes, as a full disk would stop it: the request answers
// PRO_TK_GENERAL_ERROR and the previous file stays whole. A file is first
// written beside its place and then takes it. A negative count disarms.
KIT_API void CutNextFileWrite(long long bytes);
// The extension of a model type's files (".prt" ...), empty for a type
// that has none.
KIT_API std::wstring ModelFileExtension(int type);

}  // namespace kitsim
