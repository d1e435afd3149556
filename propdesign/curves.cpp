/*
 * Writes the tables behind a design's pictures as text. The problem is prepared again from the
 * input, the load line is followed both ways from the design's J, and the propeller's own curves
 * and Burrill's points come after it. Refused input or a design with an error gives an empty
 * string.
 */
#include "propdesign/curves.h"

#include <cstdio>

#include "common/single.h"
#include "propdesign/cavitation.h"
#include "seacalc/propel/openwater.h"
#include "seacalc/propel/search.h"

namespace propdesign {

using common::single;

namespace {

constexpr int curvePoints = 41;

void row(std::string& out, std::initializer_list<double> values) {
    // Nine significant digits are enough to read a float back unchanged.
    char buf[40];
    const char* gap = "";
    for (double v : values) {
        std::snprintf(buf, sizeof buf, "%s%.9g", gap, v);
        out += buf;
        gap = " ";
    }
    out += "\n";
}

}  // namespace

std::string curvesReport(const DesignInput& in, const Design& d) {
    Problem pr;
    std::string error;
    std::string out;
    if (!prepare(in, pr, error) || !d.error.empty()) return out;
    // The load line over the pitch range: from where it meets the lowest to
    // where it meets the highest pitch ratio's KT curve.
    double J1 = d.J, J2 = d.J;
    while (J1 > 0.02 && pointAt(pr, d.AE, single(J1 - 0.01)).onLine) J1 -= 0.01;
    while (J2 < 3.0 && pointAt(pr, d.AE, single(J2 + 0.01)).onLine) J2 += 0.01;
    out += "# load line: D N J PD eta0 meets\n";
    for (int i = 0; i < curvePoints; ++i) {
        const float J = single(J1 + (J2 - J1) * i / (curvePoints - 1));
        const Point p = pointAt(pr, d.AE, J);
        // Points off the line are skipped, so this table can have fewer than 41 rows.
        if (p.onLine) row(out, {p.D, single(p.n * 60.0), J, p.PD, p.eta0, p.meets ? 1.0 : 0.0});
    }
    out += "# open water: J KT KQ eta0\n";
    // Stops at the last step of 0.01 where KT is still positive; if KT is not positive at 0.01,
    // Jend stays 0.
    double Jend = 0;
    while (Jend < 3.0 && seacalc::FK1(pr.set, d.PD, single(Jend + 0.01), d.Z, d.AE) > 0) Jend += 0.01;
    for (int i = 0; i < curvePoints; ++i) {
        const float J = single(Jend * i / (curvePoints - 1));
        const float KT = seacalc::FK1(pr.set, d.PD, J, d.Z, d.AE);
        const float KQ = seacalc::FK2(pr.set, d.PD, J, d.Z, d.AE);
        row(out, {J, KT, KQ, seacalc::openWaterEfficiency(KT, KQ, J)});
    }
    out += "# burrill: sigma tauc\n";
    for (const BurrillPoint& p : burrillLine) row(out, {p.sigma, p.tauc});
    return out;
}

}  // namespace propdesign
