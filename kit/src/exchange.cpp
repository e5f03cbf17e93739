// 3D exchange files: the output option objects, the STEP and SAT files a
// solid is written as, and the import features made from such files.
//
// STEP is ISO 10303-21 text whose data section holds the stand-in's own
// entities; SAT is the stand-in's own plain text. Both carry the same
// content (kitsim::ExchangeFile): name, type, body, box and components.
#include "asm.h"
#include "exchange.h"
#include "files.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <sstream>
#include <string>
#include <system_error>
#include <type_traits>
#include <vector>

#include "alloc.h"
#include "modelfile.h"
#include "outline.h"

namespace fs = std::filesystem;

using namespace kitsim;
using namespace kitsim::detail;

namespace {

// Writes a solid's name, type, body, box and components as STEP or SAT text, reads such text back
// and makes import features from it. ProIntf3DFileWrite fills an ExchangeFile and Rendering turns
// it into text; ImportFileFeature gets the content through ReadExchange and records the placed box
// on the part. The parsers are strict about the layout the renderings produce, so a change on one
// side needs its match on the other. Option objects are flag lists in the world's outputOptions,
// keyed by handle, and a representation needs its flags set before a write accepts it.
const char* const kRepresentation = "brep representation";
const char* const kInclusion = "output inclusion";
const char* const kLayerOptions = "layer options";


// ------------------------------------------------------------- numbers ----

std::string Real(double v) {
    char buffer[40];
    // Seventeen significant digits bring the same double back when the text is read; 0.1 is
    // written as 0.10000000000000001.
    std::snprintf(buffer, sizeof buffer, "%.17g", v);
    // A whole number prints without a point, so 5 becomes "5." below, while 0.5 stays as it is.
    // Infinities and NaN get no point.
    std::string s = buffer;
    // A STEP real has its decimal point.
    if (std::isfinite(v) && s.find_first_of(".eE") == std::string::npos) s += ".";
    return s;
}

bool ParseReal(const std::string& text, double& value) {
    // strtod consumes nothing from an empty text and would leave `end` at the terminator, which
    // would pass as a valid 0.
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // The whole text has to be the number: "1.5x" stops at the x and is refused, though `value`
    // has been overwritten by then.
    return end && *end == '\0';
}

// ---------------------------------------------------------------- STEP ----

// A STEP string: quotes doubled, backslashes doubled, characters outside
// printable ASCII as \X2\hhhh\X0\.
std::string StepString(const std::wstring& text) {
    std::string out = "'";
    for (wchar_t wc : text) {
        // Going through the unsigned type of the same width keeps a negative wchar_t from being
        // sign-extended.
        const unsigned long c = static_cast<unsigned long>(static_cast<std::make_unsigned<wchar_t>::type>(wc));
        if (c == '\'') {
            out += "''";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char buffer[24];
            // The mask keeps the escape at exactly four digits and twelve characters, the length
            // StringArg steps over. The character 0xE9 becomes \X2\00E9\X0\.
            std::snprintf(buffer, sizeof buffer, "\\X2\\%04lX\\X0\\", c & 0xFFFFUL);
            out += buffer;
        }
    }
    return out + "'";
}

std::string StepReals(const double* v, int n) {
    std::string out = "(";
    for (int i = 0; i < n; ++i) out += (i ? "," : "") + Real(v[i]);
    return out + ")";
}

const char* StepType(int type) { return type == PRO_MDL_ASSEMBLY ? "ASSEMBLY" : "PART"; }

// Each entity takes one line and ends in ";", because ParseStep works line by line. The file name
// goes only into the header, whose entries ParseStep skips, so it is not read back.
std::string StepRendering(const ExchangeFile& c, const std::wstring& fileName) {
    std::string out;
    out += "ISO-10303-21;\n";
    out += "HEADER;\n";
    out += "FILE_DESCRIPTION(('plov2p kit stand-in exchange file'),'2;1');\n";
    out += "FILE_NAME(" + StepString(fileName) + ",'',(''),(''),'plov2p kit stand-in','','');\n";
    out += "FILE_SCHEMA(('CONFIG_CONTROL_DESIGN'));\n";
    out += "ENDSEC;\n";
    out += "DATA;\n";
    out += "#1=PRODUCT(" + StepString(c.name) + ",'" + StepType(c.type) + "');\n";
    out += std::string("#2=SHAPE_REPRESENTATION('") + (c.solid ? "SOLID" : "SURFACES") + "');\n";
    out += "#3=BOUNDING_BOX(" + StepReals(c.box.min, 3) + "," + StepReals(c.box.max, 3) + ");\n";
    // Numbers 1 to 3 are taken by the fixed entities above, so two components become #4 and #5.
    int n = 4;
    for (const ExchangeComponent& comp : c.components) {
        out += "#" + std::to_string(n++) + "=NEXT_ASSEMBLY_USAGE_OCCURRENCE(" + StepString(comp.model) + ",'" +
               StepType(comp.type) + "'," + StepReals(&comp.placement[0][0], 16) + "," +
               StepReals(comp.box.min, 3) + "," + StepReals(comp.box.max, 3) + ");\n";
    }
    out += "ENDSEC;\n";
    out += "END-ISO-10303-21;\n";
    return out;
}

// A parameter of a STEP entity: a string, a number or a list.
struct StepArg {
    // `kind` tells which of the three members below is filled; readers check it before they use
    // one.
    enum Kind { String, Number, List } kind = Number;
    std::wstring text;
    double number = 0;
    std::vector<StepArg> list;
};

// Recursive descent over the text of one entity. `at_` is the cursor: each parsing method starts
// on the first character of its argument and, on success, leaves the cursor just past the last
// one. After a failure the cursor can stand anywhere, so a parser serves for one Entity call. It
// keeps a reference, so the string must outlive it.
class StepParser {
public:
    explicit StepParser(const std::string& s) : s_(s) {}

    // name(args); over the whole text.
    bool Entity(std::string& name, std::vector<StepArg>& args) {
        std::size_t open = s_.find('(');
        if (open == std::string::npos || open == 0) return false;
        name = s_.substr(0, open);
        for (char ch : name)
            if (!(ch == '_' || (ch >= 'A' && ch <= 'Z'))) return false;
        at_ = open;
        StepArg list;
        if (!ListArg(list)) return false;
        args = list.list;
        // Exactly one ";" must follow the closing parenthesis. For "A(1);" the list ends with the
        // cursor at 4 and the size is 5, which passes; a trailing blank would not.
        return at_ + 1 == s_.size() && s_[at_] == ';';
    }

private:
    bool ListArg(StepArg& out) {
        if (at_ >= s_.size() || s_[at_] != '(') return false;
        ++at_;
        out.kind = StepArg::List;
        // The empty list is handled here because Arg refuses an empty argument. For the same
        // reason "(1,)" fails: after the comma Arg finds a number of no characters.
        if (at_ < s_.size() && s_[at_] == ')') {
            ++at_;
            return true;
        }
        for (;;) {
            StepArg a;
            if (!Arg(a)) return false;
            out.list.push_back(a);
            if (at_ >= s_.size()) return false;
            if (s_[at_] == ',') {
                ++at_;
                continue;
            }
            if (s_[at_] != ')') return false;
            ++at_;
            return true;
        }
    }

    bool Arg(StepArg& out) {
        if (at_ >= s_.size()) return false;
        if (s_[at_] == '(') return ListArg(out);
        if (s_[at_] == '\'') return StringArg(out);
        // A number runs up to the next comma or parenthesis, and the cursor stays on that
        // character so that ListArg can decide whether the list goes on.
        const std::size_t end = s_.find_first_of(",)", at_);
        if (end == std::string::npos) return false;
        out.kind = StepArg::Number;
        if (!ParseReal(s_.substr(at_, end - at_), out.number)) return false;
        at_ = end;
        return true;
    }

    bool StringArg(StepArg& out) {
        out.kind = StepArg::String;
        ++at_;
        while (at_ < s_.size()) {
            const char ch = s_[at_];
            if (ch == '\'') {
                // Two quotes in a row are one quote of the text, a single one closes the string:
                // 'a''b' reads as a'b.
                if (at_ + 1 < s_.size() && s_[at_ + 1] == '\'') {
                    out.text += L'\'';
                    at_ += 2;
                    continue;
                }
                ++at_;
                return true;
            }
            if (ch == '\\') {
                if (s_.compare(at_, 2, "\\\\") == 0) {
                    out.text += L'\\';
                    at_ += 2;
                    continue;
                }
                if (s_.compare(at_, 4, "\\X2\\") != 0 || at_ + 12 > s_.size() || s_.compare(at_ + 8, 4, "\\X0\\") != 0)
                    return false;
                unsigned long c = 0;
                for (std::size_t k = at_ + 4; k < at_ + 8; ++k) {
                    const char h = s_[k];
                    // Only upper-case hexadecimal digits count, matching the %04lX of StepString.
                    const int digit = h >= '0' && h <= '9' ? h - '0' : h >= 'A' && h <= 'F' ? h - 'A' + 10 : -1;
                    if (digit < 0) return false;
                    c = c * 16 + static_cast<unsigned long>(digit);
                }
                out.text += static_cast<wchar_t>(c);
                at_ += 12;
                continue;
            }
            // Such characters are written as escapes by StepString, so a raw one means that the
            // text is not in the expected form.
            if (static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) >= 0x7F) return false;
            out.text += static_cast<wchar_t>(ch);
            ++at_;
        }
        return false;
    }

    const std::string& s_;
    std::size_t at_ = 0;
};

// The list must have exactly n numbers. On failure `out` may already be filled in part.
bool Reals(const StepArg& a, double* out, std::size_t n) {
    if (a.kind != StepArg::List || a.list.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (a.list[i].kind != StepArg::Number) return false;
        out[i] = a.list[i].number;
    }
    return true;
}

bool ModelType(const StepArg& a, int& type) {
    if (a.kind != StepArg::String) return false;
    if (a.text == L"PART") {
        type = PRO_MDL_PART;
    } else if (a.text == L"ASSEMBLY") {
        type = PRO_MDL_ASSEMBLY;
    } else {
        return false;
    }
    return true;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Files with CRLF line ends then compare equal to the bare texts the parsers look for. A
        // newline at the very end of the text adds no empty line, which the end check of ParseStep
        // relies on.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Entities are told apart by name and may come in any order. Product, representation and box must
// each occur exactly once, components any number of times. On failure `c` may be partly filled.
bool ParseStep(const std::string& text, ExchangeFile& c) {
    const std::vector<std::string> lines = Lines(text);
    std::size_t i = 0;
    // The size test comes first, so the indexing is within bounds; when the line passes, `i` is 2,
    // the first line inside the header.
    if (lines.size() < 4 || lines[i++] != "ISO-10303-21;" || lines[i++] != "HEADER;") return false;
    while (i < lines.size() && lines[i] != "ENDSEC;") ++i;   // the header's own entries
    // `i` stands on the header's ENDSEC, and the next line must open the data. If the header is
    // never closed, `i` equals the line count and the first test refuses the text.
    if (i + 1 >= lines.size() || lines[++i] != "DATA;") return false;
    bool product = false, representation = false, box = false, ended = false;
    for (++i; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line == "ENDSEC;") {
            ended = true;
            break;
        }
        const std::size_t eq = line.find('=');
        // With `eq` at least 2 there is something between "#" and "=", as in "#1=". What stands
        // there is not checked, since no entity refers to another by number.
        if (line.empty() || line[0] != '#' || eq == std::string::npos || eq < 2) return false;
        const std::string body = line.substr(eq + 1);
        StepParser parser(body);
        std::string name;
        std::vector<StepArg> args;
        if (!parser.Entity(name, args)) return false;
        if (name == "PRODUCT") {
            if (product || args.size() != 2 || args[0].kind != StepArg::String || !ModelType(args[1], c.type))
                return false;
            c.name = args[0].text;
            product = true;
        } else if (name == "SHAPE_REPRESENTATION") {
            if (representation || args.size() != 1 || args[0].kind != StepArg::String) return false;
            if (args[0].text != L"SOLID" && args[0].text != L"SURFACES") return false;
            c.solid = args[0].text == L"SOLID";
            representation = true;
        } else if (name == "BOUNDING_BOX") {
            if (box || args.size() != 2 || !Reals(args[0], c.box.min, 3) || !Reals(args[1], c.box.max, 3))
                return false;
            box = true;
        } else if (name == "NEXT_ASSEMBLY_USAGE_OCCURRENCE") {
            ExchangeComponent comp;
            // The argument count is tested before any argument is indexed. The five are model
            // name, type, sixteen placement numbers, and the lowest and highest corner of the box.
            if (args.size() != 5 || args[0].kind != StepArg::String || !ModelType(args[1], comp.type) ||
                !Reals(args[2], &comp.placement[0][0], 16) || !Reals(args[3], comp.box.min, 3) ||
                !Reals(args[4], comp.box.max, 3))
                return false;
            comp.model = args[0].text;
            c.components.push_back(comp);
        } else {
            return false;
        }
    }
    // `i` still stands on the ENDSEC that closed the data, so exactly one line, the closing mark,
    // may follow. When the loop ran out instead, `ended` is false and lines[i + 1] is not read.
    return ended && product && representation && box && i + 2 == lines.size() &&
           lines[i + 1] == "END-ISO-10303-21;";
}

// ----------------------------------------------------------------- SAT ----

const char kSatMagic[] = "plov2p-sim-sat";

std::string SatReals(const double* v, int n) {
    std::string out;
    // Each number brings its own leading blank, so the result can follow a keyword or another such
    // list directly.
    for (int i = 0; i < n; ++i) out += " " + Real(v[i]);
    return out;
}

// One record per line with fields parted by blanks. ParseSat counts the fields, so an encoded name
// has to stay a single field.
std::string SatRendering(const ExchangeFile& c) {
    std::string out = std::string(kSatMagic) + " 1\n";
    out += "name " + EncodeFileText(c.name) + "\n";
    out += "type " + std::to_string(c.type) + "\n";
    out += std::string("body ") + (c.solid ? "solid" : "surfaces") + "\n";
    out += "box" + SatReals(c.box.min, 3) + SatReals(c.box.max, 3) + "\n";
    for (const ExchangeComponent& comp : c.components)
        out += "component " + EncodeFileText(comp.model) + " " + std::to_string(comp.type) +
               SatReals(&comp.placement[0][0], 16) + SatReals(comp.box.min, 3) + SatReals(comp.box.max, 3) + "\n";
    out += "end\n";
    return out;
}

// Splits at runs of white space. A blank line gives no fields, which ParseSat refuses.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> f;
    std::istringstream in(line);
    std::string field;
    while (in >> field) f.push_back(field);
    return f;
}

bool SatType(const std::string& field, int& type) {
    return ReadFileInt(field, type) && (type == PRO_MDL_PART || type == PRO_MDL_ASSEMBLY);
}

// Does not check the number of fields: the caller must know that `f` holds at least from + n.
// ParseSat does so by testing f.size() before each call.
bool SatReals(const std::vector<std::string>& f, std::size_t from, double* out, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (!ParseReal(f[from + i], out[i])) return false;
    return true;
}

bool ParseSat(const std::string& text, ExchangeFile& c) {
    const std::vector<std::string> lines = Lines(text);
    if (lines.empty() || lines[0] != std::string(kSatMagic) + " 1") return false;
    // Each flag marks its record as seen. A repeated name, type, body or box fails its own "not
    // yet seen" test and falls through to the refusing branch at the end; the order of the records
    // is free.
    bool name = false, type = false, body = false, box = false, ended = false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> f = Fields(lines[i]);
        // Nothing may follow "end", not even a blank line.
        if (ended || f.empty()) return false;
        if (f[0] == "end" && f.size() == 1) {
            ended = true;
        } else if (f[0] == "name" && f.size() == 2 && !name) {
            if (!DecodeFileText(f[1], c.name)) return false;
            name = true;
        } else if (f[0] == "type" && f.size() == 2 && !type) {
            if (!SatType(f[1], c.type)) return false;
            type = true;
        } else if (f[0] == "body" && f.size() == 2 && !body) {
            if (f[1] != "solid" && f[1] != "surfaces") return false;
            c.solid = f[1] == "solid";
            body = true;
        } else if (f[0] == "box" && f.size() == 7 && !box) {
            if (!SatReals(f, 1, c.box.min, 3) || !SatReals(f, 4, c.box.max, 3)) return false;
            box = true;
        } else if (f[0] == "component" && f.size() == 3 + 16 + 6) {
            // The 25 fields are the keyword at 0, model at 1, type at 2, placement at 3 to 18,
            // lowest corner at 19 to 21 and highest corner at 22 to 24.
            ExchangeComponent comp;
            if (!DecodeFileText(f[1], comp.model) || !SatType(f[2], comp.type) ||
                !SatReals(f, 3, &comp.placement[0][0], 16) || !SatReals(f, 19, comp.box.min, 3) ||
                !SatReals(f, 22, comp.box.max, 3))
                return false;
            c.components.push_back(comp);
        } else {
            return false;
        }
    }
    return ended && name && type && body && box;
}

// Whatever is not STEP is read as SAT, the same split as in Rendering, so callers settle the type
// beforehand.
bool Parse(int exportType, const std::string& text, ExchangeFile& c) {
    return exportType == kExportStep ? ParseStep(text, c) : ParseSat(text, c);
}

// ------------------------------------------------------ option objects ----

template <typename Handle>
KitStatus AllocOptions(const char* fn, const char* kind, std::size_t flags, Handle* out) {
    if (KitStatus st = Enter(fn)) return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    if (!out) return PRO_TK_BAD_INPUTS;
    const std::uintptr_t h = NewObject(kind);
    // The flags start at zero. A new representation therefore asks for neither surfaces nor a
    // solid, and ProIntf3DFileWrite refuses it until they are set.
    TheWorld().outputOptions[h] = std::vector<int>(flags, 0);
    *out = reinterpret_cast<Handle>(h);
    return PRO_TK_NO_ERROR;
}

KitStatus SetOptions(const char* fn, const void* handle, const char* kind, std::vector<int> flags) {
    std::map<std::string, std::string> args;
    // Taken before the flags are reduced to 0 and 1, so Enter gets the caller's own numbers: a 5
    // in second place is passed as flag2 = 5 and stored as 1.
    for (std::size_t i = 0; i < flags.size(); ++i) args["flag" + std::to_string(i + 1)] = Num(flags[i]);
    if (KitStatus st = Enter(fn, args)) return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    // The kind is checked along with the handle, so an inclusion object cannot be given the flags
    // of a representation.
    if (!LiveObject(Value(handle), kind)) return PRO_TK_BAD_INPUTS;
    for (int& f : flags) f = f ? 1 : 0;
    TheWorld().outputOptions[Value(handle)] = flags;
    return PRO_TK_NO_ERROR;
}

KitStatus FreeOptions(const char* fn, const void* handle, const char* kind) {
    if (KitStatus st = Enter(fn)) return st;
    // The flags are erased only once the object has been freed; a handle of another kind leaves
    // the map as it was.
    if (KitStatus st = FreeObject(Value(handle), kind)) return st;
    TheWorld().outputOptions.erase(Value(handle));
    return PRO_TK_NO_ERROR;
}

// The frame of the reference selection in the solid's coordinates (kit
// layout), or the status to answer.
KitStatus ReferenceFrame(CreoSession& s, ProMdl solid, ProSelection reference, double frame[4][4]) {
    const std::uintptr_t h = Value(reference);
    if (!LiveObject(h, "selection")) return PRO_TK_BAD_INPUTS;
    const SelectionRecord& r = TheWorld().selections[h];
    if (!r.hasItem || r.item.type != PRO_CSYS) return PRO_TK_BAD_INPUTS;
    // The identity stands for a coordinate system that belongs to the solid itself and is selected
    // without a path.
    double through[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    if (r.hasPath) {
        std::uintptr_t end = 0;
        // The path must start at the solid being written and end at the model that owns the
        // coordinate system, otherwise its transform would connect the wrong pair of models.
        if (r.path.owner != solid || PathEnd(&r.path, end) != PRO_TK_NO_ERROR || end != Value(r.item.owner) ||
            PathTransform(&r.path, through) != PRO_TK_NO_ERROR)
            return PRO_TK_BAD_INPUTS;
    } else if (r.item.owner != solid) {
        return PRO_TK_BAD_INPUTS;
    }
    // With a path the owner is the component at its end, so the frame is looked up there and not
    // in the solid.
    Model* owner = ModelByHandle(s, Value(r.item.owner));
    if (!owner) return PRO_TK_BAD_INPUTS;
    auto it = owner->csysFrames.find(r.item.id);
    if (it == owner->csysFrames.end()) return PRO_TK_BAD_INPUTS;
    double own[4][4];
    FrameTransform(it->second, own);
    // The coordinate system's own frame comes first and the path's transform second: out to the
    // owner, then up to the solid. ProIntf3DFileWrite orders its product for components the same
    // way.
    MultiplyTransforms(own, through, frame);
    return PRO_TK_NO_ERROR;
}

OutlineBox BoxOf(const Model& m) {
    OutlineBox box;
    for (int k = 0; k < 3; ++k) {
        box.min[k] = m.outlineMin[k];
        box.max[k] = m.outlineMax[k];
    }
    return box;
}

}  // namespace

namespace kitsim {
namespace detail {

std::string Rendering(int exportType, const ExchangeFile& c, const std::wstring& fileName) {
    return exportType == kExportStep ? StepRendering(c, fileName) : SatRendering(c);
}

// Answers PRO_TK_CANT_OPEN when there is no regular file or it cannot be read, and
// PRO_TK_INVALID_FILE when its text does not parse. Parsing fills a local object, so `content`
// changes only on success.
KitStatus ReadExchange(const fs::path& path, int exportType, ExchangeFile& content) {
    std::error_code ec;
    std::string text;
    if (!fs::is_regular_file(path, ec) || !ReadWholeFile(path, text)) return PRO_TK_CANT_OPEN;
    ExchangeFile c;
    if (!Parse(exportType, text, c)) return PRO_TK_INVALID_FILE;
    content = c;
    return PRO_TK_NO_ERROR;
}

// Widens the model's outline to take in a box whose corners may come in either order. An outline
// of all zeros counts as none yet and is replaced: a box from 5 to 10 then gives 5 to 10, where
// joining would give 0 to 10.
void JoinOutline(Model& m, const double min[3], const double max[3]) {
    bool empty = true;
    // Settled for all three axes before the next loop, which overwrites the values it looks at.
    for (int k = 0; k < 3; ++k) empty = empty && m.outlineMin[k] == 0 && m.outlineMax[k] == 0;
    for (int k = 0; k < 3; ++k) {
        const double lo = std::fmin(min[k], max[k]);
        const double hi = std::fmax(min[k], max[k]);
        const double had_lo = std::fmin(m.outlineMin[k], m.outlineMax[k]);
        const double had_hi = std::fmax(m.outlineMin[k], m.outlineMax[k]);
        m.outlineMin[k] = empty ? lo : std::fmin(had_lo, lo);
        m.outlineMax[k] = empty ? hi : std::fmax(had_hi, hi);
    }
}

// The file is read before the feature is added, so a missing or malformed file leaves the part
// unchanged. A null `frame` keeps the box where the file has it, and null `attributes` mean joined
// surfaces, an attempted solid and no cut.
KitStatus ImportFileFeature(CreoSession& s, ProMdl solid, Model& m, const ProIntfDataSource& source,
                            const CsysFrame* frame, const ProImportfeatAttr* attributes, ProFeature* feature) {
    if (m.type != PRO_MDL_PART) return PRO_TK_BAD_INPUTS;   // assemblies are not supported
    const wchar_t* file = source.choice.filename;
    if (!file || !*file) return PRO_TK_BAD_INPUTS;
    ExchangeFile content;
    // Source types other than STEP are read as SAT; text in another form then fails in the parser.
    const int exportType = source.intf_type == PRO_INTF_STEP ? kExportStep : kExportSat;
    if (KitStatus st = ReadExchange(InWorkingFolder(s, file), exportType, content)) return st;
    ImportRecord record;
    record.file = file;
    record.sourceType = source.intf_type;
    record.joinSurfaces = attributes ? attributes->join_surfaces != 0 : true;
    record.makeSolid = attributes ? attributes->attempt_make_solid != 0 : true;
    record.cut = attributes ? attributes->cut_or_add != 0 : false;
    record.solidBody = content.solid;
    double placed[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    if (frame) FrameTransform(*frame, placed);
    // The record keeps the box in the part's coordinates, ready for JoinOutline below.
    TransformBox(content.box.min, content.box.max, placed, record.min, record.max);
    kitsim::FeatureSpec desc;
    desc.type = PRO_FEAT_IMPORT;
    const int made = kitsim::AddFeature(solid, desc);
    Model& target = NeedModel(solid);
    // Keyed by the id AddFeature returned, so the feature has to exist before its record can be
    // stored.
    target.importFeatures[made] = record;
    // A cut takes material away, so it does not widen the outline.
    if (!record.cut) JoinOutline(target, record.min, record.max);
    Touch(target);
    *feature = ProFeature{PRO_FEATURE, made, solid};
    return PRO_TK_NO_ERROR;
}

}  // namespace detail
}  // namespace kitsim

extern "C" {

KIT_API KitStatus ProOutputBrepRepresentationAlloc(ProOutputBrepRepresentation* representation) {
    return AllocOptions("ProOutputBrepRepresentationAlloc", kRepresentation, 4, representation);
}

KIT_API KitStatus ProOutputBrepRepresentationFlagsSet(ProOutputBrepRepresentation representation,
                                                      int as_wireframe, int as_surfaces, int as_solid,
                                                      int as_quilts) {
    // The order matters: ProIntf3DFileWrite reads surfaces at index 1 and solid at index 2, and
    // expects four flags.
    return SetOptions("ProOutputBrepRepresentationFlagsSet", representation, kRepresentation,
                      {as_wireframe, as_surfaces, as_solid, as_quilts});
}

KIT_API KitStatus ProOutputBrepRepresentationFree(ProOutputBrepRepresentation representation) {
    return FreeOptions("ProOutputBrepRepresentationFree", representation, kRepresentation);
}

KIT_API KitStatus ProOutputInclusionAlloc(ProOutputInclusion* inclusion) {
    return AllocOptions("ProOutputInclusionAlloc", kInclusion, 3, inclusion);
}

KIT_API KitStatus ProOutputInclusionFlagsSet(ProOutputInclusion inclusion, int include_datums,
                                             int include_blanked, int include_facetted) {
    return SetOptions("ProOutputInclusionFlagsSet", inclusion, kInclusion,
                      {include_datums, include_blanked, include_facetted});
}

KIT_API KitStatus ProOutputInclusionFree(ProOutputInclusion inclusion) {
    return FreeOptions("ProOutputInclusionFree", inclusion, kInclusion);
}

KIT_API KitStatus ProOutputLayerOptionsAlloc(ProOutputLayerOptions* options) {
    return AllocOptions("ProOutputLayerOptionsAlloc", kLayerOptions, 1, options);
}

KIT_API KitStatus ProOutputLayerOptionsAutoidSet(ProOutputLayerOptions options, int auto_ids) {
    return SetOptions("ProOutputLayerOptionsAutoidSet", options, kLayerOptions, {auto_ids});
}

KIT_API KitStatus ProOutputLayerOptionsFree(ProOutputLayerOptions options) {
    return FreeOptions("ProOutputLayerOptionsFree", options, kLayerOptions);
}

// The checks run from model to file type, configuration, name, option objects and coordinate
// system, and the first that fails gives the status. The file is written last, so a refused call
// writes none.
KIT_API KitStatus ProIntf3DFileWrite(ProMdl solid, int file_type, const wchar_t* output_file,
                                     int configuration, ProSelection reference_csys,
                                     ProOutputBrepRepresentation brep_representation,
                                     ProOutputInclusion inclusion, ProOutputLayerOptions layer_options) {
    if (KitStatus st = Enter("ProIntf3DFileWrite", {{"type", Num(file_type)},
                                                    {"file", Text(output_file)},
                                                    {"configuration", Num(configuration)},
                                                    {"csys", reference_csys ? "given" : "(null)"},
                                                    {"inclusion", inclusion ? "given" : "(null)"},
                                                    {"layers", layer_options ? "given" : "(null)"}}))
        return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindModel(solid, s, m)) return st;
    if (!IsSolid(*m)) return PRO_TK_INVALID_TYPE;
    if (file_type != kExportStep && file_type != kExportSat) return PRO_TK_NOT_IMPLEMENTED;
    if (configuration != PRO_OUTPUT_ASSEMBLY_FLAT_FILE && configuration != PRO_OUTPUT_ASSEMBLY_SINGLE_FILE)
        return PRO_TK_BAD_INPUTS;
    if (!output_file || !*output_file) return PRO_TK_BAD_INPUTS;
    // The limit leaves room for the terminator: the longest name let through has PRO_PATH_SIZE - 1
    // characters, before the extension is added.
    if (std::wcslen(output_file) >= PRO_PATH_SIZE) return PRO_TK_LINE_TOO_LONG;
    World& w = TheWorld();
    if (!LiveObject(Value(brep_representation), kRepresentation)) return PRO_TK_BAD_INPUTS;
    // Inclusion and layer options may be null, but a given handle must be live and of its kind.
    // Their flags do not change the content written here; the representation, checked above, has
    // no such exemption.
    if (inclusion && !LiveObject(Value(inclusion), kInclusion)) return PRO_TK_BAD_INPUTS;
    if (layer_options && !LiveObject(Value(layer_options), kLayerOptions)) return PRO_TK_BAD_INPUTS;
    const std::vector<int>& rep = w.outputOptions[Value(brep_representation)];
    // The size is tested before the index, so a list of another length counts as not asking for
    // surfaces.
    const bool asSurfaces = rep.size() == 4 && rep[1];
    const bool asSolid = rep.size() == 4 && rep[2];
    if (!asSurfaces && !asSolid) return PRO_TK_BAD_INPUTS;   // nothing the two renderings hold
    double frame[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    if (reference_csys)
        if (KitStatus st = ReferenceFrame(*s, solid, reference_csys, frame)) return st;
    double toFrame[4][4];
    // `frame` leads from the coordinate system to the solid, while the file needs the way back.
    // With the system at x = 10, a point at x = 12 is written at x = 2.
    if (!InvertTransform(frame, toFrame)) return PRO_TK_BAD_INPUTS;

    ExchangeFile content;
    content.name = m->name;
    content.type = m->type == PRO_MDL_PART ? PRO_MDL_PART : PRO_MDL_ASSEMBLY;
    // With both flags set the solid wins; surfaces are written only when no solid is asked for.
    content.solid = asSolid;
    TransformBox(m->outlineMin, m->outlineMax, toFrame, content.box.min, content.box.max);
    // Only the single-file configuration lists components; a flat file holds the assembly's own
    // entries alone.
    if (configuration == PRO_OUTPUT_ASSEMBLY_SINGLE_FILE) {
        for (const Feature& f : m->features) {
            // Features that are not components, and components whose status is not 0, are left
            // out.
            if (!f.component || f.status != 0) continue;
            ExchangeComponent comp;
            // When the component's model is not found in the session, its name and type come from
            // the feature, and no box is taken from a model.
            if (const Model* placed = ModelByHandle(*s, f.component)) {
                comp.model = placed->name;
                comp.type = placed->type;
                // This box stays in the component's own coordinates; the placement written beside
                // it leads to the reference system.
                comp.box = BoxOf(*placed);
            } else {
                comp.model = f.componentName;
                comp.type = f.componentModelType;
            }
            // The parsers know only parts and assemblies, so any other type is written as a part.
            if (comp.type != PRO_MDL_ASSEMBLY) comp.type = PRO_MDL_PART;
            MultiplyTransforms(f.placement, toFrame, comp.placement);
            content.components.push_back(comp);
        }
    }
    // The extension is added whatever the name holds: "block" becomes "block.stp", and "block.stp"
    // would become "block.stp.stp".
    const std::wstring name = std::wstring(output_file) + (file_type == kExportStep ? L".stp" : L".sat");
    const fs::path path = InWorkingFolder(*s, name);
    // Only the last part of the path goes into the STEP header, without its folder.
    if (!WriteOutputFile(path, Rendering(file_type, content, FromMachinePath(path.filename()))))
        return PRO_TK_GENERAL_ERROR;
    return PRO_TK_NO_ERROR;
}

}  // extern "C"
