// The model-file format of the stand-in (modelfile.cpp): a model as the
// text of its file and back, the element trees of its features, and the
// text fields and integers that the stand-in's other file formats (UDF
// files, 3D exchange files) write as model files do. Internal to the
// stand-in; the requests that load and save are in files.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "world.h"

namespace kitsim {
namespace detail {

// What a file names by name and type, found (or read) once the whole file
// is read: the models its components place and the owners of its layer
// items.
struct NamedModel {
    std::wstring name;
    int type = 0;
};
struct PendingComponent {
    std::size_t feature;   // index in the feature list
    NamedModel model;
};
struct PendingOwner {
    std::size_t layer;
    std::size_t item;
    NamedModel model;
};
struct PendingToolModel {
    std::size_t tool;
    NamedModel model;
};
// A model a feature's tree names: the handle that stands for it in the
// trees until it is found.
struct PendingTreeModel {
    NamedModel model;
    std::uintptr_t stand;
};
struct Pending {
    std::vector<PendingComponent> components;
    std::vector<PendingOwner> owners;
    std::vector<PendingToolModel> toolModels;
    std::vector<PendingTreeModel> treeModels;
    std::vector<ExternalRefRecord> externalRefs;
    bool hasMfgSolid = false;
    NamedModel mfgSolid;
    // A drawing's or format's: the formats of its sheets and the solids of
    // its views (by index), the solids it shows.
    std::vector<std::pair<std::size_t, NamedModel>> sheetFormats;
    std::vector<NamedModel> drawingSolids;
    std::vector<std::pair<std::size_t, NamedModel>> viewSolids;
};

// The text of the model's file, `self` standing for the model itself in
// what its trees name.
std::string ModelText(const CreoSession& s, const Model& m, std::uintptr_t self);
// Reads a model file into m; false for anything but a whole, well-formed
// file. What the file names by name is left in `pending`.
bool ParseModel(const std::string& text, CreoSession& s, Model& m, std::uintptr_t self, Pending& pending);

// A stored tree as one text for a model file, and back. The models its
// values name (the owners of selected items, the roots of component paths,
// pointers that are models) are written as the model itself (`self`) or,
// when `name` knows them, by name and type; any other becomes none. A text
// read gives a named model the handle `stand` answers (0: none). `named`
// false reads the text of files before version 5: selections of the model
// itself or of none, without paths, pointers as numbers.
struct TreeModels {
    std::function<bool(std::uintptr_t model, std::wstring& name, int& type)> name;
    std::function<std::uintptr_t(const std::wstring& name, int type)> stand;
};
std::wstring TreeText(const ElementSpec& tree, std::uintptr_t self, const TreeModels& models);
bool ParseTreeText(const std::wstring& text, std::uintptr_t self, bool named, const TreeModels& models,
                   ElementSpec& tree);

// The text fields and integers of the stand-in's file formats: a text
// field starts with '"' and escapes as model files do.
std::string EncodeFileText(const std::wstring& text);
bool DecodeFileText(const std::string& field, std::wstring& text);
bool ReadFileInt(const std::string& field, int& value);

}  // namespace detail
}  // namespace kitsim
