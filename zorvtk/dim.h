// Dimensions of a solid: find one by its symbol, read and write its value
// with Creo's sign conventions, read its other properties, list the
// dimensions of a solid or of a feature.
//
// A failing kit call is thrown as zorvtk::Error(status, "") unless said
// otherwise. Symbols are wide texts of at most 31 characters; a null text
// is the empty text.
#pragma once

#include <string>
#include <vector>

#include "kit/kit.h"

namespace zorvtk {

// The type that takes every dimension in the listings.
constexpr int kAnyDimensionType = -1;

// The first dimension of the solid, in visit order, whose symbol equals the
// given one exactly. No match throws the visit's own result: (0, "") after
// visiting every dimension, (-4, "") for a solid without dimensions; a
// symbol of 32 or more characters names no dimension: (0, "") without a
// visit. The solid's type is asked first; its failure is thrown, as are a
// symbol that cannot be read and a visit that answers other than success,
// "not found" or the search's own stop.
ProDimension DimensionFind(ProMdl solid, const wchar_t* symbol);
ProDimension DimensionFind(ProMdl solid, const char* symbol);
ProDimension DimensionFind(ProMdl solid, const std::string& symbol);
// Whether the search above finds the symbol.
bool DimensionExists(ProMdl solid, const wchar_t* symbol);

// The value as Creo shows it: a stored value below 0 as it is; a positive
// (or zero, or not-a-number) value of a dimension negated at regeneration
// negated, and with useOption only when the option "show_dim_sign" reads
// exactly "NO". The symbol forms find the dimension and pass useOption
// false.
double DimensionValueGet(ProDimension dimension, bool useOption);
double DimensionValueGet(ProMdl solid, const wchar_t* symbol);
double DimensionValueGet(ProMdl solid, const char* symbol);

// Writes the value as Creo shows it (negated for a dimension negated at
// regeneration), with "show_dim_sign" set to "NO" for the write and set
// back to the value it had afterwards, on failure too. An option that
// cannot be read is set to "NO" for the write and not set back. A failure
// of the write is thrown; otherwise the status of setting the option back
// (0 when there was none) is answered.
int DimensionValueSet(ProDimension dimension, double value);
int DimensionValueSet(ProMdl solid, const wchar_t* symbol, double value);

int DimensionBoundGet(ProDimension dimension);
// The bound is taken from the tolerance table of the dimension's owner.
void DimensionBoundSet(ProDimension dimension, int bound);
bool DimensionIsReldriven(ProDimension dimension);
// The type; a type that cannot be read is thrown (every dimension has
// one: a failing read is never an answer).
int DimensionTypeGet(ProDimension dimension);
int DimensionToltypeGet(ProDimension dimension);

// The text lines appended in order without separator. A dimension without
// text (its read answers "not found") throws with strict and gives ""
// without; any other failing read is thrown either way.
std::wstring DimensionTextGet(ProDimension dimension, bool strict);
// The symbol-text lines appended in order without separator.
std::wstring DimensionSymtextGet(ProDimension dimension);

// The solid's dimensions of one type (kAnyDimensionType: all), in visit
// order. A type or symbol that cannot be read, and a visit that answers
// other than success or "not found" (nothing visited), throw the status:
// no listing is answered short.
std::vector<ProDimension> SolidDimensionList(ProMdl solid, int type);
// The solid's dimensions whose whole symbol matches the pattern
// (ECMAScript; exactly ".*" takes all without compiling). A malformed
// pattern throws (0, the regular-expression error's message).
std::vector<ProDimension> SolidDimensionList(ProMdl solid, const wchar_t* pattern);
// The same for the dimensions of one feature.
std::vector<ProDimension> FeatureDimensionList(const ProFeature& feature, int type);
std::vector<ProDimension> FeatureDimensionList(const ProFeature& feature, const wchar_t* pattern,
                                               int type);

}  // namespace zorvtk
