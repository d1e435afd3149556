// The free-form reader on any bytes, with the read plans of the three
// deliverables' input files, checked against a plain model of the reading
// rules: each read starts on a new line, skips blank lines, takes values
// separated by blanks, commas or line ends and drops the rest of its last line.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/freeform.h"
#include "fuzz/check.h"

namespace {

// One read operation: its slots, 'r' for a real and 'i' for an integer.
using Plan = std::vector<std::string>;

const Plan plans[] = {
    // "INM": 8, 8 and 6 values.
    {"rrrrrrri", "rrrrrrii", "rrriii"},
    // "IN": 10, 7, 7 and 4 values.
    {"rrrrrrrrrr", "rrrrrri", "rrrrrri", "rrrr"},
    // The library's files: one value per read.
    Plan(45, "r"),
    // Integer codes only.
    Plan(6, "iii"),
};

// The model of the reader.
struct ModelResult {
    bool ok;
    int failedLine;  // line number of an offending token, 0 when the file ended
    std::vector<float> reals;
    std::vector<int32_t> integers;
};

bool separator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r'; }

std::vector<std::string_view> modelLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::vector<std::string_view> tokens(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && separator(line[i])) ++i;
        size_t start = i;
        while (i < line.size() && !separator(line[i])) ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

bool digits(std::string_view t, size_t& i) {
    size_t start = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    return i > start;
}

// [sign] (digits [. digits?] | . digits) [(E|D) [sign] digits], E and D in either case.
bool realToken(std::string_view t, float& value) {
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    bool mantissa = digits(t, i);
    if (i < t.size() && t[i] == '.') {
        ++i;
        mantissa = digits(t, i) || mantissa;
    }
    if (!mantissa) return false;
    if (i < t.size()) {
        if (t[i] != 'E' && t[i] != 'e' && t[i] != 'D' && t[i] != 'd') return false;
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (!digits(t, i) || i != t.size()) return false;
    }
    std::string s(t);
    for (char& c : s)
        if (c == 'D' || c == 'd') c = 'E';
    value = std::strtof(s.c_str(), nullptr);
    return std::isfinite(value);
}

bool integerToken(std::string_view t, int32_t& value) {
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (!digits(t, i) || i != t.size()) return false;
    if (t.size() > 12) return false;  // leading zeros beyond this are not written by any host
    long long v = std::strtoll(std::string(t).c_str(), nullptr, 10);
    if (v < INT32_MIN || v > INT32_MAX) return false;
    value = static_cast<int32_t>(v);
    return true;
}

ModelResult model(std::string_view bytes, const Plan& plan) {
    ModelResult r{true, 0, {}, {}};
    const std::vector<std::string_view> lines = modelLines(bytes);
    size_t line = 0;  // next unread line
    for (const std::string& read : plan) {
        std::vector<std::string_view> pending;
        size_t pendingLine = 0;
        for (char kind : read) {
            while (pending.empty()) {
                if (line >= lines.size()) {
                    r.ok = false;
                    return r;
                }
                pending = tokens(lines[line]);
                pendingLine = ++line;
            }
            std::string_view t = pending.front();
            pending.erase(pending.begin());
            float f;
            int32_t n;
            if (kind == 'r' ? !realToken(t, f) : !integerToken(t, n)) {
                r.ok = false;
                r.failedLine = static_cast<int>(pendingLine);
                return r;
            }
            if (kind == 'r')
                r.reals.push_back(f);
            else
                r.integers.push_back(n);
        }
    }
    return r;
}

// Integer tokens with many leading zeros are valid for the reader and
// outside the model; such inputs are left out of the comparison.
bool hasLongIntegerToken(std::string_view bytes) {
    size_t run = 0;
    for (char c : bytes) {
        run = (c >= '0' && c <= '9') ? run + 1 : 0;
        if (run > 11) return true;
    }
    return false;
}

void runPlan(std::string_view bytes, const Plan& plan) {
    common::FreeFormReader reader("FUZZ", bytes);
    std::vector<float> reals;
    std::vector<int32_t> integers;
    bool ok = true;
    int expectedValues = 0;
    for (const std::string& read : plan) {
        float r[16];
        int32_t n[16];
        std::vector<common::Slot> slots;
        for (size_t k = 0; k < read.size(); ++k) {
            if (read[k] == 'r') slots.emplace_back(r[k]); else slots.emplace_back(n[k]);
        }
        const int before = reader.valuesRead();
        ok = reader.read(slots.data(), static_cast<int>(slots.size()));
        FUZZ_CHECK(ok == reader.error().empty(), "read result and error disagree: " + reader.error());
        FUZZ_CHECK(reader.valuesRead() >= before && reader.valuesRead() <= before + static_cast<int>(read.size()),
                   "values read out of step");
        if (!ok) break;
        expectedValues += static_cast<int>(read.size());
        FUZZ_CHECK(reader.valuesRead() == expectedValues, "a successful read did not count all its values");
        for (size_t k = 0; k < read.size(); ++k) {
            if (read[k] == 'r') {
                FUZZ_CHECK(std::isfinite(r[k]), "a read gave a non-finite value");
                reals.push_back(r[k]);
            } else {
                integers.push_back(n[k]);
            }
        }
    }
    if (!ok) {
        const std::string& e = reader.error();
        FUZZ_CHECK(e.rfind("FUZZ", 0) == 0, "the error does not name the file: " + e);
        FUZZ_CHECK(e.size() < 200, "the error message is unbounded: " + e.substr(0, 200));
        // Once failed, the reader stays failed.
        float x;
        FUZZ_CHECK(!reader.readOne(x) && reader.error() == e, "a read after an error succeeded");
    }

    if (hasLongIntegerToken(bytes)) return;
    const ModelResult m = model(bytes, plan);
    FUZZ_CHECK(m.ok == ok, std::string("reader and model disagree on success; reader: ") +
                               (ok ? "ok" : reader.error()) + "; input: " + fuzzcheck::excerpt(bytes));
    if (ok) {
        FUZZ_CHECK(m.reals.size() == reals.size() && m.integers == integers, "values differ from the model");
        for (size_t i = 0; i < reals.size(); ++i)
            FUZZ_CHECK(std::memcmp(&m.reals[i], &reals[i], sizeof(float)) == 0, "a real differs from the model");
    } else if (m.failedLine > 0) {
        const std::string where = "FUZZ line " + std::to_string(m.failedLine) + ":";
        FUZZ_CHECK(reader.error().rfind(where, 0) == 0,
                   "the error names the wrong line: " + reader.error() + " (expected " + where + ")");
    } else {
        FUZZ_CHECK(reader.error().find("file ends") != std::string::npos,
                   "the end of the file is not reported as such: " + reader.error());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const Plan& plan : plans) runPlan(bytes, plan);

    // The token conversions on the first line as one token.
    std::string_view token = bytes.substr(0, bytes.find('\n'));
    float f = 1.5f;
    int32_t n = 7;
    if (common::parseReal(token, f) == common::ParseResult::Ok)
        FUZZ_CHECK(std::isfinite(f), "parseReal accepted a value outside the float range");
    common::parseInteger(token, n);
    return 0;
}
