// Files of the stand-in: paths of the machine, the working folder, whole
// files and the text fields of its file formats, the files export requests
// write, and the drawing side of model files (files.cpp, outputs.cpp).
// Internal to the stand-in.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "world.h"

namespace kitsim {
namespace detail {

// Paths of the machine from and to wide texts (UTF-8 on Linux).
std::filesystem::path MachinePath(const std::wstring& text);
// A file the application names: a relative one is in the session's working
// folder.
std::filesystem::path InWorkingFolder(CreoSession& s, const std::wstring& file);
std::wstring FromMachinePath(const std::filesystem::path& path);
// The model types that have files: their type text and file extension;
// FileTypeOf answers null for a type without files.
struct FileType {
    int type;
    const wchar_t* text;
    const wchar_t* extension;
};
const FileType* FileTypeOf(int type);
// A folder without its trailing separator (a root keeps it).
std::filesystem::path Trimmed(std::filesystem::path p);
// The session's working folder: the process's current folder until one is
// set.
const std::wstring& Folder(CreoSession& s);

// Whole files of the machine, read and written (a write replaces the
// file only once it is whole).
bool ReadWholeFile(const std::filesystem::path& path, std::string& text);
bool WriteWholeFile(const std::filesystem::path& path, const std::string& text);
// A file an export request makes (STL, PDF, STEP, DXF ...): written whole and
// kept in the list of files written; false when it cannot be written.
bool WriteOutputFile(const std::filesystem::path& path, const std::string& bytes);

// Drawings (drawing.cpp, files.cpp): a template file read as the sheets it
// holds, their formats found in session or read from files beside it
// (PRO_TK_E_NOT_FOUND: no file, PRO_TK_INVALID_FILE: no drawing file);
// and a model's file written into a folder for the controls.
KitStatus ReadTemplateSheets(CreoSession& s, const std::filesystem::path& path, std::vector<DrawingSheet>& sheets);
bool WriteModelInto(CreoSession& s, const Model& m, const std::filesystem::path& folder);

}  // namespace detail
}  // namespace kitsim
