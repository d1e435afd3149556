/*
 * Reads the three groups of values and completes them with defaults and derived quantities. The
 * structure is cleared first, filled group by group until one fails, and completed after all three
 * have been read. A failed read can therefore leave it partly filled and not completed.
 */
#include "turnwise/input.h"

#include "common/freeform.h"
#include "common/units.h"

namespace turnwise {

namespace {

bool readGroups(std::string_view inmBytes, ManoeuvringInput& in, std::string& error) {
    common::FreeFormReader reader("INM", inmBytes, 22);
    bool ok = reader.read({in.L, in.B, in.TF, in.TA, in.CB, in.LCG, in.AR, in.waterType}) &&
              reader.read({in.XR, in.Vk, in.K33, in.HT, in.TE, in.ABOW, in.propellerCount,
                           in.sternOrRudders}) &&
              reader.read({in.delta, in.rho, in.nu, in.criteriaOption, in.turningOption,
                           in.stateOption});
    if (!ok) error = reader.error();
    return ok;
}

}  // namespace

bool readManoeuvringInput(std::string_view inmBytes, ManoeuvringInput& in, std::string& error) {
    in = ManoeuvringInput{};
    if (!readGroups(inmBytes, in, error)) return false;
    completeManoeuvringInput(in);
    return true;
}

void completeManoeuvringInput(ManoeuvringInput& in) {
    in.sternType = 0;
    in.rudderCount = 0;
    // T comes before nabla, and V and the default of TE before TEp, because each is used in the
    // later formula.
    in.T = static_cast<float>((double(in.TA) + in.TF) * 0.5);
    in.nabla = static_cast<float>(double(in.B) * in.L * in.T * in.CB);
    in.V = static_cast<float>(double(in.Vk) * common::units::knot);
    if (in.K33 < 1e-6f) in.K33 = 0.25f;
    if (in.TE < 1e-5f) in.TE = 2.5f;
    in.TEp = static_cast<float>(double(in.V) * in.TE / in.L);
    if (in.AR < 1e-5f) {
        // Default rudder area, a fraction of L x T growing with (B/L)^2.
        double BL = double(in.B) / in.L;
        // B 16 and L 100 give 1 + 25 x 0.0256 = 1.64, so AR is 0.0164.
        in.AR = static_cast<float>((1.0 + 25.0 * (BL * BL)) / 100.0);
    }
    // One input value serves two purposes, chosen by the propeller count; any other count leaves
    // both at zero.
    if (in.propellerCount == 1) in.sternType = in.sternOrRudders;
    if (in.propellerCount == 2) in.rudderCount = in.sternOrRudders;
}

}  // namespace turnwise
