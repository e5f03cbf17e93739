// Shrinkwrap: the kit's shrinkwrap options and ProSolidShrinkwrapCreate,
// which writes a faceted file or adds a shrinkwrap feature to a part.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "kitsim/shrinkwrap.h"
#include "mesh.h"
#include "files.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

const char* const kOptions = "shrinkwrap options";

struct Options {
    int method = 0;
    bool autoHoleFilling = true;
    int format = PRO_SWFACETED_PART;
    int quality = 1;
};

// The option records by handle; a record counts only while its handle is
// a live object of kind kOptions, an allocation starts it afresh.
std::map<std::uintptr_t, Options>& Records() {
    static std::map<std::uintptr_t, Options> records;
    return records;
}

Options* RecordOf(ProShrinkwrapOptions options) { return LiveRecord(Records(), options, kOptions); }

template <typename Change>
KitStatus SetOption(const char* fn, ProShrinkwrapOptions options, int value, Change change) {
    if (KitStatus st = Enter(fn, {{"value", Num(value)}})) return st;
    Options* r = RecordOf(options);
    if (!r) return PRO_TK_BAD_INPUTS;
    return change(*r);
}

// A new feature goes where every new feature goes: after the insert point
// while insert mode is on (the point then moves to it), else at the end.
int AddFeature(Model& m, Feature f) {
    f.id = m.nextItemId++;
    for (auto it = m.features.begin(); m.insertAfter && it != m.features.end(); ++it) {
        if (it->id == m.insertAfter) {
            m.features.insert(it + 1, f);
            Relayout(m);
            m.insertAfter = f.id;
            return f.id;
        }
    }
    m.features.push_back(f);
    return f.id;
}

}  // namespace

extern "C" {

KIT_API KitStatus ProShrinkwrapoptionsAlloc(ProShrinkwrapCreationMethod method, ProShrinkwrapOptions* p_options) {
    if (KitStatus st = Enter("ProShrinkwrapoptionsAlloc", {{"method", Num(method)}})) return st;
    if (!p_options || method < PRO_SWCREATE_SURF_SUBSET || method > PRO_SWCREATE_MERGED_SOLID)
        return PRO_TK_BAD_INPUTS;
    const std::uintptr_t h = NewObject(kOptions);
    Options o;
    o.method = method;
    Records()[h] = o;
    *p_options = reinterpret_cast<ProShrinkwrapOptions>(h);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProShrinkwrapoptionsAutoholefillingSet(ProShrinkwrapOptions options, ProBoolean auto_hole_filling) {
    return SetOption("ProShrinkwrapoptionsAutoholefillingSet", options, auto_hole_filling, [&](Options& o) {
        if (auto_hole_filling != PRO_B_FALSE && auto_hole_filling != PRO_B_TRUE) return PRO_TK_BAD_INPUTS;
        o.autoHoleFilling = auto_hole_filling == PRO_B_TRUE;
        return PRO_TK_NO_ERROR;
    });
}

KIT_API KitStatus ProShrinkwrapoptionsFacetedformatSet(ProShrinkwrapOptions options,
                                                       ProShrinkwrapFacetedFormat format) {
    return SetOption("ProShrinkwrapoptionsFacetedformatSet", options, format, [&](Options& o) {
        if (format < PRO_SWFACETED_PART || format > PRO_SWFACETED_VRML) return PRO_TK_BAD_INPUTS;
        o.format = format;
        return PRO_TK_NO_ERROR;
    });
}

KIT_API KitStatus ProShrinkwrapoptionsQualitySet(ProShrinkwrapOptions options, int quality) {
    return SetOption("ProShrinkwrapoptionsQualitySet", options, quality, [&](Options& o) {
        if (quality < 1 || quality > 10) return PRO_TK_BAD_INPUTS;
        o.quality = quality;
        return PRO_TK_NO_ERROR;
    });
}

KIT_API KitStatus ProShrinkwrapoptionsFree(ProShrinkwrapOptions options) {
    if (KitStatus st = Enter("ProShrinkwrapoptionsFree")) return st;
    const auto h = reinterpret_cast<std::uintptr_t>(options);
    if (KitStatus st = FreeObject(h, kOptions)) return st;
    Records().erase(h);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProSolidShrinkwrapCreate(ProMdl solid, ProMdl output_model, const wchar_t* output_file,
                                           ProShrinkwrapOptions options) {
    return WithModel(
        "ProSolidShrinkwrapCreate", {{"name", Text(output_file)}, {"target", output_model ? "given" : "(null)"}},
        solid, [&](CreoSession& s, Model& source) -> KitStatus {
            if (!IsSolid(source)) return PRO_TK_BAD_INPUTS;
            const Options* o = RecordOf(options);
            if (!o) return PRO_TK_BAD_INPUTS;
            const std::wstring name = output_file ? output_file : L"";
            if (name.size() >= PRO_NAME_SIZE) return PRO_TK_LINE_TOO_LONG;
            // A faceted solid in STL or VRML: a file of the source's box in
            // the working folder, no model.
            if (o->method == PRO_SWCREATE_FACETED_SOLID &&
                (o->format == PRO_SWFACETED_STL || o->format == PRO_SWFACETED_VRML)) {
                if (name.empty()) return PRO_TK_BAD_INPUTS;
                const bool stl = o->format == PRO_SWFACETED_STL;
                const std::string bytes = stl ? BoxStl(source.name, source.outlineMin, source.outlineMax, nullptr, true)
                                              : BoxVrml(source.name, source.outlineMin, source.outlineMax);
                if (!WriteOutputFile(InWorkingFolder(s, name + (stl ? L".stl" : L".wrl")), bytes))
                    return PRO_TK_GENERAL_ERROR;
                return PRO_TK_NO_ERROR;
            }
            // Into a part: a shrinkwrap feature keeping what it was made from.
            if (!output_model) return PRO_TK_BAD_INPUTS;
            Model* target = ModelByHandle(s, reinterpret_cast<std::uintptr_t>(output_model));
            if (!target) return PRO_TK_BAD_INPUTS;
            if (target == &source || target->type != PRO_MDL_PART) return PRO_TK_BAD_CONTEXT;
            Feature f;
            f.type = kShrinkwrapFeatureType;
            f.isShrinkwrap = true;
            ShrinkwrapRecord& r = f.shrinkwrap;
            r.source = reinterpret_cast<std::uintptr_t>(solid);
            r.sourceName = source.name;
            r.sourceType = source.type;
            r.method = o->method;
            r.quality = o->quality;
            r.autoHoleFilling = o->autoHoleFilling;
            r.format = o->format;
            for (int k = 0; k < 3; ++k) {
                r.boxMin[k] = source.outlineMin[k];
                r.boxMax[k] = source.outlineMax[k];
            }
            AddFeature(*target, f);
            Touch(*target);
            return PRO_TK_NO_ERROR;
        });
}

}  // extern "C"
