// The element trees of features: copies for the application, values read
// straight from a feature, the XML file of a tree, the trees in model
// files, and the one frame of ProFeatureCreate and ProFeatureRedefine with
// the registry of the kinds of feature they build.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <memory>
#include <utility>

#include "elemtree.h"
#include "files.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

// Turns a handle of the kit into the integer that the tables and the model comparisons in this
// code use as key. A null handle becomes 0, which the token code below treats as no model.
std::uintptr_t H(const void* handle) { return reinterpret_cast<std::uintptr_t>(handle); }

// The registry is a static inside a function, so it is built on first use. A
// FeatureKindRegistration constructed during static initialisation in another source therefore
// finds it ready, whatever the order in which sources are initialised.
std::vector<FeatureKind>& Kinds() {
    static std::vector<FeatureKind> kinds;
    return kinds;
}

// The feature a record names (checks as the feature requests make them).
KitStatus TreeFeature(const ProFeature* record, CreoSession*& s, Model*& m, Feature*& f) {
    // The session is checked before the record, so a null record without a session gives
    // PRO_TK_COMM_ERROR. The tests on FindModel's result rely on success being zero. On any
    // failure f stays null.
    f = nullptr;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    if (!record || record->type != PRO_FEATURE) return PRO_TK_BAD_INPUTS;
    if (KitStatus st = FindModel(record->owner, s, m)) return st;
    f = FeatureById(*m, record->id);
    return f ? PRO_TK_NO_ERROR : PRO_TK_E_NOT_FOUND;
}

// Runs while the call is being recorded, before any argument check, so it has to accept a null
// record.
std::string FeatureText(const ProFeature* record) { return record ? Num(record->id) : "(null)"; }

// A copy of the feature's tree for the application: made live where the
// application reaches it, from the tree the feature shares with its copies.
std::uintptr_t CopyOfTree(Feature& f) {
    if (!f.hasTree) return MakeLive(FeatureTreeOf(f));
    if (!f.shared.share || f.shared.share->stamp != f.treeStamp) ShareTree(f);
    return MakeLiveShared(f.shared.share);
}

// Joins the options for the call record, so {0, 2} becomes "0,2". It runs before CheckOptions,
// hence a null array or a negative count must give an empty text and not be read.
std::string OptionsText(const int* options, int count) {
    std::string out;
    for (int i = 0; options && i < count; ++i) out += (i ? "," : "") + Num(options[i]);
    return out;
}

// Accepts the option values 0 to 2 and appends them to out. A null array is fine with a count of
// 0. On a refusal out may already hold the options before the bad one, so callers drop it.
KitStatus CheckOptions(const int* options, int count, std::vector<int>& out) {
    if (count < 0 || (count > 0 && !options)) return PRO_TK_BAD_INPUTS;
    for (int i = 0; i < count; ++i) {
        if (options[i] < 0 || options[i] > 2) return PRO_TK_BAD_INPUTS;
        out.push_back(options[i]);
    }
    return PRO_TK_NO_ERROR;
}

// ------------------------------------------------------------- the XML ----

std::string Escaped(const std::wstring& text) {
    // Everything outside printable ASCII becomes a decimal character reference, which keeps the
    // text within the US-ASCII encoding that ProElemtreeWrite declares. A letter with code 233
    // comes out as "&#233;", a line feed as "&#10;".
    std::string out;
    for (wchar_t wc : text) {
        const unsigned long c = static_cast<unsigned long>(wc);
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else if (c == '"') out += "&quot;";
        else if (c >= 0x20 && c < 0x7F) out += static_cast<char>(c);
        else out += "&#" + std::to_string(c) + ";";
    }
    return out;
}

// Goes through unsigned char so that a byte such as 0xE9 becomes character 0xE9 and not a
// sign-extended negative value. ReadValue relies on this when it turns characters up to 0xFF back
// into bytes.
std::wstring Widened(const std::string& text) {
    std::wstring out;
    for (char c : text) out += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return out;
}

// Indexed by the value type, so the order has to follow the PRO_VALUE_TYPE constants. WriteXml
// checks the range first and writes "unknown" for a type outside it.
const char* const kValueTypeNames[] = {"", "int", "double", "pointer", "string", "wstring", "selection", "transform"};

// Appends one element and, by recursion, its subtree, indented two blanks per level: at depth 1
// the tag starts after two blanks and its values after four. Values come before children.
void WriteXml(const ElementSpec& e, int depth, std::string& out) {
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    out += indent + "<Element id=\"" + std::to_string(e.id) + "\"";
    if (IsCompoundElement(e)) out += " compound=\"yes\"";
    if (IsArrayElement(e)) out += " array=\"yes\"";
    if (IsMultivalElement(e)) out += " multivalued=\"yes\"";
    // An element with neither values nor children closes itself, so no end tag may follow.
    if (e.values.empty() && e.children.empty()) {
        out += "/>\n";
        return;
    }
    out += ">\n";
    for (const ValueSpec& v : e.values) {
        const bool known = v.type >= PRO_VALUE_TYPE_INT && v.type <= PRO_VALUE_TYPE_TRANSFORM;
        out += indent + "  <Value type=\"" + (known ? kValueTypeNames[v.type] : "unknown") + "\"";
        // A null value keeps its type but has no content; the field behind it is not written.
        if (v.null) {
            out += " null=\"yes\"/>\n";
            continue;
        }
        std::string text;
        char buffer[64];
        switch (v.type) {
        case PRO_VALUE_TYPE_INT: text = std::to_string(v.i); break;
        case PRO_VALUE_TYPE_DOUBLE:
            // Seventeen significant digits are enough for a double to be read back as exactly the
            // same number.
            std::snprintf(buffer, sizeof buffer, "%.17g", v.d);
            text = buffer;
            break;
        case PRO_VALUE_TYPE_POINTER: text = std::to_string(static_cast<unsigned long long>(H(v.p))); break;
        case PRO_VALUE_TYPE_STRING: text = Escaped(Widened(v.s)); break;
        case PRO_VALUE_TYPE_WSTRING: text = Escaped(v.w); break;
        case PRO_VALUE_TYPE_SELECTION:
            text = std::to_string(v.item.type) + " " + std::to_string(v.item.id);
            break;
        case PRO_VALUE_TYPE_TRANSFORM:
            // The 4 by 4 matrix is written row by row: i / 4 is the row and i % 4 the column, so i
            // = 6 is row 1, column 2. The blank goes before every number but the first.
            for (int i = 0; i < 16; ++i) {
                std::snprintf(buffer, sizeof buffer, "%s%.17g", i ? " " : "", v.m[i / 4][i % 4]);
                text += buffer;
            }
            break;
        default: break;
        }
        out += ">" + text + "</Value>\n";
    }
    for (const ElementSpec& c : e.children) WriteXml(c, depth + 1, out);
    out += indent + "</Element>\n";
}

// Replaces one model handle by another through the whole subtree: selection owners, the roots of
// their paths and pointer values that equal the old handle. The path is looked at only when the
// value has one.
void Reowned(ElementSpec& e, std::uintptr_t from, std::uintptr_t to) {
    const ProMdl moved = reinterpret_cast<ProMdl>(to);
    for (ValueSpec& v : e.values) {
        if (v.type == PRO_VALUE_TYPE_SELECTION) {
            if (H(v.item.owner) == from) v.item.owner = moved;
            if (v.hasPath && H(v.path.owner) == from) v.path.owner = moved;
        } else if (v.type == PRO_VALUE_TYPE_POINTER && H(v.p) == from) {
            v.p = reinterpret_cast<void*>(to);
        }
    }
    for (ElementSpec& c : e.children) Reowned(c, from, to);
}

}  // namespace

namespace kitsim {
namespace detail {

// A feature without a tree of its own gets a minimal one, built on each call, with its feature
// type as the sole child. The result is a copy, so changing it leaves the feature as it was.
ElementSpec FeatureTreeOf(const Feature& feature) {
    if (feature.hasTree) return feature.tree;
    return ElementSpec::Node(PRO_E_FEATURE_TREE, {ElementSpec::Int(PRO_E_FEATURE_TYPE, feature.type)});
}

// A share that only the feature still holds (no copy handed out is alive)
// is made over where it stands: assigning the tree and its counts reuses
// what it stored, so sharing a tree of the same shape again allocates and
// frees next to nothing, and its lists keep the room they grew.
void ShareTree(Feature& feature) {
    std::shared_ptr<TreeShare> share;
    if (feature.shared.share && feature.shared.share.use_count() == 1)
        share = feature.shared.share;
    else
        share = std::make_shared<TreeShare>();
    share->tree = feature.tree;
    TallyInto(share->tree, share->tally);
    share->stamp = feature.treeStamp;
    share->kind = KindOf(share->tree);
    share->fault = share->kind && share->kind->fault ? share->kind->fault(share->tree) : -1;
    feature.shared.share = share;
}

// A tree whose copies were handed out before is shared again at once (the
// copies already handed out keep the tree they were made from).
void SetTree(Feature& feature, const ElementSpec& tree) {
    feature.borrowed.Release();
    feature.tree = tree;
    feature.hasTree = true;
    ++feature.treeStamp;
    if (feature.shared.share) ShareTree(feature);
}

void SetTree(Feature& feature, ElementSpec&& tree) {
    feature.borrowed.Release();
    feature.tree = std::move(tree);
    feature.hasTree = true;
    ++feature.treeStamp;
    if (feature.shared.share) ShareTree(feature);
}

// Walks down one path item at a time. An index item picks the child at that position, counted from
// 0; any other item picks the first child with that id. An empty path gives the root itself. The
// pointer leads into root and lives no longer than it does.
const ElementSpec* Reach(const ElementSpec& root, const std::vector<ProElempathItem>& path) {
    const ElementSpec* at = &root;
    for (const ProElempathItem& item : path) {
        const ElementSpec* next = nullptr;
        if (item.type == PRO_ELEM_PATH_ITEM_TYPE_INDEX) {
            if (item.value >= 0 && item.value < static_cast<int>(at->children.size()))
                next = &at->children[static_cast<std::size_t>(item.value)];
        } else {
            next = Child(*at, item.value);
        }
        if (!next) return nullptr;
        at = next;
    }
    return at;
}

const ElementSpec* Child(const ElementSpec& parent, int id) {
    for (const ElementSpec& c : parent.children)
        if (c.id == id) return &c;
    return nullptr;
}

// Looks at the first value of the first child with that id. On false the caller's value is left
// unchanged, whether the child is missing, has no value or has one of another type.
bool ChildInt(const ElementSpec& parent, int id, int& value) {
    const ElementSpec* c = Child(parent, id);
    if (!c || c->values.empty() || c->values.front().type != PRO_VALUE_TYPE_INT) return false;
    value = c->values.front().i;
    return true;
}

void ReownTrees(Model& m, std::uintptr_t from, std::uintptr_t to) {
    for (Feature& f : m.features) {
        f.shared.share.reset();
        if (f.hasTree) Reowned(f.tree, from, to);
    }
}

// The entries of the last error list written, which the kit keeps.
std::vector<ProItemerror>& ReportedErrors() {
    static std::vector<ProItemerror> reported;
    return reported;
}

void ClearErrors(ProErrorlist* errors) {
    ReportedErrors().clear();
    if (errors) *errors = ProErrorlist{};
}

void FeatureRequest::Report(int element, KitStatus status) const {
    if (!errors) return;
    std::vector<ProItemerror>& reported = ReportedErrors();
    reported.push_back(ProItemerror{element, 0, status});
    errors->error_list = reported.data();
    errors->error_number = static_cast<int>(reported.size());
}

FeatureKindRegistration::FeatureKindRegistration(const FeatureKind& kind) { Kinds().push_back(kind); }

// Kinds are tried in the order they were registered, and the first match wins. A kind with a
// featureType of 0 or more matches by that number; a negative one is asked through its claims
// function. The pointer leads into the registry's vector, so a later registration may invalidate
// it.
const FeatureKind* KindOf(const ElementSpec& tree) {
    int type = 0;
    const bool typed = ChildInt(tree, PRO_E_FEATURE_TYPE, type);
    for (const FeatureKind& k : Kinds()) {
        if (k.featureType >= 0 ? typed && type == k.featureType : k.claims && k.claims(tree)) return &k;
    }
    return nullptr;
}

int PlaceFeature(std::uintptr_t solid, const FeatureSpec& desc, const ElementSpec& tree) {
    const int id = AddFeature(reinterpret_cast<ProMdl>(solid), desc);
    Model& m = NeedModel(reinterpret_cast<ProMdl>(solid));
    // The feature is looked up by its identifier after AddFeature, as adding can move the elements
    // of the feature list. Neither AddFeature nor SetTree calls Touch, so that is done here.
    SetTree(*FeatureById(m, id), tree);
    Touch(m);
    return id;
}

bool SamePath(const std::vector<ProElempathItem>& a, const std::vector<ProElempathItem>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].type != b[i].type || a[i].value != b[i].value) return false;
    return true;
}

void BorrowedValues::Release() noexcept {
    for (const Entry& e : entries) FreeValue(e.value);
    entries.clear();
}

}  // namespace detail

}  // namespace kitsim

// -------------------------------------------------------------- the kit ----

extern "C" {

KIT_API KitStatus ProFeatureElemtreeCreate(const ProFeature* feature, ProElement* tree) {
    if (KitStatus st = Enter("ProFeatureElemtreeCreate", {{"feature", FeatureText(feature)}})) return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    Feature* f = nullptr;
    if (KitStatus st = TreeFeature(feature, s, m, f)) return st;
    if (!tree) return PRO_TK_BAD_INPUTS;
    *tree = reinterpret_cast<ProElement>(CopyOfTree(*f));
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProFeatureElemtreeExtract(const ProFeature* feature, const ProAsmcomppath* path, int option,
                                            ProElement* tree) {
    if (KitStatus st = Enter("ProFeatureElemtreeExtract", {{"feature", FeatureText(feature)},
                                                           {"path", path ? "given" : "(null)"},
                                                           {"option", Num(option)}}))
        return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    Feature* f = nullptr;
    if (KitStatus st = TreeFeature(feature, s, m, f)) return st;
    if (!tree || option != 0) return PRO_TK_BAD_INPUTS;
    if (path) return PRO_TK_NOT_IMPLEMENTED;
    *tree = reinterpret_cast<ProElement>(CopyOfTree(*f));
    return PRO_TK_NO_ERROR;
}

// A free needs no session.
KIT_API KitStatus ProFeatureElemtreeFree(const ProFeature* feature, ProElement tree) {
    if (KitStatus st = Enter("ProFeatureElemtreeFree", {{"feature", FeatureText(feature)}})) return st;
    const ElementRec* e = LiveElement(tree);
    // Only a root can be freed; an element that has a parent belongs to the tree above it. The
    // feature must be given but is not looked up, so the tree can still be freed after its feature
    // was deleted.
    if (!feature || !e || e->parent) return PRO_TK_BAD_INPUTS;
    FreeLive(H(tree));
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProFeatureElemValueGet(const ProFeature* feature, ProElempath path, ProValue* value) {
    if (KitStatus st = Enter("ProFeatureElemValueGet", {{"feature", FeatureText(feature)}})) return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    Feature* f = nullptr;
    if (KitStatus st = TreeFeature(feature, s, m, f)) return st;
    auto p = TheWorld().paths.find(H(path));
    if (!path || p == TheWorld().paths.end() || !value) return PRO_TK_BAD_INPUTS;
    // Read in place: the feature's own tree is not copied for one value.
    const ElementSpec standIn = f->hasTree ? ElementSpec() : FeatureTreeOf(*f);
    const ElementSpec& tree = f->hasTree ? f->tree : standIn;
    const ElementSpec* e = Reach(tree, p->second);
    if (!e) return PRO_TK_E_NOT_FOUND;
    if (IsMultivalElement(*e)) return PRO_TK_BAD_CONTEXT;
    if (e->values.empty()) return PRO_TK_E_NOT_FOUND;
    // The value of an element is the element's own: read again while the
    // tree is unchanged, it is the same record.
    for (const BorrowedValues::Entry& held : f->borrowed.entries) {
        if (!SamePath(held.path, p->second)) continue;
        *value = reinterpret_cast<ProValue>(held.value);
        return PRO_TK_NO_ERROR;
    }
    const std::uintptr_t h = NewValue(e->values.front());
    ValueRec& v = TheWorld().values[h];
    v.borrowed = true;
    v.model = H(feature->owner);
    v.feature = f->id;
    v.stamp = f->treeStamp;
    f->borrowed.entries.push_back(BorrowedValues::Entry{p->second, h});
    *value = reinterpret_cast<ProValue>(h);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProElemtreeWrite(ProElement tree, int format, const wchar_t* file) {
    if (KitStatus st = Enter("ProElemtreeWrite", {{"format", Num(format)}, {"file", Text(file)}})) return st;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    if (!LiveElement(tree) || format != PRO_ELEMTREE_XML || !file || !*file) return PRO_TK_BAD_INPUTS;
    // The length must leave room for the closing null within PRO_PATH_SIZE characters.
    if (std::wcslen(file) >= PRO_PATH_SIZE) return PRO_TK_LINE_TOO_LONG;
    std::string text = "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>\n<ElementTree>\n";
    WriteXml(Describe(H(tree)), 1, text);
    text += "</ElementTree>\n";
    // Binary mode keeps the line ends as written on every platform, and an existing file is
    // replaced.
    std::ofstream out(InWorkingFolder(*s, file), std::ios::binary | std::ios::trunc);
    if (!out) return PRO_TK_GENERAL_ERROR;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffer, so a write that fails late, on a full disk for example, still
    // shows in the status tested next.
    out.close();
    return out ? PRO_TK_NO_ERROR : PRO_TK_GENERAL_ERROR;
}

KIT_API KitStatus ProFeatureCreate(ProSelection model, ProElement tree, const int* options, int count,
                                   ProFeature* feature, ProErrorlist* errors) {
    if (KitStatus st = Enter("ProFeatureCreate", {{"options", OptionsText(options, count)}, {"count", Num(count)}}))
        return st;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    ClearErrors(errors);
    World& w = TheWorld();
    const std::uintptr_t sel = H(model);
    if (!LiveObject(sel, "selection") || !w.selections[sel].hasItem) return PRO_TK_BAD_INPUTS;
    const ProModelitem item = w.selections[sel].item;
    Model* m = nullptr;
    if (KitStatus st = FindModel(item.owner, s, m)) return st;
    if (item.type != m->type || item.id != m->id) return PRO_TK_BAD_INPUTS;
    if (!IsSolid(*m)) return PRO_TK_BAD_CONTEXT;
    std::vector<int> opts;
    if (!LiveElement(tree) || !feature) return PRO_TK_BAD_INPUTS;
    if (KitStatus st = CheckOptions(options, count, opts)) return st;
    const ElementSpec copy = Describe(H(tree));
    const FeatureKind* kind = KindOf(copy);
    if (!kind || !kind->create) return PRO_TK_NOT_IMPLEMENTED;
    FeatureRequest request{*s, H(item.owner), *m, copy, opts, nullptr, errors};
    int made = 0;
    if (KitStatus st = kind->create(request, made)) return st;
    *feature = ProFeature{PRO_FEATURE, made, item.owner};
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProFeatureRedefine(const ProAsmcomppath* path, const ProFeature* feature, ProElement tree,
                                     const int* options, int count, ProErrorlist* errors) {
    if (KitStatus st = Enter("ProFeatureRedefine", {{"feature", FeatureText(feature)},
                                                    {"path", path ? "given" : "(null)"},
                                                    {"options", OptionsText(options, count)},
                                                    {"count", Num(count)}}))
        return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    Feature* f = nullptr;
    if (KitStatus st = TreeFeature(feature, s, m, f)) return st;
    ClearErrors(errors);
    std::vector<int> opts;
    if (!LiveElement(tree)) return PRO_TK_BAD_INPUTS;
    if (KitStatus st = CheckOptions(options, count, opts)) return st;
    if (path) return PRO_TK_NOT_IMPLEMENTED;
    // A copy of the feature's own sound tree, for a kind that keeps the
    // tree it accepts: only what the copy made live is checked, and it is
    // written into the feature's tree where it stands.
    const std::shared_ptr<TreeShare>& share = f->shared.share;
    const ElementRec* root = LiveElement(tree);
    if (f->hasTree && share && root->share == share && !root->parent && !root->array &&
        share->stamp == f->treeStamp && share->fault == 0 && share->kind && share->kind->fault) {
        const ElementSpec changed = DescribeChanged(H(tree));
        if (KindOf(changed) == share->kind) {
            FeatureRequest request{*s, H(feature->owner), *m, changed, opts, f, errors};
            if (const int at = share->kind->fault(changed)) {
                request.Report(at, PRO_TK_BAD_INPUTS);
                return PRO_TK_BAD_INPUTS;
            }
            if (StoreIntoShare(H(tree), share, f->tree)) {
                f->borrowed.Release();
                ++f->treeStamp;
                share->stamp = f->treeStamp;
                Touch(*m);
                return PRO_TK_NO_ERROR;
            }
        }
    }
    ElementSpec copy = Describe(H(tree));
    const FeatureKind* kind = KindOf(copy);
    if (!kind || !kind->redefine) return PRO_TK_NOT_IMPLEMENTED;
    FeatureRequest request{*s, H(feature->owner), *m, copy, opts, f, errors};
    request.takeable = &copy;
    return kind->redefine(request);
}

}  // extern "C"
