/*
 * Judges hulls, speeds, propellers, propulsion factors, manoeuvring inputs and diagram values
 * against fixed ranges and reports them as table lines with verdicts. The range checks come in
 * pairs: a short form that keeps its own table and returns it as text, and a working form that
 * writes into the caller's CheckLines and returns just the flags. CheckLines appends the lines to
 * the table and remembers the worst verdict with the first line that gave it, so the order of
 * lines decides the reason. Separate helpers test physical validity, name non-finite results and
 * compute limits by formula.
 */
#include "common/applicability.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <map>

#include "common/f32.h"
#include "common/single.h"
#include "common/units.h"

namespace common {

namespace {

// Formats into a stack buffer first and uses the heap just for longer text. A formatting error
// (negative n) appends nothing.
void appendFormatted(std::string& text, const char* format, va_list args) {
    va_list again;
    // The first vsnprintf uses up args, so the copy must be taken before it for the second pass to
    // read the same arguments.
    va_copy(again, args);
    char line[320];
    const int n = std::vsnprintf(line, sizeof line, format, args);
    // n leaves out the terminating zero: 319 characters still fit the 320 bytes, while 320
    // characters take the second pass.
    if (n >= 0 && size_t(n) < sizeof line) {
        text += line;
    } else if (n >= 0) {
        // One byte more than the text, because vsnprintf also writes a terminating zero; the
        // resize below drops it again.
        std::string longer(size_t(n) + 1, '\0');
        std::vsnprintf(longer.data(), longer.size(), format, again);
        longer.resize(size_t(n));
        text += longer;
    }
    va_end(again);
}

}  // namespace

void append(std::string& text, const char* format, ...) {
    va_list args;
    va_start(args, format);
    appendFormatted(text, format, args);
    va_end(args);
}

// Builds the result in one pass, then trims the end. Only the blank character counts, so a tab or
// a newline is kept: "  a   b " becomes "a b".
std::string collapsedLine(std::string_view line) {
    std::string out;
    for (char c : line) {
        // An empty out means a leading blank and a blank at its end means a run; both are skipped.
        // At most one blank can remain at the end for the trim below.
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// Formats the line and hands it to text(), which does the bookkeeping of table, worst verdict and
// reason.
void CheckLines::line(LineVerdict v, const char* format, ...) {
    // Tested before formatting: without a table, a line no worse than the worst so far costs one
    // comparison.
    if (!wanted(v)) return;
    std::string piece;
    va_list args;
    va_start(args, format);
    appendFormatted(piece, format, args);
    va_end(args);
    text(v, piece);
}

// Works apart from text(): worst_ and reason_ stay untouched, so a failed IMO criterion does not
// change the verdict of the other lines.
void CheckLines::imoLine(ImoLineVerdict v, const char* format, ...) {
    if (!wanted(v)) return;
    std::string piece;
    va_list args;
    va_start(args, format);
    appendFormatted(piece, format, args);
    va_end(args);
    // A kept table takes the line even when it does not decide the IMO verdict, which is why this
    // stands before the decides() test.
    if (keepTable_) table_ += piece;
    if (!decides(v)) return;
    imo_ = v;
    // Without a newline find gives npos, and substr then takes the whole piece.
    imoReason_ = collapsedLine(std::string_view(piece).substr(0, piece.find('\n')));
}

// The one place where worst_ and reason_ change, and always together, so the reason belongs to the
// worst verdict.
void CheckLines::text(LineVerdict v, std::string_view text) {
    if (keepTable_) table_ += text;
    // Equal verdicts return too, so the first line of a verdict keeps the reason. For Outside "a",
    // Outside "b", NotPhysical "c" the reason is "a" and then "c". Inside is the starting value
    // and therefore never leaves a reason.
    if (v <= worst_) return;
    worst_ = v;
    // Text may open with empty lines as spacing; they are skipped so that the reason is the first
    // line with content.
    const size_t start = text.find_first_not_of('\n');
    const std::string_view first = start == std::string_view::npos ? std::string_view() : text.substr(start);
    reason_ = collapsedLine(first.substr(0, first.find('\n')));
}

// Holtrop (1984), table of approximate limits of the data sample.
const ShipTypeRange holtropMennenRanges[shipTypeCount] = {
    // ship type                         Fn max  CP min  CP max  L/B min  L/B max  B/T min  B/T max
    {"tankers, bulk carriers",           0.24f,  0.73f,  0.85f,  5.1f,    7.1f,    2.4f,    3.2f},
    {"trawlers, coasters, tugs",         0.38f,  0.55f,  0.65f,  3.9f,    6.3f,    2.1f,    3.0f},
    {"container ships, destroyer types", 0.45f,  0.55f,  0.67f,  6.0f,    9.5f,    3.0f,    4.0f},
    {"cargo liners",                     0.30f,  0.56f,  0.75f,  5.3f,    8.0f,    2.4f,    4.0f},
    {"ro-ro ships, car ferries",         0.35f,  0.55f,  0.67f,  5.3f,    8.0f,    3.2f,    4.0f},
};

// The tested B-series models (Kuiper 1992).
const BSeriesModels bSeriesModels[bSeriesBladeNumbers] = {
    {2, 1, {0.30f}},
    {3, 4, {0.35f, 0.50f, 0.65f, 0.80f}},
    {4, 5, {0.40f, 0.55f, 0.70f, 0.85f, 1.00f}},
    {5, 5, {0.45f, 0.60f, 0.75f, 0.90f, 1.05f}},
    {6, 3, {0.50f, 0.65f, 0.80f}},
    {7, 3, {0.55f, 0.70f, 0.85f}},
};

// Returns the characters by value, so a caller can pass .text straight to a printf-style call: the
// temporary lives until that call has returned.
ValueText valueText(double x, int width, int decimals, char conversion) {
    ValueText t;
    // Infinity and NaN would print as "inf" or "nan"; the words take the same column width
    // instead.
    if (std::isfinite(x))
        std::snprintf(t.text, sizeof t.text, conversion == 'e' ? "%*.*e" : "%*.*f", width, decimals, x);
    else
        std::snprintf(t.text, sizeof t.text, "%*s", width, "no value");
    return t;
}

namespace {

// Both ends count as inside. A NaN fails both comparisons and is therefore outside, which the
// checks rely on for values that could not be computed.
bool within(float x, float lo, float hi) { return x >= lo && x <= hi; }

// The letter follows from the row in holtropMennenRanges, 0 to 4 giving A to E. The table head,
// its columns and the list of fitted types all use it, so they stay in step when rows are
// reordered.
char typeLetter(int k) { return static_cast<char>('A' + k); }

void rangesTable(std::string& text) {
    append(text, "%-41s %6s  %-9s  %-7s  %s\n", "Ship types (Holtrop and Mennen data)", "Fn max", "CP", "L/B",
           "B/T");
    for (int k = 0; k < shipTypeCount; ++k) {
        const ShipTypeRange& r = holtropMennenRanges[k];
        append(text, "  %c  %-36s %6.2f  %4.2f-%4.2f  %3.1f-%3.1f  %3.1f-%3.1f\n", typeLetter(k), r.shipType, r.FnMax,
               r.CPmin, r.CPmax, r.LBmin, r.LBmax, r.BTmin, r.BTmax);
    }
}

}  // namespace

// For example, L 100 and volume 8000 give 100 / 20 = 5.
float slenderness(float L, float volume) {
    // Written as "not above 0" so that a NaN also ends here as 0, not known.
    if (!(volume > 0) || !(L > 0)) return 0;
    const f32 length = L, V = volume;
    const float M = single(length / std::cbrt(V));
    // A very small volume can make the ratio overflow; 0 then switches the planing test off
    // instead of passing infinity on.
    return std::isfinite(M) ? M : 0;
}

// Fn is based on L; the factor sqrt(L / volume^(1/3)) exchanges L for the cube root of the volume.
// At slenderness 5 an Fn of 0.30 becomes 0.30 x 2.236 = 0.67, and planing starts above Fn 1.12.
double volumetricFroude(float Fn, float slenderness) {
    const f32 F = Fn, M = slenderness;
    return F * std::sqrt(M);
}

// Leaves slenderness at its default 0. A caller that wants speeds judged for planing must set it
// afterwards from slenderness().
HullForm hullForm(float L, float B, float T, float CP) {
    const f32 length = L, breadth = B, draught = T;
    return {CP, single(length / breadth), single(breadth / draught)};
}

RangeCheck checkHullForm(const HullForm& hull, const CheckedSpeed* speeds, int speedCount) {
    CheckLines lines(true);
    RangeCheck check = checkHullForm(hull, speeds, speedCount, lines);
    check.text = lines.takeTable();
    return check;
}

namespace {

// The quantities of the hull against the ranges of every ship type.
void hullTable(const HullForm& hull, CheckLines& lines) {
    // The whole block is gathered in one string and written once, as it concerns the table alone.
    std::string text;
    rangesTable(text);
    // Pointers to members tie a quantity to its pair of limits, so one loop can read CP, L/B and
    // B/T from any ship type's row.
    struct Quantity {
        const char* name;
        float value;
        float ShipTypeRange::*min;
        float ShipTypeRange::*max;
    } quantities[] = {{"CP", hull.CP, &ShipTypeRange::CPmin, &ShipTypeRange::CPmax},
                      {"L/B", hull.LB, &ShipTypeRange::LBmin, &ShipTypeRange::LBmax},
                      {"B/T", hull.BT, &ShipTypeRange::BTmin, &ShipTypeRange::BTmax}};
    append(text, "\nHull        value");
    // The last column is written without padding and ends the line.
    for (int k = 0; k < shipTypeCount; ++k) append(text, k + 1 < shipTypeCount ? "  %-7c" : "  %c\n", typeLetter(k));
    for (const Quantity& q : quantities) {
        append(text, "  %-4s %s", q.name, valueText(q.value, 10, 4).text);
        for (int k = 0; k < shipTypeCount; ++k) {
            const ShipTypeRange& r = holtropMennenRanges[k];
            append(text, k + 1 < shipTypeCount ? "  %-7s" : "  %s", verdict(within(q.value, r.*q.min, r.*q.max)));
        }
        text += "\n";
    }
    // Written as Inside although cells may read "outside": missing one ship type is no fault while
    // another may fit. The verdict on the fit is given by checkHullForm.
    lines.text(LineVerdict::Inside, text);
}

// A speed's line, its label written here when it is not given.
void speedLine(const CheckedSpeed& speed, bool fitsAType, float FnMax, SpeedVerdict v, CheckLines& lines) {
    // The line's verdict comes from the speed's verdict, so the word printed and the severity
    // recorded cannot differ.
    const LineVerdict lv = speedLineVerdict(v);
    // Stands before the label is made, so a speed that changes nothing costs no string formatting.
    if (!lines.wanted(lv)) return;
    std::string label = speed.label;
    if (label.empty()) append(label, "%.*f %s", speed.decimals, speed.value, speed.unit);
    if (fitsAType)
        lines.line(lv, "  %-12s %s  %6.2f  %s\n", label.c_str(), valueText(speed.Fn, 7, 4).text, FnMax,
                   speedVerdictText(v));
    else
        lines.line(lv, "  %-12s %s  %6s  %s\n", label.c_str(), valueText(speed.Fn, 7, 4).text, "-",
                   speedVerdictText(v));
}

}  // namespace

// Fits the hull first and judges the speeds afterwards, because the Fn limit of a speed depends on
// the types the hull fits. Hull lines come first, so a hull that fits no type gives the reason
// ahead of speeds that are merely Outside.
RangeCheck checkHullForm(const HullForm& hull, const CheckedSpeed* speeds, int speedCount, CheckLines& lines) {
    RangeCheck check;
    // Inside is the lowest verdict and can never be worse than worst_, so this is true exactly
    // when the table is kept.
    if (lines.wanted(LineVerdict::Inside)) hullTable(hull, lines);

    float FnMax = 0;
    bool fitsAType = false;
    std::string fitted;
    for (int k = 0; k < shipTypeCount; ++k) {
        const ShipTypeRange& r = holtropMennenRanges[k];
        // All three quantities must lie in the range of the same type; CP from one type and L/B
        // from another do not make a fit.
        if (!within(hull.CP, r.CPmin, r.CPmax) || !within(hull.LB, r.LBmin, r.LBmax) ||
            !within(hull.BT, r.BTmin, r.BTmax))
            continue;
        fitsAType = true;
        // The most generous limit counts. CP 0.60, L/B 6.2 and B/T 3.0 fit types B, C and D with
        // Fn max 0.38, 0.45 and 0.30, so speeds are held against 0.45.
        if (r.FnMax > FnMax) FnMax = r.FnMax;
        // The names serve the table alone, but FnMax above is needed for the verdicts in either
        // case.
        if (!lines.wanted(LineVerdict::Inside)) continue;
        if (!fitted.empty()) fitted += "; ";
        fitted += std::string(1, typeLetter(k)) + " " + r.shipType;
    }
    if (fitsAType)
        lines.line(LineVerdict::Inside, "The hull fits: %s\n", fitted.c_str());
    else
        lines.text(LineVerdict::Outside, "The hull fits no ship type: outside the data\n");
    // The starting value for the speeds below, which can clear it but never set it again.
    check.inside = fitsAType;

    if (speedCount > 0) {
        if (fitsAType)
            lines.text(LineVerdict::Inside, "\nSpeeds against the largest Fn max of the types the hull fits\n");
        else
            lines.text(LineVerdict::Inside, "\nSpeeds: the hull fits no ship type, so no speed is inside the data\n");
        lines.line(LineVerdict::Inside, "  %-12s %7s  %6s\n", "speed", "Fn", "Fn max");
    }
    bool notPhysicalSpeed = false, aboveSample = false, beyond = false, planing = false;
    for (int i = 0; i < speedCount; ++i) {
        // 0 stands for not known and lies below the planing limit, so a hull without a volume is
        // not judged planing.
        const double FnV = hull.slenderness > 0 ? volumetricFroude(speeds[i].Fn, hull.slenderness) : 0;
        // With no fitted type the limit is 0, which no positive Fn can meet: a speed within the
        // sample then comes out Outside.
        const SpeedVerdict v = speedVerdict(speeds[i].Fn, fitsAType ? FnMax : 0, FnV);
        speedLine(speeds[i], fitsAType, FnMax, v, lines);
        // Speeds in the interpolated and high-speed bands clear it as well, although their lines
        // rank milder than Outside.
        check.inside = check.inside && v == SpeedVerdict::Inside;
        notPhysicalSpeed = notPhysicalSpeed || v == SpeedVerdict::NotPhysical;
        // These notes go by Fn and FnV themselves, not by the verdict, which names a single
        // condition. A planing speed at Fn 1.1 thus brings the notes on both Fn limits too.
        aboveSample = aboveSample || speeds[i].Fn > sampleFnMax;
        beyond = beyond || speeds[i].Fn > highSpeedFnMax;
        planing = planing || (hull.slenderness > 0 && FnV > planingFnV);
    }
    check.notPhysical = notPhysicalSpeed;
    // An explanation for the table, written as Inside: the lines of the speeds concerned have
    // already recorded their verdict.
    if (aboveSample)
        lines.line(LineVerdict::Inside,
                   "Above Fn %.2f no ship type has data; the wave resistance is interpolated between the low-speed\n"
                   "form at Fn 0.40 and the 1984 high-speed formulas, which apply from Fn %.2f to %.2f\n",
                   sampleFnMax, highSpeedFn, highSpeedFnMax);
    if (beyond)
        lines.line(LineVerdict::Inside,
                   "Above Fn %.2f the high-speed formulas extrapolate: no displacement ship of their data was faster\n",
                   highSpeedFnMax);
    // A planing speed has already written a line at least as bad as Outside, so this explanation
    // cannot become the reason.
    if (planing)
        lines.line(LineVerdict::Outside,
                   "A volumetric Froude number V / sqrt(g vol^(1/3)) above %.1f (L / vol^(1/3) = %.3f) is a planing\n"
                   "hull: it is carried by the pressure on its bottom, and no displacement method holds\n",
                   planingFnV, hull.slenderness);
    return check;
}

namespace {

// A check's lines as text, through the check that writes them into lines.
template <typename Check>
RangeCheck asText(Check&& check) {
    // Keeping the table makes every line wanted, so the text is complete whatever the verdicts
    // are.
    CheckLines lines(true);
    RangeCheck result = check(lines);
    result.text = lines.takeTable();
    return result;
}

LineVerdict lineVerdict(bool inside) { return inside ? LineVerdict::Inside : LineVerdict::Outside; }

}  // namespace

RangeCheck checkBSeriesPropeller(float Z, float AEA0) {
    return asText([&](CheckLines& lines) { return checkBSeriesPropeller(Z, AEA0, lines); });
}

// Looks up the models of the blade number first, since the range of AE/A0 depends on it.
RangeCheck checkBSeriesPropeller(float Z, float AEA0, CheckLines& lines) {
    RangeCheck check;
    const BSeriesModels* models = nullptr;
    // Compared exactly: 4.5 blades or a NaN match no row and leave models null.
    for (const BSeriesModels& m : bSeriesModels)
        if (Z == float(m.Z)) models = &m;
    if (!models) {
        lines.line(LineVerdict::Outside, "  Z     %10g  outside  (tested: 2 to 7 blades; the polynomials extrapolate)\n",
                   Z);
        // Both lines are Outside, so the one on the blade number, written first, is the reason.
        lines.line(LineVerdict::Outside, "  AE/A0 %10.4f  outside  (no tested model of that blade number)\n", AEA0);
        check.inside = false;
        return check;
    }
    // Relies on the ratios standing in ascending order and on count: entries beyond it are zeros
    // that fill the array. For 4 blades this gives 0.40 to 1.00, for 6 blades 0.50 to 0.80.
    const float lo = models->AEA0[0], hi = models->AEA0[models->count - 1];
    lines.line(LineVerdict::Inside, "  Z     %10g  inside   (tested: 2 to 7 blades)\n", Z);
    check.inside = within(AEA0, lo, hi);
    // With one model lo equals hi, so only that very ratio is inside and there is no span to
    // interpolate over.
    if (models->count == 1)
        lines.line(lineVerdict(check.inside), "  AE/A0 %10.4f  %-7s  (the one tested model of %d blades: %4.2f)\n",
                   AEA0, verdict(check.inside), models->Z, lo);
    else
        lines.line(lineVerdict(check.inside), "  AE/A0 %10.4f  %-7s  (tested with %d blades: %4.2f to %4.2f; %s)\n",
                   AEA0, verdict(check.inside), models->Z, lo, hi, check.inside ? "interpolated" : "extrapolated");
    return check;
}

RangeCheck checkBSeriesPitch(float PD) {
    return asText([&](CheckLines& lines) { return checkBSeriesPitch(PD, lines); });
}

RangeCheck checkBSeriesPitch(float PD, CheckLines& lines) {
    RangeCheck check;
    // Both ends are inside: 0.5 and 1.4 were tested themselves.
    check.inside = within(PD, bSeriesPDmin, bSeriesPDmax);
    lines.line(lineVerdict(check.inside), "  P/D   %10.4f  %-7s  (tested: %3.1f to %3.1f)\n", PD, verdict(check.inside),
               bSeriesPDmin, bSeriesPDmax);
    return check;
}

const char* speedVerdictText(SpeedVerdict v) {
    switch (v) {
        case SpeedVerdict::Inside: return "inside";
        case SpeedVerdict::Outside: return "outside";
        case SpeedVerdict::Interpolated: return "above the sample, interpolated";
        case SpeedVerdict::HighSpeed: return "above the sample, high-speed formulas";
        case SpeedVerdict::NotPhysical: return "not physical";
        case SpeedVerdict::BeyondHighSpeed: return "beyond the high-speed formulas";
        case SpeedVerdict::Planing: return "planing: outside any displacement method";
    }
    // Reached only by a value that is none of the enumerators. The switch has no default, so
    // compilers can warn when a new verdict is not handled.
    return "not physical";
}

// Decides how a speed weighs in the overall verdict: AboveSample ranks below Outside, so a speed
// in the interpolated band never hides one that is outside.
LineVerdict speedLineVerdict(SpeedVerdict v) {
    switch (v) {
        case SpeedVerdict::Inside: return LineVerdict::Inside;
        case SpeedVerdict::Interpolated:
        case SpeedVerdict::HighSpeed: return LineVerdict::AboveSample;
        case SpeedVerdict::NotPhysical: return LineVerdict::NotPhysical;
        case SpeedVerdict::Outside:
        case SpeedVerdict::BeyondHighSpeed:
        case SpeedVerdict::Planing: return LineVerdict::Outside;
    }
    return LineVerdict::NotPhysical;
}

// The tests run from the most to the least serious, and the first that holds decides; the later
// ones rely on the earlier ones having failed.
SpeedVerdict speedVerdict(float Fn, float FnMaxOfFittedTypes, double FnV) {
    if (!(Fn > 0) || !std::isfinite(Fn)) return SpeedVerdict::NotPhysical;
    // Before the Fn bands, because a slender hull can plane within them: at slenderness 9 an Fn of
    // 0.90 gives FnV 2.7 and is Planing, not HighSpeed.
    if (FnV > planingFnV) return SpeedVerdict::Planing;
    if (Fn > highSpeedFnMax) return SpeedVerdict::BeyondHighSpeed;
    // The limits belong to different sides: 0.55 and 1.0 are still HighSpeed, 0.50 is
    // Interpolated, and exactly 0.45 goes on to the comparison with the ship types.
    if (Fn >= highSpeedFn) return SpeedVerdict::HighSpeed;
    if (Fn > sampleFnMax) return SpeedVerdict::Interpolated;
    return Fn <= FnMaxOfFittedTypes ? SpeedVerdict::Inside : SpeedVerdict::Outside;
}

namespace {

// Infinity equals its own floor and would pass, so the callers combine this with a range test.
bool wholeNumber(float x) { return x == std::floor(x); }

// The rule a value breaks, or nullptr.
const char* brokenRule(Physical rule, float x) {
    // The conditions state what is allowed, so a NaN would break nearly every rule; both callers
    // sort NaN out beforehand.
    switch (rule) {
        case Physical::Positive:
            return x > 0 ? nullptr : "not above 0; it must be greater than 0";
        case Physical::NonNegative: return x >= 0 ? nullptr : "below 0; it must be 0 or more";
        case Physical::Coefficient:
            return x > 0 && x <= 1 ? nullptr : "outside (0, 1]; a form coefficient lies above 0 and at most 1";
        case Physical::BladeAreaRatio:
            return x > 0 && x <= 2 ? nullptr : "outside (0, 2]; no propeller has that blade-area ratio";
        // Only the upper side is limited: a negative fraction is accepted.
        case Physical::FlowFraction:
            return x < 1 ? nullptr : "1 or more; the propeller would get no inflow or give no thrust";
        case Physical::WaterDensity:
            return x >= 900 && x <= 1100 ? nullptr
                                         : "far outside water (999 fresh to 1030 salt; taken as 900 to 1100 kg/m3)";
        case Physical::WaterDensityTonnes:
            return x >= 0.9f && x <= 1.1f ? nullptr
                                          : "far outside water (0.999 fresh to 1.030 salt; taken as 0.9 to 1.1 t/m3)";
        case Physical::WaterViscosity:
            return x >= 0.5e-6f && x <= 2.5e-6f
                       ? nullptr
                       : "far outside water (1.8e-6 at 0 C to 0.8e-6 m2/s at 30 C; taken as 0.5e-6 to 2.5e-6)";
        case Physical::DepthRatio: return x > 1 ? nullptr : "not above 1; the keel would be on the bottom";
        case Physical::BladeCount:
            return x >= 2 && x <= 12 && wholeNumber(x) ? nullptr : "not a whole number from 2 to 12 blades";
        case Physical::PropellerCount:
            return x >= 1 && x <= 6 && wholeNumber(x) ? nullptr : "not a whole number from 1 to 6 propellers";
        // Either sign is accepted, for a turn to either side; 0 is refused because the ship would
        // not turn.
        case Physical::RudderAngle:
            return x != 0 && std::fabs(x) <= 90 ? nullptr : "a turn needs a rudder angle other than 0 and at most 90";
        // As NaN never gets here, this rule catches infinity.
        case Physical::Finite: return std::isfinite(x) ? nullptr : "not a finite number";
        case Physical::LengthPosition:
            return std::fabs(x) <= 100 ? nullptr
                                       : "more than 100 % of L from amidships; a point of the ship lies within half "
                                         "a length of amidships";
        case Physical::DesignMargin:
            return x > -1 && x <= 1 ? nullptr : "outside (-1, 1]; a design margin is a fraction (0.05 is 5 %)";
        case Physical::SternShape:
            return std::fabs(x) <= 100 ? nullptr
                                       : "more than 100 either way; the stern shape coefficient runs from -25 (pram "
                                         "with gondola) to 10 (U sections)";
        case Physical::Any: return nullptr;
    }
    return nullptr;
}

}  // namespace

// Agrees with notPhysical() in passing over NaN, so the quick test and the worded one give the
// same answer.
bool isNotPhysical(float value, Physical rule) { return !std::isnan(value) && brokenRule(rule, value); }

std::string notPhysical(const PhysicalValue& v) {
    // A NaN is what an estimate makes of a value that is not physical; the
    // value that made it is named itself.
    const char* why = std::isnan(v.value) ? nullptr : brokenRule(v.rule, v.value);
    // Returns before named() is called, so a name is put together only for a value that has a
    // fault.
    if (!why) return {};
    std::string text;
    // The blank before the unit is left out for a ratio, whose unit is the empty string.
    append(text, "%s = %g%s%s: %s", v.named().c_str(), v.value, *v.unit ? " " : "", v.unit, why);
    return text;
}

std::vector<std::string> notPhysical(const std::vector<PhysicalValue>& values) {
    std::vector<std::string> reasons;
    for (const PhysicalValue& v : values)
        if (std::string why = notPhysical(v); !why.empty()) reasons.push_back(why);
    return reasons;
}

// Collects the faults before writing anything, because the heading line already says whether there
// are some.
bool physicalSection(const std::vector<PhysicalValue>& values, CheckLines& lines, const char* heading,
                     const char* indent) {
    const std::vector<std::string> faults = notPhysical(values);
    if (faults.empty()) {
        lines.line(LineVerdict::Inside, "%s%s: every value is physical\n", indent, heading);
        return true;
    }
    // Written as Inside so that the first fault below, which names the value, becomes the reason
    // and not this heading.
    lines.line(LineVerdict::Inside, "%s%s: not physical\n", indent, heading);
    for (const std::string& f : faults) lines.line(LineVerdict::NotPhysical, "%s  %s\n", indent, f.c_str());
    return false;
}

// Works in two passes: count per quantity, then join quantities with the same count and first
// place. RW and RT failing at 8 speeds from 18.000 kn give "RW, RT at 8 values from 18.000 kn".
std::string notFinite(const std::vector<NamedResult>& results) {
    // Per quantity: how often and where first; quantities alike in both are
    // named together.
    struct Seen {
        std::string quantities;
        int count = 0;
        std::string first;
    };
    std::vector<Seen> groups;
    std::map<std::string, Seen> perQuantity;
    // The map sorts by name; this list keeps the order in which the quantities first failed.
    std::vector<std::string> order;
    for (const NamedResult& r : results) {
        if (std::isfinite(r.value)) continue;
        Seen& s = perQuantity[r.quantity];
        // Counts the occurrence and recognises the first one in the same step; later ones leave
        // the place alone.
        if (s.count++ == 0) {
            order.push_back(r.quantity);
            s.first = r.where;
        }
    }
    for (const std::string& q : order) {
        const Seen& s = perQuantity[q];
        bool joined = false;
        // Only the count and the first place are compared, not the places in between.
        for (Seen& g : groups)
            if (g.count == s.count && g.first == s.first) {
                g.quantities += ", " + q;
                joined = true;
                break;
            }
        if (!joined) groups.push_back({q, s.count, s.first});
    }
    std::string text;
    for (const Seen& g : groups) {
        if (!text.empty()) text += "; ";
        text += g.quantities;
        // A quantity with a single value has no place and is named alone.
        if (g.count == 1 && !g.first.empty()) text += " at " + g.first;
        if (g.count > 1) append(text, " at %d values from %s", g.count, g.first.c_str());
    }
    return text;
}

std::string notFiniteLines(std::string_view fileName, std::string_view bytes) {
    std::vector<int> lines;
    int number = 0;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        // The last line may lack its newline. start then passes the size and ends the loop; a file
        // that does end in a newline counts no empty line after it.
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view line = bytes.substr(start, end - start);
        ++number;
        if (line.find("NaN") != std::string_view::npos || line.find("Infinity") != std::string_view::npos)
            lines.push_back(number);
        start = end + 1;
    }
    if (lines.empty()) return {};
    std::string text(fileName);
    // The numbers ascend without repeats, so they are consecutive exactly when last - first + 1
    // equals their count.
    if (lines.size() == 1)
        append(text, " line %d", lines[0]);
    else if (lines.back() - lines.front() + 1 == int(lines.size()))
        append(text, " lines %d to %d", lines.front(), lines.back());
    else {
        text += " lines";
        for (size_t i = 0; i < lines.size(); ++i) append(text, i ? ", %d" : " %d", lines[i]);
    }
    return text;
}

// The project's limits for the two manoeuvring regressions: conventional
// merchant displacement ships (docs/applicability.md).
const ManoeuvringRange manoeuvringRanges[manoeuvringMethodCount] = {
    // method                                        CB min CB max  L/B min L/B max  B/T min B/T max  Fn max
    {"derivatives (Clarke, Gedling and Hine)",       0.50f, 0.80f,  4.0f,   9.0f,    2.0f,   4.0f,    0.30f},
    {"turning circle (Lyster and Knights)",          0.50f, 0.80f,  4.0f,   9.0f,    2.0f,   4.0f,    0.30f},
};

RangeCheck checkManoeuvringHull(const ManoeuvringHull& hull) {
    return asText([&](CheckLines& lines) { return checkManoeuvringHull(hull, lines); });
}

// Goes through both regressions in full, so the table shows every value against each, and one
// value outside in either clears inside.
RangeCheck checkManoeuvringHull(const ManoeuvringHull& hull, CheckLines& lines) {
    RangeCheck check;
    for (const ManoeuvringRange& r : manoeuvringRanges) {
        lines.line(LineVerdict::Inside, "%s\n", r.method);
        const struct {
            const char* name;
            float value, lo, hi;
        } rows[] = {{"CB", hull.CB, r.CBmin, r.CBmax},
                    {"L/B", hull.LB, r.LBmin, r.LBmax},
                    {"B/T", hull.BT, r.BTmin, r.BTmax},
                    {"Fn", hull.Fn, 0, r.FnMax}};
        for (const auto& q : rows) {
            // Fn is recognised by its first letter. Its lower end is excluded, unlike the other
            // ranges: a ship at rest has no speed to judge.
            const bool in = q.name[0] == 'F' ? q.value > 0 && q.value <= q.hi : within(q.value, q.lo, q.hi);
            if (q.name[0] == 'F')
                lines.line(lineVerdict(in), "  %-5s %s  %-7s  (up to %4.2f: displacement speeds)\n", q.name,
                           valueText(q.value, 10, 4).text, verdict(in), q.hi);
            else
                lines.line(lineVerdict(in), "  %-5s %s  %-7s  (%4.2f to %4.2f)\n", q.name,
                           valueText(q.value, 10, 4).text, verdict(in), q.lo, q.hi);
            check.inside = check.inside && in;
        }
    }
    // Judged once after the loop, as the planing limit does not depend on the regression. A line
    // appears only when the limit is exceeded.
    if (hull.FnV > planingFnV) {
        lines.line(LineVerdict::Outside,
                   "  FnV   %10.4f  planing: outside any displacement method (volumetric Froude number above %.1f)\n",
                   hull.FnV, planingFnV);
        check.inside = false;
    }
    return check;
}

// Propulsion factors of ships, single and twin screw (docs/applicability.md).
const FactorRange wakeFractionRange = {"w", 0.0f, 0.5f};
const FactorRange thrustDeductionRange = {"t", 0.0f, 0.4f};
const FactorRange hullEfficiencyRange = {"etaH", 0.9f, 1.5f};
const FactorRange rotativeEfficiencyRange = {"etaR", 0.9f, 1.1f};

RangeCheck checkFactor(const FactorRange& r, float lo, float hi) {
    CheckLines lines(true);
    RangeCheck check = checkFactor(r, lo, hi, lines);
    check.text = lines.takeTable();
    return check;
}

RangeCheck checkFactor(const FactorRange& r, float lo, float hi, CheckLines& lines) {
    RangeCheck check;
    // Testing the two extremes is enough, as values between them lie in the range too. A NaN at
    // either end makes it outside.
    check.inside = within(lo, r.lo, r.hi) && within(hi, r.lo, r.hi);
    lines.line(check.inside ? LineVerdict::Inside : LineVerdict::Outside,
               "  %-5s %s to %s  %-7s  (ships: %3.1f to %3.1f)\n", r.symbol, valueText(lo, 8, 4).text,
               valueText(hi, 8, 4).text, verdict(check.inside), r.lo, r.hi);
    return check;
}

// The straight part meets both constants, 5 + 5 = 10 at L/V 10 and 5 + 15 = 20 at 30, so the limit
// has no jump; at 20 it is 15 degrees.
double imoFirstOvershoot10Max(double LbyV) {
    if (LbyV < 10) return 10;
    if (LbyV >= 30) return 20;
    return 5 + 0.5 * LbyV;
}

double imoSecondOvershoot10Max(double LbyV) {
    if (LbyV < 10) return 25;
    if (LbyV >= 30) return 40;
    return 17.5 + 0.75 * LbyV;
}

double wrongSignRisk(double C, double sigma) {
    // Without scatter the sign is certain, unless C is 0, where either sign is equally likely.
    // This also keeps the division below from a zero sigma.
    if (!(sigma > 0)) return C == 0 ? 0.5 : 0;
    // Phi(-z) equals erfc(z / sqrt 2) / 2. C = 0 gives 0.5, and |C| = 1.645 sigma gives about
    // 0.05.
    return 0.5 * std::erfc(std::fabs(C) / sigma / std::sqrt(2.0));
}

// Solves for x by bisection, as x stands in both |C| and sigma. P cancels in |C| / sigma, so the
// larger product can be taken as 1.
double stabilityRatioAtRisk() {
    // |C| = x P, the smaller product (1 - x) P: sigma = s sqrt 2 P sqrt(1 + (1 - x)^2).
    const f32 scatter = stabilityDerivativeScatter, maxRisk = stabilityRisk;
    const double s = scatter * std::sqrt(2.0);
    // The risk falls as x grows, from 0.5 at x = 0 to almost 0 at x = 1, so the threshold lies
    // between the two.
    double lo = 0, hi = 1;
    // Sixty halvings narrow the interval to the resolution of a double, so no convergence test is
    // needed.
    for (int i = 0; i < 60; ++i) {
        // A risk still above the limit means the threshold lies higher, so x becomes the lower
        // end; otherwise it becomes the upper end.
        const double x = 0.5 * (lo + hi);
        (wrongSignRisk(x, s * std::sqrt(1 + (1 - x) * (1 - x))) > maxRisk ? lo : hi) = x;
    }
    return 0.5 * (lo + hi);
}

std::string groupedThousands(double x) {
    char digits[64];
    // Beyond 1e15 whole units say nothing more: the number as %g prints it.
    if (!(std::fabs(x) < 1e15)) {
        std::snprintf(digits, sizeof digits, "%g", x);
        return digits;
    }
    std::snprintf(digits, sizeof digits, "%.0f", x);
    std::string s = digits, out;
    // The minus sign is set aside so that it does not count as a digit when the groups are formed.
    const size_t sign = (!s.empty() && s[0] == '-') ? 1 : 0;
    const size_t n = s.size() - sign;
    out = s.substr(0, sign);
    for (size_t i = 0; i < n; ++i) {
        // Groups are counted from the right: with 7 digits a blank goes in before the second and
        // the fifth, so -1234567 becomes "-1 234 567". The test on i keeps a blank from leading
        // the number.
        if (i > 0 && (n - i) % 3 == 0) out += ' ';
        out += s[sign + i];
    }
    return out;
}

// The diagrams of hcexfact with the ranges they are drawn over.
const DiagramRange waveLengthRange = {"L", 50.0f, 250.0f, "wave speed-loss diagram; extrapolated beyond"};
const DiagramRange seaStateRange = {"hw", 0.5f, 2.0f, "wave speed-loss diagram; below 1 no wave increment"};
const DiagramRange blockCoefficientRange = {"Cb", 0.5f, 0.8f, "block-coefficient factor of the wave loss"};
const DiagramRange headingRange = {"|mu|", 0.0f, 180.0f, "heading factor, 0 head seas"};
const DiagramRange windDirectionRange = {"psi", 0.0f, 180.0f, "wind direction off the bow"};
const DiagramRange windHeightRange = {"z2", 0.0f, 26.0f, "second height of the wind profile"};
// The shallow-water loss is reliable where its resistance factor lies within
// 10 % of the one Lackenby's loss gives: from h/T 3.5 on the bundled hull
// (docs/applicability.md shows the computation).
const DiagramRange depthRatioRange = {"h/T", 3.5f, 1e30f,
                                      "shallow-water speed loss; below, far above Lackenby's (55 % at h/T 1.5)"};

// Adds a blockage term from Am/h^2 and a wave term from g h / v^2. Am 200 and h 20 give 0.5 and a
// first term of 0.1242 x 0.45 = 0.056. In deep water both terms tend to 0.
double lackenbySpeedLoss(float Am, float h, double v) {
    const f32 A = Am, H = h;
    const double q = A / (H * H);
    const double g = units::gResist;
    // fmax holds the first term at 0 below Am/h^2 = 0.05, where it would otherwise turn negative
    // and reduce the loss.
    return 0.1242 * std::fmax(q - 0.05, 0.0) + 1 - std::sqrt(std::tanh(g * H / (v * v)));
}

RangeCheck checkDiagram(const DiagramRange& r, float value) {
    return asText([&](CheckLines& lines) { return checkDiagram(r, value, lines); });
}

RangeCheck checkDiagram(const DiagramRange& r, float value, CheckLines& lines) {
    RangeCheck check;
    check.inside = within(value, r.lo, r.hi);
    // An upper limit of 1e30 marks a range that is open upwards, as for h/T; the line then says
    // "or more" instead of printing that number.
    if (r.hi >= 1e30f)
        lines.line(lineVerdict(check.inside), "  %-5s %s  %-7s  (%g or more: %s)\n", r.quantity,
                   valueText(value, 10, 4).text, verdict(check.inside), r.lo, r.note);
    else
        lines.line(lineVerdict(check.inside), "  %-5s %s  %-7s  (%g to %g: %s)\n", r.quantity,
                   valueText(value, 10, 4).text, verdict(check.inside), r.lo, r.hi, r.note);
    return check;
}

}  // namespace common
