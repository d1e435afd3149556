/*
 * Computes the resistance of a hull at a list of speeds or around a design speed. Both ways work
 * on the hull stored in the result, so the caller's record stays unchanged, and both judge that
 * unchanged record. The points are searched for numbers that are not finite only after the verdict
 * is stored, because storing it replaces the whole check.
 */
#include "navcalc/resistance.h"

#include <cmath>

#include "common/console.h"
#include "navcalc_check.h"
#include "seacalc/resist/hcresist.h"

namespace navcalc::resistance {

namespace {

constexpr std::pair<const char*, float ResistancePoint::*> pointQuantities[] = {
    {"v", &ResistancePoint::v},       {"Rf", &ResistancePoint::Rf},   {"Rapp", &ResistancePoint::Rapp},
    {"Rw", &ResistancePoint::Rw},     {"Rb", &ResistancePoint::Rb},   {"Rtr", &ResistancePoint::Rtr},
    {"Ra", &ResistancePoint::Ra},     {"BR", &ResistancePoint::BR},   {"BRK", &ResistancePoint::BRK},
    {"PE", &ResistancePoint::PE},     {"PEK", &ResistancePoint::PEK}, {"Vk", &ResistancePoint::Vk},
    {"Fn", &ResistancePoint::Fn},     {"Re", &ResistancePoint::Re},   {"CW", &ResistancePoint::CW},
    {"CBulb", &ResistancePoint::CBulb}, {"CTR", &ResistancePoint::CTR}, {"CR", &ResistancePoint::CR},
    {"CF", &ResistancePoint::CF},     {"CA", &ResistancePoint::CA},   {"CAPP", &ResistancePoint::CAPP},
    {"CSUM", &ResistancePoint::CSUM}, {"CT", &ResistancePoint::CT}};

// Points are labelled in m/s even when the design speed was given in knots, because v is the speed
// each point holds.
void noteNotFinite(ResistanceResult& result) {
    std::vector<common::NamedResult> named;
    for (const ResistancePoint& p : result.points)
        for (const auto& [name, field] : pointQuantities)
            if (!std::isfinite(p.*field)) named.push_back({name, detail::speedLabel(p.v, "m/s"), p.*field});
    detail::noteNotFinite(result.check, named);
}

}  // namespace

ResistanceResult atSpeeds(const HullRecord& hull, const std::vector<float>& speeds) {
    ResistanceResult result;
    result.hull = hull;
    result.points.reserve(speeds.size());
    // One set of coefficients and one hull serve all the speeds, passed again to each call, so
    // they must outlive the loop.
    seacalc::HullCoefficients coefficients;
    seacalc::ResistEcho echo;  // the values of the entry's console lines, not wanted here
    for (float v : speeds) result.points.push_back(seacalc::resistancePoint(result.hull, coefficients, v, echo));
    // Takes the speeds as given, in m/s; the overload with a single double takes knots.
    result.check = detail::resistanceVerdict(hull, speeds, false);
    noteNotFinite(result);
    return result;
}

ResistanceResult atDesignSpeed(const HullRecord& hull, double speedKnots) {
    ResistanceResult result;
    result.hull = hull;
    common::ConsoleScript echo;
    // Fills the points and the notice through its arguments; the console script is needed for the
    // call and then dropped.
    seacalc::resistanceAtDesignSpeed(result.hull, speedKnots, result.points, result.notice, echo);
    result.check = detail::resistanceVerdict(hull, speedKnots, false);
    noteNotFinite(result);
    return result;
}

}  // namespace navcalc::resistance
