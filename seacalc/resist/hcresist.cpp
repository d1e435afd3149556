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

// One line of each curve file and two of "res_Pro.dat" for one speed.
void writeSpeed(const ResistSpeedRecord& s, float Rw, ResistOutcome& out) {
    // One row of each file of the set, in its columns.
    const auto row = [&out](int file, std::initializer_list<double> values) {
        common::TextOut text;
        common::exchange::writeRow(text, common::exchange::table(resistResultNames[file]), values);
        out.files[file] += text.bytes;
    };
    row(0, {s.v, s.BR, s.BRK, s.PE, s.PEK});
    row(1, {s.v, s.BR});
    row(2, {s.v, s.BRK});
    row(3, {s.v, s.PE});
    row(4, {s.v, s.PEK});
    row(5, {s.Vk, s.v, s.Fn, s.CW, s.CB, s.CTR, s.CR, s.Re, s.CF, 0.0, s.CA, s.CAPP, s.CT, Rw, 0.0});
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

ResistSpeedRecord speedRecord(const HullRecord& hull, float v, const ResistComponents& r) {
    ResistSpeedRecord s;
    s.v = v;
    s.BR = single(double(r.Rf) + r.Rapp + r.Rw + r.Rb + r.Rtr + r.Ra);
    const double vd = v, L = hull.L, Ro = hull.Ro, Nu = hull.Nu, S = hull.S, Ke = hull.Ke, BRd = s.BR;
    s.q = single(vd * vd * Ro * 0.5f * S);
    s.Fn = froudeNumber(v, hull.L);
    s.Re = single(vd * L / Nu);
    s.PE = single(vd * BRd / 10);
    s.PEK = single(vd * BRd * Ke / 10);
    s.BRK = single(BRd * Ke);

    const double qd = s.q;
    // The knots column divides by the five-digit knot, not the entry's six.
    s.Vk = single(vd / common::units::knot);
    s.CR = single(double(single(double(r.Rapp) + r.Rw + r.Rb + r.Rtr + r.Ra)) / qd);
    s.CF = single(r.Rf / qd);
    s.CA = single(r.Ra / qd);
    s.CAPP = single(r.Rapp / qd);
    s.CT = single(double(s.CR) + s.CF + s.CA + s.CAPP);
    s.CW = single(r.Rw / qd);
    s.CB = single(r.Rb / qd);
    s.CTR = single(r.Rtr / qd);
    return s;
}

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
        const ResistSpeedRecord s = speedRecord(hull, v, r);
        const float BR = s.BR;
        out.console.line(echoLine("BR,Rf,Rapp,Rw,Rb,Rtr,Ra", {BR, r.Rf, r.Rapp, r.Rw, r.Rb, r.Rtr, r.Ra}));
        writeSpeed(s, r.Rw, out);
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
