/*
 * Reads a job file, runs the calculation its mode asks for and writes the result as text. readJob
 * fills a Job, and runJob passes it to findAttainableSpeed or findOptimum and formats what comes
 * back with speedReport or designReport. An empty error string is the sign of success in both
 * calculations, and the report is written only then.
 */
#include "propdesign/job.h"

#include <cstdio>

#include "common/freeform.h"
#include "propdesign/curves.h"
#include "propdesign/optimum.h"

namespace propdesign {

namespace {

void line(std::string& out, const char* name, float value, const char* unit, const char* meaning) {
    char buf[200];
    std::snprintf(buf, sizeof buf, "%-9s %16.9g  %-6s %s\n", name, value, unit, meaning);
    out += buf;
}

}  // namespace

bool readJob(const std::string& fileName, std::string_view bytes, Job& job, std::string& error) {
    common::FreeFormReader r(fileName, bytes);
    DesignInput& in = job.in;
    int32_t mode = 0, series = 0, criterion = 0;
    // The order of these reads is the order of values in the file: exchanging two of them would
    // fill the wrong fields without an error. The chain stops at the first failure, so r.error()
    // belongs to that value.
    const bool ok = r.read({mode}) && r.read({in.V}) && r.read({in.R}) && r.read({in.T}) && r.read({in.t}) &&
                    r.read({in.w}) && r.read({in.etaR}) && r.read({in.Zp}) && r.read({in.rho}) && r.read({series}) &&
                    r.read({in.Z}) && r.read({in.AE}) && r.read({in.N}) && r.read({in.D}) && r.read({criterion}) &&
                    r.read({in.h}) && r.read({in.pv}) && r.read({in.cD}) && r.read({in.tc});
    if (!ok) {
        error = r.error();
        return false;
    }
    // Tested after the nineteen common values, so a reading error further down is reported before
    // a bad mode.
    if (mode < 1 || mode > 3) {
        error = fileName + " line 1: mode " + std::to_string(mode) +
                " is not 1 (optimum at the rate), 2 (at the diameter) or 3 (attainable speed)";
        return false;
    }
    job.mode = Mode(mode);
    in.series = series;
    // The number is not checked here; prepare refuses a criterion or series it does not know.
    in.criterion = Criterion(criterion);
    // Attainable speed also works at a given rate. With the rate given, D is not the diameter
    // wanted but the largest one allowed.
    in.given = job.mode == Mode::OptimumAtDiameter ? Given::Diameter : Given::Rate;
    // The first two modes end here, with P and the curve left at their defaults.
    if (job.mode != Mode::AttainableSpeed) return true;
    int32_t points = 0;
    if (!r.read({job.P}) || !r.read({points})) {
        error = r.error();
        return false;
    }
    // Checked before the vectors are sized, so a negative or huge count never becomes an
    // allocation.
    if (points < 2 || points > curvePointLimit) {
        error = fileName + " line " + std::to_string(r.lineNumber()) + ": " + std::to_string(points) +
                " curve points: 2 to " + std::to_string(curvePointLimit);
        return false;
    }
    // The reads below write into existing elements, so both vectors need their full length first.
    job.curve.V.assign(points, 0.0f);
    job.curve.R.assign(points, 0.0f);
    for (int32_t i = 0; i < points; ++i)
        if (!r.read({job.curve.V[i], job.curve.R[i]})) {
            error = r.error();
            return false;
        }
    return true;
}

std::string designReport(const Design& d) {
    // Any verdict other than Inside is printed as outside, followed by its reason.
    const bool inside = d.check.verdict == navcalc::Verdict::Inside;
    std::string out = std::string("verdict   ") + (inside ? "inside" : "outside: " + d.check.reason) + "\n";
    line(out, "D", d.D, "m", "diameter");
    line(out, "N", d.N, "rpm", "rate of revolution");
    line(out, "P/D", d.PD, "-", "pitch ratio");
    line(out, "AE/A0", d.AE, "-", "blade-area ratio");
    line(out, "Z", d.Z, "-", "blade count");
    line(out, "J", d.J, "-", "advance ratio");
    line(out, "KT", d.KT, "-", "thrust coefficient");
    line(out, "KQ", d.KQ, "-", "torque coefficient");
    line(out, "eta0", d.eta0, "-", "open-water efficiency");
    line(out, "etaD", d.etaD, "-", "propulsive efficiency eta0 etaR (1 - t) / (1 - w)");
    line(out, "PD", d.PDel, "kW", "delivered power, all propellers");
    line(out, "T", d.thrust, "kN", "thrust, all propellers");
    line(out, "Va", d.Va, "m/s", "advance speed");
    line(out, "AEKeller", d.AEKeller, "-", "Keller's smallest blade-area ratio");
    line(out, "sigma", d.sigma, "-", "cavitation number at 0.7 R");
    line(out, "tauc", d.tauc, "-", "thrust loading coefficient");
    line(out, "tauLine", d.tauLine, "-", "Burrill's 5 % line at sigma (0: outside its points)");
    line(out, "margin", d.margin, "-", "inside the criterion by (AE/AEKeller - 1 or 1 - tauc/tauLine)");
    // designAt fills these fields only for cD > 0. KTs is tested as well because dCD can be 0 when
    // model and ship drag agree.
    if (d.dCD != 0 || d.KTs != 0) {
        line(out, "dCD", d.dCD, "-", "ITTC 1978 blade-section drag, model minus ship");
        line(out, "KTs", d.KTs, "-", "full-scale thrust coefficient");
        line(out, "KQs", d.KQs, "-", "full-scale torque coefficient");
        line(out, "eta0s", d.eta0s, "-", "full-scale open-water efficiency");
        line(out, "PDs", d.PDels, "kW", "delivered power at eta0s for the same thrust");
    }
    return out;
}

std::string speedReport(const SpeedResult& s) {
    const std::string design = designReport(s.design);
    // designReport ends its verdict line with a newline, so the search succeeds and V and R can go
    // between the verdict and the other quantities.
    const size_t verdictEnd = design.find('\n') + 1;
    std::string out = design.substr(0, verdictEnd);
    line(out, "V", s.V, "kn", "attainable speed");
    line(out, "R", s.R, "kN", "resistance there, from the curve");
    return out + design.substr(verdictEnd);
}

bool runJob(const Job& job, std::string& report, std::string& error, bool curves) {
    DesignInput in = job.in;
    Design d;
    if (job.mode == Mode::AttainableSpeed) {
        const SpeedResult s = findAttainableSpeed(job.in, job.curve, job.P);
        error = s.error;
        if (error.empty()) report = speedReport(s);
        // curvesReport derives the load line from the input, not from the design, so the speed
        // found and its resistance go into the local copy.
        in.V = s.V, in.R = s.R, d = s.design;
    } else {
        d = findOptimum(job.in);
        error = d.error;
        if (error.empty()) report = designReport(d);
    }
    // On failure the report is left as the caller passed it.
    if (error.empty() && curves) report += curvesReport(in, d);
    return error.empty();
}

}  // namespace propdesign
