#include "zorvtk/relation.h"

#include <cwchar>

#include "plov2p/error.h"
#include "zorvtk/check.h"
#include "zorvtk/filter.h"
#include "zorvtk/guard.h"
#include "zorvtk/text.h"

namespace zorvtk {

namespace {

const char kSetText[] = "zorvtk::RelationsSet";
const char kGetText[] = "zorvtk::RelationsGet";

// Length of a text within a field of `size` characters, whether or not it
// is terminated there.
std::size_t FieldLength(const wchar_t* text, std::size_t size) {
    std::size_t n = 0;
    while (n < size && text[n] != L'\0') ++n;
    return n;
}

}  // namespace

// ------------------------------------------------------------- relations ----

void RelationsSet(const ProRelset* set, const std::vector<std::string>& lines) {
    // Each line passes through a buffer of one relation line.
    for (const std::string& line : lines)
        if (line.size() > kRelationLineMax) throw Error(PRO_TK_LINE_TOO_LONG, kSetText);
    const int count = static_cast<int>(lines.size());
    ArrayGuard array;
    Check(KitArrayAlloc(count, static_cast<int>(sizeof(wchar_t*)), 1, array.out()), kSetText);
    KitStatus setStatus = PRO_TK_NO_ERROR;
    {
        std::vector<std::vector<wchar_t>> buffers;
        buffers.reserve(lines.size());
        wchar_t** entries = static_cast<wchar_t**>(array.get());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            buffers.emplace_back(PRO_RELATION_LINE_SIZE, L'\0');
            KitStringToWstring(buffers.back().data(), lines[i].c_str());
            entries[i] = buffers.back().data();
        }
        setStatus = ProRelsetRelationsSet(set, entries, count);
    }   // the line buffers go first, then the array
    const KitStatus freeStatus = array.Free();
    Check(setStatus, kSetText);
    Check(freeStatus, kSetText);
}

std::vector<std::string> RelationsGet(const ProRelset* set) {
    // The kit fills the array with lines of its own: they go with the array.
    WstringArrayGuard array;
    Check(KitArrayAlloc(0, static_cast<int>(sizeof(wchar_t*)), 1, array.out()), kGetText);
    Check(ProRelsetRelationsGet(set, array.inout()), kGetText);
    int count = 0;
    Check(KitArraySizeGet(array.get(), &count), kGetText);
    std::vector<std::string> result;
    const wchar_t* const* lines = static_cast<const wchar_t* const*>(array.get());
    for (int i = 0; i < count; ++i) {
        const wchar_t* line = lines[i] ? lines[i] : L"";
        result.push_back(Narrow(std::wstring(line, FieldLength(line, kRelationLineMax))));
    }
    Check(array.Free(), kGetText);
    return result;
}

std::vector<ProRelset> SolidRelsetList(ProMdl solid, int mode) { return SolidRelsetList(solid, mode, 0); }

std::vector<ProRelset> SolidRelsetList(ProMdl solid, int mode, std::size_t limit) {
    std::vector<ProRelset> result;
    const bool byOwner = mode == kRelsetsOwn || mode == kRelsetsPostRegen;
    Visit visit([&](ProRelset* set) -> KitStatus {
        // In the other modes every set is taken, and its owner is not needed.
        if (byOwner) {
            // An owner that cannot be read is thrown: the set may be the
            // one sought.
            ProModelitem owner{};
            Check(ProRelsetToModelitem(set, &owner));
            const bool model = owner.type == PRO_MDL_ASSEMBLY || owner.type == PRO_MDL_PART;
            const bool postRegen = owner.id == PRO_RELSET_POST_REGEN_ID;
            if (!model || postRegen != (mode == kRelsetsPostRegen)) return PRO_TK_NO_ERROR;
        }
        result.push_back(*set);
        return limit && result.size() == limit ? PRO_TK_USER_ABORT : PRO_TK_NO_ERROR;
    });
    // Success, "not found" (no set visited) and the stop at the limit answer
    // what was collected; any other status is thrown.
    const KitStatus status = ProSolidRelsetVisit(solid, &decltype(visit)::Action, visit.Data());
    visit.RethrowIfAny();
    CheckVisit(status, PRO_TK_USER_ABORT);
    return result;
}

// ------------------------------------------------------------- utilities ----

int UtilVersionToRelease(const char* version) {
    static const struct {
        const char* text;
        int release;
    } kReleases[] = {{"2.0", 25}, {"3.0", 26}, {"4.0", 28}, {"5.0", 29}};
    const std::string text(version ? version : "");
    for (const auto& entry : kReleases)
        if (text.find(entry.text) != std::string::npos) return entry.release;
    return -1;
}

int MdlTypeFromText(const wchar_t* text) {
    static const struct {
        const wchar_t* text;
        int type;
    } kTypes[] = {{L"PRT", 2},  {L"ASM", 1},   {L"MFG", 37},  {L"DRW", 4},   {L"SEC", 11},
                  {L"LAY", 19}, {L"FRM", 33},  {L"REP", 105}, {L"MRK", 116}, {L"DGM", 121}};
    if (!text) text = L"";
    for (const auto& entry : kTypes)
        if (std::wcscmp(text, entry.text) == 0) return entry.type;
    return -1;
}

ProMdl UtilModelToMdl(const ProModel& model) {
    const std::wstring type(model.type, FieldLength(model.type, PRO_MODEL_TYPE_SIZE));
    const std::wstring name(model.name, FieldLength(model.name, PRO_MODEL_NAME_SIZE));
    ProMdl handle = nullptr;
    Check(ProMdlInit(name.c_str(), MdlTypeFromText(type.c_str()), &handle), "zorvtk::UtilModelToMdl");
    return handle;
}

}  // namespace zorvtk
