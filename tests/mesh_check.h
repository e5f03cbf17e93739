// Reading back the STL and VRML files the stand-in writes.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testsupport {

struct StlFacts {
    bool valid = false;
    std::string header;         // the 80 header bytes up to the first zero
    std::uint32_t facets = 0;
    double min[3] = {0, 0, 0};  // the box around every vertex
    double max[3] = {0, 0, 0};
    bool outwards = true;       // every normal points away from the centre
};

// Builds the number from four little-endian bytes, whatever the host's byte order: 00 00 80 3F
// gives 0x3F800000, which is 1.0. The caller guarantees that four bytes follow from `at`.
inline float StlFloat(const std::string& s, std::size_t at) {
    std::uint32_t bits = 0;
    for (int k = 0; k < 4; ++k) bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + k])) << (8 * k);
    float f = 0;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// A binary STL: 80 header bytes, a count, 50 bytes a facet.
inline StlFacts ReadBinaryStl(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    StlFacts f;
    if (s.size() < 84) return f;
    f.header = s.substr(0, 80);
    // Without a zero byte find answers npos, and all 80 bytes stay.
    f.header = f.header.substr(0, f.header.find('\0'));
    for (int k = 0; k < 4; ++k)
        f.facets |= static_cast<std::uint32_t>(static_cast<unsigned char>(s[80 + k])) << (8 * k);
    // The size must match exactly, so two facets need 184 bytes. This also keeps the reads below
    // inside the text.
    if (s.size() != 84 + 50 * static_cast<std::size_t>(f.facets)) return f;
    std::vector<double> normals, vertices;
    for (std::uint32_t i = 0; i < f.facets; ++i) {
        const std::size_t at = 84 + 50 * static_cast<std::size_t>(i);
        // The normal takes bytes 0 to 11 of a facet and the three corners bytes 12 to 47; the last
        // two bytes are not read.
        for (int k = 0; k < 3; ++k) normals.push_back(StlFloat(s, at + 4 * k));
        for (int k = 0; k < 9; ++k) vertices.push_back(StlFloat(s, at + 12 + 4 * k));
    }
    for (std::size_t v = 0; v < vertices.size(); v += 3)
        for (int k = 0; k < 3; ++k) {
            // The first vertex seeds the box; starting from the zeros would pull the origin into
            // it.
            if (v == 0 || vertices[v + k] < f.min[k]) f.min[k] = vertices[v + k];
            if (v == 0 || vertices[v + k] > f.max[k]) f.max[k] = vertices[v + k];
        }
    for (std::uint32_t i = 0; i < f.facets; ++i) {
        double away = 0;
        for (int k = 0; k < 3; ++k) {
            const double mid = (vertices[9 * i + k] + vertices[9 * i + 3 + k] + vertices[9 * i + 6 + k]) / 3;
            // Dot product of the normal with the way from the box's centre to the facet's. In a
            // box from 0 to 10, a facet at x = 10 with normal (1, 0, 0) gives 1 * (10 - 5) = 5, so
            // it points outwards. A zero normal gives 0 and counts as not outwards.
            away += normals[3 * i + k] * (mid - (f.min[k] + f.max[k]) / 2);
        }
        if (away <= 0) f.outwards = false;
    }
    f.valid = true;
    return f;
}

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace testsupport
