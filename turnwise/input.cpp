#include "turnwise/input.h"

#include "common/single.h"
#include "common/units.h"
#include "turnwise/inm_list.h"

namespace turnwise {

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
    in.T = single((double(in.TA) + in.TF) * 0.5);
    in.nabla = single(double(in.B) * in.L * in.T * in.CB);
    in.V = single(double(in.Vk) * common::units::knot);
    if (in.K33 < 1e-6f) in.K33 = 0.25f;
    if (in.TE < 1e-5f) in.TE = 2.5f;
    in.TEp = single(double(in.V) * in.TE / in.L);
    if (in.AR < 1e-5f) {
        // Default rudder area, a fraction of L x T growing with (B/L)^2.
        double BL = double(in.B) / in.L;
        in.AR = single((1.0 + 25.0 * (BL * BL)) / 100.0);
    }
    if (in.propellerCount == 1) in.sternType = in.sternOrRudders;
    if (in.propellerCount == 2) in.rudderCount = in.sternOrRudders;
}

}  // namespace turnwise
