#include "common/applicability.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace common {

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

namespace {

void append(std::string& text, const char* format, ...) {
    char line[160];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    text += line;
}

bool within(float x, float lo, float hi) { return x >= lo && x <= hi; }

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

HullForm hullForm(float L, float B, float T, float CP) {
    return {CP, static_cast<float>(double(L) / B), static_cast<float>(double(B) / T)};
}

RangeCheck checkHullForm(const HullForm& hull, const CheckedSpeed* speeds, int speedCount) {
    RangeCheck check;
    std::string& text = check.text;
    rangesTable(text);

    bool fits[shipTypeCount];
    for (int k = 0; k < shipTypeCount; ++k) {
        const ShipTypeRange& r = holtropMennenRanges[k];
        fits[k] = within(hull.CP, r.CPmin, r.CPmax) && within(hull.LB, r.LBmin, r.LBmax) &&
                  within(hull.BT, r.BTmin, r.BTmax);
    }
    struct Quantity {
        const char* name;
        float value;
        float ShipTypeRange::*min;
        float ShipTypeRange::*max;
    } quantities[] = {{"CP", hull.CP, &ShipTypeRange::CPmin, &ShipTypeRange::CPmax},
                      {"L/B", hull.LB, &ShipTypeRange::LBmin, &ShipTypeRange::LBmax},
                      {"B/T", hull.BT, &ShipTypeRange::BTmin, &ShipTypeRange::BTmax}};
    append(text, "\nHull        value");
    for (int k = 0; k < shipTypeCount; ++k) append(text, k + 1 < shipTypeCount ? "  %-7c" : "  %c\n", typeLetter(k));
    for (const Quantity& q : quantities) {
        append(text, "  %-4s %10.4f", q.name, q.value);
        for (int k = 0; k < shipTypeCount; ++k) {
            const ShipTypeRange& r = holtropMennenRanges[k];
            append(text, k + 1 < shipTypeCount ? "  %-7s" : "  %s", verdict(within(q.value, r.*q.min, r.*q.max)));
        }
        text += "\n";
    }

    float FnMax = 0;
    std::string fitted;
    for (int k = 0; k < shipTypeCount; ++k) {
        if (!fits[k]) continue;
        if (!fitted.empty()) fitted += "; ";
        fitted += std::string(1, typeLetter(k)) + " " + holtropMennenRanges[k].shipType;
        if (holtropMennenRanges[k].FnMax > FnMax) FnMax = holtropMennenRanges[k].FnMax;
    }
    const bool fitsAType = !fitted.empty();
    if (fitsAType)
        append(text, "The hull fits: %s\n", fitted.c_str());
    else
        text += "The hull fits no ship type: outside the data\n";
    check.inside = fitsAType;

    if (speedCount > 0) {
        if (fitsAType)
            append(text, "\nSpeeds against the largest Fn max of the types the hull fits\n");
        else
            append(text, "\nSpeeds: the hull fits no ship type, so no speed is inside the data\n");
        append(text, "  %-12s %7s  %6s\n", "speed", "Fn", "Fn max");
    }
    for (int i = 0; i < speedCount; ++i) {
        const bool inside = fitsAType && speeds[i].Fn <= FnMax;
        if (fitsAType)
            append(text, "  %-12s %7.4f  %6.2f  %s\n", speeds[i].label.c_str(), speeds[i].Fn, FnMax, verdict(inside));
        else
            append(text, "  %-12s %7.4f  %6s  %s\n", speeds[i].label.c_str(), speeds[i].Fn, "-", verdict(inside));
        check.inside = check.inside && inside;
    }
    return check;
}

RangeCheck checkBSeriesPropeller(float Z, float AEA0) {
    RangeCheck check;
    const BSeriesModels* models = nullptr;
    for (const BSeriesModels& m : bSeriesModels)
        if (Z == float(m.Z)) models = &m;
    if (!models) {
        append(check.text, "  Z     %10g  outside  (tested: 2 to 7 blades; the polynomials extrapolate)\n",
               Z);
        append(check.text, "  AE/A0 %10.4f  outside  (no tested model of that blade number)\n", AEA0);
        check.inside = false;
        return check;
    }
    const float lo = models->AEA0[0], hi = models->AEA0[models->count - 1];
    append(check.text, "  Z     %10g  inside   (tested: 2 to 7 blades)\n", Z);
    check.inside = within(AEA0, lo, hi);
    if (models->count == 1)
        append(check.text, "  AE/A0 %10.4f  %-7s  (the one tested model of %d blades: %4.2f)\n", AEA0,
               verdict(check.inside), models->Z, lo);
    else
        append(check.text, "  AE/A0 %10.4f  %-7s  (tested with %d blades: %4.2f to %4.2f; %s)\n", AEA0,
               verdict(check.inside), models->Z, lo, hi,
               check.inside ? "interpolated" : "extrapolated");
    return check;
}

RangeCheck checkBSeriesPitch(float PD) {
    RangeCheck check;
    check.inside = within(PD, bSeriesPDmin, bSeriesPDmax);
    append(check.text, "  P/D   %10.4f  %-7s  (tested: %3.1f to %3.1f)\n", PD, verdict(check.inside), bSeriesPDmin,
           bSeriesPDmax);
    return check;
}

}  // namespace common
