/*
 * Designs a propeller from one row of doubles and writes the results back as one row of floats.
 * Two calculations share the parts: one asks for the optimum propeller directly, the other for the
 * speed that a power reaches on a resistance curve. In both, a reader walks the values in the
 * order of the input list, so that list, the read calls and the column list have to change
 * together. A value that cannot be read ends the run as an input error before a design is
 * attempted.
 */
#include "tools/sweep/propdesign_calculation.h"

#include <cmath>
#include <cstdio>

#include "common/single.h"
#include "navcalc/propdesign.h"

namespace sweep {

namespace {

using navcalc::propdesign::Criterion;
using navcalc::propdesign::Design;
using navcalc::propdesign::DesignInput;
using navcalc::propdesign::Given;

// The inputs of the design after the ship's speed, resistance, thrust and
// the given quantity.
const std::vector<FlatValue> propellerInputs = {{"t", Kind::Float},
                                                {"w", Kind::Float},
                                                {"etaR", Kind::Float},
                                                {"Zp", Kind::Float},
                                                {"rho", Kind::Float, "kg/m3"},
                                                {"series", Kind::Integer, "code"},
                                                {"Z", Kind::Float},
                                                {"AE", Kind::Float}};
// Kept apart from propellerInputs because designInputs puts "given" between the two lists and
// speedInputs does not. Reader::limits reads them in this order.
const std::vector<FlatValue> limitInputs = {
    {"N", Kind::Float, "rpm"}, {"D", Kind::Float, "m"},   {"criterion", Kind::Integer, "code"},
    {"h", Kind::Float, "m"},   {"pv", Kind::Float, "Pa"}, {"cD", Kind::Float},
    {"tc", Kind::Float}};

// The attainable speed's resistance curve: points until the first speed of 0.
constexpr int sweepCurvePoints = 20;

// Takes the first list by value, so that it can grow in place while the shared lists stay as they
// are.
std::vector<FlatValue> joined(std::vector<FlatValue> first, const std::vector<FlatValue>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

// Gives P, then Vc1 to Vc20, then Rc1 to Rc20: 41 values, the speeds ahead of the resistances, as
// runSpeed reads them.
std::vector<FlatValue> curveInputs() {
    std::vector<FlatValue> curve = {{"P", Kind::Float, "kW"}};
    for (const char* name : {"Vc", "Rc"})
        for (int i = 1; i <= sweepCurvePoints; ++i)
            curve.push_back({name + std::to_string(i), Kind::Float, name[0] == 'V' ? "knots" : "kN"});
    return curve;
}

// 3 + 8 + 1 + 7 = 19 values. The lists are built at start-up in the order of their definitions, so
// one moved above a list it joins would read that list before it is constructed.
const std::vector<FlatValue> designInputs =
    joined(joined({{"V", Kind::Float, "knots"}, {"R", Kind::Float, "kN"}, {"T", Kind::Float, "kN"}}, propellerInputs),
           joined({{"given", Kind::Integer, "code"}}, limitInputs));
// 8 + 7 + 41 = 56 values. V, R, T and given are absent, and runSpeed does not set them in the
// design input.
const std::vector<FlatValue> speedInputs = joined(joined(propellerInputs, limitInputs), curveInputs());

// Matched by position with row in designRow: a column inserted here needs its value at the same
// place there.
const std::vector<Column> designColumns = {
    {"Dopt", "m"}, {"Nopt", "rpm"},   {"PD", "-"},    {"AEopt", "-"}, {"Zopt", "-"},    {"J", "-"},
    {"KT", "-"},   {"KQ", "-"},       {"eta0", "-"},  {"etaD", "-"},  {"PDel", "kW"},   {"thrust", "kN"},
    {"Va", "m/s"}, {"AEKeller", "-"}, {"sigma", "-"}, {"tauc", "-"},  {"tauLine", "-"}, {"margin", "-"},
    {"dCD", "-"},  {"KTs", "-"},      {"KQs", "-"},   {"eta0s", "-"}, {"PDels", "kW"}};
// V and R take indexes 0 and 1, which is why runSpeed hands out + 2 to designRow.
const std::vector<Column> speedColumns = [] {
    std::vector<Column> c = {{"V", "knots"}, {"R", "kN"}};
    c.insert(c.end(), designColumns.begin(), designColumns.end());
    return c;
}();

int oneRow(const Options&) { return 1; }

// The design's values one after the other, as the programs store them.
class Reader {
   public:
    // Keeps a reference and a pointer, no copies: both must outlive the reader, and there must be
    // a value for every read.
    Reader(const std::vector<FlatValue>& inputs, const double* values) : inputs_(inputs), values_(values) {}
    float real() {
        const double v = values_[next_];
        const float f = common::single(v);
        // Rejects a finite double that turns infinite as a float, such as 1e39 against a largest
        // float of about 3.4e38. A value already infinite or not a number passes without an error
        // here. The first message is kept, later ones are dropped.
        if (error_.empty() && std::isfinite(v) && std::isinf(f)) {
            char text[64];
            std::snprintf(text, sizeof text, "%.9g", v);
            error_ = inputs_[next_].name + ": " + text + " is out of range";
        }
        // Moves on after an error too, so that the index stays in step with the reads.
        ++next_;
        return f;
    }
    // Gives 0 once there is an error, so callers may cast the result to an enumeration before they
    // look at error().
    int code() {
        int c = 0;
        if (error_.empty() && !integerCode(inputs_[next_], values_[next_], c, error_)) c = 0;
        ++next_;
        return c;
    }
    // The comma operators fix the order of the reads from left to right; as arguments of a single
    // call they would have no fixed order.
    void propeller(DesignInput& in) {
        in.t = real(), in.w = real(), in.etaR = real(), in.Zp = real(), in.rho = real();
        in.series = code(), in.Z = real(), in.AE = real();
    }
    void limits(DesignInput& in) {
        in.N = real(), in.D = real();
        in.criterion = Criterion(code());
        in.h = real(), in.pv = real(), in.cD = real(), in.tc = real();
    }
    const std::string& error() const { return error_; }

   private:
    const std::vector<FlatValue>& inputs_;
    const double* values_;
    // One index for both lists, which is how a message finds the name of the value it rejects.
    size_t next_ = 0;
    std::string error_;
};

// The design's columns and its verdict ("inside" or "outside" the series'
// data, with the reason).
Outcome designRow(const Design& d, float* out) {
    Outcome o;
    // An error leaves out unwritten. The row still counts as judged if the design was found not
    // physical.
    if (!d.error.empty()) {
        o.error = d.error;
        o.judged = d.check.verdict == navcalc::Verdict::NotPhysical;
        o.verdict = d.check.verdict;
        o.reason = d.check.reason;
        return o;
    }
    const float row[] = {d.D,       d.N,      d.PD,   d.AE,     d.Z,   d.J,        d.KT,    d.KQ,
                         d.eta0,    d.etaD,   d.PDel, d.thrust, d.Va,  d.AEKeller, d.sigma, d.tauc,
                         d.tauLine, d.margin, d.dCD,  d.KTs,    d.KQs, d.eta0s,    d.PDels};
    // Guards the count only: two values swapped in row would still compile and land under each
    // other's names.
    static_assert(sizeof row / sizeof row[0] == 23);
    std::copy(std::begin(row), std::end(row), out);
    o.judged = true;
    o.verdict = d.check.verdict;
    o.reason = d.check.reason;
    return o;
}

Outcome runDesign(const double* values, const Options&, float* out) {
    Reader r(designInputs, values);
    DesignInput in;
    in.V = r.real(), in.R = r.real(), in.T = r.real();
    r.propeller(in);
    in.given = Given(r.code());
    r.limits(in);
    if (!r.error().empty()) {
        Outcome o;
        o.error = r.error();
        o.inputError = true;
        return o;
    }
    return designRow(navcalc::propdesign::optimum(in), out);
}

Outcome runSpeed(const double* values, const Options&, float* out) {
    Reader r(speedInputs, values);
    DesignInput in;
    r.propeller(in);
    r.limits(in);
    const float P = r.real();
    float Vc[sweepCurvePoints], Rc[sweepCurvePoints];
    for (float& v : Vc) v = r.real();
    for (float& v : Rc) v = r.real();
    if (!r.error().empty()) {
        Outcome o;
        o.error = r.error();
        o.inputError = true;
        return o;
    }
    navcalc::propdesign::Curve curve;
    // Vc1 = 10, Vc2 = 12, Vc3 = 0 gives a curve of two points, whatever stands in Rc3 or later.
    // Vc1 = 0 gives an empty curve.
    for (int i = 0; i < sweepCurvePoints && Vc[i] != 0; ++i) curve.V.push_back(Vc[i]), curve.R.push_back(Rc[i]);
    const navcalc::propdesign::SpeedResult s = navcalc::propdesign::attainableSpeed(in, curve, P);
    if (!s.error.empty()) {
        Outcome o;
        o.error = s.error;
        return o;
    }
    // Written before the design is looked at, so these two are filled even when designRow returns
    // an error.
    out[0] = s.V;
    out[1] = s.R;
    return designRow(s.design, out + 2);
}

}  // namespace

Calculation propdesignCalculation() {
    return {"propdesign",
            nullptr,
            designInputs,
            designColumns,
            oneRow,
            runDesign,
            "the optimum propeller of a series for a ship's thrust, with its cavitation margin "
            "(navcalc/propdesign.h)"};
}

Calculation propdesignSpeedCalculation() {
    return {"propdesign_speed",
            nullptr,
            speedInputs,
            speedColumns,
            oneRow,
            runSpeed,
            "the speed a delivered power P reaches on a resistance curve (Vc, Rc: up to 20 points, ending at the "
            "first speed of 0) with the optimum propeller at the rate N (navcalc/propdesign.h)"};
}

}  // namespace sweep
