// A part, an assembly or a manufacturing model in the attached Creo session,
// with the result lists its listing operations fill.
#pragma once

#include <string>
#include <vector>

#include "kit/kit.h"
#include "objects/comppath.h"
#include "objects/mdl.h"

namespace Zorv {

// Built on the model part, whose operations it uses on itself; no virtual
// functions. Copied member by member: the model part, then each list as a
// whole (both objects then stand for the same Creo model, with lists of
// their own).
//
// Operations with a handle test throw (PRO_TK_EMPTY, their qualified name)
// before any request when no handle is set. Create, AccuracySet,
// AccuracyGet, AccuracyTypeGet and Regenerate keep the status of each kit
// request they make in the model part; a failing request is thrown with
// the operation's qualified name ("Zorv::Solid::Regenerate").
//
// The lists are independent of the handle: attaching another model does not
// clear them. Each filler replaces its whole list; the element operations
// take a signed index and raise std::out_of_range outside the list.
class Solid : public Mdl {
public:
    Solid();
    explicit Solid(ProMdl handle);
    Solid(const Solid&) = default;
    Solid& operator=(const Solid&) = default;
    ~Solid();

    // ------------------------------------------------------- general ----

    // A new, empty model of the name and type (part or assembly) in the
    // session; its handle replaces the one held (that model stays in the
    // session).
    Solid& Create(const wchar_t* name, int type);
    // A new model of the name and type read from a file of another format.
    Solid& Create(const wchar_t* name, int type, const wchar_t* file, int importType);

    void AccuracySet(int type, double value);
    double AccuracyGet();
    int AccuracyTypeGet();
    // Regenerates the model (kit regeneration flags 16).
    void Regenerate();

    // ---------------------------------------------------------- lists ----

    // Parameters: with a handle test.
    int ParamListSize() const;
    ProParameter ParamListAt(int index) const;
    // Dimensions, components and features: no handle test.
    int DimListSize() const;
    ProDimension DimListAt(int index) const;
    int ComponetListSize() const;
    CompPath ComponetListAt(int index) const;
    int FeatureListSize() const;
    ProFeature FeatureListAt(int index) const;

protected:
    std::vector<ProParameter> paramList_;    // the last parameter listing
    std::vector<ProDimension> dimList_;      // the last dimension listing
    std::vector<CompPath> compList_;         // the last component listing
    std::vector<ProFeature> featureList_;    // the last feature listing
    std::vector<std::string> relations_;     // the last relation reading, one line each
};

}  // namespace Zorv
