#include "objects/mfgfeature.h"

#include <cwchar>

#include "plov2p/error.h"
#include "zorvtk/check.h"
#include "zorvtk/elemtree.h"
#include "zorvtk/param.h"
#include "zorvtk/text.h"

namespace Zorv {
namespace mfgfeature {

Tree::Tree(const ProFeature& feature, const char* text) : text_(text) {
    if (KitStatus st = ProFeatureElemtreeCreate(&feature, tree_.out())) {
        tree_.release();   // nothing was read
        throw Error(st, text);
    }
}

void Tree::Free() { Check(tree_.Free(), text_); }

int TreeInt(const Tree& tree, int id, const char* text) {
    const ProValueData data = zorvtk::ElemtreeValueGet(tree.get(), id);
    if (data.type != PRO_VALUE_TYPE_INT) throw Error(PRO_TK_BAD_INPUTS, text);
    return data.v.i;
}

const char* Put(char* buffer, std::size_t size, const std::wstring& value) {
    zorvtk::CopyCut(buffer, size, zorvtk::Narrow(value).c_str());
    return buffer;
}

const char* ParamText(const ProFeature& feature, const wchar_t* name, char* buffer, std::size_t size,
                      const char* text) {
    const ProParamvalue value = zorvtk::ParameterValueGet(feature, name);
    if (value.type != PRO_PARAM_STRING) throw Error(PRO_TK_BAD_INPUTS, text);
    const wchar_t* s = value.value.s_val;
    // A value that fills its field without a terminator is taken whole, at PRO_PARAM_STRING_SIZE
    // characters.
    std::size_t n = 0;
    while (n < PRO_PARAM_STRING_SIZE && s[n]) ++n;   // only within its field
    return Put(buffer, size, std::wstring(s, n));
}

int CommentsRead(const ProFeature& feature, std::vector<std::wstring>& lines, const char* text) {
    lines.clear();
    Tree tree(feature, text);
    ProElement comments = zorvtk::ElemtreeElementGet(tree.get(), PRO_E_COMMENTS);
    if (zorvtk::ElementIsMultival(comments)) {
        const std::vector<ProValueData> values = zorvtk::ElementValuesGet(comments);
        lines.clear();
        // A value that is no wide text, or a null one, becomes an empty line, so line i stays
        // value i of the element.
        for (const ProValueData& v : values)
            lines.push_back(v.type == PRO_VALUE_TYPE_WSTRING && v.v.w ? std::wstring(v.v.w) : std::wstring());
    }
    tree.Free();
    return static_cast<int>(lines.size());
}

const char* CommentLine(const std::vector<std::wstring>& lines, unsigned int i, char* buffer, std::size_t size) {
    if (i >= lines.size()) return "";
    return Put(buffer, size, lines[i]);
}

}  // namespace mfgfeature
}  // namespace Zorv
