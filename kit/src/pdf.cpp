// PDF export: the kit's PDF options and ProPDFExport, and the page writer
// behind every PDF the stand-in makes.
#include "pdf.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "files.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace kitsim {
namespace detail {

namespace {

// A number as PDF writes it: fixed point, no exponent, no trailing zeros.
std::string Number(double v) {
    if (!(v == v)) v = 0;   // NaN
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0" || s.empty()) s = "0";
    return s;
}

// A PDF string literal of the text (Latin-1; other characters '?').
std::string Literal(const std::wstring& text) {
    std::string out = "(";
    for (wchar_t wc : text) {
        const unsigned long c = static_cast<unsigned long>(wc);
        if (c == '(' || c == ')' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 32 && c < 127) {
            out += static_cast<char>(c);
        } else if (c >= 160 && c <= 255) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03lo", c);
            out += buf;
        } else {
            out += '?';
        }
    }
    out += ')';
    return out;
}

std::string PageContent(const PdfPage& page) {
    std::string c;
    if (!page.segments.empty()) {
        c += "0.5 w\n";
        for (const PdfSegment& s : page.segments)
            c += Number(s.x1) + " " + Number(s.y1) + " m " + Number(s.x2) + " " + Number(s.y2) + " l S\n";
    }
    const double margin = 56, size = 11, leading = 14;
    for (std::size_t i = 0; i < page.lines.size(); ++i) {
        const double y = page.height - margin - size - leading * static_cast<double>(i);
        c += "BT /F1 " + Number(size) + " Tf " + Number(margin) + " " + Number(y) + " Td " +
             Literal(page.lines[i]) + " Tj ET\n";
    }
    for (const PdfLabel& l : page.labels)
        c += "BT /F1 " + Number(l.size) + " Tf " + Number(l.x) + " " + Number(l.y) + " Td " + Literal(l.text) +
             " Tj ET\n";
    return c;
}

}  // namespace

std::string PdfDocument(const std::vector<PdfPage>& given, const std::wstring& title) {
    std::vector<PdfPage> pages = given;
    if (pages.empty()) pages.emplace_back();
    // Objects: 1 catalog, 2 page tree, 3 font, 4 information, then a page
    // and its content per page.
    const std::size_t count = 4 + 2 * pages.size();
    std::vector<std::string> bodies(count + 1);
    std::string kids;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const std::size_t pageObj = 5 + 2 * i;
        kids += (i ? " " : "") + std::to_string(pageObj) + " 0 R";
        const std::string content = PageContent(pages[i]);
        bodies[pageObj] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Number(pages[i].width) + " " +
                          Number(pages[i].height) + "] /Resources << /Font << /F1 3 0 R >> >> /Contents " +
                          std::to_string(pageObj + 1) + " 0 R >>";
        bodies[pageObj + 1] =
            "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream";
    }
    bodies[1] = "<< /Type /Catalog /Pages 2 0 R >>";
    bodies[2] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>";
    bodies[3] = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";
    bodies[4] = "<< /Title " + Literal(title) + " /Producer (kit stand-in) >>";

    std::string out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<std::size_t> offsets(count + 1, 0);
    for (std::size_t n = 1; n <= count; ++n) {
        offsets[n] = out.size();
        out += std::to_string(n) + " 0 obj\n" + bodies[n] + "\nendobj\n";
    }
    const std::size_t xref = out.size();
    out += "xref\n0 " + std::to_string(count + 1) + "\n0000000000 65535 f \n";
    for (std::size_t n = 1; n <= count; ++n) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%010lu 00000 n \n", static_cast<unsigned long>(offsets[n]));
        out += buf;
    }
    out += "trailer\n<< /Size " + std::to_string(count + 1) + " /Root 1 0 R /Info 4 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return out;
}

int PdfOptionsRecord::IntOption(int type, int fallback) const {
    auto it = ints.find(type);
    return it == ints.end() ? fallback : it->second;
}

bool PdfOptionsRecord::BoolOption(int type, bool fallback) const {
    auto it = bools.find(type);
    return it == bools.end() ? fallback : it->second;
}

}  // namespace detail
}  // namespace kitsim

namespace {

const char* const kOptions = "pdf options";

// The option records by handle. A record counts only while its handle is
// a live object of kind kOptions; an allocation starts it afresh.
std::map<std::uintptr_t, PdfOptionsRecord>& Records() {
    static std::map<std::uintptr_t, PdfOptionsRecord> records;
    return records;
}

PdfOptionsRecord* RecordOf(ProPDFOptions options) { return LiveRecord(Records(), options, kOptions); }

// The kind of each option: integer (an enumeration), boolean or text;
// numbers that name no option have none.
enum class Kind { None, Int, Bool, Text };
Kind KindOf(int type) {
    switch (type) {
    case PRO_PDFOPT_SEARCHABLE_TEXT:
    case PRO_PDFOPT_LAUNCH_VIEWER:
    case PRO_PDFOPT_HYPERLINKS:
        return Kind::Bool;
    case PRO_PDFOPT_SHEET_RANGE:
    case PRO_PDFOPT_LIGHT_DEFAULT:
        return Kind::Text;
    case PRO_PDFOPT_FONT_STROKE:
    case PRO_PDFOPT_COLOR_DEPTH:
    case PRO_PDFOPT_HIDDENLINE_MODE:
    case PRO_PDFOPT_RASTER_DPI:
    case PRO_PDFOPT_LAYER_MODE:
    case PRO_PDFOPT_PARAM_MODE:
    case PRO_PDFOPT_SHEETS:
    case PRO_PDFOPT_EXPORT_MODE:
    case PRO_PDFOPT_RENDER_STYLE_DEFAULT:
    case PRO_PDFOPT_SIZE:
        return Kind::Int;
    default:
        return Kind::None;
    }
}

KitStatus CheckKind(int type, Kind wanted) {
    const Kind k = KindOf(type);
    if (k == Kind::None) return PRO_TK_BAD_INPUTS;
    return k == wanted ? PRO_TK_NO_ERROR : PRO_TK_INVALID_TYPE;
}

const wchar_t* TypeWord(int type) {
    switch (type) {
    case PRO_MDL_PART: return L"Part";
    case PRO_MDL_ASSEMBLY: return L"Assembly";
    case PRO_MDL_MFG: return L"Manufacturing model";
    case PRO_MDL_DRAWING: return L"Drawing";
    default: return L"Model";
    }
}

std::wstring Coordinates(const double p[3]) {
    std::wstring s;
    for (int k = 0; k < 3; ++k) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.6g", p[k]);
        s += (k ? L", " : L"(");
        for (const char* c = buf; *c; ++c) s += static_cast<wchar_t>(*c);
    }
    return s + L")";
}

// A solid's page: its name, type and outline box, and the box seen from
// the front (x to the right, y up) drawn to fit the page.
KitStatus SolidPages(const Model& m, const PdfOptionsRecord& options, std::vector<PdfPage>& pages) {
    const int mode = options.ExportMode();
    if (mode == PRO_PDF_3D_AS_U3D) return PRO_TK_UNSUPPORTED;   // a .u3d file: not made here
    if (mode != PRO_PDF_3D_AS_NAMED_VIEWS && mode != PRO_PDF_3D_AS_U3D_PDF) return PRO_TK_INVALID_TYPE;
    PdfPage page;
    double lo[3], hi[3];
    for (int k = 0; k < 3; ++k) {
        lo[k] = std::min(m.outlineMin[k], m.outlineMax[k]);
        hi[k] = std::max(m.outlineMin[k], m.outlineMax[k]);
    }
    page.lines = {m.name, TypeWord(m.type), L"Outline box", L"min " + Coordinates(lo), L"max " + Coordinates(hi)};
    const double w = hi[0] - lo[0], h = hi[1] - lo[1];
    if (w > 0 || h > 0) {
        const double fit = 400, scale = fit / std::max(w, h);
        const double x0 = (page.width - w * scale) / 2, y0 = 120;
        const double x1 = x0 + w * scale, y1 = y0 + h * scale;
        page.segments = {{x0, y0, x1, y0}, {x1, y0, x1, y1}, {x1, y1, x0, y1}, {x0, y1, x0, y0}};
    }
    pages.push_back(page);
    return PRO_TK_NO_ERROR;
}

// The pages of a model's PDF by model type, or the status the export
// answers without writing.
KitStatus PagesOf(CreoSession& s, const Model& m, const PdfOptionsRecord& options, std::vector<PdfPage>& pages) {
    switch (m.type) {
    case PRO_MDL_PART:
    case PRO_MDL_ASSEMBLY:
    case PRO_MDL_MFG:
        return SolidPages(m, options, pages);
    case PRO_MDL_DRAWING:
        return DrawingPages(s, m, options, pages);
    default:
        return PRO_TK_INVALID_TYPE;
    }
}

bool Shown(const CreoSession& s, ProMdl model) {
    const auto h = reinterpret_cast<std::uintptr_t>(model);
    return std::any_of(s.windows.begin(), s.windows.end(), [&](const Window& w) { return w.model == h; });
}

}  // namespace

extern "C" {

KIT_API KitStatus ProPDFoptionsAlloc(ProPDFOptions* options) {
    if (KitStatus st = Enter("ProPDFoptionsAlloc")) return st;
    if (!options) return PRO_TK_BAD_INPUTS;
    const std::uintptr_t h = NewObject(kOptions);
    Records()[h] = PdfOptionsRecord();
    *options = reinterpret_cast<ProPDFOptions>(h);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProPDFoptionsIntpropertySet(ProPDFOptions options, ProPDFOptionType type, int value) {
    if (KitStatus st = Enter("ProPDFoptionsIntpropertySet", {{"type", Num(type)}, {"value", Num(value)}}))
        return st;
    PdfOptionsRecord* r = RecordOf(options);
    if (!r) return PRO_TK_BAD_INPUTS;
    if (KitStatus st = CheckKind(type, Kind::Int)) return st;
    r->ints[type] = value;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProPDFoptionsBoolpropertySet(ProPDFOptions options, ProPDFOptionType type, ProBoolean value) {
    if (KitStatus st = Enter("ProPDFoptionsBoolpropertySet", {{"type", Num(type)}, {"value", Num(value)}}))
        return st;
    PdfOptionsRecord* r = RecordOf(options);
    if (!r) return PRO_TK_BAD_INPUTS;
    if (KitStatus st = CheckKind(type, Kind::Bool)) return st;
    if (value != PRO_B_FALSE && value != PRO_B_TRUE) return PRO_TK_BAD_INPUTS;
    r->bools[type] = value == PRO_B_TRUE;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProPDFoptionsFree(ProPDFOptions options) {
    if (KitStatus st = Enter("ProPDFoptionsFree")) return st;
    const auto h = reinterpret_cast<std::uintptr_t>(options);
    if (KitStatus st = FreeObject(h, kOptions)) return st;
    Records().erase(h);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProPDFExport(ProMdl model, const wchar_t* output_file, ProPDFOptions options) {
    return WithModel("ProPDFExport", {{"file", Text(output_file)}}, model, [&](CreoSession& s, Model& m) -> KitStatus {
        const PdfOptionsRecord* r = RecordOf(options);
        if (!r || !output_file || !*output_file) return PRO_TK_BAD_INPUTS;
        if (!Shown(s, model)) return PRO_TK_NOT_DISPLAYED;
        std::vector<PdfPage> pages;
        if (KitStatus st = PagesOf(s, m, *r, pages)) return st;
        const std::filesystem::path path = InWorkingFolder(s, output_file);
        std::error_code ec;
        const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
        if (!std::filesystem::is_directory(folder, ec)) return PRO_TK_CANT_WRITE;
        if (!WriteOutputFile(path, PdfDocument(pages, m.name))) return PRO_TK_CANT_WRITE;
        return PRO_TK_NO_ERROR;
    });
}

}  // extern "C"
