// Reading back the PDF files the stand-in writes: the structure checked
// (header, cross-reference offsets, stream lengths, page count) and the
// texts shown, in the order written.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testsupport {

struct PdfFacts {
    bool valid = false;
    std::string problem;       // why it is not valid
    int pages = 0;
    std::vector<std::string> texts;   // the strings shown (Tj), unescaped
    std::string title;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The literal string starting at `at` (an opening parenthesis), unescaped;
// `at` is left after its closing parenthesis.
inline std::string PdfLiteral(const std::string& s, std::size_t& at) {
    std::string out;
    ++at;
    while (at < s.size() && s[at] != ')') {
        if (s[at] == '\\' && at + 1 < s.size()) {
            ++at;
            if (s[at] >= '0' && s[at] <= '7') {
                int v = 0;
                // Takes up to three octal digits and leaves `at` behind them, hence the continue:
                // \101 gives 1 * 64 + 0 * 8 + 1 = 65, the letter A.
                for (int k = 0; k < 3 && at < s.size() && s[at] >= '0' && s[at] <= '7'; ++k, ++at)
                    v = v * 8 + (s[at] - '0');
                out += static_cast<char>(v);
                continue;
            }
        }
        // An escaped parenthesis is appended here as itself; the backslash was skipped above, so
        // it does not end the string.
        out += s[at++];
    }
    ++at;
    return out;
}

// Checks the text step by step and returns at the first problem, with valid still false and
// whatever facts were gathered by then.
inline PdfFacts ReadPdf(const std::string& s) {
    PdfFacts f;
    auto fail = [&](const std::string& why) {
        f.problem = why;
        return f;
    };
    if (s.compare(0, 8, "%PDF-1.4") != 0) return fail("no header");
    if (s.size() < 6 || s.compare(s.size() - 6, 6, "%%EOF\n") != 0) return fail("no end marker");
    const std::size_t sx = s.rfind("startxref\n");
    if (sx == std::string::npos) return fail("no startxref");
    // Skips the 10 characters of "startxref\n" to read the table's offset.
    const std::size_t xref = std::strtoul(s.c_str() + sx + 10, nullptr, 10);
    if (s.compare(xref, 5, "xref\n") != 0) return fail("startxref misses the table");
    std::size_t at = xref + 5;
    // The table opens with its first object number and its entry count: "0 6" means objects 0 to
    // 5.
    const std::size_t first = std::strtoul(s.c_str() + at, nullptr, 10);
    at = s.find(' ', at) + 1;
    const std::size_t count = std::strtoul(s.c_str() + at, nullptr, 10);
    at = s.find('\n', at) + 1;
    if (first != 0 || count < 2) return fail("bad table range");
    // Each entry is 20 bytes: a ten-digit offset, a five-digit generation, then the letter at
    // index 17. Entry 0 must be free (f), the others in use (n), each with an offset that leads to
    // its own "n 0 obj" line.
    for (std::size_t n = 0; n < count; ++n, at += 20) {
        if (at + 20 > s.size() || s[at + 17] != (n ? 'n' : 'f')) return fail("bad table entry");
        if (n == 0) continue;
        const std::size_t off = std::strtoul(s.c_str() + at, nullptr, 10);
        const std::string head = std::to_string(n) + " 0 obj\n";
        if (s.compare(off, head.size(), head) != 0) return fail("object " + std::to_string(n) + " misplaced");
    }
    // The loop left `at` just behind the last entry, so a wrong count shows up here.
    if (s.compare(at, 8, "trailer\n") != 0) return fail("no trailer");
    // Streams: the length given is the length found.
    for (std::size_t p = s.find("/Length "); p != std::string::npos; p = s.find("/Length ", p + 1)) {
        const std::size_t len = std::strtoul(s.c_str() + p + 8, nullptr, 10);
        const std::size_t body = s.find("stream\n", p) + 7;
        // "endstream" must begin right at body + len: a body at 300 with length 12 needs it at
        // 312.
        if (s.compare(body + len, 9, "endstream") != 0) return fail("stream length wrong");
        // PdfLiteral moves t past the string it reads, so a parenthesis inside a text is not taken
        // for a new start. Only strings followed by " Tj" are kept.
        for (std::size_t t = s.find('(', body); t != std::string::npos && t < body + len; t = s.find('(', t)) {
            std::string text = PdfLiteral(s, t);
            if (s.compare(t, 3, " Tj") == 0) f.texts.push_back(text);
        }
    }
    const std::size_t c = s.find("/Type /Pages");
    if (c == std::string::npos) return fail("no page tree");
    f.pages = std::atoi(s.c_str() + s.find("/Count ", c) + 7);
    std::size_t pageObjects = 0;
    // The space after "/Type /Page" keeps the "/Type /Pages" node out of the count.
    for (std::size_t p = s.find("/Type /Page "); p != std::string::npos; p = s.find("/Type /Page ", p + 1))
        ++pageObjects;
    if (static_cast<int>(pageObjects) != f.pages) return fail("page count wrong");
    const std::size_t t = s.find("/Title (");
    if (t != std::string::npos) {
        // 7 is the length of "/Title ", which puts q on the opening parenthesis, as PdfLiteral
        // needs. A file without a title is still valid.
        std::size_t q = t + 7;
        f.title = PdfLiteral(s, q);
    }
    f.valid = true;
    return f;
}

inline PdfFacts ReadPdfFile(const std::filesystem::path& path) { return ReadPdf(ReadBytes(path)); }

}  // namespace testsupport
