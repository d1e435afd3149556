// "TMPke.txt" through the external-factor computation of hcexfact, at ordinary
// and degenerate speeds and calm-water resistances.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "fuzz/check.h"
#include "seacalc/exfact/hcexfact.h"

using namespace seacalc;

namespace {

struct Arguments {
    double speed, resistance;
};

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();
// hcexfact rounds both values to single precision, so 1e-300 reaches the formulas as 0 and 1e300
// lies beyond the float range, while 1e30 and 1e-30 still fit.
const Arguments argumentSets[] = {
    {7.7, 0.0025}, {5.14444, 350.0}, {0.0, 0.003}, {-3.0, 0.003}, {7.7, 0.0},
    {1e30, 1e-30}, {1e-300, 1e300},  {nan, 0.003}, {7.7, nan},    {inf, -inf},
};

// Compares bit patterns because K may be NaN, and NaN == NaN is false, so equal results would look
// different. It also tells 0.0 from -0.0.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view tmpke(reinterpret_cast<const char*>(data), size);
    bool firstOk = false, firstHasNotice = false;
    bool haveFirst = false;
    for (const Arguments& a : argumentSets) {
        const ExtFactorOutcome o = externalFactor(tmpke, a.speed, a.resistance);
        if (!o.ok) {
            // rfind with position 0 can match only at the start, so the message must begin with
            // the file name.
            FUZZ_CHECK(o.error.rfind("TMPke.txt", 0) == 0, "the input error does not name TMPke.txt: " + o.error);
            FUZZ_CHECK(o.notice.empty(), "a notice with an input error: " + o.notice);
        } else if (!o.notice.empty()) {
            FUZZ_CHECK(std::isnan(o.K), "a ship type without a row gave a number");
        }
        FUZZ_CHECK(o.ok == o.error.empty(), "an error on a good call or none on a failed one: " + o.error);
        // Whether the file reads, and its ship type, do not depend on the arguments.
        if (haveFirst)
            FUZZ_CHECK(o.ok == firstOk && !o.notice.empty() == firstHasNotice,
                       "the outcome's kind depends on the speed or resistance");
        // These hold the previous set's outcome, not only the first one's. Each set must equal the
        // one before it, so all of them agree.
        firstOk = o.ok;
        firstHasNotice = !o.notice.empty();
        haveFirst = true;

        // The same call again gives the same bits.
        const ExtFactorOutcome again = externalFactor(tmpke, a.speed, a.resistance);
        // K is compared only after a good call; on an input error the flag and the two texts
        // decide.
        FUZZ_CHECK(again.ok == o.ok && again.error == o.error && again.notice == o.notice &&
                       (!o.ok || sameBits(again.K, o.K)),
                   "a second call with the same input differs");
    }
    return 0;
}
