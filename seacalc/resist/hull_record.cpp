/*
 * Fills a HullRecord from the text of TMP.txt and lists its values for the physical check, both
 * driven by hullValues, and formats the echo lines from members named by hand.
 */
#include "seacalc/resist/hull_record.h"

#include <charconv>
#include <cmath>

#include "common/f32.h"
#include "common/single.h"
#include "seacalc/resist/hull_list.h"

namespace seacalc {

bool readHullRecord(const std::string& fileName, std::string_view bytes, HullRecord& hull, std::string& error) {
    // A read that yields fewer values than the list holds counts as a failure.
    return common::readInputValues(hullList, fileName, bytes, hull, error) == common::valueCount(hullList);
}

std::vector<common::PhysicalValue> physicalValues(const HullRecord& h) {
    // Cp as the method forms it, after the coefficients it is formed from.
    constexpr size_t afterCm = common::indexOf(hullValues, "Cm");
    return common::PhysicalValues<HullRecord>(hullList, h)
        .through(afterCm)
        .add({"Cp = Cb / Cm", common::single(common::f32(h.Cb) / common::f32(h.Cm)), "", common::Physical::Coefficient})
        .rest();
}

std::string echoLine(std::string_view label, std::initializer_list<float> values) {
    std::string s;
    s.reserve(1 + label.size() + values.size() * 16);  // a shortest float is at most 15 characters
    s += ' ';
    s += label;
    for (float v : values) {
        char text[32];
        // to_chars gives the shortest text that reads back as the same float, whatever the locale:
        // 1.025 stays 1.025.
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
    // Nu is already in m2/s here, so 1.19 in the file shows as 1.19e-06.
    console.line(echoLine("Ro,Nu", {h.Ro, h.Nu}));
    console.line(echoLine("Cstrn,Np,Ke,Ks", {h.Cstrn, h.Np, h.Ke, h.Ks}));
}

}  // namespace seacalc
