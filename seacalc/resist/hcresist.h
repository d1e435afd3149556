// The resistance entry: the hull record from "TMP.txt", five speeds around
// the design speed, six result files of general(12,5) fields.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/console.h"
#include "common/exchange.h"
#include "seacalc/resist/hull_record.h"
#include "seacalc/resist/method.h"

namespace seacalc {

using navcalc::resistance::ResistancePoint;

// "resist.dat", "resist1.txt" to "resist4.txt", "res_Pro.dat": the set
// "hcresist" of the exchange list.
constexpr int resistResultFiles = common::exchange::setSize("hcresist");
inline constexpr auto resistResultNames = common::exchange::setNames<resistResultFiles>("hcresist");

struct ResistOutcome {
    bool ok = false;
    std::string error;                            // an input error: nothing is to be written
    std::string notice;                           // an unusable design speed: no speed computed
    std::string files[resistResultFiles];         // in the order of resistResultNames
    common::ConsoleScript console;                // the echo lines
    std::vector<std::string> notPhysical;         // the values of "TMP.txt" no hull has
    std::string notFinite;                        // the result lines that are not numbers
};

// The five speeds (m/s) of a positive design speed in knots: vd = speed x
// 0.514444, accumulated from vd - 3 dv in steps of dv = vd / 10.
constexpr int resistSpeedCount = 5;
void formSpeeds(float speedKnots, float (&speeds)[resistSpeedCount]);

// The Froude number of "res_Pro.dat": v / sqrt(L x 9.81).
float froudeNumber(float v, float L);

// RESIST at speed v (m/s) with the columns of the result files; the record
// keeps RESIST's replacements for the next speed.
ResistancePoint resistancePoint(HullRecord& hull, float v, common::ConsoleScript& console);
// The same with the coefficients of the hull kept for the speeds of a design.
ResistancePoint resistancePoint(HullRecord& hull, HullCoefficients& coefficients, float v,
                                common::ConsoleScript& console);
// The calculation of one speed, which allocates nothing: the values of its
// echo lines go to echo; echoResistancePoint writes the lines (the speed,
// RESIST's lines, the total and its components).
ResistancePoint resistancePoint(HullRecord& hull, HullCoefficients& coefficients, float v, ResistEcho& echo);
void echoResistancePoint(const ResistancePoint& p, const ResistEcho& echo, common::ConsoleScript& console);

// The speeds of a design speed and what RESIST shows at each, in fixed
// storage: count is 0 for a design speed of zero or one that is not usable.
struct DesignSpeeds {
    bool usable = true;
    int count = 0;
    ResistancePoint points[resistSpeedCount];
    ResistEcho echo[resistSpeedCount];
};
// The five speeds of the design speed in knots; allocates nothing.
void resistanceSpeeds(HullRecord& hull, double speed, DesignSpeeds& speeds);

// The five speeds of the design speed in knots. A design speed of zero or
// one that is not usable computes none (the latter with a notice): false.
bool resistanceAtDesignSpeed(HullRecord& hull, double speed, std::vector<ResistancePoint>& points,
                             std::string& notice, common::ConsoleScript& console);

// The six result files of the speeds, in the order of resistResultNames.
void writeResistanceFiles(const std::vector<ResistancePoint>& points, std::string (&files)[resistResultFiles]);

// The whole computation on the bytes of "TMP.txt" and the design speed in
// knots, free of files and console.
ResistOutcome computeResistance(std::string_view tmpBytes, double speed);

// The entry point: reads "TMP.txt" in the working directory, plays the echo
// on standard output and replaces the six result files. An input error is
// reported on standard error and leaves every file as it was.
void hcresistEntry(double speed);

}  // namespace seacalc
