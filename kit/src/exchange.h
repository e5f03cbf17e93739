// 3D exchange files inside the stand-in: their two renderings, read by the
// imports and written by the controls (exchange.cpp). Internal to the
// stand-in.
#pragma once

#include <filesystem>

#include "kitsim/exchange.h"
#include "world.h"

namespace kitsim {
namespace detail {

// Reads a file of the rendering of the export type (1 STEP, 7 SAT):
// PRO_TK_CANT_OPEN when it is missing or cannot be read,
// PRO_TK_INVALID_FILE when it is not a whole file of that rendering.
KitStatus ReadExchange(const std::filesystem::path& path, int exportType, ExchangeFile& content);

// The box (min, max) joined into the model's outline; an outline of all
// zeros holds nothing yet and becomes the box.
void JoinOutline(Model& m, const double min[3], const double max[3]);

// An import feature of a file source (PRO_INTF_STEP, PRO_INTF_ACIS) in the
// part m, the file's geometry placed by the frame (null: the part's own).
KitStatus ImportFileFeature(CreoSession& s, ProMdl solid, Model& m, const ProIntfDataSource& source,
                            const CsysFrame* frame, const ProImportfeatAttr* attributes, ProFeature* feature);

// The export types of the two renderings, and a file's text in one of them.
const int kExportSat = 7;
const int kExportStep = 1;
std::string Rendering(int exportType, const ExchangeFile& c, const std::wstring& fileName);

}  // namespace detail
}  // namespace kitsim
