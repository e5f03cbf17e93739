// Text helpers of every layer: the one bounded copy into fixed-size fields,
// and conversion between narrow and wide text through the kit.
#pragma once

#include <cstddef>
#include <string>

namespace zorvtk {

// Length of a text; a null text is the empty text.
std::size_t TextLength(const char* text);
std::size_t TextLength(const wchar_t* text);

// Copies at most size - 1 characters of src into dst and terminates it.
// A null src is the empty text. Nothing is written when size is 0.
void CopyCut(char* dst, std::size_t size, const char* src);
void CopyCut(wchar_t* dst, std::size_t size, const wchar_t* src);

template <typename Ch, std::size_t N>
inline void CopyCut(Ch (&dst)[N], const Ch* src) {
    CopyCut(&dst[0], N, src);
}

// True when src (null: empty) fits a field of N characters with its
// terminator, i.e. has at most N - 1 characters.
template <typename Ch, std::size_t N>
inline bool Fits(const Ch (&)[N], const Ch* src) {
    return TextLength(src) < N;
}

// Whole-text conversion with the kit's converters, into buffers sized for
// the text. A null text converts to the empty text.
std::wstring Widen(const char* text);
std::wstring Widen(const std::string& text);
std::string Narrow(const wchar_t* text);
std::string Narrow(const std::wstring& text);

}  // namespace zorvtk
