// Fault-sweep scenarios of the exported component path.
#include "kitsim/control.h"
#include "plov2p.h"
#include "support.h"
#include "sweep.h"

namespace {

using Zorv::plov2pCompPath;
using Zorv::plov2pMdl;

// An assembly ASM whose component places the sub-assembly SUB, whose
// component places the part PIN; the path leads to PIN.
struct Assembly {
    Assembly() {
        const int creo = testsupport::AttachClient();
        root.Create("ASM", Zorv::PLOV2P_MDL_ASSEMBLY);
        const ProMdl assembly = kitsim::FindModelByName(creo, L"ASM", PRO_MDL_ASSEMBLY);
        const ProMdl sub = kitsim::AddModel(creo, L"SUB", PRO_MDL_ASSEMBLY);
        const ProMdl pin = kitsim::AddModel(creo, L"PIN", PRO_MDL_PART);
        // The translation stands in the fourth row, so both placements move their component by 10
        // along x: PIN ends up at x = 20 seen from ASM.
        const double moved[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {10, 0, 0, 1}};
        subId = kitsim::AddComponent(assembly, sub, Zorv::PLOV2P_ASMCOMP_FIXTURE, moved);
        pinId = kitsim::AddComponent(sub, pin, Zorv::PLOV2P_ASMCOMP_NONE, moved);
        // Ids are added from the top down, since each is a feature id in the assembly above it:
        // subId belongs to ASM, pinId to SUB. The finished path has depth 2.
        path = plov2pCompPath(root);
        path.Add(subId);
        path.Add(pinId);
    }

    plov2pMdl root;
    plov2pCompPath path;
    int subId = 0, pinId = 0;
};

// The assembly is built before Ready(), so only the body and the destructors after it are broken.
// No rules are passed: a failure in any of these cases must be thrown with its own status.
#define PATH_CASE(id, body)                                \
    sweep::Register id(#id, [](sweep::Stage& stage) {      \
        Assembly a;                                        \
        plov2pCompPath& p = a.path;                        \
        (void)p;                                           \
        stage.Ready();                                     \
        body;                                              \
    })

PATH_CASE(plov2pCompPath_new, plov2pCompPath());
PATH_CASE(plov2pCompPath_new_root, plov2pCompPath{a.root});
PATH_CASE(plov2pCompPath_copy, plov2pCompPath{p}.Depth());
PATH_CASE(plov2pCompPath_assign, plov2pCompPath() = p);
PATH_CASE(plov2pCompPath_equal, (void)(p == plov2pCompPath(a.root)));
PATH_CASE(plov2pCompPath_Add, p.Add(3));
PATH_CASE(plov2pCompPath_Depth, p.Depth());
// Positions count from 0, so 1 is the last entry of this path, PIN.
PATH_CASE(plov2pCompPath_IdGetAt, p.IdGetAt(1));
PATH_CASE(plov2pCompPath_TypeGet, p.TypeGet());
PATH_CASE(plov2pCompPath_RootGet, p.RootGet());
PATH_CASE(plov2pCompPath_MdlGet, p.MdlGet());
PATH_CASE(plov2pCompPath_RootSet, p.RootSet(a.root));
PATH_CASE(plov2pCompPath_TransGetStd, p.TransGetStd());

}  // namespace
