// The element-tree dump: an indented drawing of a tree in "elemtree.inf",
// with element names, compound and array marks and every value.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "zorvtk/elemtree.h"
#include "zorvtk/filter.h"
#include "zorvtk/guard.h"
#include "zorvtk/text.h"

namespace zorvtk {

namespace {

// The names point at string literals, so a record owns nothing and the table can stay constant.
// ElementIdNameGet scans it from the front and takes the first match.
struct IdName {
    int id;
    const char* name;
};

// The names of the element ids the system puts into trees and finds there.
// FEATURE_TREE comes first; the others follow by id.
const IdName kElementIdNames[] = {
    {386, "FEATURE_TREE"},
    {6, "REV_ANGLE"},
    {7, "ATTRIBUTES"},
    {151, "FEAT_NAME"},
    {152, "COMMENTS"},
    {153, "TOOL"},
    {190, "WCELL"},
    {191, "MACH_CSYS"},
    {208, "OPERATION"},
    {212, "FIXTURE"},
    {332, "FIXT_COMPONENTS"},
    {333, "SETUP_TIME"},
    {387, "FEATURE_TYPE"},
    {388, "FEATURE_FORM"},
    {410, "DTMPLN_CONSTRAINTS"},
    {411, "DTMPLN_CONSTRAINT"},
    {412, "DTMPLN_CONSTR_TYPE"},
    {413, "DTMPLN_CONSTR_REF"},
    {417, "DTMPLN_OFF_CSYS"},
    {418, "DTMPLN_OFF_CSYS_OFFSET"},
    {437, "REV_ANGLE_FROM"},
    {438, "REV_ANGLE_TO"},
    {439, "REV_ANGLE_FROM_TYPE"},
    {440, "REV_ANGLE_TO_TYPE"},
    {441, "REV_ANGLE_FROM_VAL"},
    {442, "REV_ANGLE_TO_VAL"},
    {447, "STD_SECTION"},
    {450, "STD_SEC_SETUP_PLANE"},
    {451, "STD_SEC_PLANE"},
    {452, "STD_SEC_PLANE_VIEW_DIR"},
    {454, "STD_SEC_PLANE_ORIENT_DIR"},
    {455, "STD_SEC_PLANE_ORIENT_REF"},
    {458, "SKETCHER"},
    {482, "NUM_AXES"},
    {483, "WCELL_TYPE"},
    {485, "LATHE_DIR"},
    {487, "MFG_PARAMS"},
    {489, "MFG_PARAM_NAME"},
    {490, "MFG_PARAMVAL"},
    {491, "TOOL_TABLES"},
    {492, "MACH_HEAD"},
    {493, "MFG_TABLE"},
    {494, "MFG_TABLE_ROW"},
    {495, "MFG_TABLE_CELL"},
    {496, "MFG_TABLE_CELL_TYPE"},
    {497, "MFG_TABLE_CELL_VALUE"},
    {510, "MFG_TOOL_TABLE"},
    {605, "COMPONENT_CONSTRAINTS"},
    {606, "COMPONENT_CONSTRAINT"},
    {607, "COMPONENT_CONSTR_TYPE"},
    {608, "COMPONENT_COMP_CONSTR_REF"},
    {609, "COMPONENT_ASSEM_CONSTR_REF"},
    {612, "COMPONENT_MODEL"},
    {1956, "EXT_SURF_CUT_SOLID_TYPE"},
    {1964, "STD_FEATURE_NAME"},
    {2023, "REMOVE_MATERIAL"},
    {2134, "CSYS_ORIGIN_CONSTRS"},
    {2135, "CSYS_ORIGIN_CONSTR"},
    {2136, "CSYS_ORIGIN_CONSTR_REF"},
    {2137, "CSYS_ORIENTMOVES"},
    {2138, "CSYS_ORIENTMOVE"},
    {2140, "CSYS_ORIENTMOVE_MOVE_TYPE"},
    {2141, "CSYS_ORIENTMOVE_MOVE_VAL"},
    {2147, "CSYS_OFFSET_TYPE"},
    {3050, "CSYS_ORIENT_BY_METHOD"},
    {3113, "DPOINT_OFST_CSYS_TYPE"},
    {3114, "DPOINT_OFST_CSYS_REF"},
    {3115, "DPOINT_OFST_CSYS_WITH_DIMS"},
    {3116, "DPOINT_OFST_CSYS_PNT_NAME"},
    {3117, "DPOINT_OFST_CSYS_DIR1_VAL"},
    {3118, "DPOINT_OFST_CSYS_DIR2_VAL"},
    {3119, "DPOINT_OFST_CSYS_DIR3_VAL"},
    {3120, "DPOINT_OFST_CSYS_PNT"},
    {3121, "DPOINT_OFST_CSYS_PNTS_ARRAY"},
    {3176, "FEAT_FORM_IS_THIN"},
    {3179, "DPOINT_TYPE"},
    {3186, "POCKET_NUMBER"},
    {3198, "TRAJECTORY_CURVE_FEAT"},
};

// Nesting levels counted; deeper ones count 0.
constexpr int kCounters = 512;
// The more-to-come flag looks at levels 1 to this one.
constexpr int kFlagLevels = 20;
// The continuation indent of a multivalued element's further values.
const char kContinuation[] = "                 ";   // 17 blanks

// The attribute lets the compiler check the arguments against the format string, as it does for
// printf.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Formats into a stack buffer first and goes to the heap only when the text does not fit.
// vsnprintf answers the full length without the terminator: 127 characters still fit the 128
// bytes, 128 do not and take the second pass. A formatting error gives the empty string.
std::string Format(const char* format, ...) {
    char buffer[128];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0) return std::string();
    if (static_cast<std::size_t>(n) < sizeof buffer) return std::string(buffer, static_cast<std::size_t>(n));
    // One character more than the text, because vsnprintf also writes a terminator; the resize
    // below takes it off again.
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    // The first pass used up the argument list, so it has to be started anew before the second.
    va_start(args, format);
    std::vsnprintf(&big[0], big.size(), format, args);
    va_end(args);
    big.resize(static_cast<std::size_t>(n));
    return big;
}

class Dump {
public:
    // The file is borrowed: it must stay open as long as the dump is used, and the caller closes
    // it.
    explicit Dump(std::FILE* file) : file_(file) {}

    // The depth of the dump's start element in its tree: the visit hands
    // each element its path from the tree.
    void Base(int depth) { base_ = depth; }
    // Whether the last element written holds others.
    bool Holds() const { return holds_; }

    // One element's entry; the start element has no path (depth 0). A Creo
    // that stops answering stops the dump with PRO_TK_COMM_ERROR, which the
    // dump answers.
    KitStatus Element(ProElement element, ProElempath path) {
        lost_ = false;
        holds_ = false;
        int id = 0;
        const KitStatus idStatus = Ask(ProElementIdGet(element, &id));
        int compound = 0, array = 0, level = 0, multival = 0;
        if (Ask(ProElementIsCompound(element, nullptr, &compound)) != PRO_TK_NO_ERROR ||
            Ask(ProElementIsArray(element, nullptr, &array)) != PRO_TK_NO_ERROR ||
            (path && Ask(ProElempathSizeGet(path, &level)) != PRO_TK_NO_ERROR) ||
            Ask(ProElementIsMultival(element, nullptr, &multival)) != PRO_TK_NO_ERROR)
            return lost_ ? PRO_TK_COMM_ERROR : PRO_TK_BAD_INPUTS;
        if (path) level -= base_;
        holds_ = compound == 1 || array == 1;
        Count(level, -1);
        if (compound == 1 || array == 1) {
            int below = 0;
            const bool released = Below(element, array == 1, below);
            if (below > 0) Set(level + 1, below);
            if (!released) return lost_ ? PRO_TK_COMM_ERROR : PRO_TK_NO_ERROR;   // not written
        }
        std::string prefix;
        if (level > 0) {
            for (int k = 1; k < level; ++k) prefix += Get(k) > 0 ? " |   " : "     ";
            prefix += " |---";
        }
        bool more = false;
        for (int k = 1; k <= kFlagLevels; ++k) more = more || Get(k) > 0;
        Entry(element, id, idStatus, compound == 1, array == 1, multival == 1, prefix, more);
        return lost_ ? PRO_TK_COMM_ERROR : PRO_TK_NO_ERROR;
    }

private:
    // Levels outside 1 to 511 read as 0 and are not stored, so a very deep tree loses bars but
    // does not index past the array.
    int Get(int level) const { return level >= 1 && level < kCounters ? counters_[level] : 0; }
    void Set(int level, int value) {
        if (level >= 1 && level < kCounters) counters_[level] = value;
    }
    // A level can fall below 0 when its number of children could not be read and stayed unset. The
    // drawing tests for greater than 0, so such a level counts as having nothing to come.
    void Count(int level, int by) { Set(level, Get(level) + by); }

    // Passes the status through and remembers a lost connection. Requests whose status is
    // otherwise dropped go through here too, so Element can still stop the dump at its end.
    KitStatus Ask(KitStatus status) {
        if (status == PRO_TK_COMM_ERROR) lost_ = true;
        return status;
    }

    // The number of children (entries of an array); false when the kit's
    // array of them cannot be released.
    bool Below(ProElement element, bool array, int& count) {
        // When no array can be had there is nothing to release: the answer is true, count keeps
        // the caller's 0, and the element is written without a child count.
        KitArray items = nullptr;
        if (Ask(KitArrayAlloc(0, static_cast<int>(sizeof(ProElement)), 1, &items)) != PRO_TK_NO_ERROR) return true;
        if (array) {
            // The kit gets the address of the handle, so it can put another array in its place;
            // the size query and the release below therefore use items as it stands after the
            // call.
            if (Ask(ProElementArrayGet(element, nullptr, reinterpret_cast<ProElement**>(&items))) == PRO_TK_NO_ERROR)
                Ask(ProElementArrayCount(element, nullptr, &count));
        } else if (Ask(ProElementChildrenGet(element, nullptr, reinterpret_cast<ProElement**>(&items))) ==
                   PRO_TK_NO_ERROR) {
            Ask(KitArraySizeGet(items, &count));
        }
        // Only the release decides the answer. A failed count shows just as missing bars.
        return Ask(KitArrayFree(&items)) == PRO_TK_NO_ERROR;
    }

    void Put(const std::string& text) { std::fputs(text.c_str(), file_); }

    // Writes the element's line and, for a multivalued one, a line for each further value. Each
    // path ends with a line end, also where a value could not be read, so the next entry starts on
    // a fresh line.
    void Entry(ProElement element, int id, KitStatus idStatus, bool compound, bool array, bool multival,
               const std::string& prefix, bool more) {
        if (idStatus != PRO_TK_NO_ERROR) {
            Put("\n");
            return;
        }
        char name[64];
        // An id outside the table is shown as a number padded to three places: 99 gives "Elem Id:
        // 99".
        if (ElementIdNameGet(id, name, sizeof name) == 0)
            Put(prefix + name + "  ");
        else
            Put(prefix + Format("Elem Id: %3d  ", id));
        if (compound) Put(" (COMPOUND) ");
        if (array) Put(" (ARRAY) ");
        // Compounds and arrays carry no value of their own here; their children get entries when
        // the visit reaches them.
        if (compound || array) {
            Put("\n");
            return;
        }
        if (!multival) {
            ProValue value = nullptr;
            if (Ask(ProElementValueGet(element, &value)) == PRO_TK_NO_ERROR) {
                // No indent, because the prefix and the name already stand on this line.
                Value(value, "");
                Put("\n");
            } else {
                Put(prefix + "NON-STANDARD ELEMENT\n");
                Put("\n");
                // A listed element appears in the file by name only, so stderr is where its number
                // can be read.
                std::fputs(Format("Element id %d is bad valued \n", id).c_str(), stderr);
            }
            return;
        }
        KitArray values = nullptr;
        int count = 0;
        if (Ask(KitArrayAlloc(0, static_cast<int>(sizeof(ProValue)), 1, &values)) != PRO_TK_NO_ERROR) {
            Put("\n");
            return;
        }
        // The status is not tested apart from a lost connection; the size asked next decides how
        // many values are written.
        Ask(ProElementValuesGet(element, reinterpret_cast<ProValue**>(&values)));
        if (Ask(KitArraySizeGet(values, &count)) != PRO_TK_NO_ERROR) count = 0;
        std::string indent;
        if (!prefix.empty()) {
            // With more to come, the three dashes at the end become blanks and the bar stays: "
            // |---" turns into " |   ". Otherwise the whole prefix becomes blanks. Both keep the
            // width, so with the 17 blanks added below, a level 1 element's further values start
            // after 22 characters.
            indent = more ? prefix.substr(0, prefix.size() - 3) + "   " : std::string(prefix.size(), ' ');
        }
        indent += kContinuation;
        for (int i = 0; i < count; ++i) {
            // The first value follows the name on the element's own line; only the later ones need
            // the indent.
            Value(static_cast<ProValue*>(values)[i], i == 0 ? std::string() : indent);
            Put("\n");
        }
        // Without values the loop wrote no line end, and the line with the name is still open.
        if (count == 0) Put("\n");
        Ask(KitArrayFree(&values));
    }

    // Writes one value without a line end, which the caller adds. A value that cannot be read, or
    // one of a type not listed here, writes nothing.
    void Value(ProValue value, const std::string& indent) {
        ProValueData data{};
        if (Ask(ProValueDataGet(value, &data)) != PRO_TK_NO_ERROR) return;
        switch (data.type) {
        case PRO_VALUE_TYPE_INT:
            Put(indent + Format("VALUE (INT)       = %d", data.v.i));
            break;
        case PRO_VALUE_TYPE_DOUBLE:
            Put(indent + Format("VALUE (DOUBLE)    = %f", data.v.d));
            break;
        case PRO_VALUE_TYPE_POINTER:
            if (data.v.p)
                Put(indent + "POINTER           = **");
            else
                Put(indent + Format("POINTER           = %p", data.v.p));
            // The address goes to stdout, while the file shows only "**" for a pointer that is
            // set; this keeps addresses that differ from run to run out of the file.
            std::fputs(Format("%p\n", data.v.p).c_str(), stdout);
            break;
        case PRO_VALUE_TYPE_STRING:
            // The text is joined on and not passed through Format, so a percent sign in a value is
            // written as it is. A null text is written as empty.
            Put(indent + "VALUE (STRING)    = " + (data.v.s ? data.v.s : ""));
            break;
        case PRO_VALUE_TYPE_WSTRING:
            Put(indent + "VALUE (WSTRING)   = " + (data.v.w ? Narrow(data.v.w) : std::string()));
            break;
        case PRO_VALUE_TYPE_SELECTION:
            Put(indent + (data.v.r ? "VALUE (SELECTION) = **" : "VALUE (SELECTION) = "));
            break;
        case PRO_VALUE_TYPE_TRANSFORM:
            // The file gets the label only; the four rows of the matrix go to stdout. Each number
            // takes at least eight places: 1 becomes " 1.00000", while -10.5 widens its column to
            // nine.
            Put(indent + "VALUE (TRANSFORM)");
            if (data.v.t)
                for (int i = 0; i < 4; ++i)
                    std::fputs(Format("%8.5f %8.5f %8.5f %8.5f\n", data.v.t[i][0], data.v.t[i][1], data.v.t[i][2],
                                      data.v.t[i][3])
                                   .c_str(),
                               stdout);
            break;
        default:
            break;
        }
    }

    std::FILE* file_;
    int base_ = 0;
    bool holds_ = false;
    bool lost_ = false;   // a request of this element answered PRO_TK_COMM_ERROR
    // Indexed by level; entry 0 is not used. The zeros mean that nothing is to come before the
    // first parent has been counted.
    int counters_[kCounters] = {};
};

// Closes the dump's file on every way out.
class FileCloser {
public:
    // The file must not be null, since the destructor closes it without a test.
    explicit FileCloser(std::FILE* file) : file_(file) {}
    // A copy would close the same file twice.
    FileCloser(const FileCloser&) = delete;
    FileCloser& operator=(const FileCloser&) = delete;
    ~FileCloser() { std::fclose(file_); }

private:
    std::FILE* file_;
};

}  // namespace

// The text is filled in either way: "not exist" goes in first and a match overwrites it. Both are
// cut to size, so the caller can print the buffer without looking at the status.
int ElementIdNameGet(int id, char* text, std::size_t size) {
    CopyCut(text, size, "not exist");
    for (const IdName& record : kElementIdNames) {
        if (record.id != id) continue;
        CopyCut(text, size, record.name);
        return 0;
    }
    return PRO_TK_E_NOT_FOUND;
}

int ElemtreeDump(ProElement tree, ProElempath path) {
    std::FILE* file = std::fopen("elemtree.inf", "w");
    if (!file) return -1;
    KitStatus status = PRO_TK_NO_ERROR;
    {
        FileCloser closer(file);
        std::fputs("Element tree\n============\n\n", file);
        Dump dump(file);
        // The start element, then what it holds: the kit visits the
        // sub-elements only.
        ProElement start = tree;
        int base = 0;
        if (path) {
            status = ProElemtreeElementGet(tree, path, &start);
            if (status == PRO_TK_NO_ERROR) status = ProElempathSizeGet(path, &base);
        }
        if (status == PRO_TK_NO_ERROR) status = dump.Element(start, nullptr);
        if (status == PRO_TK_NO_ERROR && dump.Holds()) {
            dump.Base(base);
            Visit action([&dump](ProElement, ProElement element, ProElempath elementPath) {
                return dump.Element(element, elementPath);
            });
            status = ProElemtreeElementVisit(tree, path, nullptr, &decltype(action)::Action, action.Data());
            action.RethrowIfAny();
            // Nothing below the start element.
            if (status == PRO_TK_E_NOT_FOUND) status = PRO_TK_NO_ERROR;
        }
        std::fflush(stdout);
    }
    return status;
}

int FeatureElemtreeDump(ProFeature feature) {
    FeatureTreeGuard owner(feature);
    const KitStatus extracted = ProFeatureElemtreeExtract(&feature, nullptr, 0, owner.out());
    if (extracted != PRO_TK_NO_ERROR) return extracted;
    const ProElement tree = owner.get();
    // A Creo that stopped answering during the dump is reported, not
    // written over by the next request's answer.
    if (ElemtreeDump(tree, nullptr) == PRO_TK_COMM_ERROR) return PRO_TK_COMM_ERROR;
    return ProElemtreeWrite(tree, PRO_ELEMTREE_XML, L"fixt.xml");
}

}  // namespace zorvtk
