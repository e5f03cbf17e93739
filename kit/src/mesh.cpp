// Faceted output of a solid's outline box: ProIntfSliceFileExport (STL) and
// ProExportVRML, and the STL and VRML writers that shrinkwrap shares.
#include "mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "files.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace kitsim {
namespace detail {

namespace {

struct P {
    double v[3];
};

std::string Narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out += static_cast<unsigned long>(c) < 128 && c >= 32 ? static_cast<char>(c) : '?';
    return out;
}

std::string Fixed(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

void PutU32(std::string& out, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) out += static_cast<char>((v >> (8 * k)) & 0xFFu);
}

void PutFloat(std::string& out, double v) {
    const float f = static_cast<float>(v);
    std::uint32_t bits = 0;
    static_assert(sizeof bits == sizeof f, "32-bit float");
    std::memcpy(&bits, &f, sizeof bits);
    PutU32(out, bits);
}

P Corner(const double lo[3], const double hi[3], int bits, const double (*t)[4]) {
    double p[3];
    for (int k = 0; k < 3; ++k) p[k] = (bits >> k) & 1 ? hi[k] : lo[k];
    if (!t) return P{{p[0], p[1], p[2]}};
    P q;
    for (int j = 0; j < 3; ++j) q.v[j] = p[0] * t[0][j] + p[1] * t[1][j] + p[2] * t[2][j] + t[3][j];
    return q;
}

P Minus(const P& a, const P& b) { return P{{a.v[0] - b.v[0], a.v[1] - b.v[1], a.v[2] - b.v[2]}}; }
P Cross(const P& a, const P& b) {
    return P{{a.v[1] * b.v[2] - a.v[2] * b.v[1], a.v[2] * b.v[0] - a.v[0] * b.v[2],
              a.v[0] * b.v[1] - a.v[1] * b.v[0]}};
}
double Dot(const P& a, const P& b) { return a.v[0] * b.v[0] + a.v[1] * b.v[1] + a.v[2] * b.v[2]; }
P Unit(const P& a) {
    const double n = std::sqrt(Dot(a, a));
    return n > 0 ? P{{a.v[0] / n, a.v[1] / n, a.v[2] / n}} : P{{0, 0, 0}};
}

struct Facet {
    P normal;
    P corner[3];
};

}  // namespace

std::string Real(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", value);
    return buf;
}

std::string BoxStl(const std::wstring& name, const double min[3], const double max[3],
                   const double (*transform)[4], bool binary) {
    double lo[3], hi[3];
    for (int k = 0; k < 3; ++k) {
        lo[k] = std::min(min[k], max[k]);
        hi[k] = std::max(min[k], max[k]);
    }
    P centre{{0, 0, 0}};
    for (int c = 0; c < 8; ++c)
        for (int k = 0; k < 3; ++k) centre.v[k] += Corner(lo, hi, c, transform).v[k] / 8;
    std::vector<Facet> facets;
    for (int k = 0; k < 3; ++k) {
        const int a = (k + 1) % 3, b = (k + 2) % 3;
        for (int side = 0; side < 2; ++side) {
            const int base = side << k;
            P q[4] = {Corner(lo, hi, base, transform), Corner(lo, hi, base | (1 << a), transform),
                      Corner(lo, hi, base | (1 << a) | (1 << b), transform), Corner(lo, hi, base | (1 << b), transform)};
            P n = Cross(Minus(q[1], q[0]), Minus(q[2], q[0]));
            P mid{{(q[0].v[0] + q[2].v[0]) / 2, (q[0].v[1] + q[2].v[1]) / 2, (q[0].v[2] + q[2].v[2]) / 2}};
            if (Dot(n, Minus(mid, centre)) < 0) {   // facing inwards: turn it round
                std::swap(q[1], q[3]);
                n = P{{-n.v[0], -n.v[1], -n.v[2]}};
            }
            n = Unit(n);
            facets.push_back(Facet{n, {q[0], q[1], q[2]}});
            facets.push_back(Facet{n, {q[0], q[2], q[3]}});
        }
    }
    std::string out;
    if (binary) {
        std::string header = "kit stand-in STL " + Narrow(name);
        header.resize(80, '\0');
        out = header;
        PutU32(out, static_cast<std::uint32_t>(facets.size()));
        for (const Facet& f : facets) {
            for (int k = 0; k < 3; ++k) PutFloat(out, f.normal.v[k]);
            for (const P& c : f.corner)
                for (int k = 0; k < 3; ++k) PutFloat(out, c.v[k]);
            out += std::string(2, '\0');
        }
        return out;
    }
    const std::string solid = Narrow(name);
    out = "solid " + solid + "\n";
    for (const Facet& f : facets) {
        out += "  facet normal " + Fixed(f.normal.v[0]) + " " + Fixed(f.normal.v[1]) + " " + Fixed(f.normal.v[2]) +
               "\n    outer loop\n";
        for (const P& c : f.corner)
            out += "      vertex " + Fixed(c.v[0]) + " " + Fixed(c.v[1]) + " " + Fixed(c.v[2]) + "\n";
        out += "    endloop\n  endfacet\n";
    }
    out += "endsolid " + solid + "\n";
    return out;
}

std::string BoxVrml(const std::wstring& name, const double min[3], const double max[3]) {
    std::string title;
    for (char c : Narrow(name)) {
        if (c == '"' || c == '\\') title += '\\';
        title += c;
    }
    std::string centre, size;
    for (int k = 0; k < 3; ++k) {
        centre += (k ? " " : "") + Fixed((min[k] + max[k]) / 2);
        size += (k ? " " : "") + Fixed(std::fabs(max[k] - min[k]));
    }
    return "#VRML V2.0 utf8\n"
           "WorldInfo { title \"" + title + "\" }\n"
           "Transform {\n"
           "  translation " + centre + "\n"
           "  children [\n"
           "    Shape {\n"
           "      appearance Appearance { material Material { } }\n"
           "      geometry Box { size " + size + " }\n"
           "    }\n"
           "  ]\n"
           "}\n";
}

}  // namespace detail
}  // namespace kitsim

namespace {

const std::size_t kFileNameLength = PRO_FILE_NAME_SIZE - 1;   // 39

bool IsSeparator(wchar_t c) { return c == L'/' || c == L'\\' || c == L':'; }

}  // namespace

extern "C" {

KIT_API KitStatus ProIntfSliceFileExport(ProMdl model, const wchar_t* out_file_name, ProImportExportFile file_type,
                                         double quality[2], ProMatrix transf, ProAsmcomppath* comp_path) {
    return WithModel(
        "ProIntfSliceFileExport",
        {{"file", Text(out_file_name)},
         {"type", Num(file_type)},
         {"quality", quality ? Real(quality[0]) + " " + Real(quality[1]) : "(null)"},
         {"path", comp_path ? "given" : "(null)"}},
        model, [&](CreoSession& s, Model& m) -> KitStatus {
            if (!IsSolid(m)) return PRO_TK_BAD_INPUTS;
            if (!out_file_name || !*out_file_name) return PRO_TK_BAD_INPUTS;
            const std::wstring name = out_file_name;
            if (name.size() > kFileNameLength || std::any_of(name.begin(), name.end(), IsSeparator))
                return PRO_TK_BAD_INPUTS;
            if (file_type != PRO_SLA_BINARY_FILE && file_type != PRO_SLA_ASCII_FILE) return PRO_TK_BAD_INPUTS;
            if (!quality || !std::isfinite(quality[0]) || !std::isfinite(quality[1])) return PRO_TK_BAD_INPUTS;
            if (!transf) return PRO_TK_BAD_INPUTS;
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j)
                    if (!std::isfinite(transf[i][j])) return PRO_TK_BAD_INPUTS;
            const std::string bytes =
                BoxStl(m.name, m.outlineMin, m.outlineMax, transf, file_type == PRO_SLA_BINARY_FILE);
            if (!WriteOutputFile(InWorkingFolder(s, name), bytes)) return PRO_TK_GENERAL_ERROR;
            return PRO_TK_NO_ERROR;
        });
}

KIT_API KitStatus ProExportVRML(ProBoolean direct, ProMdl model, const wchar_t* input_file,
                                const wchar_t* output_path) {
    return WithModel("ProExportVRML",
                     {{"direct", Num(direct)}, {"input", Text(input_file)}, {"folder", Text(output_path)}}, model,
                     [&](CreoSession& s, Model& m) -> KitStatus {
                         // A direct export of a file is not simulated.
                         if (direct != PRO_B_FALSE) return PRO_TK_GENERAL_ERROR;
                         if (!IsSolid(m)) return PRO_TK_GENERAL_ERROR;
                         const std::filesystem::path folder =
                             InWorkingFolder(s, output_path ? output_path : L"");
                         std::error_code ec;
                         if (!std::filesystem::is_directory(folder, ec)) return PRO_TK_GENERAL_ERROR;
                         const std::filesystem::path file = folder / MachinePath(Folded(m.name) + L"_p.wrl");
                         if (!WriteOutputFile(file, BoxVrml(m.name, m.outlineMin, m.outlineMax)))
                             return PRO_TK_GENERAL_ERROR;
                         return PRO_TK_NO_ERROR;
                     });
}

}  // extern "C"
