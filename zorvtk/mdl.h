// Model queries of the toolkit layer: type, name, subtype, the assembly,
// manufacturing and skeleton tests, the principal length unit and the
// models of one type in the session.
#pragma once

#include <string>
#include <vector>

#include "kit/kit.h"

namespace zorvtk {

// The model's type code; a failing query throws (status, "zorvtk::MdlType").
int MdlType(ProMdl model);
// The model's name; (status, "zorvtk::MdlNameGet").
std::wstring MdlNameGet(ProMdl model);
// The model's subtype; any failure, "no subtype" (-8) too, throws
// (status, "zorvtk::Mdlsubtype").
int Mdlsubtype(ProMdl model);
// Type 1; MdlType's error passes through.
bool MdlIsAssembly(ProMdl model);
// Type 37; MdlType's error passes through.
bool MdlIsMfg(ProMdl model);
// (status, "zorvtk::MdlIsSkeleton") on failure.
bool MdlIsSkeleton(ProMdl model);
// The name of the length unit of the model's principal unit system, at most
// 31 characters; "" when a request fails. Never throws a kit status.
std::string MdlLengthUnitGet(ProMdl model);
// The session's models of the type, in the kit's order; empty when Creo
// holds none ("not found"). Any other failure throws
// (status, "zorvtk::SessionMdlList").
std::vector<ProMdl> SessionMdlList(int type);

}  // namespace zorvtk
