// Model files and the working folder: loading, saving and backing up models
// as files of the stand-in's own text format (modelfile.cpp; see README.md,
// "Models in session"), the model data that names a model's file, and
// Creo's working folder, a real folder of the machine.
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "elemtree.h"
#include "files.h"
#include "modelfile.h"
#include "world.h"

namespace fs = std::filesystem;

using namespace kitsim;
using namespace kitsim::detail;

namespace {

// ------------------------------------------------------- model types ----

const FileType kFileTypes[] = {
    {2, L"PRT", L".prt"},   {1, L"ASM", L".asm"},   {37, L"MFG", L".mfg"}, {4, L"DRW", L".drw"},
    {11, L"SEC", L".sec"},  {19, L"LAY", L".lay"},  {33, L"FRM", L".frm"}, {105, L"REP", L".rep"},
    {116, L"MRK", L".mrk"}, {121, L"DGM", L".dgm"},
};

// The type whose extension a file name ends with (without regard to case);
// null when none.
const FileType* FileTypeOfName(const std::wstring& leaf) {
    const std::size_t dot = leaf.rfind(L'.');
    if (dot == std::wstring::npos) return nullptr;
    const std::wstring extension = Folded(leaf.substr(dot));
    for (const FileType& f : kFileTypes)
        if (extension == f.extension) return &f;
    return nullptr;
}

// The file name a model is saved under: its name in lower case plus the
// type's extension.
std::wstring FileNameOf(const Model& m, const FileType& f) { return Folded(m.name) + f.extension; }

}  // namespace

namespace kitsim {
namespace detail {

// ------------------------------------------------------------- paths ----

#if defined(_WIN32)
fs::path MachinePath(const std::wstring& text) { return fs::path(text); }
std::wstring FromMachinePath(const fs::path& p) { return p.wstring(); }
bool IsSeparator(wchar_t c) { return c == L'/' || c == L'\\' || c == L':'; }
const wchar_t kSeparator = L'\\';
#else
// Paths of the machine are UTF-8.
fs::path MachinePath(const std::wstring& text) {
    std::string out;
    for (wchar_t wc : text) {
        unsigned long c = static_cast<unsigned long>(wc);
        if (c > 0x10FFFF) c = 0xFFFD;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return fs::path(out);
}

std::wstring FromMachinePath(const fs::path& p) {
    const std::string in = p.string();
    std::wstring out;
    std::size_t i = 0;
    while (i < in.size()) {
        const unsigned char b = static_cast<unsigned char>(in[i]);
        const std::size_t extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : 4;
        unsigned long c = extra == 0 ? b : extra == 1 ? (b & 0x1Fu) : extra == 2 ? (b & 0x0Fu) : (b & 0x07u);
        bool ok = extra < 4 && i + extra < in.size();
        for (std::size_t k = 1; ok && k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(in[i + k]);
            ok = (next >> 6) == 2;
            c = (c << 6) | (next & 0x3Fu);
        }
        if (!ok) {
            out += static_cast<wchar_t>(0xFFFD);   // not UTF-8: one byte replaced
            ++i;
            continue;
        }
        out += static_cast<wchar_t>(c);
        i += extra + 1;
    }
    return out;
}
bool IsSeparator(wchar_t c) { return c == L'/'; }
const wchar_t kSeparator = L'/';
#endif

const FileType* FileTypeOf(int type) {
    for (const FileType& f : kFileTypes)
        if (f.type == type) return &f;
    return nullptr;
}

// A folder without its trailing separator (a root keeps it).
fs::path Trimmed(fs::path p) {
    p = p.lexically_normal();
    if (!p.has_filename() && p.has_relative_path()) p = p.parent_path();
    return p;
}

// The session's working folder: the process's current folder until one is
// set.
const std::wstring& Folder(CreoSession& s) {
    if (s.workingFolder.empty()) {
        std::error_code ec;
        const fs::path here = fs::current_path(ec);
        s.workingFolder = ec ? std::wstring(L".") : FromMachinePath(Trimmed(here));
    }
    return s.workingFolder;
}

}  // namespace detail
}  // namespace kitsim

namespace {

// A path the application gave: a relative one is taken from the working
// folder.
fs::path Resolve(CreoSession& s, const std::wstring& given) {
    fs::path p = MachinePath(given);
    if (p.is_relative()) p = MachinePath(Folder(s)) / p;
    return Trimmed(p);
}

std::wstring WithSeparator(std::wstring folder) {
    if (!folder.empty() && !IsSeparator(folder.back())) folder += kSeparator;
    return folder;
}

bool ReadFile(const fs::path& p, std::string& text) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// The text goes to a temporary file in the same folder, which then takes
// the file's place: a write that fails half-way leaves the previous file
// whole, and no temporary file behind.
bool WriteFile(const fs::path& p, const std::string& text) {
    // A read-only file is not written over, whoever asks: its own write
    // permission decides, as on the platform's file system (renaming over
    // it would succeed where the folder may be written).
    std::error_code ro;
    const fs::file_status there = fs::status(p, ro);
    if (!ro && fs::exists(there) && (there.permissions() & fs::perms::owner_write) == fs::perms::none)
        return false;
    fs::path temp = p;
    temp += ".saving";
    std::size_t n = text.size();
    World& w = TheWorld();
    const bool cut = w.fileWriteCut >= 0;
    if (cut && static_cast<unsigned long long>(w.fileWriteCut) < n) n = static_cast<std::size_t>(w.fileWriteCut);
    w.fileWriteCut = -1;
    std::error_code ec;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(text.data(), static_cast<std::streamsize>(n));
        out.close();
        if (!out || cut) {
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, p, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

// ------------------------------------------------------ file requests ----

// Where a model would be read from: the name, type and path a load's file
// argument stands for.
struct LoadTarget {
    std::wstring name;
    int type = 0;
    fs::path path;
};

KitStatus ParseLoadTarget(CreoSession& s, const std::wstring& given, int type, LoadTarget& t) {
    std::size_t cut = 0;
    for (std::size_t i = 0; i < given.size(); ++i)
        if (IsSeparator(given[i])) cut = i + 1;
    const bool hasFolder = cut > 0;
    std::wstring leaf = given.substr(cut);
    const FileType* byName = FileTypeOfName(leaf);
    if (byName) {
        if (type == 0) type = byName->type;
        if (type != byName->type) return PRO_TK_BAD_INPUTS;
        t.name = leaf.substr(0, leaf.size() - std::wcslen(byName->extension));
    } else {
        const FileType* f = FileTypeOf(type);
        if (!f) return PRO_TK_BAD_INPUTS;
        t.name = leaf;
        leaf = hasFolder ? leaf + f->extension : Folded(leaf) + f->extension;
    }
    if (t.name.empty()) return PRO_TK_BAD_INPUTS;
    t.type = type;
    const std::wstring file = given.substr(0, cut) + leaf;
    t.path = Resolve(s, file);
    return PRO_TK_NO_ERROR;
}

// Writes the model's file into a folder; answers the path written.
KitStatus WriteModelFile(CreoSession& s, const Model& m, std::uintptr_t self, const fs::path& folder,
                         int version, fs::path& written) {
    const FileType* f = FileTypeOf(m.type);
    if (!f) return PRO_TK_BAD_CONTEXT;
    // A name that would make the file name a path (a control's doing) has no
    // file.
    for (wchar_t c : m.name)
        if (c == L'/' || c == L'\\' || c == L':' || c < L' ') return PRO_TK_BAD_CONTEXT;
    if (m.name.empty()) return PRO_TK_BAD_CONTEXT;
    Model saved = m;
    saved.fileVersion = version;
    written = folder / MachinePath(FileNameOf(m, *f));
    if (!WriteFile(written, ModelText(s, saved, self))) return PRO_TK_GENERAL_ERROR;
    s.filesWritten.push_back(FromMachinePath(written));
    return PRO_TK_NO_ERROR;
}

// A name a placed model can have a file under: a model name that is no
// path.
bool FileableName(const std::wstring& name) {
    if (name.empty() || name.size() >= PRO_NAME_SIZE) return false;
    for (wchar_t c : name)
        if (c == L'/' || c == L'\\' || c == L':' || c < L' ') return false;
    return true;
}

KitStatus LoadModelFile(CreoSession& s, const fs::path& path, const std::wstring& name, int type,
                        std::uintptr_t& loaded);

// The model of that name and type: the session's, else the one read from
// its file in the folder; 0 when neither is there.
std::uintptr_t PlacedModel(CreoSession& s, const fs::path& folder, const NamedModel& placed) {
    if (std::uintptr_t h = ModelByName(s, placed.name, placed.type)) return h;
    const FileType* f = FileTypeOf(placed.type);
    if (!f || !FileableName(placed.name)) return 0;
    std::uintptr_t h = 0;
    if (LoadModelFile(s, folder / MachinePath(Folded(placed.name) + f->extension), placed.name, placed.type, h))
        return 0;
    return h;
}

// Reads a model file into the session as the model of that name and type.
// The models its components place come into session with it: those not in
// session yet are read from their files in the same folder; a component
// whose model has no readable file there keeps it by name and type (it is
// then not in session). Layer-item owners are found in session afterwards
// (not there: none).
KitStatus LoadModelFile(CreoSession& s, const fs::path& path, const std::wstring& name, int type,
                        std::uintptr_t& loaded) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return PRO_TK_E_NOT_FOUND;
    std::string text;
    if (!ReadFile(path, text)) return PRO_TK_GENERAL_ERROR;
    const std::uintptr_t h = NewHandle();
    Model m;
    Pending pending;
    if (!ParseModel(text, s, m, h, pending) || m.type != type) return PRO_TK_GENERAL_ERROR;
    // A file renamed on disk gives the model its new name.
    if (!SameName(m.name, name)) m.name = name;
    m.id = s.nextModelId++;
    m.file = FromMachinePath(path);
    m.modified = false;
    ReissueHandles(m);
    // In session before its components are read, so that a component that
    // places it again (a cycle) finds it. What the load brings into session
    // goes again when the model turns out broken.
    std::set<std::uintptr_t> before;
    for (const auto& entry : s.models) before.insert(entry.first);
    s.models[h] = m;
    const fs::path folder = path.parent_path();
    for (const PendingComponent& c : pending.components) {
        const std::uintptr_t placed = PlacedModel(s, folder, c.model);
        Feature& f = s.models[h].features[c.feature];   // map elements stay where they are
        if (placed) {
            f.component = placed;
        } else {
            f.component = NewHandle();   // names no model
            f.componentName = c.model.name;
            f.componentModelType = c.model.type;
        }
    }
    for (const PendingOwner& o : pending.owners)
        s.models[h].layers[o.layer].items[o.item].owner = ModelByName(s, o.model.name, o.model.type);
    // The models the trees name, found in session now (not there: none).
    for (const PendingTreeModel& t : pending.treeModels)
        ReownTrees(s.models[h], t.stand, ModelByName(s, t.model.name, t.model.type));
    // The external references its features keep; the roots of their paths
    // are found by name when they are read.
    if (!pending.externalRefs.empty()) TheWorld().externalRefs[h] = pending.externalRefs;
    // A manufacturing model's solid and tool models come in the same way; a
    // solid that is neither in session nor readable from its file makes the
    // file a broken one: refused, with nothing it brought left in session.
    if (pending.hasMfgSolid) s.models[h].mfg.solid = PlacedModel(s, folder, pending.mfgSolid);
    if (pending.hasMfgSolid && !s.models[h].mfg.solid) {
        // A manufacturing model without the solid its file names is broken.
        for (auto it = s.models.begin(); it != s.models.end();) {
            if (before.count(it->first)) {
                ++it;
                continue;
            }
            TheWorld().externalRefs.erase(it->first);
            it = s.models.erase(it);
        }
        return PRO_TK_GENERAL_ERROR;
    }
    for (const PendingToolModel& t : pending.toolModels) {
        const std::uintptr_t placed = PlacedModel(s, folder, t.model);
        s.models[h].mfg.tools[t.tool].model = placed ? placed : NewHandle();
    }
    // A drawing's formats and solids come in as components do; those
    // without a file are left out (a view keeps its solid by name).
    for (const auto& sf : pending.sheetFormats)
        s.models[h].drawing.sheets[sf.first].format = PlacedModel(s, folder, sf.second);
    for (const NamedModel& solid : pending.drawingSolids)
        if (const std::uintptr_t placed = PlacedModel(s, folder, solid)) s.models[h].drawing.solids.push_back(placed);
    for (const auto& vs : pending.viewSolids)
        s.models[h].drawing.views[vs.first].solid = PlacedModel(s, folder, vs.second);
    loaded = h;
    return PRO_TK_NO_ERROR;
}

}  // namespace

namespace kitsim {
namespace detail {

fs::path InWorkingFolder(CreoSession& s, const std::wstring& file) { return Resolve(s, file); }

KitStatus ReadTemplateSheets(CreoSession& s, const fs::path& path, std::vector<DrawingSheet>& sheets) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return PRO_TK_E_NOT_FOUND;
    std::string text;
    if (!ReadFile(path, text)) return PRO_TK_GENERAL_ERROR;
    Model m;
    Pending pending;
    if (!ParseModel(text, s, m, NewHandle(), pending) || m.type != PRO_MDL_DRAWING) return PRO_TK_INVALID_FILE;
    for (const auto& sf : pending.sheetFormats)
        m.drawing.sheets[sf.first].format = PlacedModel(s, path.parent_path(), sf.second);
    sheets = m.drawing.sheets;
    return PRO_TK_NO_ERROR;
}

bool WriteModelInto(CreoSession& s, const Model& m, const fs::path& folder) {
    const FileType* f = FileTypeOf(m.type);
    return f && WriteFile(folder / MachinePath(FileNameOf(m, *f)), ModelText(s, m, NewHandle()));
}
bool ReadWholeFile(const fs::path& path, std::string& text) { return ReadFile(path, text); }
bool WriteWholeFile(const fs::path& path, const std::string& text) { return WriteFile(path, text); }

}  // namespace detail
}  // namespace kitsim

extern "C" {

KIT_API KitStatus ProMdlLoad(const wchar_t* file, int type, int flag, ProMdl* model) {
    if (KitStatus st = Enter("ProMdlLoad", {{"file", Text(file)}, {"type", Num(type)}, {"flag", Num(flag)}}))
        return st;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    if (!file || !*file || !model) return PRO_TK_BAD_INPUTS;
    if (std::wcslen(file) >= PRO_PATH_SIZE) return PRO_TK_LINE_TOO_LONG;
    LoadTarget target;
    if (KitStatus st = ParseLoadTarget(*s, file, type, target)) return st;
    if (std::uintptr_t h = ModelByName(*s, target.name, target.type)) {
        *model = reinterpret_cast<ProMdl>(h);   // already in session
        return PRO_TK_NO_ERROR;
    }
    std::uintptr_t h = 0;
    if (KitStatus st = LoadModelFile(*s, target.path, target.name, target.type, h)) return st;
    *model = reinterpret_cast<ProMdl>(h);
    return PRO_TK_NO_ERROR;
}

}  // extern "C"

namespace {

// Saves a model as its next file version into the working folder.
KitStatus SaveModel(CreoSession& s, std::uintptr_t handle, Model& m) {
    fs::path written;
    if (KitStatus st = WriteModelFile(s, m, handle, MachinePath(Folder(s)), m.fileVersion + 1, written)) return st;
    ++m.fileVersion;
    m.file = FromMachinePath(written);
    m.modified = false;
    return PRO_TK_NO_ERROR;
}

}  // namespace

extern "C" {

// A manufacturing model is saved with its solid.
KIT_API KitStatus ProMdlSave(ProMdl model) {
    if (KitStatus st = Enter("ProMdlSave")) return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindModel(model, s, m)) return st;
    if (m->type == PRO_MDL_MFG) {
        if (Model* solid = ModelByHandle(*s, m->mfg.solid))
            if (KitStatus st = SaveModel(*s, m->mfg.solid, *solid)) return st;
    }
    return SaveModel(*s, reinterpret_cast<std::uintptr_t>(model), *m);
}

KIT_API KitStatus ProMdlBackup(ProMdl model, const ProMdldata* target) {
    std::wstring folder;
    const bool given = target && ReadField(target->path, PRO_MDLDATA_PATH_SIZE, folder);
    if (KitStatus st = Enter("ProMdlBackup", {{"folder", given ? Text(folder.c_str()) : "(null)"}}))
        return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindModel(model, s, m)) return st;
    if (!given || folder.empty()) return PRO_TK_BAD_INPUTS;
    const fs::path dir = Resolve(*s, folder);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return PRO_TK_INVALID_DIR;
    // A backup never replaces the saved file: not into the working folder,
    // nor into the folder of the model's own file.
    if (fs::equivalent(dir, MachinePath(Folder(*s)), ec)) return PRO_TK_BAD_INPUTS;
    if (!m->file.empty() && fs::equivalent(dir, MachinePath(m->file).parent_path(), ec)) return PRO_TK_BAD_INPUTS;
    fs::path written;
    return WriteModelFile(*s, *m, reinterpret_cast<std::uintptr_t>(model), dir, m->fileVersion, written);
}

KIT_API KitStatus ProMdldataGet(ProMdl model, ProMdldata* data) {
    if (KitStatus st = Enter("ProMdldataGet")) return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindModel(model, s, m)) return st;
    if (!data) return PRO_TK_BAD_INPUTS;
    ProMdldata d;
    std::memset(&d, 0, sizeof d);
    CopyField(d.name, PRO_MDLDATA_NAME_SIZE, m->name);
    const FileType* f = FileTypeOf(m->type);
    CopyField(d.type, PRO_MDLDATA_TYPE_SIZE, f ? f->text : L"");
    if (!m->file.empty())
        CopyField(d.path, PRO_MDLDATA_PATH_SIZE, WithSeparator(FromMachinePath(MachinePath(m->file).parent_path())));
    d.version = m->fileVersion;
    d.subclass = m->subtype < 0 ? 0 : m->subtype;
    *data = d;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProDirectoryCurrentGet(ProPath folder) {
    if (KitStatus st = Enter("ProDirectoryCurrentGet")) return st;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    if (!folder) return PRO_TK_BAD_INPUTS;
    const std::wstring current = WithSeparator(Folder(*s));
    if (current.size() >= PRO_PATH_SIZE) return PRO_TK_LINE_TOO_LONG;
    CopyField(folder, PRO_PATH_SIZE, current);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProDirectoryChange(const wchar_t* folder) {
    if (KitStatus st = Enter("ProDirectoryChange", {{"folder", Text(folder)}})) return st;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    if (!folder || !*folder) return PRO_TK_BAD_INPUTS;
    if (std::wcslen(folder) >= PRO_PATH_SIZE) return PRO_TK_LINE_TOO_LONG;
    const fs::path dir = Resolve(*s, folder);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return PRO_TK_INVALID_DIR;
    s->workingFolder = FromMachinePath(dir);
    return PRO_TK_NO_ERROR;
}

}  // extern "C"
