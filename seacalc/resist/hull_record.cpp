#include "seacalc/resist/hull_record.h"

#include <charconv>

#include "common/freeform.h"

namespace {

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r'; }

// The first item of the n-th (1-based) non-blank line, as the one-value reads
// of the free-form reader take it.
std::string_view firstItemOfValueLine(std::string_view bytes, int n) {
    size_t next = 0;
    while (next < bytes.size()) {
        size_t end = bytes.find('\n', next);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(next, end - next);
        next = end + 1;
        size_t start = 0;
        while (start < line.size() && isSeparator(line[start])) ++start;
        if (start == line.size()) continue;
        if (--n > 0) continue;
        size_t stop = start;
        while (stop < line.size() && !isSeparator(line[stop])) ++stop;
        return line.substr(start, stop - start);
    }
    return {};
}

// A decimal the reader has accepted, converted to the nearest double (in any
// locale of the host).
double decimalValue(std::string_view item) {
    std::string s(item.substr(!item.empty() && item[0] == '+' ? 1 : 0));
    for (char& c : s)
        if (c == 'D' || c == 'd') c = 'E';
    double v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

}  // namespace

bool readHullRecord(const std::string& fileName, std::string_view bytes, HullRecord& hull, std::string& error) {
    common::FreeFormReader reader(fileName, bytes, hullRecordValues);
    float* values[hullRecordValues] = {
        &hull.L,  &hull.B,   &hull.Tf,  &hull.Ta,  &hull.V,  &hull.S,      &hull.lcb, &hull.Cb,
        &hull.Cp, &hull.Cwp, &hull.Cm,  &hull.Abt, &hull.At, &hull.hb,     &hull.line15,
        &hull.Ro, &hull.Nu,  &hull.Cstrn, &hull.Np, &hull.Ke, &hull.Ks,    &hull.line22};
    for (float* value : values) {
        if (!reader.readOne(*value)) {
            error = reader.error();
            return false;
        }
    }
    // Given in 1e-6 m2/s; converted in double before it is narrowed.
    hull.Nu = static_cast<float>(decimalValue(firstItemOfValueLine(bytes, 17)) / 1000000.0);
    return true;
}

std::string echoLine(std::string_view label, std::initializer_list<float> values) {
    std::string s = " ";
    s += label;
    for (float v : values) {
        char text[32];
        auto [end, ec] = std::to_chars(text, text + sizeof text, v);
        s += ' ';
        s.append(text, ec == std::errc() ? end : text);
    }
    return s;
}

void echoHullRecord(const HullRecord& h, common::ConsoleScript& console) {
    console.line(echoLine("L,B,Tf,Ta", {h.L, h.B, h.Tf, h.Ta}));
    console.line(echoLine("V,S,lcb,Cb", {h.V, h.S, h.lcb, h.Cb}));
    console.line(echoLine("Cp,Cwp,Cm", {h.Cp, h.Cwp, h.Cm}));
    console.line(echoLine("At,Abt,hb", {h.At, h.Abt, h.hb}));
    console.line(echoLine("Ro,Nu", {h.Ro, h.Nu}));
    console.line(echoLine("Cstrn,Np,Ke,Ks", {h.Cstrn, h.Np, h.Ke, h.Ks}));
}
