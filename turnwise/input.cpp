/*
 * Turns the bytes of "INM" into a complete input: the listed values are read first, and only a
 * full set goes on to the defaults and derived quantities.
 */
#include "turnwise/input.h"

#include "common/f32.h"
#include "common/single.h"
#include "common/units.h"
#include "turnwise/inm_list.h"

namespace turnwise {

using common::f32;
using common::single;

bool readManoeuvringInput(std::string_view inmBytes, ManoeuvringInput& in, std::string& error) {
    in = ManoeuvringInput{};
    if (common::readInputValues(inmList, inmList.file, inmBytes, in, error) < common::valueCount(inmList)) return false;
    completeManoeuvringInput(in);
    return true;
}

void completeManoeuvringInput(ManoeuvringInput& in) {
    in.sternType = 0;
    in.rudderCount = 0;
    const f32 TA = in.TA, TF = in.TF, B = in.B, L = in.L, CB = in.CB, Vk = in.Vk;
    in.T = single((TA + TF) * 0.5);
    const f32 T = in.T;
    in.nabla = single(B * L * T * CB);
    in.V = single(Vk * common::units::knot);
    // Anything below the threshold, so zero and negative values too, takes the default.
    if (in.K33 < 1e-6f) in.K33 = 0.25f;
    if (in.TE < 1e-5f) in.TE = 2.5f;
    // TE is taken only now, so that TEp uses its default.
    const f32 V = in.V, TE = in.TE;
    in.TEp = single(V * TE / L);
    if (in.AR < 1e-5f) {
        // Default rudder area, a fraction of L x T growing with (B/L)^2.
        const double BL = B / L;
        // With B/L = 0.2 this gives (1 + 25 x 0.04) / 100 = 0.02.
        in.AR = single((1.0 + 25.0 * (BL * BL)) / 100.0);
    }
    if (in.propellerCount == 1) in.sternType = in.sternOrRudders;
    if (in.propellerCount == 2) in.rudderCount = in.sternOrRudders;
}

}  // namespace turnwise
