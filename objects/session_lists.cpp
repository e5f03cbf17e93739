// The session's model lists: one object per model Creo holds, of each type
// asked for, in Creo's order.
#include "objects/session_lists.h"

#include "objects/drw.h"
#include "objects/mdl.h"
#include "objects/session.h"
#include "objects/solid.h"

namespace Zorv {

std::vector<Drw> ProEngineer::DrwList() {
    std::vector<Drw> drawings;
    sessionlists::Append(PRO_MDL_DRAWING, drawings, "Zorv::ProEngineer::DrwList");
    return drawings;
}

std::vector<Solid> ProEngineer::MdlList() {
    std::vector<Solid> models;
    for (int type : {PRO_MDL_PART, PRO_MDL_ASSEMBLY, PRO_MDL_MFG})
        sessionlists::Append(type, models, "Zorv::ProEngineer::MdlList");
    return models;
}

std::vector<Mdl> ProEngineer::MdlListByType(int type) {
    std::vector<Mdl> models;
    sessionlists::Append(type, models, "Zorv::ProEngineer::MdlListByType");
    return models;
}

}  // namespace Zorv
