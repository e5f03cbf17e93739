// Lookups of the manufacturing side: the manufacturing solid of a
// manufacturing model, the active NC operation, the workcell an operation
// uses, a workcell's type and heads, the fixture a feature names, the
// number of an NC sequence, and the tool-type codes by name.
//
// Integers are read from elements of the features' trees; a value of
// another type than integer is not read as one.
#pragma once

#include <cstddef>
#include <string>

#include "kit/kit.h"

namespace zorvtk {

// Tool-type names (the text a tool model carries in its parameter
// "TOOL_TYPE") and the kit's tool-type codes, in the order they are
// compared. Spellings are exact: underscores, blanks and hyphens as given.
struct ToolTypeRow {
    const wchar_t* name;
    int code;
};
inline constexpr ToolTypeRow kToolTypes[] = {
    {L"MILLING", 8},
    {L"PLUNGE_MILLING", 536870912},
    {L"BACK SPOTTING", 134217728},
    {L"CHAMFERING", 6},
    {L"COUNTERSINK", 65536},
    {L"REAMING", 131072},
    {L"TAPER MILL", 1073741824},
    {L"DRILLING", 1},
    {L"CORNER ROUNDING", 5},
    {L"BORING", 16384},
    {L"THREAD_MILL", 1048576},
    {L"SIDE_MILLING", 8388608},
    {L"GROOVING", 16},
    {L"CENTER-DRILLING", 262144},
    {L"TAPPING", 32768},
    {L"TURNING", 2},
    {L"TURN-GROOVING", 524288},
    {L"MULTI_TIP", 9},
    {L"END MILL", 10},
    {L"BALL MILL", 11},
    {L"BULL MILL", 12},
    {L"BASIC DRILL", 13},
    {L"SPOT DRILL", 14},
    {L"BORING BAR", 15},
    {L"KEY CUTTER", 17},
    {L"LOLLIPOP", 18},
    {L"MULTI TASK", 19},
    {L"TAPER BALL MILL", 20},
};
inline constexpr std::size_t kToolTypeCount = sizeof(kToolTypes) / sizeof(kToolTypes[0]);

// The longest tool-type name a narrow text may have to be converted: a
// longer one names no row.
inline constexpr std::size_t kMaxToolTypeName = 81;

// The code of the first row whose name equals the whole text (letter case
// and blanks included); -1 when none does. A null text is the empty text.
// The narrow forms convert with the kit's converter; a text of more than
// 81 characters gives -1 without being converted.
int ToolTypeFromName(const wchar_t* name);
int ToolTypeFromName(const char* name);
int ToolTypeFromName(const std::string& name);

// The manufacturing solid; a failing request throws
// Error(status, "zorvtk::MfgSolidGet").
ProMdl MfgSolidGet(const ProMdl& model);

// The active NC operation of the model's manufacturing solid. No solid:
// Error(status, "zorvtk::OperActiveGet"); no active operation:
// Error(status, "no active operation found").
ProFeature OperActiveGet(ProMdl model);

// The workcell feature an NC operation names (its WCELL, 190). Any failing
// request throws Error(status, "zorvtk::OperWcellGet"), a WCELL that is no
// integer Error(-2, "zorvtk::OperWcellGet").
ProFeature OperWcellGet(ProFeature operation);
// The workcell of the active operation (OperActiveGet, then OperWcellGet).
ProFeature OperActiveWcellGet(ProMdl model);

// The integer value of a workcell's WCELL_TYPE (483). A failing read throws
// as FeatureElemValueGet does, another value type
// Error(-2, "zorvtk::WcellTypeGet").
int WcellTypeGet(ProFeature workcell);

// What a workcell's tool tables (TOOL_TABLES, 491) tell of its heads: two
// tables 2; one table of MACH_HEAD (492) 1: 0, of MACH_HEAD 2: 1; one of
// any other head (or a MACH_HEAD that is no integer), none, or three and
// more: -1. The tree cannot be had, or its tables cannot be collected or
// counted: Error(status, "zorvtk::WcellHeads"); the array test of
// TOOL_TABLES fails: Error(status, "NO PRO_E_TOOL_TABLES"); TOOL_TABLES or
// the MACH_HEAD of a lone table missing: the lookup's error.
int WcellHeads(ProFeature workcell);

// The fixture feature a feature names (its FIXTURE, 212). Any failing
// request throws Error(status, "zorvtk::FeatureFixtureGet"), a FIXTURE that
// is no integer Error(-2, "zorvtk::FeatureFixtureGet").
ProFeature FeatureFixtureGet(const ProFeature& feature);

// The number of an NC sequence; a failing request throws Error(status, "").
int NcseqNumGet(const ProFeature& ncseq);

}  // namespace zorvtk
