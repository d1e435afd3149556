/*
 * Turns the hull record and a design speed in knots into resistance results at five speeds, laid
 * out as the rows of six files. computeResistance works in memory: it reads the record, collects
 * the points through resistanceAtDesignSpeed, then formats and checks them. hcresistEntry adds the
 * reading of TMP.txt, the messages and the final replacement of the files. One HullRecord passes
 * through the speeds in order, because RESIST may change it for the speeds that follow.
 */
#include "seacalc/resist/hcresist.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

#include "common/f32.h"
#include "common/single.h"
#include "common/textout.h"
#include "common/units.h"
#include "seacalc/resist/hull_record.h"
#include "seacalc/resist/method.h"

namespace seacalc {

namespace {

using common::f32;
using common::single;

// One line of each curve file and two of "res_Pro.dat" for one speed, each
// in the columns of its file.
void writeSpeed(const ResistancePoint& p, std::string (&out)[resistResultFiles]) {
    // The values must come in the column order of the table for that file number. The swaps move
    // the growing buffer into the writer and back without copying it.
    const auto row = [&out](int file, std::initializer_list<double> values) {
        common::TextOut text;
        text.bytes.swap(out[file]);  // the row is appended where the file's bytes are
        common::exchange::writeRow(text, common::exchange::table(resistResultNames[file]), values);
        out[file].swap(text.bytes);
    };
    row(0, {p.v, p.BR, p.BRK, p.PE, p.PEK});
    row(1, {p.v, p.BR});
    row(2, {p.v, p.BRK});
    row(3, {p.v, p.PE});
    row(4, {p.v, p.PEK});
    // The constant zeros fill columns 10 and 15; dropping the first would shift CA, CAPP, CSUM and
    // Rw.
    row(5, {p.Vk, p.v, p.Fn, p.CW, p.CBulb, p.CTR, p.CR, p.Re, p.CF, 0.0, p.CA, p.CAPP, p.CSUM, p.Rw, 0.0});
}

// The components of the method that are not numbers, by name and speed,
// then the lines of the files that hold them; empty when all are numbers.
std::string notFiniteResults(const std::vector<ResistancePoint>& points,
                             const std::string (&files)[resistResultFiles]) {
    std::string lines;
    for (int i = 0; i < resistResultFiles; ++i) {
        const std::string where = common::notFiniteLines(resistResultNames[i], files[i]);
        if (!where.empty()) lines += (lines.empty() ? "" : ", ") + where;
    }
    // The file text decides: the components are examined only once a file shows a bad value. If
    // all seven are finite, the bad value arose in a derived column such as PE or CW, and the file
    // lines are returned alone.
    if (lines.empty()) return lines;
    std::vector<common::NamedResult> components;
    for (const ResistancePoint& p : points) {
        char label[40];
        std::snprintf(label, sizeof label, "%.4f m/s", p.v);
        for (const auto& [name, value] : {std::pair{"BR", p.BR}, {"Rf", p.Rf}, {"Rapp", p.Rapp}, {"Rw", p.Rw},
                                          {"Rb", p.Rb}, {"Rtr", p.Rtr}, {"Ra", p.Ra}})
            components.push_back({name, label, value});
    }
    const std::string named = common::notFinite(components);
    return named.empty() ? lines : named + " (" + lines + ")";
}

}  // namespace

// The design speed is rounded to single where it enters.
void formSpeeds(float speedKnots, float (&v)[resistSpeedCount]) {
    const f32 knots = speedKnots;
    const f32 vd = knots * common::units::knotEntry;
    const f32 dv = vd / 10;
    // For 10 knots vd is 5.14444 and dv 0.514444, so the speeds are near 3.601, 4.116, 4.630,
    // 5.144 and 5.659 m/s, or 0.7 to 1.1 of vd. Each step starts from the rounded previous speed,
    // so forming a speed directly from vd could change its last digit.
    v[0] = single(vd - 3 * dv);
    for (int i = 1; i < resistSpeedCount; ++i) {
        const f32 previous = v[i - 1];
        v[i] = single(previous + dv);
    }
}

// L must be positive; 5 m/s on 100 m gives 5 / sqrt(981) = 0.160.
float froudeNumber(float v, float L) {
    const f32 V = v, Lf = L;
    return single(V / std::sqrt(Lf * common::units::gResist));
}

ResistancePoint resistancePoint(HullRecord& hull, float v, common::ConsoleScript& console) {
    HullCoefficients coefficients;
    return resistancePoint(hull, coefficients, v, console);
}

ResistancePoint resistancePoint(HullRecord& hull, HullCoefficients& coefficients, float v,
                                common::ConsoleScript& console) {
    ResistEcho echo;
    const ResistancePoint p = resistancePoint(hull, coefficients, v, echo);
    echoResistancePoint(p, echo, console);
    return p;
}

void echoResistancePoint(const ResistancePoint& p, const ResistEcho& echo, common::ConsoleScript& console) {
    console.line(echoLine("Vi=", {p.v}));
    echoResist(echo, console);
    console.line(echoLine("BR,Rf,Rapp,Rw,Rb,Rtr,Ra", {p.BR, p.Rf, p.Rapp, p.Rw, p.Rb, p.Rtr, p.Ra}));
}

ResistancePoint resistancePoint(HullRecord& hull, HullCoefficients& coefficients, float v, ResistEcho& echo) {
    const ResistComponents r = RESIST(v, hull, coefficients.of(hull), echo);
    ResistancePoint p;
    p.v = v;
    p.Rf = r.Rf; p.Rapp = r.Rapp; p.Rw = r.Rw; p.Rb = r.Rb; p.Rtr = r.Rtr; p.Ra = r.Ra;
    const f32 Rf = r.Rf, Rapp = r.Rapp, Rw = r.Rw, Rb = r.Rb, Rtr = r.Rtr, Ra = r.Ra;
    p.BR = single(Rf + Rapp + Rw + Rb + Rtr + Ra);

    // The record is read after the RESIST call, so L, S and the others hold what RESIST left
    // there. BRd is the rounded total, so the powers follow from the same value the files show.
    const f32 vd = v, L = hull.L, Ro = hull.Ro, Nu = hull.Nu, S = hull.S, Ke = hull.Ke, BRd = p.BR;
    // With Ro in t/m3, q is a force in kN. A zero v or S makes q zero and the coefficients not
    // finite.
    const f32 q = vd * vd * Ro * 0.5f * S;
    p.Fn = froudeNumber(v, hull.L);
    p.Re = single(vd * L / Nu);
    p.PE = single(vd * BRd / 10);
    p.PEK = single(vd * BRd * Ke / 10);
    p.BRK = single(BRd * Ke);

    // The knots column divides by the five-digit knot, not the entry's six.
    p.Vk = single(vd / common::units::knot);
    p.CW = single(Rw / q);
    p.CBulb = single(Rb / q);
    p.CTR = single(Rtr / q);
    const f32 Rresidual = Rapp + Rw + Rb + Rtr + Ra;
    p.CR = single(Rresidual / q);
    p.CF = single(Rf / q);
    p.CA = single(Ra / q);
    p.CAPP = single(Rapp / q);
    // Column 13 of res_Pro.dat as the host reads it: CR already holds CA and CAPP.
    const f32 CR = p.CR, CF = p.CF, CA = p.CA, CAPP = p.CAPP;
    p.CSUM = single(CR + CF + CA + CAPP);
    p.CT = single(BRd / q);
    return p;
}

void resistanceSpeeds(HullRecord& hull, double speed, DesignSpeeds& out) {
    // A design speed of zero computes no speed; so does one that is negative
    // or no finite single-precision value, for which the method has no meaning.
    const bool inRange = speed >= -FLT_MAX && speed <= FLT_MAX;
    // A NaN fails both comparisons. The range is tested before narrowing because converting a
    // double beyond the float range is undefined. A positive speed too small for a float becomes
    // zero, which is usable but gives no speeds.
    const float speedKnots = inRange ? single(speed) : 0.0f;
    out.usable = speedKnots >= 0 && inRange;
    out.count = 0;
    if (!(speedKnots > 0)) return;
    float speeds[resistSpeedCount];
    formSpeeds(speedKnots, speeds);
    HullCoefficients coefficients;
    for (float v : speeds) {
        // count indexes both arrays, which keeps the point and the echo of a speed paired.
        out.points[out.count] = resistancePoint(hull, coefficients, v, out.echo[out.count]);
        ++out.count;
    }
}

bool resistanceAtDesignSpeed(HullRecord& hull, double speed, std::vector<ResistancePoint>& points,
                             std::string& notice, common::ConsoleScript& console) {
    DesignSpeeds speeds;
    resistanceSpeeds(hull, speed, speeds);
    if (!speeds.usable) {
        char text[80];
        std::snprintf(text, sizeof text, "the design speed %g knots is not usable: no speed computed", speed);
        notice = text;
    }
    // The echo is produced only after all speeds are computed; points is appended to, not cleared.
    for (int i = 0; i < speeds.count; ++i) {
        echoResistancePoint(speeds.points[i], speeds.echo[i], console);
        points.push_back(speeds.points[i]);
    }
    return speeds.count > 0;
}

ResistOutcome computeResistance(std::string_view tmpBytes, double speed) {
    ResistOutcome out;
    HullRecord hull;
    if (!readHullRecord("TMP.txt", tmpBytes, hull, out.error)) return out;
    out.ok = true;
    // The check and the echo come before the speeds: once RESIST has run, the record may no longer
    // hold the values of TMP.txt.
    out.notPhysical = common::notPhysical(physicalValues(hull));
    out.console.steps.reserve(6 + 6 * resistSpeedCount);  // the record's lines, at most six a speed
    echoHullRecord(hull, out.console);
    std::vector<ResistancePoint> points;
    resistanceAtDesignSpeed(hull, speed, points, out.notice, out.console);
    // With no points the six strings stay empty while ok is true, so hcresistEntry then replaces
    // the files with empty ones.
    writeResistanceFiles(points, out.files);
    out.notFinite = notFiniteResults(points, out.files);
    return out;
}

void writeResistanceFiles(const std::vector<ResistancePoint>& points, std::string (&files)[resistResultFiles]) {
    for (const ResistancePoint& p : points) writeSpeed(p, files);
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
    // Values that are not finite do not hold back the files; they are reported after the
    // replacement, whether or not it worked. The string built in the conditional lives until
    // fprintf returns, so its c_str() stays valid for the call.
    if (!out.notFinite.empty())
        std::fprintf(stderr, "hcresist: not finite: %s; %s\n", out.notFinite.c_str(),
                     out.notPhysical.empty() ? "every value of TMP.txt is physical"
                                             : ("first value that is not physical: " + out.notPhysical.front()).c_str());
}

}  // namespace seacalc
