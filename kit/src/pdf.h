// The stand-in's PDF output: a page writer any export can use, and the
// record behind the kit's PDF options. Internal to the stand-in.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "kit/kit.h"

namespace kitsim {
namespace detail {

// A line segment on a page, in points from the page's lower left corner.
struct PdfSegment {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// A text placed on a page: its baseline starts at (x, y), in points.
struct PdfLabel {
    double x = 0, y = 0;
    double size = 10;
    std::wstring text;
};

// One page: text lines set from the top left corner downwards, placed
// texts and line segments. A4 upright by default.
struct PdfPage {
    double width = 595;
    double height = 842;
    std::vector<std::wstring> lines;
    std::vector<PdfLabel> labels;
    std::vector<PdfSegment> segments;
};

// A whole PDF 1.4 file of the pages (at least one page is written; none
// given makes one empty page), titled `title`. Texts outside Latin-1 are
// written as '?'.
std::string PdfDocument(const std::vector<PdfPage>& pages, const std::wstring& title);

// The options a PDF export was given (ProPDFOptions): the values set, by
// option number; options not set have their defaults.
struct PdfOptionsRecord {
    std::map<int, int> ints;
    std::map<int, bool> bools;
    int IntOption(int type, int fallback) const;
    bool BoolOption(int type, bool fallback) const;
    int ExportMode() const { return IntOption(PRO_PDFOPT_EXPORT_MODE, PRO_PDF_2D_DRAWING); }
};

struct CreoSession;
struct Model;
// A drawing's pages (dxf.cpp): a page per sheet with its format and its
// views, each the solid's name and its outline box through the view; a
// drawing exports only as a 2D drawing (else PRO_TK_INVALID_TYPE).
KitStatus DrawingPages(const CreoSession& s, const Model& d, const PdfOptionsRecord& options,
                       std::vector<PdfPage>& pages);

}  // namespace detail
}  // namespace kitsim
