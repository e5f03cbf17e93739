// What the views of manufacturing features (operations, workcells) share:
// their element trees, string parameters and comment lines. Internal to
// the object layer.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "zorvtk/guard.h"

namespace Zorv {
namespace mfgfeature {

// A feature's element tree, read on construction (a failing read thrown
// as Error(status, text)). Free() releases it and throws a failing release
// with the same text; on any other way out (or after a failed Free) it is
// released without a word.
class Tree {
public:
    Tree(const ProFeature& feature, const char* text);
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;
    ProElement get() const { return tree_.get(); }
    void Free();

private:
    zorvtk::ElementGuard tree_;
    const char* text_;
};

// The integer of the tree's element; another value type:
// Error(PRO_TK_BAD_INPUTS, text).
int TreeInt(const Tree& tree, int id, const char* text);

// Copies a narrow text into the buffer, cut to fit; answers the buffer.
const char* Put(char* buffer, std::size_t size, const std::wstring& value);

// The string value of the feature's parameter, narrow, into the buffer. A
// missing parameter is the toolkit layer's error; a value that is no text
// Error(PRO_TK_BAD_INPUTS, text).
const char* ParamText(const ProFeature& feature, const wchar_t* name, char* buffer, std::size_t size,
                      const char* text);

// Reads the feature's COMMENTS lines into `lines` (emptied first; a
// single-valued COMMENTS gives none); answers their number.
int CommentsRead(const ProFeature& feature, std::vector<std::wstring>& lines, const char* text);

// Line i of the lines held, into the buffer; the empty text (a constant)
// for an index at or beyond their number.
const char* CommentLine(const std::vector<std::wstring>& lines, unsigned int i, char* buffer, std::size_t size);

}  // namespace mfgfeature
}  // namespace Zorv
