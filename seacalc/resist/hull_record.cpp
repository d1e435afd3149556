/*
 * Reads the 22 values of the hull record and prepares them for checking and display.
 * readHullRecord refuses only what it cannot read or hold in single precision; values that no hull
 * could have pass through and are left to the list from physicalValues. The order of the pointer
 * table in readHullRecord fixes the line numbers that physicalValues quotes, so the two must
 * change together.
 */
#include "seacalc/resist/hull_record.h"

#include <charconv>
#include <cmath>

#include "common/freeform.h"
#include "common/single.h"

namespace seacalc {

bool readHullRecord(const std::string& fileName, std::string_view bytes, HullRecord& hull, std::string& error) {
    common::FreeFormReader reader(fileName, bytes, hullRecordValues);
    // The position in this table plus one is the line in the file; line15 and line22 hold their
    // places so that the later values stay aligned.
    float* values[hullRecordValues] = {
        &hull.L,  &hull.B,   &hull.Tf,  &hull.Ta,  &hull.V,  &hull.S,      &hull.lcb, &hull.Cb,
        &hull.Cp, &hull.Cwp, &hull.Cm,  &hull.Abt, &hull.At, &hull.hb,     &hull.line15,
        &hull.Ro, &hull.Nu,  &hull.Cstrn, &hull.Np, &hull.Ke, &hull.Ks,    &hull.line22};
    for (int line = 1; line <= hullRecordValues; ++line) {
        // Each value is read in 64 bits and narrowed; the viscosity, given in
        // 1e-6 m2/s, is divided before it is narrowed.
        double value;
        // Reading stops at the first failure with the earlier fields already filled, so the record
        // must not be used after false.
        if (!reader.readOne(value)) {
            error = reader.error();
            return false;
        }
        if (line == 17) value /= 1000000.0;
        // Checked before narrowing: a value beyond the single-precision range
        // (one that would round to infinity) has no conversion.
        if (!(std::fabs(value) < 0x1.ffffffp+127)) {
            error = fileName + " line " + std::to_string(reader.lineNumber()) + ": the value is out of range";
            return false;
        }
        *values[line - 1] = common::single(value);
    }
    return true;
}

std::vector<common::PhysicalValue> physicalValues(const HullRecord& h) {
    using common::Physical;
    auto at = [](const char* name, int line) { return std::string(name) + " (TMP.txt line " + std::to_string(line) + ")"; };
    return {
        {at("L", 1), h.L, "m", Physical::Positive},
        {at("B", 2), h.B, "m", Physical::Positive},
        {at("Tf", 3), h.Tf, "m", Physical::Positive},
        {at("Ta", 4), h.Ta, "m", Physical::Positive},
        {at("Cb", 8), h.Cb, "", Physical::Coefficient},
        {at("Cwp", 10), h.Cwp, "", Physical::Coefficient},
        {at("Cm", 11), h.Cm, "", Physical::Coefficient},
        {"Cp = Cb / Cm", common::single(double(h.Cb) / h.Cm), "", Physical::Coefficient},
        {at("Abt", 12), h.Abt, "m2", Physical::NonNegative},
        {at("At", 13), h.At, "m2", Physical::NonNegative},
        {at("hb", 14), h.hb, "m", Physical::NonNegative},
        {at("Ro", 16), h.Ro, "t/m3", Physical::WaterDensityTonnes},
        {at("Nu", 17), h.Nu, "m2/s", Physical::WaterViscosity},
        {at("Np", 19), h.Np, "", Physical::PropellerCount},
        {at("Ke", 20), h.Ke, "", Physical::Positive},
    };
}

std::string echoLine(std::string_view label, std::initializer_list<float> values) {
    std::string s = " ";
    s += label;
    for (float v : values) {
        char text[32];
        // Without a precision, to_chars gives the shortest text that reads back as the same float,
        // so 5.5 with the label "Vi=" becomes " Vi= 5.5".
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
    // Nu appears as stored, after the division by a million, so 1.19 in the file shows as
    // 1.19e-06.
    console.line(echoLine("Ro,Nu", {h.Ro, h.Nu}));
    console.line(echoLine("Cstrn,Np,Ke,Ks", {h.Cstrn, h.Np, h.Ke, h.Ks}));
}

}  // namespace seacalc
