// Test controls of exchange.cpp: what the tests set up and read back in this
// area, apart from its platform functions. Internal to the stand-in.
#include "exchange.h"
#include "files.h"

namespace fs = std::filesystem;
using namespace kitsim;
using namespace kitsim::detail;

namespace kitsim {

bool ReadExchangeFile(const std::wstring& path, int exportType, ExchangeFile& content) {
    if (exportType != kExportStep && exportType != kExportSat) return false;
    return ReadExchange(MachinePath(path), exportType, content) == PRO_TK_NO_ERROR;
}

bool WriteExchangeFile(const std::wstring& path, int exportType, const ExchangeFile& content) {
    if (exportType != kExportStep && exportType != kExportSat) return false;
    const fs::path p = MachinePath(path);
    return WriteWholeFile(p, Rendering(exportType, content, FromMachinePath(p.filename())));
}

std::vector<ImportFeatureState> ImportFeatures(ProMdl solid) {
    const Model& m = NeedModel(solid);
    std::vector<ImportFeatureState> out;
    for (const Feature& f : m.features) {
        auto it = m.importFeatures.find(f.id);
        if (it == m.importFeatures.end()) continue;
        const ImportRecord& r = it->second;
        ImportFeatureState st;
        st.feature = f.id;
        st.file = r.file;
        st.sourceType = r.sourceType;
        st.joinSurfaces = r.joinSurfaces;
        st.makeSolid = r.makeSolid;
        st.cut = r.cut;
        st.solid = r.solidBody;
        for (int k = 0; k < 3; ++k) {
            st.box.min[k] = r.min[k];
            st.box.max[k] = r.max[k];
        }
        out.push_back(st);
    }
    return out;
}

}  // namespace kitsim
