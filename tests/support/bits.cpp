/*
 * Splits each line of a reference file into words and reads the last as hexadecimal; floatBits
 * gives a computed float in the same form, so the two can be compared bit for bit.
 */
#include "tests/support/bits.h"

#include <cstring>
#include <sstream>
#include <stdexcept>

#include "tests/support/files.h"

namespace testsupport {

std::vector<StoredBits> readStoredBits(const std::filesystem::path& p) {
    const std::optional<std::string> text = readFileIfPresent(p);
    if (!text) throw std::runtime_error(p.string() + ": cannot be read");
    std::vector<StoredBits> all;
    std::istringstream lines(*text);
    std::string line;
    for (int n = 1; std::getline(lines, line); ++n) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.size() != 2 && w.size() != 3)
            throw std::runtime_error(p.string() + ":" + std::to_string(n) + ": not \"name [index] bits\"");
        // The bits are the last word in both forms: "k 3 3f800000" gives index 3, "k 3f800000"
        // index -1.
        StoredBits b{w[0], w.size() == 3 ? std::stoi(w[1]) : -1, 0};
        b.bits = static_cast<uint32_t>(std::stoul(w.back(), nullptr, 16));
        all.push_back(b);
    }
    return all;
}

uint32_t floatBits(float v) {
    uint32_t b;
    // Copying the bytes avoids reading a float through an integer pointer, which is undefined.
    std::memcpy(&b, &v, sizeof b);
    return b;
}

}  // namespace testsupport
