// The host's machine-tool record and its conversion to and from entries.
#include "api/machtool.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "kit/kit.h"
#include "zorvtk/text.h"

namespace Zorv {

// The host is built from the exported declaration alone: the record must
// have these bytes on both sides (a double is 8-byte aligned inside a
// struct on the 32-bit Windows target, as on 64-bit Linux).
namespace {
using Int32 = std::int32_t;
// Eight slots of 256 bytes give 2048 bytes of tip text, and eight triples of doubles give 192
// bytes of gauges; the offsets asserted below are built from these two sums.
constexpr std::size_t kTipTexts = 8 * 256;
constexpr std::size_t kGauges = 8 * 3 * sizeof(double);
}  // namespace

static_assert(std::is_standard_layout<plov2pMachTool>::value, "plain record");
static_assert(offsetof(plov2pMachTool, toolId) == 0 && sizeof(plov2pMachTool::toolId) == 84, "toolId first");
static_assert(offsetof(plov2pMachTool, pocket) == 84 && sizeof(plov2pMachTool::pocket) == sizeof(Int32), "pocket");
static_assert(offsetof(plov2pMachTool, head) == 88 && sizeof(plov2pMachTool::head) == sizeof(Int32), "head");
static_assert(offsetof(plov2pMachTool, tipCount) == 92, "tipCount");
static_assert(offsetof(plov2pMachTool, tipNumber) == 96 && sizeof(plov2pMachTool::tipNumber) == 8 * sizeof(Int32),
              "eight tip numbers");
static_assert(offsetof(plov2pMachTool, tipText) == 128 && sizeof(plov2pMachTool::tipText) == kTipTexts,
              "eight tip texts of 256 bytes");
// 128 + 2048 = 2176 is a multiple of 8, so the doubles follow the texts without padding.
static_assert(offsetof(plov2pMachTool, tipGauge) == 128 + kTipTexts && sizeof(plov2pMachTool::tipGauge) == kGauges,
              "eight gauge triples");
static_assert(offsetof(plov2pMachTool, used) == 128 + kTipTexts + kGauges, "used last");
// The used flag starts at 2368 and the record ends at 2376: the last 8 bytes hold the flag and
// whatever padding keeps the doubles aligned in an array of records.
static_assert(sizeof(plov2pMachTool) == 128 + kTipTexts + kGauges + 8, "padded to doubles");
static_assert(zorvtk::kTipSlots == 8 && zorvtk::kTipTextSize == 256, "the entry's slots match the record's");

plov2pMachTool::plov2pMachTool() : toolId{}, pocket(1), head(1), tipCount(1), tipNumber{}, tipText{}, tipGauge{}, used(0) {}

plov2pMachTool& plov2pMachTool::operator=(const plov2pMachTool& other) = default;

namespace {

// A wide field's text up to its terminator or its end.
template <std::size_t N>
std::wstring FieldText(const wchar_t (&field)[N]) {
    // Without a terminator the search returns field + N, so the text is the whole field and
    // nothing beyond it is read.
    const wchar_t* end = std::find(field, field + N, L'\0');
    return std::wstring(field, end);
}

}  // namespace

plov2pMachTool MachToolFromEntry(const zorvtk::ToolTableEntry& entry) {
    plov2pMachTool record;
    zorvtk::CopyCut(record.toolId, zorvtk::Narrow(FieldText(entry.tool.tool_id)).c_str());
    record.pocket = entry.pocket;
    record.head = entry.head;
    // The count is clamped before it bounds the loop over the record's arrays: 12 becomes 8 and -1
    // becomes 0. Slots from tipCount on keep the zeros of the constructor.
    record.tipCount = std::min(std::max(entry.tipCount, 0), zorvtk::kTipSlots);
    for (int i = 0; i < record.tipCount; ++i) {
        record.tipNumber[i] = entry.tipNumber[i];
        for (int axis = 0; axis < 3; ++axis) record.tipGauge[i][axis] = entry.tipGauge[i][axis];
        zorvtk::CopyCut(record.tipText[i], zorvtk::Narrow(FieldText(entry.tipText[i])).c_str());
    }
    record.used = entry.used ? 1 : 0;
    return record;
}

zorvtk::ToolTableEntry EntryFromMachTool(const plov2pMachTool& record, const char* name) {
    // The test comes before any conversion because Widen gets only a pointer and needs the
    // terminator to find the end of the text. All eight slots are tested, whatever tipCount says,
    // since the loop below converts all eight.
    for (const char(&text)[256] : record.tipText)
        if (!std::memchr(text, '\0', sizeof(text))) throw Error(PRO_TK_LINE_TOO_LONG, name);
    zorvtk::ToolTableEntry entry;
    entry.pocket = record.pocket;
    entry.head = record.head;
    entry.tipCount = record.tipCount;
    // The bound is the fixed slot count and not record.tipCount, so a count outside 0..8 cannot
    // index past the arrays.
    for (int i = 0; i < zorvtk::kTipSlots; ++i) {
        entry.tipNumber[i] = record.tipNumber[i];
        for (int axis = 0; axis < 3; ++axis) entry.tipGauge[i][axis] = record.tipGauge[i][axis];
        zorvtk::CopyCut(entry.tipText[i], zorvtk::Widen(record.tipText[i]).c_str());
    }
    return entry;
}

}  // namespace Zorv
