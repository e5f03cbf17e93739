// Test controls of section.cpp: what the tests set up and read back in this
// area, apart from its platform functions. Internal to the stand-in.
#include "section.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace kitsim {

namespace {

Section& NeedSection(ProSection section) {
    const auto h = reinterpret_cast<std::uintptr_t>(section);
    for (auto& s : TheWorld().sessions)
        for (auto& entry : s->models)
            for (Section& sec : entry.second.sections)
                if (sec.handle == h) return sec;
    std::abort();   // a test named a section it never made
}

}  // namespace

ProSection AddSection(ProMdl model, const double location[4][4]) {
    Model& m = NeedModel(model);
    Section sec;
    sec.handle = NewHandle();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) sec.location[r][c] = location[r][c];
    m.sections.push_back(sec);
    return reinterpret_cast<ProSection>(sec.handle);
}

int AddSectionEntity(ProSection section, const SketchDef& entity, bool projection) {
    SectionEntity e;
    e.def = entity;
    e.projection = projection;
    return AddEntity(NeedSection(section), e);
}

SectionState SectionOf(ProSection section) {
    const Section& sec = NeedSection(section);
    SectionState out;
    out.feature = sec.feature;
    for (const SectionEntity& e : sec.entities) {
        SectionState::Entity s;
        s.id = e.id;
        s.def = e.def;
        s.projection = e.projection;
        s.construction = e.construction;
        out.entities.push_back(s);
    }
    out.epsilon = sec.epsilon;
    out.dimensioned = sec.dimensioned;
    out.solved = sec.solved;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.location[r][c] = sec.location[r][c];
    return out;
}

}  // namespace kitsim
