// The model-file format of the stand-in (see README.md, "Models in
// session"): a model written as the text of its file and read back, the
// element trees of its features included. The requests that load, save and
// back up models, and the paths they use, are in files.cpp.
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <limits>
#include <locale>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "elemtree.h"
#include "modelfile.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

std::wstring Widened(const std::string& text) {
    std::wstring out;
    for (char c : text) out += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return out;
}

// ------------------------------------------------- trees in model files ----
//
// One text per tree: tokens separated by blanks, in pre-order. An element
// is "id flags values... children..." where flags adds 1 multivalued,
// 2 compound, 4 array, and values and children are each a count followed by
// the items. A value is "type null" and its field: a number, a text as
// "length:characters", a selection as "item-type item-id owner path", a
// pointer as "0 number" or, when it is a model, as that model, a transform
// as 16 numbers. A model is "0" (none), "1" (the model itself) or
// "2 name type" (another, by name and type); a path "0" (none) or
// "1 root depth id..." with its root as a model. Older texts (`named`
// false) have the selection as "item-type item-id self" (self 0 or 1), no
// path, and the pointer as a plain number.

struct TreeWriting {
    std::uintptr_t self;
    const TreeModels& models;
};
struct TreeReading {
    std::uintptr_t self;
    bool named;
    const TreeModels& models;
};

void Token(std::wstring& out, const std::string& token) { out += Widened(token) + L" "; }
void TextToken(std::wstring& out, const std::wstring& text) { out += std::to_wstring(text.size()) + L":" + text + L" "; }
std::string DoubleText(double d) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", d);
    return buffer;
}

// A model: none, the model itself, or another by name and type.
void ModelTokens(std::uintptr_t model, const TreeWriting& w, std::wstring& out) {
    std::wstring name;
    int type = 0;
    if (model && model == w.self) {
        Token(out, "1");
    } else if (model && w.models.name && w.models.name(model, name, type)) {
        Token(out, "2");
        TextToken(out, name);
        Token(out, std::to_string(type));
    } else {
        Token(out, "0");
    }
}

void TreeTokens(const ElementSpec& e, const TreeWriting& w, std::wstring& out) {
    Token(out, std::to_string(e.id));
    Token(out, std::to_string((IsMultivalElement(e) ? 1 : 0) | (IsCompoundElement(e) ? 2 : 0) |
                              (IsArrayElement(e) ? 4 : 0)));
    Token(out, std::to_string(e.values.size()));
    for (const ValueSpec& v : e.values) {
        Token(out, std::to_string(v.type));
        Token(out, v.null ? "1" : "0");
        switch (v.type) {
        case PRO_VALUE_TYPE_INT: Token(out, std::to_string(v.i)); break;
        case PRO_VALUE_TYPE_DOUBLE: Token(out, DoubleText(v.d)); break;
        case PRO_VALUE_TYPE_POINTER: {
            std::wstring name;
            int type = 0;
            if (Value(v.p) && (Value(v.p) == w.self || (w.models.name && w.models.name(Value(v.p), name, type)))) {
                ModelTokens(Value(v.p), w, out);
            } else {
                Token(out, "0");
                Token(out, std::to_string(static_cast<unsigned long long>(Value(v.p))));
            }
            break;
        }
        case PRO_VALUE_TYPE_STRING: TextToken(out, Widened(v.s)); break;
        case PRO_VALUE_TYPE_WSTRING: TextToken(out, v.w); break;
        case PRO_VALUE_TYPE_SELECTION:
            Token(out, std::to_string(v.item.type));
            Token(out, std::to_string(v.item.id));
            ModelTokens(Value(v.item.owner), w, out);
            Token(out, v.hasPath ? "1" : "0");
            if (v.hasPath) {
                const int depth = v.path.table_num < 0                      ? 0
                                  : v.path.table_num > PRO_ASMCOMPPATH_SIZE ? PRO_ASMCOMPPATH_SIZE
                                                                            : v.path.table_num;
                ModelTokens(Value(v.path.owner), w, out);
                Token(out, std::to_string(depth));
                for (int k = 0; k < depth; ++k) Token(out, std::to_string(v.path.comp_id_table[k]));
            }
            break;
        case PRO_VALUE_TYPE_TRANSFORM:
            for (int i = 0; i < 16; ++i) Token(out, DoubleText(v.m[i / 4][i % 4]));
            break;
        default: break;
        }
    }
    Token(out, std::to_string(e.children.size()));
    for (const ElementSpec& c : e.children) TreeTokens(c, w, out);
}

class TokenReader {
public:
    explicit TokenReader(const std::wstring& text) : text_(text) {}
    bool Word(std::string& word) {
        const std::size_t end = text_.find(L' ', at_);
        if (end == std::wstring::npos || end == at_) return false;
        word.clear();
        for (std::size_t i = at_; i < end; ++i) {
            if (static_cast<unsigned long>(text_[i]) > 0x7F) return false;
            word += static_cast<char>(text_[i]);
        }
        at_ = end + 1;
        return true;
    }
    bool Long(long long& v) {
        std::string w;
        if (!Word(w)) return false;
        char* end = nullptr;
        v = std::strtoll(w.c_str(), &end, 10);
        return end && *end == '\0';
    }
    bool Int(int& v) {
        long long l = 0;
        if (!Long(l) || l < INT32_MIN || l > INT32_MAX) return false;
        v = static_cast<int>(l);
        return true;
    }
    bool Count(std::size_t& n) {
        long long l = 0;
        if (!Long(l) || l < 0 || static_cast<unsigned long long>(l) > text_.size()) return false;
        n = static_cast<std::size_t>(l);
        return true;
    }
    bool Double(double& d) {
        std::string w;
        if (!Word(w)) return false;
        char* end = nullptr;
        d = std::strtod(w.c_str(), &end);
        return end && *end == '\0';
    }
    bool Text(std::wstring& t) {
        const std::size_t colon = text_.find(L':', at_);
        if (colon == std::wstring::npos) return false;
        std::size_t n = 0;
        for (std::size_t i = at_; i < colon; ++i) {
            if (text_[i] < L'0' || text_[i] > L'9' || n > text_.size()) return false;
            n = n * 10 + static_cast<std::size_t>(text_[i] - L'0');
        }
        if (colon == at_ || colon + 1 + n >= text_.size() || text_[colon + 1 + n] != L' ') return false;
        t = text_.substr(colon + 1, n);
        at_ = colon + 2 + n;
        return true;
    }
    bool AtEnd() const { return at_ == text_.size(); }

private:
    const std::wstring& text_;
    std::size_t at_ = 0;
};

// A model as ModelTokens writes it, as the handle that stands for it.
bool ReadModel(TokenReader& r, const TreeReading& t, int kind, std::uintptr_t& model) {
    std::wstring name;
    int type = 0;
    switch (kind) {
    case 0: model = 0; return true;
    case 1: model = t.self; return true;
    case 2:
        if (!r.Text(name) || !r.Int(type)) return false;
        model = t.models.stand ? t.models.stand(name, type) : 0;
        return true;
    default: return false;
    }
}

bool ReadModel(TokenReader& r, const TreeReading& t, std::uintptr_t& model) {
    int kind = 0;
    return r.Int(kind) && ReadModel(r, t, kind, model);
}

bool ReadSelection(TokenReader& r, const TreeReading& t, ValueSpec& v) {
    int own = 0;
    if (!r.Int(v.item.type) || !r.Int(v.item.id)) return false;
    if (!t.named) {
        if (!r.Int(own) || (own != 0 && own != 1)) return false;
        v.item.owner = own ? reinterpret_cast<ProMdl>(t.self) : nullptr;
        return true;
    }
    std::uintptr_t owner = 0, root = 0;
    int hasPath = 0;
    if (!ReadModel(r, t, owner) || !r.Int(hasPath) || (hasPath != 0 && hasPath != 1)) return false;
    v.item.owner = reinterpret_cast<ProMdl>(owner);
    v.hasPath = hasPath == 1;
    if (!v.hasPath) return true;
    if (!ReadModel(r, t, root) || !r.Int(v.path.table_num) || v.path.table_num < 0 ||
        v.path.table_num > PRO_ASMCOMPPATH_SIZE)
        return false;
    v.path.owner = reinterpret_cast<ProMdl>(root);
    for (int k = 0; k < v.path.table_num; ++k)
        if (!r.Int(v.path.comp_id_table[k])) return false;
    return true;
}

bool ReadValue(TokenReader& r, const TreeReading& t, ValueSpec& v) {
    int null = 0;
    if (!r.Int(v.type) || !r.Int(null) || (null != 0 && null != 1)) return false;
    v.null = null == 1;
    std::wstring text;
    long long pointer = 0;
    int kind = 0;
    std::uintptr_t model = 0;
    switch (v.type) {
    case PRO_VALUE_TYPE_INT: return r.Int(v.i);
    case PRO_VALUE_TYPE_DOUBLE: return r.Double(v.d);
    case PRO_VALUE_TYPE_POINTER:
        if (t.named) {
            if (!r.Int(kind)) return false;
            if (kind != 0) {
                if (!ReadModel(r, t, kind, model)) return false;
                v.p = reinterpret_cast<void*>(model);
                return true;
            }
        }
        if (!r.Long(pointer)) return false;
        v.p = reinterpret_cast<void*>(static_cast<std::uintptr_t>(pointer));
        return true;
    case PRO_VALUE_TYPE_STRING:
        if (!r.Text(text)) return false;
        for (wchar_t c : text) {
            if (static_cast<unsigned long>(c) > 0xFF) return false;
            v.s += static_cast<char>(static_cast<unsigned char>(c));
        }
        return true;
    case PRO_VALUE_TYPE_WSTRING: return r.Text(v.w);
    case PRO_VALUE_TYPE_SELECTION: return ReadSelection(r, t, v);
    case PRO_VALUE_TYPE_TRANSFORM:
        for (int i = 0; i < 16; ++i)
            if (!r.Double(v.m[i / 4][i % 4])) return false;
        return true;
    default: return false;
    }
}

bool ReadElement(TokenReader& r, const TreeReading& t, ElementSpec& e, int depth) {
    int flags = 0;
    std::size_t n = 0;
    if (depth > 100000 || !r.Int(e.id) || !r.Int(flags) || flags < 0 || flags > 7 || !r.Count(n)) return false;
    e.multival = (flags & 1) != 0;
    e.compound = (flags & 2) != 0;
    e.array = (flags & 4) != 0;
    e.values.resize(n);
    for (ValueSpec& v : e.values)
        if (!ReadValue(r, t, v)) return false;
    if (!r.Count(n)) return false;
    e.children.resize(n);
    for (ElementSpec& c : e.children)
        if (!ReadElement(r, t, c, depth + 1)) return false;
    return true;
}

}  // namespace

namespace kitsim {
namespace detail {

std::wstring TreeText(const ElementSpec& tree, std::uintptr_t self, const TreeModels& models) {
    std::wstring out;
    TreeTokens(tree, TreeWriting{self, models}, out);
    return out;
}

bool ParseTreeText(const std::wstring& text, std::uintptr_t self, bool named, const TreeModels& models,
                   ElementSpec& tree) {
    TokenReader r(text);
    ElementSpec e;
    if (!ReadElement(r, TreeReading{self, named, models}, e, 0) || !r.AtEnd()) return false;
    tree = e;
    return true;
}

}  // namespace detail
}  // namespace kitsim

namespace {

// -------------------------------------------------------- the format ----
//
// A model file is text, one record a line, its fields separated by single
// blanks. The first field of a line says what it holds; a text field starts
// with '"' and has every character outside printable ASCII, the blank and
// '%' written as %<hex>; (so it never holds a blank). Numbers are decimal,
// doubles with 17 significant digits ("nan", "inf", "-inf" for those). The
// first line names the format and its version, the last is "end". A record
// that belongs to another (a contour to its surface, a parent to its
// feature ...) follows it directly.
//
// Version 2 added the features, parameters, dimensions, relation sets and
// the solid's data; a version 1 file is read as a model that has none.
// Version 3 added the element trees of features (a feature of an older
// file has none of its own) and the manufacturing data: a manufacturing
// model's solid and tools, the active operation and NC sequence numbers of
// a solid (an older file's model has none).
// Version 4 writes the item types of edges, quilts and notes with the codes
// the kit answers now (6, 57, 68); files before it wrote 21, 38 and 28 for
// them, and are read so.
// Version 5 writes the models a feature's tree names (the owners of
// selected items, the component paths of selections with their roots,
// pointers that are models) by name and type, and adds the external
// references kept by the model's features. Trees of older files have
// selections of the model itself or of none, without paths, and pointers
// as numbers; their features keep no external references.
// The import features made from files ("importfeat" lines) are a kind of
// line added without a new version: a file without them has none.
// The external data of a model (its classes and their slots with typed
// values) and its surface-properties record are lines of their own in
// version 5; a file without them holds none.

const char kMagic[] = "plov2p-sim-model";
const int kFormatVersion = 5;
const int kOldestVersion = 1;

// A wide character as the unsigned number of its own width.
typedef std::make_unsigned<wchar_t>::type WideCode;

std::string EncodeText(const std::wstring& text) {
    std::string out = "\"";
    for (wchar_t wc : text) {
        const unsigned long c = static_cast<WideCode>(wc);
        if (c > 0x20 && c < 0x7F && c != '%') {
            out += static_cast<char>(c);
        } else {
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, "%%%lX;", c);
            out += buffer;
        }
    }
    return out;
}

bool DecodeText(const std::string& field, std::wstring& text) {
    if (field.empty() || field[0] != '"') return false;
    text.clear();
    for (std::size_t i = 1; i < field.size(); ++i) {
        if (field[i] != '%') {
            text += static_cast<wchar_t>(static_cast<unsigned char>(field[i]));
            continue;
        }
        const std::size_t end = field.find(';', i);
        if (end == std::string::npos || end == i + 1 || end - i > 9) return false;
        unsigned long c = 0;
        for (std::size_t k = i + 1; k < end; ++k) {
            const char h = field[k];
            const int digit = h >= '0' && h <= '9' ? h - '0'
                              : h >= 'A' && h <= 'F' ? h - 'A' + 10
                              : h >= 'a' && h <= 'f' ? h - 'a' + 10
                                                     : -1;
            if (digit < 0) return false;
            c = c * 16 + static_cast<unsigned long>(digit);
        }
        if (c > static_cast<unsigned long>(std::numeric_limits<WideCode>::max())) return false;
        text += static_cast<wchar_t>(static_cast<WideCode>(c));
        i = end;
    }
    return true;
}

bool ReadLong(const std::string& field, long long& value) {
    if (field.empty()) return false;
    std::istringstream in(field);
    in.imbue(std::locale::classic());
    in >> value;
    return !in.fail() && in.peek() == std::char_traits<char>::eof();
}

bool ReadInt(const std::string& field, int& value) {
    long long v = 0;
    if (!ReadLong(field, v) || v < INT32_MIN || v > INT32_MAX) return false;
    value = static_cast<int>(v);
    return true;
}

bool ReadShort(const std::string& field, short& value) {
    long long v = 0;
    if (!ReadLong(field, v) || v < SHRT_MIN || v > SHRT_MAX) return false;
    value = static_cast<short>(v);
    return true;
}

bool ReadDouble(const std::string& field, double& value) {
    if (field == "nan") {
        value = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (field == "inf" || field == "-inf") {
        value = field[0] == '-' ? -std::numeric_limits<double>::infinity()
                                : std::numeric_limits<double>::infinity();
        return true;
    }
    if (field.empty()) return false;
    std::istringstream in(field);
    in.imbue(std::locale::classic());
    in >> value;
    return !in.fail() && in.peek() == std::char_traits<char>::eof();
}

bool ReadFlag(const std::string& field, bool& value) {
    int v = 0;
    if (!ReadInt(field, v) || (v != 0 && v != 1)) return false;
    value = v == 1;
    return true;
}

int Flag(bool value) { return value ? 1 : 0; }

// One line being written.
class Line {
public:
    explicit Line(const char* key) { out_.imbue(std::locale::classic()); out_.precision(17); out_ << key; }
    Line& operator<<(long long v) { out_ << ' ' << v; return *this; }
    Line& operator<<(int v) { out_ << ' ' << v; return *this; }
    Line& operator<<(long v) { out_ << ' ' << v; return *this; }
    Line& operator<<(double v) {
        out_ << ' ';
        if (std::isnan(v))
            out_ << "nan";
        else if (std::isinf(v))
            out_ << (v < 0 ? "-inf" : "inf");
        else
            out_ << v;
        return *this;
    }
    Line& operator<<(const std::wstring& text) { out_ << ' ' << EncodeText(text); return *this; }
    Line& Raw(const std::string& field) { out_ << ' ' << field; return *this; }
    std::string str() const { return out_.str() + "\n"; }

private:
    std::ostringstream out_;
};

// Writing: one writer for each part of a model, in file order. A later area
// of the stand-in adds its writer here and the reader of its lines below.
struct Writing {
    const CreoSession& session;
    const Model& model;
    std::uintptr_t self;
    std::string text;
    void Add(const Line& line) { text += line.str(); }
};

// The name and type of a model other than the one written: one of the
// session, or one a component of the model remembers (erased since).
bool ModelName(const Writing& w, std::uintptr_t handle, std::wstring& name, int& type) {
    auto it = w.session.models.find(handle);
    if (it != w.session.models.end()) {
        name = it->second.name;
        type = it->second.type;
        return true;
    }
    for (const Feature& f : w.model.features)
        if (f.component == handle && !f.componentName.empty()) {
            name = f.componentName;
            type = f.componentModelType;
            return true;
        }
    return false;
}

TreeModels TreeModelNames(const Writing& w) {
    TreeModels models;
    models.name = [&w](std::uintptr_t handle, std::wstring& name, int& type) {
        return ModelName(w, handle, name, type);
    };
    return models;
}

void WriteMatrix(Line& line, const double (*m)[4]) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) line << m[i][j];
}

void WriteIdentity(Writing& w) {
    const Model& m = w.model;
    w.Add(Line("name") << m.name);
    w.Add(Line("type") << m.type);
    w.Add(Line("subtype") << m.subtype);
    w.Add(Line("skeleton") << Flag(m.skeleton));
    if (m.generic) {
        auto it = w.session.models.find(m.generic);
        if (it != w.session.models.end()) w.Add(Line("generic") << it->second.name);
    }
    w.Add(Line("units") << m.unitSystem << m.lengthUnit);
    w.Add(Line("verstamp") << m.verstamp);
    w.Add(Line("version") << m.fileVersion);
    w.Add(Line("nextitem") << m.nextItemId);
}

void WriteViews(Writing& w) {
    Line current("viewmatrix");
    WriteMatrix(current, w.model.viewMatrix);
    w.Add(current);
    for (const View& v : w.model.views) {
        Line line("view");
        line << v.name;
        WriteMatrix(line, v.matrix);
        w.Add(line);
    }
}

void WriteLayers(Writing& w) {
    for (const Layer& l : w.model.layers) {
        w.Add(Line("layer") << l.id << l.display << l.name);
        for (const LayerItem& item : l.items) {
            Line line("layeritem");
            line << item.type << item.id;
            if (item.owner == w.self) {
                line.Raw("self");
            } else {
                auto it = w.session.models.find(item.owner);
                if (it == w.session.models.end())
                    line.Raw("none");
                else
                    line << it->second.name << it->second.type;
            }
            w.Add(line);
        }
    }
}

void WriteGeometry(Writing& w) {
    for (const Note& n : w.model.notes) w.Add(Line("note") << n.id);
    for (const Surface& srf : w.model.surfaces) {
        w.Add(Line("surface") << srf.id << srf.type << srf.feature << srf.normal[0] << srf.normal[1]
                              << srf.normal[2] << srf.origin[0] << srf.origin[1] << srf.origin[2]);
        for (const Contour& c : srf.contours) {
            w.Add(Line("contour") << c.traversal);
            for (const Edge& e : c.edges) w.Add(Line("edge") << e.id << e.type);
        }
    }
    for (const Quilt& q : w.model.quilts) w.Add(Line("quilt") << q.id << q.feature);
}

void WriteFeatures(Writing& w) {
    for (const Feature& f : w.model.features) {
        w.Add(Line("feature") << f.id << f.type << f.status << Flag(f.incomplete) << f.group << Flag(f.ncseq)
                              << Flag(f.flexible) << f.name);
        for (int parent : f.parents) w.Add(Line("parent") << parent);
        for (const FeatureItem& item : f.items)
            w.Add(Line("featitem") << item.type << item.id << Flag(item.inactive) << item.name);
        if (f.component) {
            // The placed model by name and type; one not in session as the
            // feature remembers it.
            std::wstring name = f.componentName;
            int type = f.componentModelType;
            auto it = w.session.models.find(f.component);
            if (it != w.session.models.end()) {
                name = it->second.name;
                type = it->second.type;
            }
            Line line("component");
            line << name << type << f.componentType;
            WriteMatrix(line, f.placement);
            w.Add(line);
        }
        for (const auto& item : f.variantItems) w.Add(Line("variantitem") << item.first << item.second);
        if (f.hasTree) w.Add(Line("tree") << TreeText(f.tree, w.self, TreeModelNames(w)));
        if (f.isShrinkwrap) {
            // The source by name and type, the options, the source's box.
            const ShrinkwrapRecord& sw = f.shrinkwrap;
            w.Add(Line("shrinkwrap") << sw.sourceName << sw.sourceType << sw.method << sw.quality
                                     << Flag(sw.autoHoleFilling) << sw.format << sw.boxMin[0] << sw.boxMin[1]
                                     << sw.boxMin[2] << sw.boxMax[0] << sw.boxMax[1] << sw.boxMax[2]);
        }
    }
    if (w.model.insertAfter) w.Add(Line("insertafter") << w.model.insertAfter);
}

// The root of a path: the model itself, another by name and type, or none.
void WritePathRoot(Line& line, const Writing& w, const ProAsmcomppath& path, const std::wstring& name, int type) {
    const std::uintptr_t root = reinterpret_cast<std::uintptr_t>(path.owner);
    std::wstring known;
    int knownType = 0;
    if (root && root == w.self) {
        line.Raw("self");
    } else if (root && ModelName(w, root, known, knownType)) {
        line << known << knownType;
    } else if (!root && !name.empty()) {
        line << name << type;   // read from a file, its root not in session
    } else {
        line.Raw("none");
    }
    const int depth = path.table_num < 0 ? 0 : path.table_num > PRO_ASMCOMPPATH_SIZE ? PRO_ASMCOMPPATH_SIZE : path.table_num;
    line << depth;
    for (int k = 0; k < depth; ++k) line << path.comp_id_table[k];
}

// The external references that point to the model's features.
void WriteExternalRefs(Writing& w) {
    const World& world = TheWorld();
    auto it = world.externalRefs.find(w.self);
    if (it == world.externalRefs.end()) return;
    for (const ExternalRefRecord& e : it->second) {
        if (!FeatureById(w.model, e.referencedFeature)) continue;
        Line line("extref");
        line << e.referencedFeature << e.ownerFeature;
        WritePathRoot(line, w, e.own, e.ownRoot, e.ownRootType);
        WritePathRoot(line, w, e.referenced, e.referencedRoot, e.referencedRootType);
        w.Add(line);
    }
}

void WriteParams(Writing& w) {
    for (const auto& owner : w.model.params)
        for (const Param& p : owner.second)
            w.Add(Line("param") << owner.first.first << owner.first.second << p.name << p.value.type << p.value.d
                                << p.value.i << static_cast<int>(p.value.b) << p.value.s << p.description);
}

void WriteDimensions(Writing& w) {
    for (const Dimension& d : w.model.dimensions) {
        w.Add(Line("dimension") << d.id << d.feature << d.type << d.tolType << d.bound << Flag(d.regenNegative)
                                << Flag(d.relDriven) << Flag(d.shown) << d.value << d.symbol);
        for (const std::wstring& text : d.text) w.Add(Line("dimtext") << text);
        for (const std::wstring& text : d.symtext) w.Add(Line("dimsymtext") << text);
    }
}

void WriteRelsets(Writing& w) {
    for (const RelationSet& r : w.model.relsets) {
        w.Add(Line("relset") << r.ownerType << r.ownerId);
        for (const std::wstring& text : r.lines) w.Add(Line("relation") << text);
    }
}

void WriteSolid(Writing& w) {
    const Model& m = w.model;
    w.Add(Line("accuracy") << m.accuracyType << m.accuracy);
    w.Add(Line("regenerated") << m.regenerations << m.lastRegenerationFlags);
    if (!m.importedFrom.empty() || m.importType) w.Add(Line("imported") << m.importType << m.importedFrom);
    w.Add(Line("outline") << m.outlineMin[0] << m.outlineMin[1] << m.outlineMin[2] << m.outlineMax[0]
                          << m.outlineMax[1] << m.outlineMax[2]);
}

// The shapes of curve items and edges: the line's ends, the arc's
// vectors, origin, angles and radius, then the polyline's points.
void WriteCurves(Writing& w) {
    for (const auto& entry : w.model.curveGeom) {
        const CurveGeom& g = entry.second;
        Line line("curve");
        line << entry.first << g.type;
        for (const double* v : {g.line.end1, g.line.end2, g.arc.vector1, g.arc.vector2, g.arc.origin})
            line << v[0] << v[1] << v[2];
        line << g.arc.start_angle << g.arc.end_angle << g.arc.radius << static_cast<int>(g.points.size());
        for (const Xyz& p : g.points) line << p[0] << p[1] << p[2];
        w.Add(line);
    }
}

// Frames of coordinate systems, positions of datum points, the surfaces of
// quilts.
void WriteDatums(Writing& w) {
    for (const auto& entry : w.model.csysFrames) {
        Line line("csysframe");
        line << entry.first;
        for (const double* v : {entry.second.origin, entry.second.axes[0], entry.second.axes[1], entry.second.axes[2]})
            line << v[0] << v[1] << v[2];
        w.Add(line);
    }
    for (const auto& entry : w.model.pointPositions)
        w.Add(Line("pointat") << entry.first << entry.second[0] << entry.second[1] << entry.second[2]);
    for (const auto& entry : w.model.quiltSurfaces)
        for (int surface : entry.second) w.Add(Line("quiltsurface") << entry.first << surface);
}

// A model placed or named by another, by name and type; "none" when it is
// not in session and not remembered.
void WriteNamedModel(Line& line, const CreoSession& s, std::uintptr_t handle, const std::wstring& name,
                     int type) {
    auto it = s.models.find(handle);
    if (it != s.models.end())
        line << it->second.name << it->second.type;
    else if (!name.empty())
        line << name << type;
    else
        line.Raw("none");
}

void WriteMfg(Writing& w) {
    const Manufacturing& mfg = w.model.mfg;
    if (mfg.solid) {
        auto it = w.session.models.find(mfg.solid);
        if (it != w.session.models.end()) w.Add(Line("mfgsolid") << it->second.name);
    }
    for (const Tool& t : mfg.tools) {
        w.Add(Line("tool") << t.type << t.id);
        if (t.attribute) w.Add(Line("toolattr") << t.attribute);
        if (t.model) {
            Line line("toolmodel");
            WriteNamedModel(line, w.session, t.model, t.modelName, t.modelType);
            w.Add(line);
        }
        for (const ToolParam& p : t.params)
            w.Add(Line("toolparam") << p.name << p.value.type << p.value.d << p.value.i
                                    << static_cast<int>(p.value.b) << p.value.s);
    }
    if (mfg.activeOperation) w.Add(Line("activeoper") << mfg.activeOperation);
    if (mfg.activeFixture) w.Add(Line("activefixt") << mfg.activeFixture);
    for (const auto& n : mfg.ncseqNumbers) w.Add(Line("ncseqnum") << n.first << n.second);
}

// The import features made from files: feature, source type, the three
// flags, the body, the placed box and the file.
void WriteImports(Writing& w) {
    for (const auto& entry : w.model.importFeatures) {
        if (!HasFeature(w.model, entry.first)) continue;
        const ImportRecord& r = entry.second;
        w.Add(Line("importfeat") << entry.first << r.sourceType << Flag(r.joinSurfaces) << Flag(r.makeSolid)
                                 << Flag(r.cut) << Flag(r.solidBody) << r.min[0] << r.min[1] << r.min[2]
                                 << r.max[0] << r.max[1] << r.max[2] << r.file);
    }
}

// A byte field: "x" and two hexadecimal digits a byte.
std::string BytesField(const unsigned char* bytes, std::size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string out = "x";
    for (std::size_t k = 0; k < size; ++k) {
        out += digits[bytes[k] >> 4];
        out += digits[bytes[k] & 0x0f];
    }
    return out;
}

bool ReadBytesField(const std::string& field, std::vector<unsigned char>& bytes) {
    if (field.empty() || field[0] != 'x' || field.size() % 2 != 1) return false;
    bytes.clear();
    auto digit = [](char h) {
        return h >= '0' && h <= '9' ? h - '0' : h >= 'a' && h <= 'f' ? h - 'a' + 10 : -1;
    };
    for (std::size_t k = 1; k < field.size(); k += 2) {
        const int hi = digit(field[k]), lo = digit(field[k + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes.push_back(static_cast<unsigned char>(hi * 16 + lo));
    }
    return true;
}

// External data: each class, then its slots (identifier, name, data type and
// the value of that type; a slot never written has type 0 and no value);
// the surface-properties record when a byte of it is not zero.
void WriteExtdata(Writing& w) {
    for (const ExtdataClassState& c : w.model.extdata) {
        w.Add(Line("extclass") << c.name);
        for (const ExtdataSlotState& s : c.slots) {
            Line line("extslot");
            line << s.id << s.name << s.type;
            if (s.type == PRO_INTEGER_TYPE) line << s.i;
            else if (s.type == PRO_DOUBLE_TYPE) line << s.d;
            else if (s.type == PRO_WIDE_STRING_TYPE) line << s.text;
            else if (s.type != 0) line.Raw(BytesField(s.bytes.data(), s.bytes.size()));
            w.Add(line);
        }
    }
    const unsigned char* props = w.model.surfaceProps;
    const std::size_t size = sizeof w.model.surfaceProps;
    bool any = false;
    for (std::size_t k = 0; k < size; ++k) any = any || props[k] != 0;
    if (any) w.Add(Line("surfprops").Raw(BytesField(props, size)));
}

// A drawing's or format's sheets (the format by name and type, "none"
// without one), the solids it shows and its general views (the solid last,
// by name and type). Only drawings and formats have these lines.
void WriteDrawing(Writing& w) {
    const DrawingPart& d = w.model.drawing;
    for (const DrawingSheet& sh : d.sheets) {
        Line line("sheet");
        line << sh.size;
        WriteMatrix(line, sh.transform);
        line << sh.formatSheet;
        WriteNamedModel(line, w.session, sh.format, sh.formatName, PRO_MDL_DRAWING_FORMAT);
        w.Add(line);
    }
    for (std::uintptr_t solid : d.solids) {
        auto it = w.session.models.find(solid);
        if (it != w.session.models.end()) w.Add(Line("dwgsolid") << it->second.name << it->second.type);
    }
    for (const DrawingView& v : d.views) {
        Line line("dwgview");
        line << v.sheet << Flag(v.exploded) << v.position[0] << v.position[1] << v.position[2] << v.scale;
        for (int k : v.display) line << k;
        WriteMatrix(line, v.orientation);
        WriteNamedModel(line, w.session, v.solid, v.solidName, v.solidType);
        w.Add(line);
    }
}

void (*const kWriters[])(Writing&) = {WriteIdentity, WriteViews,      WriteLayers,  WriteGeometry,
                                      WriteFeatures, WriteExternalRefs, WriteParams, WriteDimensions,
                                      WriteRelsets,  WriteSolid,      WriteCurves,  WriteDatums,
                                      WriteMfg,      WriteExtdata,    WriteDrawing, WriteImports};

}  // namespace

namespace kitsim {
namespace detail {

std::string ModelText(const CreoSession& s, const Model& m, std::uintptr_t self) {
    Writing w{s, m, self, std::string()};
    w.Add(Line(kMagic) << kFormatVersion);
    for (auto writer : kWriters) writer(w);
    w.Add(Line("end"));
    return w.text;
}

}  // namespace detail
}  // namespace kitsim

namespace {

// Reading: each kind of line has its reader, which checks its fields. A
// record that others follow is "open" until a line of another record
// starts; the lines that belong to it must follow it directly.
struct Reading {
    CreoSession& session;
    Model& model;
    std::uintptr_t self;
    Pending& pending;
    Layer* layer = nullptr;
    Surface* surface = nullptr;
    Contour* contour = nullptr;
    Feature* feature = nullptr;
    Dimension* dimension = nullptr;
    RelationSet* relset = nullptr;
    Tool* tool = nullptr;
    ExtdataClassState* extclass = nullptr;
    bool named = false;
    bool typed = false;
    int version = kFormatVersion;
    // Closes the open records: a new record starts.
    void Start() {
        layer = nullptr;
        surface = nullptr;
        contour = nullptr;
        feature = nullptr;
        dimension = nullptr;
        relset = nullptr;
        tool = nullptr;
        extclass = nullptr;
    }
};
using Fields = std::vector<std::string>;

// An item type field. Files before version 4 wrote edges as 21, quilts as
// 38 and notes as 28.
bool ReadItemType(const Reading& r, const std::string& field, int& type) {
    if (!ReadInt(field, type)) return false;
    if (r.version < 4) {
        static const std::pair<int, int> kEarlier[] = {{21, PRO_EDGE}, {38, PRO_QUILT}, {28, PRO_NOTE}};
        for (const auto& code : kEarlier)
            if (type == code.first) {
                type = code.second;
                break;
            }
    }
    return true;
}

bool ReadMatrix(const Fields& f, std::size_t first, double (*m)[4]) {
    if (f.size() != first + 16) return false;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (!ReadDouble(f[first + static_cast<std::size_t>(i * 4 + j)], m[i][j])) return false;
    return true;
}

bool ReadName(Reading& r, const Fields& f) {
    r.Start();
    r.named = f.size() == 2 && DecodeText(f[1], r.model.name) && !r.model.name.empty();
    return r.named;
}
bool ReadType(Reading& r, const Fields& f) {
    r.Start();
    r.typed = f.size() == 2 && ReadInt(f[1], r.model.type);
    return r.typed;
}
bool ReadSubtype(Reading& r, const Fields& f) { r.Start(); return f.size() == 2 && ReadInt(f[1], r.model.subtype); }
bool ReadSkeleton(Reading& r, const Fields& f) { r.Start(); return f.size() == 2 && ReadFlag(f[1], r.model.skeleton); }
// Earlier files kept a variant flag of the model; a model of the session
// is never a variant model, so the flag is read and dropped.
bool ReadVariant(Reading& r, const Fields& f) {
    r.Start();
    bool dropped = false;
    return f.size() == 2 && ReadFlag(f[1], dropped);
}
bool ReadGeneric(Reading& r, const Fields& f) {
    r.Start();
    std::wstring name;
    if (f.size() != 2 || !DecodeText(f[1], name) || !r.typed) return false;
    // The generic is found in session; without it the model is no instance.
    r.model.generic = ModelByName(r.session, name, r.model.type);
    return true;
}
bool ReadUnits(Reading& r, const Fields& f) {
    r.Start();
    return f.size() == 3 && DecodeText(f[1], r.model.unitSystem) && DecodeText(f[2], r.model.lengthUnit);
}
bool ReadVerstamp(Reading& r, const Fields& f) {
    r.Start();
    long long v = 0;
    if (f.size() != 2 || !ReadLong(f[1], v) || v < LONG_MIN || v > LONG_MAX) return false;
    r.model.verstamp = static_cast<long>(v);
    return true;
}
bool ReadVersion(Reading& r, const Fields& f) { r.Start(); return f.size() == 2 && ReadInt(f[1], r.model.fileVersion); }
bool ReadNextItem(Reading& r, const Fields& f) { r.Start(); return f.size() == 2 && ReadInt(f[1], r.model.nextItemId); }
bool ReadViewMatrix(Reading& r, const Fields& f) { r.Start(); return ReadMatrix(f, 1, r.model.viewMatrix); }
bool ReadView(Reading& r, const Fields& f) {
    r.Start();
    View v;
    if (f.size() < 2 || !DecodeText(f[1], v.name) || !ReadMatrix(f, 2, v.matrix)) return false;
    r.model.views.push_back(v);
    return true;
}
bool ReadLayer(Reading& r, const Fields& f) {
    r.Start();
    Layer l;
    if (f.size() != 4 || !ReadInt(f[1], l.id) || !ReadInt(f[2], l.display) || !DecodeText(f[3], l.name))
        return false;
    r.model.layers.push_back(l);
    r.layer = &r.model.layers.back();
    return true;
}
bool ReadLayerItem(Reading& r, const Fields& f) {
    LayerItem item;
    if (!r.layer || f.size() < 4 || !ReadItemType(r, f[1], item.type) || !ReadInt(f[2], item.id)) return false;
    if (f.size() == 4 && f[3] == "self") {
        item.owner = r.self;
    } else if (f.size() == 4 && f[3] == "none") {
        item.owner = 0;
    } else {
        NamedModel owner;
        if (f.size() != 5 || !DecodeText(f[3], owner.name) || !ReadInt(f[4], owner.type)) return false;
        // Found in session once the models the file places are there.
        r.pending.owners.push_back(
            PendingOwner{r.model.layers.size() - 1, r.layer->items.size(), owner});
    }
    r.layer->items.push_back(item);
    return true;
}
bool ReadNote(Reading& r, const Fields& f) {
    r.Start();
    Note n;
    if (f.size() != 2 || !ReadInt(f[1], n.id)) return false;
    r.model.notes.push_back(n);
    return true;
}
bool ReadSurface(Reading& r, const Fields& f) {
    r.Start();
    Surface srf;
    if (f.size() != 10 || !ReadInt(f[1], srf.id) || !ReadInt(f[2], srf.type) || !ReadInt(f[3], srf.feature))
        return false;
    for (int k = 0; k < 3; ++k)
        if (!ReadDouble(f[4 + static_cast<std::size_t>(k)], srf.normal[k]) ||
            !ReadDouble(f[7 + static_cast<std::size_t>(k)], srf.origin[k]))
            return false;
    r.model.surfaces.push_back(srf);
    r.surface = &r.model.surfaces.back();
    return true;
}
bool ReadContour(Reading& r, const Fields& f) {
    Contour c;
    if (!r.surface || f.size() != 2 || !ReadInt(f[1], c.traversal)) return false;
    r.surface->contours.push_back(c);
    r.contour = &r.surface->contours.back();
    return true;
}
bool ReadEdge(Reading& r, const Fields& f) {
    Edge e;
    if (!r.contour || f.size() != 3 || !ReadInt(f[1], e.id) || !ReadInt(f[2], e.type)) return false;
    r.contour->edges.push_back(e);
    return true;
}
bool ReadQuilt(Reading& r, const Fields& f) {
    r.Start();
    Quilt q;
    if (f.size() != 3 || !ReadInt(f[1], q.id) || !ReadInt(f[2], q.feature)) return false;
    r.model.quilts.push_back(q);
    return true;
}
bool ReadFeature(Reading& r, const Fields& f) {
    r.Start();
    Feature feat;
    if (f.size() != 9 || !ReadInt(f[1], feat.id) || !ReadInt(f[2], feat.type) || !ReadInt(f[3], feat.status) ||
        !ReadFlag(f[4], feat.incomplete) || !ReadInt(f[5], feat.group) || !ReadFlag(f[6], feat.ncseq) ||
        !ReadFlag(f[7], feat.flexible) || !DecodeText(f[8], feat.name))
        return false;
    r.model.features.push_back(feat);
    r.feature = &r.model.features.back();
    return true;
}
bool ReadParent(Reading& r, const Fields& f) {
    int parent = 0;
    if (!r.feature || f.size() != 2 || !ReadInt(f[1], parent)) return false;
    r.feature->parents.push_back(parent);
    return true;
}
bool ReadFeatureItem(Reading& r, const Fields& f) {
    FeatureItem item;
    if (!r.feature || f.size() != 5 || !ReadItemType(r, f[1], item.type) || !ReadInt(f[2], item.id) ||
        !ReadFlag(f[3], item.inactive) || !DecodeText(f[4], item.name))
        return false;
    r.feature->items.push_back(item);
    return true;
}
bool ReadComponent(Reading& r, const Fields& f) {
    NamedModel placed;
    // One component line a feature.
    const std::size_t index = r.model.features.size() - 1;
    std::vector<PendingComponent>& placing = r.pending.components;
    if (!r.feature || (!placing.empty() && placing.back().feature == index) || f.size() != 20 ||
        !DecodeText(f[1], placed.name) || !ReadInt(f[2], placed.type) ||
        !ReadInt(f[3], r.feature->componentType) || !ReadMatrix(f, 4, r.feature->placement))
        return false;
    placing.push_back(PendingComponent{index, placed});
    return true;
}
bool ReadVariantItem(Reading& r, const Fields& f) {
    std::pair<int, int> item;
    if (!r.feature || f.size() != 3 || !ReadItemType(r, f[1], item.first) || !ReadInt(f[2], item.second))
        return false;
    r.feature->variantItems.push_back(item);
    return true;
}
bool ReadShrinkwrap(Reading& r, const Fields& f) {
    if (!r.feature || r.feature->isShrinkwrap || f.size() != 13) return false;
    ShrinkwrapRecord sw;
    if (!DecodeText(f[1], sw.sourceName) || !ReadInt(f[2], sw.sourceType) || !ReadInt(f[3], sw.method) ||
        !ReadInt(f[4], sw.quality) || !ReadFlag(f[5], sw.autoHoleFilling) || !ReadInt(f[6], sw.format))
        return false;
    for (std::size_t k = 0; k < 3; ++k)
        if (!ReadDouble(f[7 + k], sw.boxMin[k]) || !ReadDouble(f[10 + k], sw.boxMax[k])) return false;
    // The source is found again by name and type while it is in session.
    sw.source = ModelByName(r.session, sw.sourceName, sw.sourceType);
    r.feature->isShrinkwrap = true;
    r.feature->shrinkwrap = sw;
    return true;
}
bool ReadTree(Reading& r, const Fields& f) {
    std::wstring text;
    ElementSpec tree;
    TreeModels models;
    std::vector<PendingTreeModel>& named = r.pending.treeModels;
    // One standing handle per model named in the file.
    models.stand = [&named](const std::wstring& name, int type) {
        for (const PendingTreeModel& t : named)
            if (t.model.type == type && SameName(t.model.name, name)) return t.stand;
        named.push_back(PendingTreeModel{NamedModel{name, type}, NewHandle()});
        return named.back().stand;
    };
    if (!r.feature || r.feature->hasTree || f.size() != 2 || !DecodeText(f[1], text) ||
        !ParseTreeText(text, r.self, r.version >= 5, models, tree))
        return false;
    SetTree(*r.feature, tree);
    return true;
}

// A path as WritePathRoot writes it, from field `at` on; a root named by
// name and type stays null with its name in `name` and `type`.
bool ReadPath(const Reading& r, const Fields& f, std::size_t& at, ProAsmcomppath& path, std::wstring& name,
              int& type) {
    path = ProAsmcomppath{nullptr, {}, 0};
    if (at >= f.size()) return false;
    if (f[at] == "self") {
        path.owner = reinterpret_cast<ProMdl>(r.self);
        ++at;
    } else if (f[at] == "none") {
        ++at;
    } else {
        if (at + 1 >= f.size() || !DecodeText(f[at], name) || name.empty() || !ReadInt(f[at + 1], type))
            return false;
        at += 2;
    }
    if (at >= f.size() || !ReadInt(f[at], path.table_num) || path.table_num < 0 ||
        path.table_num > PRO_ASMCOMPPATH_SIZE || f.size() - at - 1 < static_cast<std::size_t>(path.table_num))
        return false;
    ++at;
    for (int k = 0; k < path.table_num; ++k)
        if (!ReadInt(f[at++], path.comp_id_table[k])) return false;
    return true;
}

bool ReadExternalRef(Reading& r, const Fields& f) {
    r.Start();
    ExternalRefRecord e;
    std::size_t at = 3;
    if (r.version < 5 || f.size() < 3 || !ReadInt(f[1], e.referencedFeature) || !ReadInt(f[2], e.ownerFeature) ||
        !FeatureById(r.model, e.referencedFeature) || !ReadPath(r, f, at, e.own, e.ownRoot, e.ownRootType) ||
        !ReadPath(r, f, at, e.referenced, e.referencedRoot, e.referencedRootType) || at != f.size())
        return false;
    r.pending.externalRefs.push_back(e);
    return true;
}
bool ReadInsertAfter(Reading& r, const Fields& f) {
    r.Start();
    return f.size() == 2 && ReadInt(f[1], r.model.insertAfter);
}
bool ReadParam(Reading& r, const Fields& f) {
    r.Start();
    std::pair<int, int> owner;
    Param p;
    if (f.size() != 10 || !ReadItemType(r, f[1], owner.first) || !ReadInt(f[2], owner.second) ||
        !DecodeText(f[3], p.name) || p.name.empty() || !ReadInt(f[4], p.value.type) ||
        !ReadDouble(f[5], p.value.d) || !ReadInt(f[6], p.value.i) || !ReadShort(f[7], p.value.b) ||
        !DecodeText(f[8], p.value.s) || !DecodeText(f[9], p.description))
        return false;
    r.model.params[owner].push_back(p);
    return true;
}
bool ReadDimension(Reading& r, const Fields& f) {
    r.Start();
    Dimension d;
    if (f.size() != 11 || !ReadInt(f[1], d.id) || !ReadInt(f[2], d.feature) || !ReadInt(f[3], d.type) ||
        !ReadInt(f[4], d.tolType) || !ReadInt(f[5], d.bound) || !ReadFlag(f[6], d.regenNegative) ||
        !ReadFlag(f[7], d.relDriven) || !ReadFlag(f[8], d.shown) || !ReadDouble(f[9], d.value) ||
        !DecodeText(f[10], d.symbol))
        return false;
    r.model.dimensions.push_back(d);
    r.dimension = &r.model.dimensions.back();
    return true;
}
bool ReadDimensionText(Reading& r, const Fields& f) {
    std::wstring text;
    if (!r.dimension || f.size() != 2 || !DecodeText(f[1], text)) return false;
    r.dimension->text.push_back(text);
    return true;
}
bool ReadDimensionSymtext(Reading& r, const Fields& f) {
    std::wstring text;
    if (!r.dimension || f.size() != 2 || !DecodeText(f[1], text)) return false;
    r.dimension->symtext.push_back(text);
    return true;
}
bool ReadRelset(Reading& r, const Fields& f) {
    r.Start();
    RelationSet set;
    if (f.size() != 3 || !ReadItemType(r, f[1], set.ownerType) || !ReadInt(f[2], set.ownerId)) return false;
    r.model.relsets.push_back(set);
    r.relset = &r.model.relsets.back();
    return true;
}
bool ReadRelation(Reading& r, const Fields& f) {
    std::wstring text;
    if (!r.relset || f.size() != 2 || !DecodeText(f[1], text)) return false;
    r.relset->lines.push_back(text);
    return true;
}
bool ReadAccuracy(Reading& r, const Fields& f) {
    r.Start();
    return f.size() == 3 && ReadInt(f[1], r.model.accuracyType) && ReadDouble(f[2], r.model.accuracy);
}
bool ReadRegenerated(Reading& r, const Fields& f) {
    r.Start();
    return f.size() == 3 && ReadInt(f[1], r.model.regenerations) && ReadInt(f[2], r.model.lastRegenerationFlags);
}
bool ReadImported(Reading& r, const Fields& f) {
    r.Start();
    return f.size() == 3 && ReadInt(f[1], r.model.importType) && DecodeText(f[2], r.model.importedFrom);
}
bool ReadOutline(Reading& r, const Fields& f) {
    r.Start();
    if (f.size() != 7) return false;
    for (std::size_t k = 0; k < 3; ++k)
        if (!ReadDouble(f[1 + k], r.model.outlineMin[k]) || !ReadDouble(f[4 + k], r.model.outlineMax[k]))
            return false;
    return true;
}

bool ReadCurve(Reading& r, const Fields& f) {
    r.Start();
    const std::size_t fixed = 3 + 15 + 3 + 1;
    int id = 0, count = 0;
    CurveGeom g;
    if (f.size() < fixed || !ReadInt(f[1], id) || !ReadInt(f[2], g.type) || !ReadInt(f[fixed - 1], count) ||
        count < 0 || f.size() != fixed + 3 * static_cast<std::size_t>(count))
        return false;
    std::size_t k = 3;
    for (double* v : {g.line.end1, g.line.end2, g.arc.vector1, g.arc.vector2, g.arc.origin})
        for (int i = 0; i < 3; ++i)
            if (!ReadDouble(f[k++], v[i])) return false;
    if (!ReadDouble(f[k++], g.arc.start_angle) || !ReadDouble(f[k++], g.arc.end_angle) ||
        !ReadDouble(f[k++], g.arc.radius))
        return false;
    for (int n = 0; n < count; ++n) {
        Xyz p{};
        for (std::size_t i = 0; i < 3; ++i)
            if (!ReadDouble(f[fixed + 3 * static_cast<std::size_t>(n) + i], p[i])) return false;
        g.points.push_back(p);
    }
    r.model.curveGeom[id] = g;
    return true;
}
bool ReadMfgSolid(Reading& r, const Fields& f) {
    r.Start();
    if (r.pending.hasMfgSolid || f.size() != 2 || !DecodeText(f[1], r.pending.mfgSolid.name)) return false;
    r.pending.mfgSolid.type = PRO_MDL_ASSEMBLY;
    r.pending.hasMfgSolid = true;
    return true;
}
bool ReadTool(Reading& r, const Fields& f) {
    r.Start();
    Tool t;
    if (f.size() != 3 || !ReadInt(f[1], t.type) || !DecodeText(f[2], t.id) || t.id.empty()) return false;
    r.model.mfg.tools.push_back(t);
    r.tool = &r.model.mfg.tools.back();
    return true;
}
bool ReadToolModel(Reading& r, const Fields& f) {
    PendingToolModel placed{r.model.mfg.tools.size() - 1, NamedModel()};
    // One tool model a tool; "none": a model not remembered.
    if (!r.tool || r.tool->model || r.tool->modelType) return false;
    if (f.size() == 2 && f[1] == "none") {
        r.tool->model = NewHandle();   // names no model
        return true;
    }
    if (f.size() != 3 || !DecodeText(f[1], placed.model.name) || !ReadInt(f[2], placed.model.type)) return false;
    r.tool->modelName = placed.model.name;
    r.tool->modelType = placed.model.type;
    r.pending.toolModels.push_back(placed);
    return true;
}
bool ReadToolAttr(Reading& r, const Fields& f) {
    return r.tool && f.size() == 2 && ReadInt(f[1], r.tool->attribute);
}
bool ReadToolParam(Reading& r, const Fields& f) {
    ToolParam p;
    if (!r.tool || f.size() != 7 || !DecodeText(f[1], p.name) || p.name.empty() || !ReadInt(f[2], p.value.type) ||
        !ReadDouble(f[3], p.value.d) || !ReadInt(f[4], p.value.i) || !ReadShort(f[5], p.value.b) ||
        !DecodeText(f[6], p.value.s))
        return false;
    r.tool->params.push_back(p);
    return true;
}
bool ReadActiveOperation(Reading& r, const Fields& f) {
    r.Start();
    return f.size() == 2 && ReadInt(f[1], r.model.mfg.activeOperation);
}
bool ReadActiveFixture(Reading& r, const Fields& f) {
    r.Start();
    return f.size() == 2 && ReadInt(f[1], r.model.mfg.activeFixture);
}
bool ReadNcseqNumber(Reading& r, const Fields& f) {
    r.Start();
    int feature = 0, number = 0;
    if (f.size() != 3 || !ReadInt(f[1], feature) || !ReadInt(f[2], number)) return false;
    r.model.mfg.ncseqNumbers[feature] = number;
    return true;
}

bool ReadExtclass(Reading& r, const Fields& f) {
    r.Start();
    ExtdataClassState c;
    if (f.size() != 2 || !DecodeText(f[1], c.name) || c.name.empty()) return false;
    for (const ExtdataClassState& other : r.model.extdata)
        if (other.name == c.name) return false;
    r.model.extdata.push_back(c);
    r.extclass = &r.model.extdata.back();
    return true;
}
// A slot follows its class.
bool ReadExtslot(Reading& r, const Fields& f) {
    if (!r.extclass || f.size() < 4) return false;
    ExtdataSlotState s;
    if (!ReadInt(f[1], s.id) || !DecodeText(f[2], s.name) || !ReadInt(f[3], s.type)) return false;
    bool ok = false;
    switch (s.type) {
    case 0: ok = f.size() == 4; break;
    case PRO_INTEGER_TYPE: ok = f.size() == 5 && ReadInt(f[4], s.i); break;
    case PRO_DOUBLE_TYPE: ok = f.size() == 5 && ReadDouble(f[4], s.d); break;
    case PRO_WIDE_STRING_TYPE: ok = f.size() == 5 && DecodeText(f[4], s.text); break;
    case PRO_STREAM_TYPE:
    case PRO_CHAPTER_TYPE: ok = f.size() == 5 && ReadBytesField(f[4], s.bytes); break;
    default: break;
    }
    if (!ok || s.id <= 0 || s.id == INT32_MAX) return false;
    r.extclass->slots.push_back(s);
    if (r.model.nextSlotId <= s.id) r.model.nextSlotId = s.id + 1;
    return true;
}
bool ReadSurfprops(Reading& r, const Fields& f) {
    r.Start();
    std::vector<unsigned char> bytes;
    if (f.size() != 2 || !ReadBytesField(f[1], bytes) || bytes.size() != sizeof r.model.surfaceProps) return false;
    std::memcpy(r.model.surfaceProps, bytes.data(), bytes.size());
    return true;
}

bool ReadCsysFrame(Reading& r, const Fields& f) {
    r.Start();
    int id = 0;
    CsysFrame frame;
    if (f.size() != 14 || !ReadInt(f[1], id)) return false;
    std::size_t k = 2;
    for (double* v : {frame.origin, frame.axes[0], frame.axes[1], frame.axes[2]})
        for (int i = 0; i < 3; ++i)
            if (!ReadDouble(f[k++], v[i])) return false;
    r.model.csysFrames[id] = frame;
    return true;
}
bool ReadPointAt(Reading& r, const Fields& f) {
    r.Start();
    int id = 0;
    Xyz p{};
    if (f.size() != 5 || !ReadInt(f[1], id)) return false;
    for (std::size_t i = 0; i < 3; ++i)
        if (!ReadDouble(f[2 + i], p[i])) return false;
    r.model.pointPositions[id] = p;
    return true;
}
bool ReadQuiltSurface(Reading& r, const Fields& f) {
    r.Start();
    int quilt = 0, surface = 0;
    if (f.size() != 3 || !ReadInt(f[1], quilt) || !ReadInt(f[2], surface)) return false;
    r.model.quiltSurfaces[quilt].push_back(surface);
    return true;
}

bool ReadImportFeature(Reading& r, const Fields& f) {
    r.Start();
    ImportRecord rec;
    int id = 0;
    if (f.size() != 14 || !ReadInt(f[1], id) || !ReadInt(f[2], rec.sourceType) || !ReadFlag(f[3], rec.joinSurfaces) ||
        !ReadFlag(f[4], rec.makeSolid) || !ReadFlag(f[5], rec.cut) || !ReadFlag(f[6], rec.solidBody) ||
        !DecodeText(f[13], rec.file) || r.model.importFeatures.count(id))
        return false;
    for (std::size_t k = 0; k < 3; ++k)
        if (!ReadDouble(f[7 + k], rec.min[k]) || !ReadDouble(f[10 + k], rec.max[k])) return false;
    r.model.importFeatures[id] = rec;
    return true;
}

// A model named at the end of a line: "none" or a name and a type.
bool ReadNamedAt(const Fields& f, std::size_t at, bool& none, NamedModel& named) {
    none = f.size() == at + 1 && f[at] == "none";
    if (none) return true;
    return f.size() == at + 2 && DecodeText(f[at], named.name) && !named.name.empty() &&
           ReadInt(f[at + 1], named.type);
}
bool ReadMatrixAt(const Fields& f, std::size_t first, double (*m)[4]) {
    if (f.size() < first + 16) return false;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (!ReadDouble(f[first + static_cast<std::size_t>(i * 4 + j)], m[i][j])) return false;
    return true;
}
bool ReadSheet(Reading& r, const Fields& f) {
    r.Start();
    DrawingSheet sh;
    bool none = false;
    NamedModel format;
    if (f.size() < 19 || !DecodeText(f[1], sh.size) || !ReadMatrixAt(f, 2, sh.transform) ||
        !ReadInt(f[18], sh.formatSheet) || !ReadNamedAt(f, 19, none, format))
        return false;
    if (!none) {
        sh.formatName = format.name;
        r.pending.sheetFormats.emplace_back(r.model.drawing.sheets.size(), format);
    }
    r.model.drawing.sheets.push_back(sh);
    return true;
}
bool ReadDrawingSolid(Reading& r, const Fields& f) {
    r.Start();
    bool none = false;
    NamedModel solid;
    if (!ReadNamedAt(f, 1, none, solid) || none) return false;
    r.pending.drawingSolids.push_back(solid);
    return true;
}
bool ReadDrawingView(Reading& r, const Fields& f) {
    r.Start();
    DrawingView v;
    bool none = false;
    NamedModel solid;
    if (f.size() < 30 || !ReadInt(f[1], v.sheet) || !ReadFlag(f[2], v.exploded)) return false;
    for (std::size_t k = 0; k < 3; ++k)
        if (!ReadDouble(f[3 + k], v.position[k])) return false;
    if (!ReadDouble(f[6], v.scale)) return false;
    for (std::size_t k = 0; k < 6; ++k)
        if (!ReadInt(f[7 + k], v.display[k])) return false;
    if (!ReadMatrixAt(f, 13, v.orientation) || !ReadNamedAt(f, 29, none, solid)) return false;
    if (!none) {
        v.solidName = solid.name;
        v.solidType = solid.type;
        r.pending.viewSolids.emplace_back(r.model.drawing.views.size(), solid);
    }
    v.handle = NewHandle();
    r.model.drawing.views.push_back(v);
    return true;
}

struct LineKind {
    const char* key;
    bool (*read)(Reading&, const Fields&);
};
const LineKind kLineKinds[] = {
    {"name", ReadName},
    {"type", ReadType},
    {"subtype", ReadSubtype},
    {"skeleton", ReadSkeleton},
    {"variant", ReadVariant},
    {"generic", ReadGeneric},
    {"units", ReadUnits},
    {"verstamp", ReadVerstamp},
    {"version", ReadVersion},
    {"nextitem", ReadNextItem},
    {"viewmatrix", ReadViewMatrix},
    {"view", ReadView},
    {"layer", ReadLayer},
    {"layeritem", ReadLayerItem},
    {"note", ReadNote},
    {"surface", ReadSurface},
    {"contour", ReadContour},
    {"edge", ReadEdge},
    {"quilt", ReadQuilt},
    {"feature", ReadFeature},
    {"parent", ReadParent},
    {"featitem", ReadFeatureItem},
    {"component", ReadComponent},
    {"variantitem", ReadVariantItem},
    {"tree", ReadTree},
    {"shrinkwrap", ReadShrinkwrap},
    {"extref", ReadExternalRef},
    {"insertafter", ReadInsertAfter},
    {"param", ReadParam},
    {"dimension", ReadDimension},
    {"dimtext", ReadDimensionText},
    {"dimsymtext", ReadDimensionSymtext},
    {"relset", ReadRelset},
    {"relation", ReadRelation},
    {"accuracy", ReadAccuracy},
    {"regenerated", ReadRegenerated},
    {"imported", ReadImported},
    {"outline", ReadOutline},
    {"curve", ReadCurve},
    {"csysframe", ReadCsysFrame},
    {"pointat", ReadPointAt},
    {"quiltsurface", ReadQuiltSurface},
    {"mfgsolid", ReadMfgSolid},
    {"tool", ReadTool},
    {"toolmodel", ReadToolModel},
    {"toolattr", ReadToolAttr},
    {"toolparam", ReadToolParam},
    {"activeoper", ReadActiveOperation},
    {"activefixt", ReadActiveFixture},
    {"ncseqnum", ReadNcseqNumber},
    {"importfeat", ReadImportFeature},
    {"extclass", ReadExtclass},
    {"extslot", ReadExtslot},
    {"surfprops", ReadSurfprops},
    {"sheet", ReadSheet},
    {"dwgsolid", ReadDrawingSolid},
    {"dwgview", ReadDrawingView},
};

Fields Split(const std::string& line) {
    Fields f;
    std::size_t start = 0;
    while (start <= line.size()) {
        const std::size_t blank = line.find(' ', start);
        const std::size_t end = blank == std::string::npos ? line.size() : blank;
        f.push_back(line.substr(start, end - start));
        if (blank == std::string::npos) break;
        start = blank + 1;
    }
    return f;
}

// The item identifiers the model holds; new items must get others.
int HighestItemId(const Model& m) {
    int top = 0;
    auto take = [&top](int id) { top = id > top ? id : top; };
    for (const Layer& l : m.layers) take(l.id);
    for (const Note& n : m.notes) take(n.id);
    for (const Surface& srf : m.surfaces) {
        take(srf.id);
        for (const Contour& c : srf.contours)
            for (const Edge& e : c.edges) take(e.id);
    }
    for (const Quilt& q : m.quilts) take(q.id);
    for (const Feature& f : m.features) {
        take(f.id);
        take(f.group);
        for (const FeatureItem& item : f.items) take(item.id);
    }
    for (const Dimension& d : m.dimensions) take(d.id);
    return top;
}

// Whether a model read from a file keeps the rules the model itself keeps:
// a manufacturing model's tools have identifiers of 1 to 81 characters,
// no two alike (without regard to case), and attributes 0 or 1; the
// active operation a manufacturing solid names is one of its features.
bool KeepsOwnRules(const Model& m) {
    const std::vector<Tool>& tools = m.mfg.tools;
    for (std::size_t i = 0; i < tools.size(); ++i) {
        if (tools[i].id.empty() || tools[i].id.size() >= PRO_TOOL_ID_SIZE) return false;
        if (tools[i].attribute != 0 && tools[i].attribute != 1) return false;
        for (std::size_t j = 0; j < i; ++j)
            if (SameName(tools[j].id, tools[i].id)) return false;
    }
    if (m.mfg.activeOperation && !HasFeature(m, m.mfg.activeOperation)) return false;
    return true;
}

}  // namespace

namespace kitsim {
namespace detail {

// Reads a model file into m; false for anything but a whole, well-formed
// file. An unknown kind of line makes the file unreadable. What the file
// names by name (placed models, layer-item owners) is left in `pending`.
bool ParseModel(const std::string& text, CreoSession& s, Model& m, std::uintptr_t self, Pending& pending) {
    Reading r{s, m, self, pending};
    std::istringstream in(text);
    std::string line;
    bool first = true;
    bool ended = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (ended) return false;   // nothing may follow the end
        const Fields f = Split(line);
        if (first) {
            int version = 0;
            if (f.size() != 2 || f[0] != kMagic || !ReadInt(f[1], version) || version < kOldestVersion ||
                version > kFormatVersion)
                return false;
            r.version = version;
            first = false;
            continue;
        }
        if (f.size() == 1 && f[0] == "end") {
            ended = true;
            continue;
        }
        const LineKind* kind = nullptr;
        for (const LineKind& k : kLineKinds)
            if (f[0] == k.key) kind = &k;
        if (!kind || !kind->read(r, f)) return false;
    }
    if (!ended || !r.named || !r.typed) return false;
    // Identifiers made after the load never meet those the file holds.
    const int top = HighestItemId(m);
    if (top == INT32_MAX) return false;
    if (m.nextItemId <= top) m.nextItemId = top + 1;
    return KeepsOwnRules(m);
}

std::string EncodeFileText(const std::wstring& text) { return EncodeText(text); }
bool DecodeFileText(const std::string& field, std::wstring& text) { return DecodeText(field, text); }
bool ReadFileInt(const std::string& field, int& value) { return ReadInt(field, value); }

}  // namespace detail
}  // namespace kitsim
