/*
 * Measures, cuts and converts text, replacing a null pointer before the C library or the kit sees
 * it. The std::string and std::wstring forms go through c_str(), so whatever follows an embedded
 * null character is lost. Both conversions fill a local buffer sized beforehand and return a copy.
 */
#include "zorvtk/text.h"

#include <climits>
#include <cstring>
#include <cwchar>
#include <vector>

#include "kit/memory.h"

namespace zorvtk {

std::size_t TextLength(const char* text) { return text ? std::strlen(text) : 0; }
std::size_t TextLength(const wchar_t* text) { return text ? std::wcslen(text) : 0; }

namespace {
template <typename Ch>
void CopyCutImpl(Ch* dst, std::size_t size, const Ch* src) {
    if (!dst || size == 0) return;
    std::size_t n = 0;
    if (src) {
        // Testing n + 1 keeps one place for the terminator: size 4 with "ABCDE" gives "ABC", and
        // size 1 gives the empty text.
        while (n + 1 < size && src[n] != Ch(0)) {
            dst[n] = src[n];
            ++n;
        }
    }
    dst[n] = Ch(0);
}
}  // namespace

void CopyCut(char* dst, std::size_t size, const char* src) { CopyCutImpl(dst, size, src); }
void CopyCut(wchar_t* dst, std::size_t size, const wchar_t* src) { CopyCutImpl(dst, size, src); }

std::wstring Widen(const char* text) {
    if (!text) text = "";
    // One narrow character never gives more than one wide character.
    std::vector<wchar_t> buffer(std::strlen(text) + 1, L'\0');
    KitStringToWstring(buffer.data(), text);
    buffer.back() = L'\0';
    return std::wstring(buffer.data());
}

std::wstring Widen(const std::string& text) { return Widen(text.c_str()); }

std::string Narrow(const wchar_t* text) {
    if (!text) text = L"";
    // Room for the widest multibyte form of every character.
    std::vector<char> buffer(std::wcslen(text) * MB_LEN_MAX + 1, '\0');
    KitWstringToString(buffer.data(), text);
    buffer.back() = '\0';
    return std::string(buffer.data());
}

std::string Narrow(const std::wstring& text) { return Narrow(text.c_str()); }

}  // namespace zorvtk
