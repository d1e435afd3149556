#include "seacalc/resist/hcresist.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

#include "common/single.h"
#include "common/textout.h"
#include "common/units.h"
#include "seacalc/resist/hull_record.h"
#include "seacalc/resist/method.h"

namespace seacalc {

namespace {

using common::single;

// One line of each curve file and two of "res_Pro.dat" for speed v.
void writeSpeed(const HullRecord& hull, float v, const ResistComponents& r, float BR, ResistOutcome& out) {
    const double vd = v, L = hull.L, Ro = hull.Ro, Nu = hull.Nu, S = hull.S, Ke = hull.Ke, BRd = BR;
    const float q = single(vd * vd * Ro * 0.5f * S);
    const float Fn = froudeNumber(v, hull.L);
    const float Re = single(vd * L / Nu);
    const float PE = single(vd * BRd / 10);
    const float PEK = single(vd * BRd * Ke / 10);
    const float BRK = single(BRd * Ke);

    const double qd = q;
    // The knots column divides by the five-digit knot, not the entry's six.
    const float Vk = single(vd / common::units::knot);
    const float CR = single(double(single(double(r.Rapp) + r.Rw + r.Rb + r.Rtr + r.Ra)) / qd);
    const float CF = single(r.Rf / qd);
    const float CA = single(r.Ra / qd);
    const float CAPP = single(r.Rapp / qd);
    const float CT = single(double(CR) + CF + CA + CAPP);

    // One row of each file of the set, in its columns.
    const auto row = [&out](int file, std::initializer_list<double> values) {
        common::TextOut text;
        common::exchange::writeRow(text, common::exchange::table(resistResultNames[file]), values);
        out.files[file] += text.bytes;
    };
    row(0, {v, BR, BRK, PE, PEK});
    row(1, {v, BR});
    row(2, {v, BRK});
    row(3, {v, PE});
    row(4, {v, PEK});
    row(5, {Vk, v, Fn, single(r.Rw / qd), single(r.Rb / qd), single(r.Rtr / qd), CR, Re, CF, 0.0, CA, CAPP, CT, r.Rw,
            0.0});
}

}  // namespace

// The design speed is rounded to single where it enters.
void formSpeeds(float speedKnots, float (&v)[resistSpeedCount]) {
    const float vd = single(speedKnots * double(common::units::knotEntry));
    const float dv = single(double(vd) / 10);
    v[0] = single(vd - 3 * double(dv));
    for (int i = 1; i < resistSpeedCount; ++i) v[i] = single(double(v[i - 1]) + dv);
}

float froudeNumber(float v, float L) { return single(double(v) / std::sqrt(double(L) * common::units::gResist)); }

ResistOutcome computeResistance(std::string_view tmpBytes, double speed) {
    ResistOutcome out;
    HullRecord hull;
    if (!readHullRecord("TMP.txt", tmpBytes, hull, out.error)) return out;
    out.ok = true;
    out.notPhysical = common::notPhysical(physicalValues(hull));
    echoHullRecord(hull, out.console);
    // A design speed of zero computes no speed; so does one that is negative
    // or no finite single-precision value, for which the method has no meaning.
    const bool inRange = speed >= -FLT_MAX && speed <= FLT_MAX;
    const float speedKnots = inRange ? single(speed) : 0.0f;
    if (!(speedKnots >= 0) || !inRange) {
        char text[80];
        std::snprintf(text, sizeof text, "the design speed %g knots is not usable: no speed computed", speed);
        out.notice = text;
    }
    if (!(speedKnots > 0)) return out;
    float speeds[resistSpeedCount];
    formSpeeds(speedKnots, speeds);
    std::vector<common::NamedResult> components;
    for (float v : speeds) {
        out.console.line(echoLine("Vi=", {v}));
        const ResistComponents r = RESIST(v, hull, out.console);
        const float BR = single(double(r.Rf) + r.Rapp + r.Rw + r.Rb + r.Rtr + r.Ra);
        out.console.line(echoLine("BR,Rf,Rapp,Rw,Rb,Rtr,Ra", {BR, r.Rf, r.Rapp, r.Rw, r.Rb, r.Rtr, r.Ra}));
        writeSpeed(hull, v, r, BR, out);
        char label[40];
        std::snprintf(label, sizeof label, "%.4f m/s", double(v));
        for (const auto& [name, value] : {std::pair{"BR", BR}, {"Rf", r.Rf}, {"Rapp", r.Rapp}, {"Rw", r.Rw},
                                          {"Rb", r.Rb}, {"Rtr", r.Rtr}, {"Ra", r.Ra}})
            components.push_back({name, label, value});
    }
    // The components of the method by name, then the lines of the files.
    std::string lines;
    for (int i = 0; i < resistResultFiles; ++i) {
        const std::string where = common::notFiniteLines(resistResultNames[i], out.files[i]);
        if (!where.empty()) lines += (lines.empty() ? "" : ", ") + where;
    }
    if (!lines.empty()) {
        const std::string named = common::notFinite(components);
        out.notFinite = named.empty() ? lines : named + " (" + lines + ")";
    }
    return out;
}

void hcresistEntry(double speed) {
    std::string bytes, error;
    if (!common::readWholeFile("TMP.txt", bytes, error)) {
        std::fprintf(stderr, "hcresist: %s\n", error.c_str());
        return;
    }
    const ResistOutcome out = computeResistance(bytes, speed);
    if (!out.ok) {
        std::fprintf(stderr, "hcresist: %s\n", out.error.c_str());
        return;
    }
    if (!out.notice.empty()) std::fprintf(stderr, "hcresist: %s\n", out.notice.c_str());
    for (const std::string& why : out.notPhysical) std::fprintf(stderr, "hcresist: warning: not physical: %s\n", why.c_str());
    common::play(out.console);
    // The six files are replaced together or not at all.
    common::FileContent files[resistResultFiles];
    for (int i = 0; i < resistResultFiles; ++i) files[i] = {std::string(resistResultNames[i]), out.files[i]};
    if (!common::replaceFiles(files, resistResultFiles, error)) std::fprintf(stderr, "hcresist: %s\n", error.c_str());
    if (!out.notFinite.empty())
        std::fprintf(stderr, "hcresist: not finite: %s; %s\n", out.notFinite.c_str(),
                     out.notPhysical.empty() ? "every value of TMP.txt is physical"
                                             : ("first value that is not physical: " + out.notPhysical.front()).c_str());
}

}  // namespace seacalc
