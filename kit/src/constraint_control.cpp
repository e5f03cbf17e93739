// Test controls of constraint.cpp: what the tests set up and read back in
// this area, apart from its platform functions. Internal to the stand-in.
#include "elemtree.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

// The constraint type that aligns two coordinate systems.
const int kCsysConstraint = 6;

}  // namespace

namespace kitsim {

RedefinitionAnswer CancelRedefinition() { return RedefinitionAnswer(); }

RedefinitionAnswer AcceptRedefinition() {
    RedefinitionAnswer a;
    a.accept = true;
    return a;
}

RedefinitionAnswer AcceptRedefinition(const std::vector<ElementSpec>& constraints) {
    RedefinitionAnswer a = AcceptRedefinition();
    a.replace = true;
    a.constraints = constraints;
    return a;
}

void ScriptRedefinition(int session, const RedefinitionAnswer& answer) {
    NeedSession(session).redefinitions.push_back(answer);
}

int RedefinitionsLeft(int session) { return static_cast<int>(NeedSession(session).redefinitions.size()); }

ElementSpec CsysConstraint(const ProModelitem& componentCsys, const ProModelitem& assemblyCsys,
                           const ProAsmcomppath& path) {
    return ElementSpec::Node(
        PRO_E_COMPONENT_CONSTRAINT,
        {ElementSpec::Int(PRO_E_COMPONENT_CONSTR_TYPE, kCsysConstraint),
         ElementSpec::Of(PRO_E_COMPONENT_COMP_CONSTR_REF, ValueSpec::Selection(componentCsys)),
         ElementSpec::Of(PRO_E_COMPONENT_ASSEM_CONSTR_REF, ValueSpec::Selection(assemblyCsys, path))});
}

}  // namespace kitsim
