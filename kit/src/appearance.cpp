// The surface properties of models: one record of 272 bytes per model,
// kept byte for byte as the application wrote it.
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

// The record's selector: the whole model, no item, no flags.
KitStatus CheckSelector(int type, int id, int flag) {
    return type == 69 && id == -1 && flag == 0 ? PRO_TK_NO_ERROR : PRO_TK_BAD_INPUTS;
}

std::map<std::string, std::string> Args(int type, int id, int flag) {
    return {{"type", Num(type)}, {"id", Num(id)}, {"flag", Num(flag)}};
}

}  // namespace

extern "C" {

KIT_API int prodb_get_surface_props(ProMdl model, int type, int id, int flag, Prodb_surface_props* props) {
    return WithModel("prodb_get_surface_props", Args(type, id, flag), model,
                     [&](CreoSession&, Model& m) -> KitStatus {
                         if (KitStatus st = CheckSelector(type, id, flag)) return st;
                         if (!props) return PRO_TK_BAD_INPUTS;
                         std::memcpy(props, m.surfaceProps, sizeof m.surfaceProps);
                         return PRO_TK_NO_ERROR;
                     });
}

KIT_API int prodb_set_surface_props(ProMdl model, int type, int id, int flag, const Prodb_surface_props* props) {
    return WithModel("prodb_set_surface_props", Args(type, id, flag), model,
                     [&](CreoSession&, Model& m) -> KitStatus {
                         if (KitStatus st = CheckSelector(type, id, flag)) return st;
                         if (!props) return PRO_TK_BAD_INPUTS;
                         std::memcpy(m.surfaceProps, props, sizeof m.surfaceProps);
                         Touch(m);
                         return PRO_TK_NO_ERROR;
                     });
}

}  // extern "C"

namespace kitsim {

std::vector<unsigned char> SurfaceProps(ProMdl model) {
    const Model& m = NeedModel(model);
    return std::vector<unsigned char>(m.surfaceProps, m.surfaceProps + sizeof m.surfaceProps);
}

void SetSurfaceProps(ProMdl model, const std::vector<unsigned char>& bytes) {
    Model& m = NeedModel(model);
    if (bytes.size() != sizeof m.surfaceProps) std::abort();
    std::memcpy(m.surfaceProps, bytes.data(), bytes.size());
}

}  // namespace kitsim
