// Output files of drawings: the DXF file ProOutputFileWrite writes, and the
// outline of a view's solid through the view (shared with the PDF export).
#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "drawing.h"
#include "pdf.h"
#include "files.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

// Printable ASCII as it stands, anything else as '?'.
std::string Ascii(const std::wstring& text) {
    std::string out;
    // A line break becomes '?' as well. That matters to Group, where a value must stay on one line
    // or the code and value pairs after it would shift.
    for (wchar_t c : text) out += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    return out;
}

// Fixed notation with six decimals, so no exponent appears: 3.5 becomes 3.500000.
std::string Number(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6f", v);
    return buffer;
}

// One group: its code and value, each on a line.
void Group(std::string& out, int code, const std::string& value) {
    out += std::to_string(code) + "\n" + value + "\n";
}

// An ASCII DXF of the drawing: every view's box edges as LINE entities and
// the solid's name as a TEXT at the view's position, on a layer per sheet.
std::string DxfText(const CreoSession& s, const Model& d) {
    std::string out;
    Group(out, 999, "plov2p stand-in drawing " + Ascii(d.name));
    Group(out, 0, "SECTION");
    Group(out, 2, "HEADER");
    Group(out, 9, "$ACADVER");
    // AC1009 is the R12 format, in which LINE and TEXT entities can stand without handles or
    // subclass markers, so a header and an entities section are enough here.
    Group(out, 1, "AC1009");
    Group(out, 0, "ENDSEC");
    Group(out, 0, "SECTION");
    Group(out, 2, "ENTITIES");
    // Views are not checked against the drawing's sheets: a view with a sheet number the drawing
    // lacks still gets its layer and lines.
    for (const DrawingView& v : d.drawing.views) {
        const std::string layer = "SHEET" + std::to_string(v.sheet);
        for (const auto& edge : ViewBoxEdges(s, v)) {
            Group(out, 0, "LINE");
            Group(out, 8, layer);
            // Codes 10, 20, 30 hold the start point and 11, 21, 31 the end point. Z is written as
            // 0, which flattens the box; an edge along the viewing direction becomes a line of
            // length zero and is still written.
            Group(out, 10, Number(edge.first[0]));
            Group(out, 20, Number(edge.first[1]));
            Group(out, 30, Number(0));
            Group(out, 11, Number(edge.second[0]));
            Group(out, 21, Number(edge.second[1]));
            Group(out, 31, Number(0));
        }
        auto solid = s.models.find(v.solid);
        Group(out, 0, "TEXT");
        Group(out, 8, layer);
        Group(out, 10, Number(v.position[0]));
        Group(out, 20, Number(v.position[1]));
        Group(out, 30, Number(0));
        // Code 40 is the text height, in the same units as the coordinates.
        Group(out, 40, Number(3.5));
        // The live model's name comes first, so a renamed solid shows its present name; the name
        // stored in the view is the fallback.
        Group(out, 1, Ascii(solid != s.models.end() ? solid->second.name : v.solidName));
    }
    Group(out, 0, "ENDSEC");
    Group(out, 0, "EOF");
    return out;
}

}  // namespace

namespace kitsim {
namespace detail {

std::vector<std::pair<Xyz, Xyz>> ViewBoxEdges(const CreoSession& s, const DrawingView& v) {
    // If the solid is not in the session, the box stays a single point at the origin. Twelve edges
    // still come back, all of zero length at the transform's shift.
    double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    auto it = s.models.find(v.solid);
    if (it != s.models.end())
        for (int k = 0; k < 3; ++k) {
            // The two outline corners may come in either order on each axis: a min of 5 and a max
            // of 2 give lo 2 and hi 5.
            lo[k] = it->second.outlineMin[k] < it->second.outlineMax[k] ? it->second.outlineMin[k] : it->second.outlineMax[k];
            hi[k] = it->second.outlineMin[k] < it->second.outlineMax[k] ? it->second.outlineMax[k] : it->second.outlineMin[k];
        }
    double t[4][4];
    ViewToDrawing(v, t);
    Xyz corner[8];
    for (int c = 0; c < 8; ++c) {
        // The bits of the corner's number choose its sides: bit 0 for x, bit 1 for y, bit 2 for z.
        // Corner 5, binary 101, takes hi x, lo y and hi z.
        const double p[3] = {(c & 1) ? hi[0] : lo[0], (c & 2) ? hi[1] : lo[1], (c & 4) ? hi[2] : lo[2]};
        for (int j = 0; j < 3; ++j) corner[c][j] = p[0] * t[0][j] + p[1] * t[1][j] + p[2] * t[2][j] + t[3][j];
    }
    std::vector<std::pair<Xyz, Xyz>> edges;
    // Two corners share an edge when their numbers differ in one bit. Starting only from the
    // corner with that bit clear yields each edge once: 8 corners times 3 bits, halved, is 12.
    // Corner 1 gives the edges 1-3 and 1-5.
    for (int a = 0; a < 8; ++a)
        for (int bit = 1; bit < 8; bit <<= 1)
            if (!(a & bit)) edges.emplace_back(corner[a], corner[a | bit]);
    return edges;
}

KitStatus DrawingPages(const CreoSession& s, const Model& d, const PdfOptionsRecord& options,
                       std::vector<PdfPage>& pages) {
    // A refusal leaves `pages` untouched; otherwise the new pages are added after what it already
    // holds.
    if (options.ExportMode() != PRO_PDF_2D_DRAWING) return PRO_TK_INVALID_TYPE;
    const std::size_t count = d.drawing.sheets.size();
    for (std::size_t n = 0; n < count; ++n) {
        const DrawingSheet& sh = d.drawing.sheets[n];
        // Views name their sheet counting from 1, while the vector counts from 0.
        const int sheet = static_cast<int>(n + 1);
        PdfPage page;
        auto format = s.models.find(sh.format);
        const std::wstring formatName = format != s.models.end() ? format->second.name : sh.formatName;
        page.lines = {d.name, L"Sheet " + std::to_wstring(sheet) + L" of " + std::to_wstring(count),
                      L"Size " + sh.size, formatName.empty() ? std::wstring(L"No format") : L"Format " + formatName};
        // The views' boxes, fitted into the page below the lines.
        std::vector<std::pair<const DrawingView*, std::vector<std::pair<Xyz, Xyz>>>> shown;
        double lo[2] = {0, 0}, hi[2] = {0, 0};
        bool any = false;
        for (const DrawingView& v : d.drawing.views) {
            if (v.sheet != sheet) continue;
            auto solid = s.models.find(v.solid);
            page.lines.push_back(L"View " + (solid != s.models.end() ? solid->second.name : v.solidName));
            // The pointer leads into the drawing's own view list, which stays unchanged while the
            // page is built.
            shown.emplace_back(&v, ViewBoxEdges(s, v));
            for (const auto& e : shown.back().second)
                for (const Xyz* p : {&e.first, &e.second})
                    for (int k = 0; k < 2; ++k) {
                        lo[k] = any ? std::min(lo[k], (*p)[k]) : (*p)[k];
                        hi[k] = any ? std::max(hi[k], (*p)[k]) : (*p)[k];
                        // The flag flips after y, so the first point sets both axes. With a first
                        // point of (40, 30), flipping after x would compare 30 with the initial 0
                        // and leave lo y at 0.
                        if (k == 1) any = true;
                    }
        }
        const double left = 56, bottom = 56, width = page.width - 2 * left, height = page.height / 2;
        const double span = std::max(hi[0] - lo[0], hi[1] - lo[1]);
        // One scale for both axes keeps the proportions: a 200 by 100 extent in a room of 480 by
        // 400 gets 400 / 200 = 2. A span of 0, as with no views on the sheet, would divide by zero
        // and gets 1.
        const double scale = span > 0 ? std::min(width, height) / span : 1;
        auto X = [&](double x) { return left + (x - lo[0]) * scale; };
        auto Y = [&](double y) { return bottom + (y - lo[1]) * scale; };
        for (const auto& view : shown) {
            for (const auto& e : view.second)
                page.segments.push_back({X(e.first[0]), Y(e.first[1]), X(e.second[0]), Y(e.second[1])});
            auto solid = s.models.find(view.first->solid);
            PdfLabel label;
            // The label goes through the same mapping as the edges, but the view's position took
            // no part in lo and hi, so it can land outside the fitted boxes.
            label.x = X(view.first->position[0]);
            label.y = Y(view.first->position[1]);
            label.text = solid != s.models.end() ? solid->second.name : view.first->solidName;
            page.labels.push_back(label);
        }
        pages.push_back(page);
    }
    return PRO_TK_NO_ERROR;
}

}  // namespace detail
}  // namespace kitsim

extern "C" {

KIT_API KitStatus ProOutputFileWrite(ProMdl model, const wchar_t* name, int type, void* arg1, void* arg2,
                                     void* arg3, void* arg4) {
    (void)arg1;
    (void)arg2;
    (void)arg3;
    (void)arg4;
    return WithModel("ProOutputFileWrite", {{"name", Text(name)}, {"type", Num(type)}}, model,
                     [&](CreoSession& s, Model& m) -> KitStatus {
                         if (type != PRO_DXF_FILE || m.type != PRO_MDL_DRAWING) return PRO_TK_BAD_INPUTS;
                         // The length is checked without the extension added below, and must leave
                         // room for the closing null within PRO_FILE_NAME_SIZE.
                         if (!name || !*name || std::wcslen(name) >= PRO_FILE_NAME_SIZE) return PRO_TK_BAD_INPUTS;
                         // Creo adds the extension.
                         const auto path = InWorkingFolder(s, std::wstring(name) + L".dxf");
                         // The whole text is built in memory before the file is written.
                         if (!WriteOutputFile(path, DxfText(s, m))) return PRO_TK_GENERAL_ERROR;
                         return PRO_TK_NO_ERROR;
                     });
}

}  // extern "C"
