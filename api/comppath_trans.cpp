// Zorv::plov2pCompPath: where a component's coordinate systems and datum
// points lie in the root assembly, measured in named coordinate systems.
#include "plov2p/comppath.h"
#include "plov2p/mdl.h"

#include "api/checks.h"

namespace Zorv {

namespace {

// Coordinate-system names over 31 characters are refused before any request.
const char kTransGet[] = "Zorv::plov2pCompPath::TransGet";

}  // namespace

Matrix plov2pCompPath::TransGet(const char* csysRoot, const char* csysComp) {
    checks::Name(csysRoot, kTransGet);
    checks::Name(csysComp, kTransGet);
    const Matrix P = TransGetStd();
    Matrix R = RootGet().CsysGetTransform(csysRoot);
    const Matrix C = MdlGet().CsysGetTransform(csysComp);
    !R;
    return (R * P) * C;
}

Matrix plov2pCompPath::TransGet(Matrix& M, const char* csysRoot, const char* csysComp) {
    checks::Name(csysRoot, kTransGet);
    checks::Name(csysComp, kTransGet);
    const Matrix inner = TransGet(csysRoot, csysComp);
    const Matrix inverse = M.Inverse();
    return M * (inner * inverse);
}

Vector plov2pCompPath::TransGet(const char* csysRoot, plov2pPointData point) {
    checks::Name(csysRoot, kTransGet);
    const Matrix P = TransGetStd();
    const Vector tR = RootGet().CsysGetTransform(csysRoot).TransGet();
    const Vector p = MdlGet().TransGet(point);
    return (P.TransGet() + P * p) - tR;
}

Vector plov2pCompPath::TransGet(const char* csysRoot, plov2pPointData point, Matrix& M) {
    checks::Name(csysRoot, kTransGet);
    const Vector v = TransGet(csysRoot, point);
    return M * v;
}

}  // namespace Zorv
