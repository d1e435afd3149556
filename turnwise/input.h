// The input file "INM" of turnwise: three free-form groups of 8, 8 and 6
// values, and the quantities derived from them at input.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace turnwise {

struct ManoeuvringInput {
    // group 1
    float L = 0;    // length of waterline, m
    float B = 0;    // maximum beam on LWL, m
    float TF = 0;   // draught forward, m
    float TA = 0;   // draught aft, m
    float CB = 0;   // block coefficient on LWL
    float LCG = 0;  // centre of gravity, % of L from amidships, forward positive
    float AR = 0;   // total rudder area as a fraction of L x T
    int32_t waterType = 0;
    // group 2
    float XR = 0;   // rudder centre of effort, % of L aft of amidships
    float Vk = 0;   // ship speed, knots
    float K33 = 0;  // yaw radius of gyration / L
    float HT = 0;   // water depth / mean draught
    float TE = 0;   // steering-gear time constant, s
    float ABOW = 0; // submerged bow area as a fraction of L x T
    int32_t propellerCount = 0;
    int32_t sternOrRudders = 0;
    // group 3
    float delta = 0;  // rudder angle of the turn, degrees
    float rho = 0;    // water density, kg/m^3 (echoed only)
    float nu = 0;     // kinematic viscosity, m^2/s (echoed only)
    int32_t criteriaOption = 0;
    int32_t turningOption = 0;
    int32_t stateOption = 0;

    // derived
    float T = 0;      // mean draught, m
    float nabla = 0;  // moulded volume, m^3
    float V = 0;      // speed, m/s
    float TEp = 0;    // TE' = V TE / L
    int32_t sternType = 0;
    int32_t rudderCount = 0;
};

// Reads the three groups from the bytes of "INM" and applies the defaults.
// Returns false with a message naming the file, line and fault.
bool readManoeuvringInput(std::string_view inmBytes, ManoeuvringInput& in, std::string& error);

}  // namespace turnwise
