// The bits of stored floats as a reference script in tests/reference writes
// them: one quantity a line, "name BITS" or, for a row of a table,
// "name index BITS", BITS the eight hex digits of the float.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

struct StoredBits {
    std::string name;
    int index;  // the row, or -1 for a quantity of its own
    uint32_t bits;
};

// The lines of the file; throws std::runtime_error on a missing file or a
// malformed line.
std::vector<StoredBits> readStoredBits(const std::filesystem::path& p);

uint32_t floatBits(float v);

}  // namespace testsupport
