// Zorv::plov2pMdl: colour and lighting of the model, the element-tree dump
// of a feature and the fixed test edit. The colour record maps onto the
// doubles of the model's surface-properties record: 0 to 3 the lighting,
// 5 the transparency, 6 to 8 the colour, 9 to 11 the highlight colour;
// double 4 and the rest of the record are written back as read.
#include <cstdint>

#include "api/checks.h"
#include "kit/kit.h"
#include "objects/solid.h"
#include "plov2p/mdl.h"

namespace Zorv {

namespace {

const char kPrintFeatTree[] = "Zorv::plov2pMdl::PrintFeatTree";

// The record's doubles the colour record carries, in its order.
const int kCarried[] = {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11};
const int kCarriedCount = static_cast<int>(sizeof kCarried / sizeof kCarried[0]);

void ToRecord(const plov2pModelColor& c, Prodb_surface_props& props) {
    const double values[] = {c.ambient,        c.diffuse,           c.highlight,         c.shininess,
                             c.transparency,   c.color.red,         c.color.green,       c.color.blue,
                             c.highlightColor.red, c.highlightColor.green, c.highlightColor.blue};
    static_assert(sizeof values / sizeof values[0] == sizeof kCarried / sizeof kCarried[0],
                  "the colour record carries eleven doubles");
    for (int k = 0; k < kCarriedCount; ++k) props.values[kCarried[k]] = values[k];
}

// The dump's status is not the host's concern, except a Creo that did not
// answer.
void ThrowIfLost(int status) {
    if (status == PRO_TK_COMM_ERROR) throw Error(status, kPrintFeatTree);
}

}  // namespace

plov2pModelColor plov2pMdl::ColorGet() {
    const Prodb_surface_props props = solid_->ColorGet();
    const double* v = props.values;
    plov2pModelColor c{};
    c.ambient = v[0];
    c.diffuse = v[1];
    c.highlight = v[2];
    c.shininess = v[3];
    c.transparency = v[5];
    c.color = {v[6], v[7], v[8]};
    c.highlightColor = {v[9], v[10], v[11]};
    return c;
}

void plov2pMdl::ColorSet(const plov2pModelColor& color) {
    Prodb_surface_props props = solid_->ColorGet();
    ToRecord(color, props);
    solid_->ColorSet(props);
}

void plov2pMdl::ColorSet(double red, double green, double blue) {
    plov2pModelColor c{};
    c.ambient = 0.6;
    c.diffuse = 0.7;
    c.highlight = 0.5;
    c.shininess = 0.35;
    c.transparency = 0.0;
    c.color = {red, green, blue};
    c.highlightColor = {1.0, 1.0, 1.0};
    ColorSet(c);
}

void plov2pMdl::PrintFeatTree(const char* feature) {
    ThrowIfLost(solid_->PrintFeatTree(checks::Name(feature, kPrintFeatTree)));
}

void plov2pMdl::PrintFeatTree(std::int32_t featureId) { ThrowIfLost(solid_->PrintFeatTree(featureId)); }


void plov2pMdl::Test(const plov2pMdl& other) {
    (void)other;
    (void)solid_->Test();
}

}  // namespace Zorv
