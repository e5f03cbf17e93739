// Test controls of udfplace.cpp: what the tests set up and read back in this
// area, apart from its platform functions. Internal to the stand-in.
#include "files.h"
#include "modelfile.h"
#include "udfplace.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace kitsim {

void WriteUdfFile(int session, const std::wstring& file, const UdfFileSpec& content) {
    std::string text = std::string(kUdfMagic) + " 1\n";
    for (const UdfRequiredReference& r : content.references)
        text += "ref " + EncodeFileText(r.prompt) + " " + Num(r.type) + "\n";
    for (const UdfFeature& f : content.features)
        text += "feature " + Num(f.type) + " " + EncodeFileText(f.name) + " " + Num(f.at) + " " + Num(f.orient) + "\n";
    text += "end\n";
    if (!WriteWholeFile(InWorkingFolder(NeedSession(session), file), text)) std::abort();
}

UdfFileSpec TipGaugeUdf() {
    UdfFileSpec content;
    content.references = {{L"M_0", PRO_CSYS}, {L"PNT_TIPX", PRO_POINT}};
    UdfFeature tip;
    tip.type = PRO_FEAT_CSYS;
    tip.name = L"TIP_REF";
    tip.at = 1;
    tip.orient = 0;
    content.features = {tip};
    return content;
}

}  // namespace kitsim
