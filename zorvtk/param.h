// Parameters of models and model items: test, create or set, read with and
// without a default, describe, delete and list.
//
// The owner is a model item passed by value: the model's own item (the
// model forms make it with ProMdlToModelitem), a feature, or another item
// of the model. Each function makes a short, fixed sequence of kit calls; a
// failing call is thrown as Error(status, "") unless stated below.
//
// Names have at most 31 characters and string values at most 80: a longer
// one is refused with Error(PRO_TK_LINE_TOO_LONG, "zorvtk::<Function>")
// before any kit call (the narrow forms test the text before converting
// it). A null text is the empty text.
#pragma once

#include <string>
#include <vector>

#include "kit/kit.h"

namespace zorvtk {

// ------------------------------------------------------------ exists ----

// ProParameterInit: true on 0, false on PRO_TK_E_NOT_FOUND, any other
// status thrown.
bool ParameterExists(ProModelitem owner, const wchar_t* name);
bool ParameterExists(ProModelitem owner, const std::string& name);
bool ParameterExists(ProMdl model, const std::string& name);
bool ParameterExists(ProMdl model, const char* name);

// ------------------------------------------------------------ delete ----

// ProParameterInit, ProParameterDelete.
void ParameterDelete(ProModelitem owner, const wchar_t* name);

// ------------------------------------------------- set on a handle ----

// The typed forms fill a value record (KitParamValueSet: 50 double, 52
// integer, 53 boolean, 51 string) and then call ProParameterValueSet.
void ParameterValueSet(const ProParameter& param, const ProParamvalue& value);
void ParameterValueSet(const ProParameter& param, double value);
void ParameterValueSet(const ProParameter& param, int value);
void ParameterValueSet(const ProParameter& param, bool value);
void ParameterValueSet(const ProParameter& param, const wchar_t* value);
// The boolean form for a handle held by address (null: the kit's
// PRO_TK_BAD_INPUTS). Only a bool is taken this way.
void ParameterValueSet(const ProParameter* param, bool value);
template <typename T>
void ParameterValueSet(const ProParameter* param, T value) = delete;
// A narrow text would silently become a boolean.
void ParameterValueSet(const ProParameter& param, const char* value) = delete;

// ----------------------------------------- set an existing parameter ----

// Typed forms: KitParamValueSet; then ProParameterInit and
// ProParameterValueSet. A missing parameter is thrown (PRO_TK_E_NOT_FOUND)
// and nothing is created.
void ParameterValueSet(ProModelitem owner, const wchar_t* name, const ProParamvalue& value);
void ParameterValueSet(ProModelitem owner, const wchar_t* name, double value);
void ParameterValueSet(ProModelitem owner, const wchar_t* name, int value);
void ParameterValueSet(ProModelitem owner, const wchar_t* name, bool value);
void ParameterValueSet(ProModelitem owner, const wchar_t* name, const wchar_t* value);
void ParameterValueSet(ProModelitem owner, const wchar_t* name, const char* value) = delete;

// ---------------------------------------------------- create or set ----

// Typed forms fill the value record first (KitParamValueSet). Then
// ProParameterInit; on PRO_TK_E_NOT_FOUND ProParameterCreate with the
// value; any other failing lookup is thrown; then, in every remaining case,
// ProParameterValueSet. A new parameter so receives its value twice.
void ParameterSet(ProModelitem owner, const wchar_t* name, const ProParamvalue& value);
void ParameterSet(ProModelitem owner, const std::string& name, const ProParamvalue& value);
void ParameterSet(ProModelitem owner, const wchar_t* name, double value);
void ParameterSet(ProModelitem owner, const std::string& name, double value);
void ParameterSet(ProModelitem owner, const wchar_t* name, int value);
void ParameterSet(ProModelitem owner, const wchar_t* name, bool value);
void ParameterSet(ProModelitem owner, const wchar_t* name, const wchar_t* value);
void ParameterSet(ProModelitem owner, const wchar_t* name, const char* value) = delete;

// ------------------------------------------------------------- reads ----

// ProParameterInit, ProParameterValueGet; either failure thrown (a missing
// parameter too).
ProParamvalue ParameterValueGet(ProModelitem owner, const wchar_t* name);
ProParamvalue ParameterValueGet(ProModelitem owner, const std::string& name);
ProParamvalue ParameterValueGet(ProMdl model, const wchar_t* name);
ProParamvalue ParameterValueGet(ProMdl model, const std::string& name);

// Typed reads with a default: any failing lookup (not only a missing
// parameter) answers the default; a failing value read is thrown; a value
// of another type answers the default. A boolean is true for any non-zero
// stored value.
int ParameterIntegerGet(ProModelitem owner, const wchar_t* name, int def);
int ParameterIntegerGet(ProMdl model, const wchar_t* name, int def);
int ParameterIntegerGet(ProModelitem owner, const std::string& name, int def);
int ParameterIntegerGet(ProMdl model, const std::string& name, int def);
double ParameterDoubleGet(ProModelitem owner, const wchar_t* name, double def);
double ParameterDoubleGet(ProMdl model, const wchar_t* name, double def);
double ParameterDoubleGet(ProModelitem owner, const std::string& name, double def);
double ParameterDoubleGet(ProMdl model, const std::string& name, double def);
bool ParameterBoolGet(ProModelitem owner, const wchar_t* name, bool def);
bool ParameterBoolGet(ProMdl model, const wchar_t* name, bool def);
bool ParameterBoolGet(ProModelitem owner, const std::string& name, bool def);
bool ParameterBoolGet(ProMdl model, const std::string& name, bool def);

// ------------------------------------------------------ descriptions ----

// Name forms: ProParameterInit; then ProParameterDescriptionSet.
void ParameterDescriptionSet(const ProParameter& param, const wchar_t* description);
void ParameterDescriptionSet(ProModelitem owner, const wchar_t* name, const wchar_t* description);
void ParameterDescriptionSet(ProMdl model, const wchar_t* name, const wchar_t* description);

// The description as narrow text; "" for a parameter without one (the
// read answers "not found"), any other failing read thrown. The name forms
// throw a failing lookup.
std::string ParameterDescriptionGet(const ProParameter& param);
std::string ParameterDescriptionGet(ProModelitem owner, const wchar_t* name);
std::string ParameterDescriptionGet(ProMdl model, const wchar_t* name);

// ---------------------------------------------------------- listings ----

// The owner's parameters whose whole name matches the pattern (ECMAScript),
// in visit order. Exactly ".*" visits without a filter and compiles
// nothing; any other pattern, also the empty one, is compiled (a malformed
// one: Error(0, the regular-expression library's message)). A visit that
// answers success or "not found" (nothing visited) answers what was
// collected; any other visit status is thrown.
std::vector<ProParameter> ParameterList(ProModelitem owner, const wchar_t* pattern);
// The same for the parameters of a variant (flexible) feature.
std::vector<ProParameter> VariantfeatParamList(ProModelitem variantFeature,
                                               const wchar_t* pattern);

}  // namespace zorvtk
