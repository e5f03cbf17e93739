// User-defined features: the files in the working folder, the settings of
// the placement data, the required references, the placement itself, and
// the group and reorder requests a placement is followed by.
//
// A file is text in the stand-in's own format, one record a line:
//
//   plov2p-sim-udf 1
//   ref "PROMPT <item type>             (each required reference, in order)
//   feature <type> "NAME <at> <orient>  (each feature placed, in order)
//   end
//
// Text fields escape as model files do. A feature of type 979 with `at`
// set is a coordinate system at the item of required reference `at` (a
// point or a coordinate system), with the axes of the coordinate system of
// reference `orient` (-1: the placing model's own axes); any other feature
// has no items.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "alloc.h"
#include "asm.h"
#include "files.h"
#include "modelfile.h"
#include "udfplace.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

std::string HandleText(const void* handle) { return Num(static_cast<long long>(Value(handle))); }

// The live check has to come before the indexing, which would otherwise create a record for any
// handle. The pointer leads into the world's own record, so the setters below write straight
// through it.
UdfDataRecord* DataOf(ProUdfdata data) {
    if (!LiveObject(Value(data), "udfdata")) return nullptr;
    return &TheWorld().udfData[Value(data)];
}

// Splits at white space and drops empty fields. A text field with a raw blank would come out as
// two and upset the field counts ParseUdf goes by, so such text must be escaped.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string f;
    while (in >> f) out.push_back(f);
    return out;
}

// Fills `content` while it reads, so after a false result it may hold part of the file and must be
// discarded.
bool ParseUdf(const std::string& text, UdfFileSpec& content) {
    std::istringstream in(text);
    std::string line;
    // The whole first line must match, magic word and version; even a trailing blank makes the
    // file invalid.
    if (!std::getline(in, line) || line != std::string(kUdfMagic) + " 1") return false;
    bool ended = false;
    while (std::getline(in, line)) {
        // Nothing may follow "end", not even an empty line. A single line break after it is fine,
        // as getline then yields no further line.
        if (ended) return false;
        const std::vector<std::string> f = Fields(line);
        if (f.size() == 1 && f[0] == "end") {
            ended = true;
        } else if (f.size() == 3 && f[0] == "ref") {
            UdfRequiredReference r;
            // A required reference needs a prompt, because Check finds its answer by that text. A
            // feature's name below may be empty.
            if (!DecodeFileText(f[1], r.prompt) || r.prompt.empty() || !ReadFileInt(f[2], r.type)) return false;
            content.references.push_back(r);
        } else if (f.size() == 5 && f[0] == "feature") {
            UdfFeature feat;
            if (!ReadFileInt(f[1], feat.type) || !DecodeFileText(f[2], feat.name) || !ReadFileInt(f[3], feat.at) ||
                !ReadFileInt(f[4], feat.orient))
                return false;
            content.features.push_back(feat);
        } else {
            return false;
        }
    }
    if (!ended) return false;
    // A coordinate system stands at a point or a coordinate system and
    // takes the axes of a coordinate system.
    const int n = static_cast<int>(content.references.size());
    // The indices are checked only once all lines are read, so a feature may stand before the
    // references it uses. With two references, valid indices are 0 and 1, and -1 means none.
    for (const UdfFeature& feat : content.features) {
        if (feat.at < -1 || feat.at >= n || feat.orient < -1 || feat.orient >= n) return false;
        // The range test above makes this indexing valid. Any feature that is not a coordinate
        // system must leave `at` at -1.
        if (feat.at >= 0 && (feat.type != PRO_FEAT_CSYS || (content.references[feat.at].type != PRO_POINT &&
                                                                 content.references[feat.at].type != PRO_CSYS)))
            return false;
        // Axes without a place are refused. With reference 0 a point and 1 a coordinate system, "0
        // 1" passes as `at` and `orient`, while "1 0" fails because a point has no axes.
        if (feat.orient >= 0 && (feat.at < 0 || content.references[feat.orient].type != PRO_CSYS)) return false;
    }
    return true;
}

// The data's file: PRO_TK_E_NOT_FOUND when there is none, a file that is
// not one PRO_TK_GENERAL_ERROR.
KitStatus ReadUdf(CreoSession& s, const UdfDataRecord& data, UdfFileSpec& content) {
    std::string text;
    // The name is tried as given and then with the extension: "hole" looks for hole first and
    // hole.gph second. A file that is found but invalid does not lead on to the second name.
    if (!ReadWholeFile(InWorkingFolder(s, data.name), text) &&
        !ReadWholeFile(InWorkingFolder(s, data.name + L".gph"), text))
        return PRO_TK_E_NOT_FOUND;
    return ParseUdf(text, content) ? PRO_TK_NO_ERROR : PRO_TK_GENERAL_ERROR;
}

// A point of the path's end model in the root's coordinates (a direction
// when `w` is 0).
void ThroughPath(const ProAsmcomppath& path, double p[3], double w) {
    double t[4][4];
    // When the path has no transform, the coordinates stay as they are.
    if (PathTransform(&path, t) != PRO_TK_NO_ERROR) return;
    double q[3];
    // The point is a row vector, so the translation is in row 3. With no rotation and a shift of
    // (10, 0, 0), point (1, 2, 3) becomes (11, 2, 3), while a direction with w = 0 stays the same.
    // The result goes to q first because each component needs all the old ones.
    for (int c = 0; c < 3; ++c) q[c] = p[0] * t[0][c] + p[1] * t[1][c] + p[2] * t[2][c] + w * t[3][c];
    std::memcpy(p, q, sizeof(q));
}

// A required reference answered: the selected item, its model, and the
// path to that model when one was given.
struct Answer {
    // Both pointers are borrowed, from the placement data and from the session, so an answer is
    // good only within the call that made it.
    const UdfReferenceRecord* reference = nullptr;
    Model* model = nullptr;
    std::uintptr_t modelHandle = 0;
};

// Finds the reference that answers one requirement and fills `answer` only as far as the checks
// get, so it may be used only after PRO_TK_NO_ERROR.
KitStatus Check(CreoSession& s, std::uintptr_t solid, const UdfDataRecord& data, const UdfRequiredReference& need,
                Answer& answer) {
    // Prompts are compared exactly, case included, and the first match is final: a later reference
    // with the same prompt is not tried when the first fails a check below.
    for (const UdfReferenceRecord& r : data.references)
        if (r.prompt == need.prompt) {
            answer.reference = &r;
            break;
        }
    const UdfReferenceRecord* r = answer.reference;
    if (!r || !r->selection.hasItem || r->selection.item.type != need.type) return PRO_TK_BAD_INPUTS;
    // Without a path the item must belong to the placing solid itself; with one, to the model at
    // the path's end.
    std::uintptr_t end = solid;
    if (r->selection.hasPath) {
        if (Value(r->selection.path.owner) != solid) return PRO_TK_BAD_INPUTS;
        if (KitStatus st = PathEnd(&r->selection.path, end)) return st;
        // A path that goes down into a component is accepted only with the external flag set; one
        // with no components does not need it.
        if (r->selection.path.table_num > 0 && r->external != 1) return PRO_TK_BAD_INPUTS;
    }
    if (Value(r->selection.item.owner) != end) return PRO_TK_BAD_INPUTS;
    answer.modelHandle = end;
    answer.model = ModelByHandle(s, end);
    // The selection is a copy made earlier, so the item may be gone from the model by now and is
    // looked up again.
    if (!answer.model || !HoldsItem(*answer.model, need.type, r->selection.item.id)) return PRO_TK_BAD_INPUTS;
    return PRO_TK_NO_ERROR;
}

// The feature that makes the item (the feature itself for a feature).
int OwningFeature(const Model& m, int type, int id) {
    if (type == PRO_FEATURE) return id;
    for (const Feature& f : m.features)
        for (const FeatureItem& item : f.items)
            if (item.type == type && item.id == id) return f.id;
    return 0;
}

// The origin and the axes may come from different references, each with a path of its own, so each
// is converted separately into the placing model's coordinates.
CsysFrame FrameOf(const Answer& at, const Answer* orient) {
    CsysFrame frame;
    const UdfReferenceRecord& r = *at.reference;
    const int id = r.selection.item.id;
    if (r.selection.item.type == PRO_POINT) {
        const auto it = at.model->pointPositions.find(id);
        // A point without a stored position leaves the frame's initial origin.
        if (it != at.model->pointPositions.end()) std::memcpy(frame.origin, it->second.data(), sizeof(frame.origin));
    } else {
        std::memcpy(frame.origin, at.model->csysFrames[id].origin, sizeof(frame.origin));
    }
    // The origin is a point and takes the path's shift, hence the weight 1; the axes below are
    // directions and only turn, hence 0.
    if (r.selection.hasPath) ThroughPath(r.selection.path, frame.origin, 1);
    // Without an orientation reference the axes keep their initial values, the placing model's
    // own.
    if (orient) {
        const UdfReferenceRecord& o = *orient->reference;
        std::memcpy(frame.axes, orient->model->csysFrames[o.selection.item.id].axes, sizeof(frame.axes));
        if (o.selection.hasPath)
            for (auto& axis : frame.axes) ThroughPath(o.selection.path, axis, 0);
    }
    return frame;
}

}  // namespace

extern "C" {

KIT_API KitStatus ProUdfdataNameSet(ProUdfdata data, const wchar_t* name, const wchar_t* instance) {
    if (KitStatus st = Enter("ProUdfdataNameSet",
                             {{"data", HandleText(data)}, {"name", Text(name)}, {"instance", Text(instance)}}))
        return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    UdfDataRecord* d = DataOf(data);
    if (!d || !name || !*name) return PRO_TK_BAD_INPUTS;
    // The longest name accepted is PRO_NAME_SIZE - 1 characters, which leaves room for the
    // terminating null.
    if (std::wcslen(name) > PRO_NAME_SIZE - 1) return PRO_TK_LINE_TOO_LONG;
    // This flag is what the later calls test before they read the file; a failed call leaves it
    // and the earlier name unchanged.
    d->named = true;
    d->name = name;
    d->instance = instance ? instance : L"";
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProUdfdataDependencySet(ProUdfdata data, int dependency) {
    if (KitStatus st = Enter("ProUdfdataDependencySet", {{"data", HandleText(data)}, {"dependency", Num(dependency)}}))
        return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    UdfDataRecord* d = DataOf(data);
    // Only 0 and 1 can be stored, so the record's initial -1 still tells that nothing was set.
    if (!d || dependency < 0 || dependency > 1) return PRO_TK_BAD_INPUTS;
    d->dependency = dependency;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProUdfdataScaleSet(ProUdfdata data, int type, double scale) {
    std::ostringstream text;
    text << scale;
    if (KitStatus st = Enter("ProUdfdataScaleSet",
                             {{"data", HandleText(data)}, {"type", Num(type)}, {"scale", text.str()}}))
        return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    UdfDataRecord* d = DataOf(data);
    // Written as a negated comparison so that NaN is refused as well as zero and negative scales.
    // A scale is required for all three types.
    if (!d || type < 0 || type > 2 || !(scale > 0)) return PRO_TK_BAD_INPUTS;
    d->scaleType = type;
    d->scale = scale;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProUdfdataDimdisplaySet(ProUdfdata data, int display) {
    if (KitStatus st = Enter("ProUdfdataDimdisplaySet", {{"data", HandleText(data)}, {"display", Num(display)}}))
        return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    UdfDataRecord* d = DataOf(data);
    if (!d || display < 0 || display > 2) return PRO_TK_BAD_INPUTS;
    d->dimDisplay = display;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProUdfdataRequiredreferencesGet(ProUdfdata data, ProUdfRequiredRef** references) {
    if (KitStatus st = Enter("ProUdfdataRequiredreferencesGet", {{"data", HandleText(data)}})) return st;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    UdfDataRecord* d = DataOf(data);
    if (!d || !references) return PRO_TK_BAD_INPUTS;
    // Data without a file name is a wrong state here, whereas ProUdfCreate reports the same case
    // as PRO_TK_BAD_INPUTS.
    if (!d->named) return PRO_TK_BAD_CONTEXT;
    UdfFileSpec content;
    // The file is read anew on each call, and a failure returns before any handle is made or the
    // caller's pointer is written.
    if (KitStatus st = ReadUdf(*s, *d, content)) return st;
    std::vector<ProUdfRequiredRef> handles;
    for (const UdfRequiredReference& r : content.references) {
        const std::uintptr_t h = NewObject("udfrequiredref");
        // Each handle gets its own copy of prompt and type, so it outlives the placement data and
        // later changes to the file. ProUdfrequiredrefProarrayFree releases the handles together
        // with their array.
        TheWorld().udfRequired[h] = UdfRequiredRecord{r.prompt, r.type};
        handles.push_back(reinterpret_cast<ProUdfRequiredRef>(h));
    }
    *references = static_cast<ProUdfRequiredRef*>(NewArray(static_cast<int>(sizeof(ProUdfRequiredRef)),
                                                           static_cast<int>(handles.size()),
                                                           handles.empty() ? nullptr : handles.data()));
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProUdfrequiredrefPromptGet(ProUdfRequiredRef reference, ProLine prompt) {
    if (KitStatus st = Enter("ProUdfrequiredrefPromptGet", {{"reference", HandleText(reference)}})) return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    if (!prompt || !LiveObject(Value(reference), "udfrequiredref")) return PRO_TK_BAD_INPUTS;
    CopyField(prompt, PRO_LINE_SIZE, TheWorld().udfRequired[Value(reference)].prompt);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProUdfrequiredrefTypeGet(ProUdfRequiredRef reference, int* type) {
    if (KitStatus st = Enter("ProUdfrequiredrefTypeGet", {{"reference", HandleText(reference)}})) return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    if (!type || !LiveObject(Value(reference), "udfrequiredref")) return PRO_TK_BAD_INPUTS;
    *type = TheWorld().udfRequired[Value(reference)].type;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProUdfrequiredrefProarrayFree(ProUdfRequiredRef* references) {
    if (KitStatus st = Enter("ProUdfrequiredrefProarrayFree", {{"references", HandleText(references)}}))
        return st;
    // The element size is checked first because the loop below reads the memory as handles; an
    // array with elements of another size is refused.
    if (ArrayElementSize(references) != static_cast<int>(sizeof(ProUdfRequiredRef))) return PRO_TK_BAD_INPUTS;
    OwnCalls own;
    int n = 0;
    KitArraySizeGet(references, &n);
    World& w = TheWorld();
    for (int i = 0; i < n; ++i) {
        const std::uintptr_t h = Value(references[i]);
        // An entry that is already freed or of another kind is skipped, and the rest of the array
        // is still released.
        if (FreeObject(h, "udfrequiredref") == PRO_TK_NO_ERROR) w.udfRequired.erase(h);
    }
    // The array is freed through a local copy of the pointer, so the caller's own variable is not
    // cleared and must not be used again.
    KitArray array = references;
    return KitArrayFree(&array);
}

KIT_API KitStatus ProUdfCreate(ProMdl solid, ProUdfdata data, const ProAsmcomppath* path, const int* options,
                               int count, ProGroup* group) {
    std::string optionText;
    // The options are listed for the journal before any argument is checked, so a null pointer has
    // to be handled here; a count of 0 or less gives an empty text.
    for (int i = 0; options && i < count; ++i) optionText += (i ? "," : "") + Num(options[i]);
    if (KitStatus st = Enter("ProUdfCreate", {{"solid", HandleText(solid)},
                                              {"data", HandleText(data)},
                                              {"path", path ? "given" : "(null)"},
                                              {"options", optionText},
                                              {"count", Num(count)}}))
        return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindModel(solid, s, m)) return st;
    if (!IsSolid(*m)) return PRO_TK_BAD_CONTEXT;
    UdfDataRecord* d = DataOf(data);
    if (!d || !group || count < 0 || (count > 0 && !options)) return PRO_TK_BAD_INPUTS;
    // A placement by path is turned down only after the solid, the data and the options have
    // passed their checks, so their errors win.
    if (path) return PRO_TK_NOT_IMPLEMENTED;
    if (!d->named) return PRO_TK_BAD_INPUTS;
    UdfFileSpec content;
    if (KitStatus st = ReadUdf(*s, *d, content)) return st;
    // Answers stand at the same index as the file's required references, which is what lets a
    // feature's `at` and `orient` pick them directly.
    std::vector<Answer> answers(content.references.size());
    // Every requirement is checked before the first feature is added, so a missing or wrong
    // reference leaves the solid unchanged.
    for (std::size_t i = 0; i < content.references.size(); ++i)
        if (KitStatus st = Check(*s, Value(solid), *d, content.references[i], answers[i])) return st;

    // Parents: the features that make the items of the model itself, the
    // first components of the paths that lead elsewhere.
    std::vector<int> parents;
    for (const Answer& a : answers) {
        const UdfReferenceRecord& r = *a.reference;
        const int parent = r.selection.hasPath && r.selection.path.table_num > 0
                               ? r.selection.path.comp_id_table[0]
                               : OwningFeature(*a.model, r.selection.item.type, r.selection.item.id);
        // Items without a feature (0) and repeats are dropped. Two references to items of feature
        // 5 and one through component 7 give the parents 5 and 7.
        if (parent && std::find(parents.begin(), parents.end(), parent) == parents.end()) parents.push_back(parent);
    }
    // The group's number comes from the counter that also numbers the model's items. A group has
    // no record of its own; it exists through the features that carry this number.
    const int groupId = m->nextItemId++;
    std::vector<int> placed;
    for (const UdfFeature& feat : content.features) {
        FeatureSpec desc;
        desc.type = feat.type;
        // A name the solid has already: Creo names the new feature itself.
        desc.name = FeatureByName(*m, feat.name) ? std::wstring() : feat.name;
        // All features placed share the same parents, whichever references they use themselves.
        // They are added one by one, so a name repeated within the file is found taken the second
        // time.
        desc.parents = parents;
        desc.group = groupId;
        const int id = AddFeature(solid, desc);
        placed.push_back(id);
        // Only a feature with a place gets an item, a coordinate system under the feature's name;
        // its frame is stored under the new item's number.
        if (feat.at >= 0) {
            const int item = AddFeatureItem(solid, id, PRO_CSYS, desc.name);
            m->csysFrames[item] =
                FrameOf(answers[feat.at], feat.orient >= 0 ? &answers[feat.orient] : nullptr);
        }
    }
    // References through a component path with the external flag are kept
    // by the feature they point to.
    World& w = TheWorld();
    for (const Answer& a : answers) {
        const UdfReferenceRecord& r = *a.reference;
        // A path with no components stays in the solid itself, so it makes no external reference
        // even with the flag set.
        if (!r.external || !r.selection.hasPath || r.selection.path.table_num == 0) continue;
        ExternalRefRecord e;
        e.referencedFeature = OwningFeature(*a.model, r.selection.item.type, r.selection.item.id);
        e.own = ProAsmcomppath{solid, {}, 0};
        e.referenced = r.selection.path;
        // Each placed feature gets its own record for each external reference, so two references
        // and three features make six. They are filed under the model referred to, not under the
        // solid.
        for (int id : placed) {
            e.ownerFeature = id;
            w.externalRefs[a.modelHandle].push_back(e);
        }
    }
    Touch(*m);
    *group = ProGroup{PRO_GROUP, groupId, solid};
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProGroupUngroup(ProGroup* group) {
    if (KitStatus st = Enter("ProGroupUngroup", {{"group", group ? Num(group->id) : std::string("(null)")}}))
        return st;
    if (!group) return PRO_TK_BAD_INPUTS;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindModel(group->owner, s, m)) return st;
    if (group->type != PRO_GROUP) return PRO_TK_BAD_INPUTS;
    // A group is only a number on its features. One that was dissolved before, or never had a
    // feature, therefore matches nothing and gives PRO_TK_E_NOT_FOUND.
    bool any = false;
    for (Feature& f : m->features)
        if (f.group == group->id) {
            // The features stay in the model, with their order and parents; only their membership
            // ends.
            f.group = 0;
            any = true;
        }
    if (!any) return PRO_TK_E_NOT_FOUND;
    Touch(*m);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProFeatureReorder(ProMdl solid, const int* ids, int count, int position) {
    std::string idText;
    for (int i = 0; ids && i < count; ++i) idText += (i ? "," : "") + Num(ids[i]);
    if (KitStatus st = Enter("ProFeatureReorder", {{"solid", HandleText(solid)},
                                                   {"ids", idText},
                                                   {"count", Num(count)},
                                                   {"position", Num(position)}}))
        return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindModel(solid, s, m)) return st;
    if (!IsSolid(*m)) return PRO_TK_BAD_CONTEXT;
    // Positions count from 1 up to the number of features the model has before the move.
    if (!ids || count < 1 || position < 1 || position > static_cast<int>(m->features.size()))
        return PRO_TK_BAD_INPUTS;
    std::set<int> moving;
    for (int i = 0; i < count; ++i) {
        if (!FeatureById(*m, ids[i])) return PRO_TK_E_NOT_FOUND;
        // An identifier given twice is refused, since its feature would otherwise be copied into
        // the list twice.
        if (!moving.insert(ids[i]).second) return PRO_TK_BAD_INPUTS;
    }
    std::vector<Feature> moved, rest;
    // The moved features take the order of `ids`, not the order they had in the model; the others
    // keep theirs.
    for (int i = 0; i < count; ++i) moved.push_back(*FeatureById(*m, ids[i]));
    for (const Feature& f : m->features)
        if (!moving.count(f.id)) rest.push_back(f);
    // The position counts in the list without the moved features and is cut to its end. Moving 1
    // and 2 of 1, 2, 3, 4 to position 4 leaves 3, 4; index 3 becomes 2, and the result is 3, 4, 1,
    // 2.
    const std::size_t at = std::min(static_cast<std::size_t>(position - 1), rest.size());
    rest.insert(rest.begin() + static_cast<std::ptrdiff_t>(at), moved.begin(), moved.end());
    // The new list replaces the old one only when complete. Pointers to features obtained before
    // this no longer lead into the model's list.
    m->features.swap(rest);
    Relayout(*m);
    Touch(*m);
    return PRO_TK_NO_ERROR;
}

}  // extern "C"
