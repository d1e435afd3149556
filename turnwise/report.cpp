#include "turnwise/report.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "common/fields.h"
#include "common/single.h"
#include "common/textout.h"

namespace turnwise {

namespace {

using common::exponentField;
using common::fixedField;
using common::integerField;
using common::TextOut;

const char* const runIdentification = "A";
const std::string indent(6, ' ');

using common::single;

void writePageHeading(TextOut& out) {
    out.line("                 Ship Hydrodynamics Laboratory");
    out.line(" Department of Naval Architecture");
    out.blankLines(1);
    out.line("turnwise 1.0  Manoeuvring Prediction");
}

void writeClarkeReference(TextOut& out, std::string_view heading) {
    out.line(std::string(heading) + "Clarke,D., Gedling,P., and Hine,G.,");
    out.line("               \"The Application of Manoeuvring Criteria in Hull");
    out.line("                Design using Linear Theory,\" Trans. RINA, 1983");
}

void writeRunIdentification(TextOut& out) {
    out.line(" Run Identification:  " + common::textField(runIdentification, 1));
}

// The report's lines, and the values of it too wide for their fields.
struct ReportOut : TextOut {
    std::vector<std::string> overflowed;
};

// "Clarke"s Turning Index P" of " Clarke"s Turning Index     P =": the label
// as one line of words, without its "=".
std::string quantityOf(std::string_view label) {
    std::string name;
    for (char c : label) {
        if (c == '=') break;
        if (c == ' ' && (name.empty() || name.back() == ' ')) continue;
        name += c;
    }
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

// A field too wide for its value is all asterisks: recorded by its label.
std::string checked(ReportOut& out, std::string_view label, std::string f, const char* format, double v) {
    if (!f.empty() && f[0] == '*') {
        char value[32];
        std::snprintf(value, sizeof value, format, v);
        out.overflowed.push_back(quantityOf(label) + " = " + value);
    }
    return f;
}

// A fixed(w,d) field of the label's value.
std::string field(ReportOut& out, std::string_view label, float v, int w, int d) {
    return checked(out, label, fixedField(v, w, d), "%.6g", v);
}

void item(TextOut& out, std::string_view label, const std::string& field) {
    out.line(indent + std::string(label) + field);
}

void item(ReportOut& out, std::string_view label, float v, int w, int d) {
    item(out, label, field(out, label, v, w, d));
}

// An integer(10) item.
void item(ReportOut& out, std::string_view label, int32_t n) {
    item(out, label, checked(out, label, integerField(n, 10), "%.0f", n));
}

// A value line that names its unit after the field (" meters").
void valueWithUnit(ReportOut& out, std::string_view label, float v, int w, int d, const char* unit) {
    out.line(std::string(label) + field(out, label, v, w, d) + unit);
}

void writeStructureLine(ReportOut& out, const ManoeuvringInput& in) {
    const char* label = "Type of Single Screw Stern                =";
    if (in.propellerCount == 1 && in.sternType == 1) item(out, label, "    Closed");
    if (in.propellerCount == 1 && in.sternType == 2) item(out, label, "      Open");
    if (in.propellerCount == 2)
        item(out, "Number of Rudders                         =", in.rudderCount);
}

void writeWaterTypeLine(TextOut& out, int32_t waterType) {
    const char* label = "Water Type                                =";
    if (waterType == 1) item(out, label, "  Salt@15C");
    if (waterType == 2) item(out, label, " Fresh@15C");
    if (waterType == 3) item(out, label, "   Input by User");
}

void writeFirstPage(ReportOut& out, const ManoeuvringInput& in) {
    writePageHeading(out);
    out.blankLines(1);
    writeClarkeReference(out, "  References:  ");
    out.line("               Lyster, C., and Knights, H. L.,");
    out.line("               \"Prediction Equations for Ships\" Turning Circles,\"");
    out.line("                Trans. NECIES, 1978-1979");
    out.blankLines(2);
    writeRunIdentification(out);
    out.blankLines(2);
    out.line(" Input Verification:");
    out.blankLines(1);

    const float lcgFromFP = single((0.5 - double(in.LCG) / 100.0) * in.L);
    const float xrFromFP = single((double(in.XR) / 100.0 + 0.5) * in.L);
    const float steeringGearTime = single(double(in.L) * in.TEp / in.V);

    item(out, "Length of Waterline LWL (m)               =", in.L, 10, 2);
    out.blankLines(1);
    item(out, "Maximum Beam on LWL (m)                   =", in.B, 10, 2);
    out.blankLines(1);
    item(out, "Mean Draft (m)                            =", in.T, 10, 2);
    out.blankLines(1);
    item(out, "Draft Forward (m)                         =", in.TF, 10, 2);
    out.blankLines(1);
    item(out, "Draft Aft (m)                             =", in.TA, 10, 2);
    out.blankLines(1);
    item(out, "Block Coefficient on LWL CB               =", in.CB, 10, 4);
    out.blankLines(1);
    item(out, "Molded Volume (m^3)                       =", in.nabla, 10, 2);
    out.blankLines(1);
    item(out, "Center of Gravity LCG (%LWL; + Fwd)       =", in.LCG, 10, 4);
    item(out, "Center of Gravity LCG (m from FP)         =", lcgFromFP, 10, 2);
    out.blankLines(1);
    item(out, "Midships to Rudder CE XR (%LWL; + Aft)    =", in.XR, 10, 4);
    item(out, "Rudder Center of Effort XR (m from FP)    =", xrFromFP, 10, 2);
    if (in.XR < 40.0f) out.line(" *** VALUE OF XR SHOULD BE IN %LWL AFT OF AMIDSHIPS ***");
    out.blankLines(1);
    item(out, "Initial Ship Speed (knots)                =", in.Vk, 10, 2);
    item(out, "Initial Ship Speed (m/s)                  =", in.V, 10, 4);
    out.blankLines(1);
    writeWaterTypeLine(out, in.waterType);
    item(out, "Water Density (kg/m^3)                    =", in.rho, 10, 2);
    item(out, "Kinematic Viscosity (m^2/s)               =", exponentField(in.nu, 15, 6));
    out.blankLines(1);
    item(out, "Yaw Radius of Gyration K33/LWL            =", in.K33, 10, 4);
    out.blankLines(1);
    item(out, "Water Depth to Ship Draft Ratio H/T       =", in.HT, 10, 2);
    out.blankLines(1);
    item(out, "Steering Gear Time Constant (s)           =", steeringGearTime, 10, 2);
    out.blankLines(1);
    item(out, "Total Rudder Area - Fraction of LWL*T     =", in.AR, 10, 4);
    out.blankLines(1);
    item(out, "Number of Propellers                      =", in.propellerCount);
    out.blankLines(1);
    writeStructureLine(out, in);
    out.blankLines(1);
    item(out, "Submerged Bow Area - Fraction of LWL*T    =", in.ABOW, 10, 4);
    out.blankLines(8);
}

void value(ReportOut& out, std::string_view label, float v, int w, int d) {
    out.line(std::string(label) + field(out, label, v, w, d));
}

void writeCriteriaSection(ReportOut& out, const ManoeuvringRun& run) {
    const LinearDerivatives& d = run.derivatives;
    const NomotoConstants& n = run.nomoto;
    const StabilityMeasures& s = run.stability;

    writePageHeading(out);
    out.blankLines(2);
    out.line(" *** Linear Maneuvering Criteria Option ***");
    out.blankLines(1);
    writeClarkeReference(out, "  Reference:  ");
    out.blankLines(2);
    writeRunIdentification(out);
    out.blankLines(2);

    out.line("    Linear Maneuvering Derivatives");
    out.blankLines(1);
    value(out, " Nondimensional Mass              M prime     =", d.mp, 10, 6);
    value(out, " Nondimensional Mass Moment       I sub zz    =", d.Izp, 10, 6);
    out.blankLines(1);
    value(out, " Sway Velocity Derivative         Y sub v     =", d.Yv, 10, 6);
    value(out, " Sway Acceleration Derivative     Y sub v dot =", d.Yvdot, 10, 6);
    out.blankLines(1);
    value(out, " Yaw Velocity Derivative          N sub v     =", d.Nv, 10, 6);
    value(out, " Yaw Acceleration Derivative      N sub v dot =", d.Nvdot, 10, 6);
    out.blankLines(1);
    value(out, " Sway Velocity Derivative         Y sub r     =", d.Yr, 10, 6);
    value(out, " Sway Acceleration Derivative     Y sub r dot =", d.Yrdot, 10, 6);
    out.blankLines(1);
    value(out, " Yaw Velocity Derivative          N sub r     =", d.Nr, 10, 6);
    value(out, " Yaw Acceleration Derivative      N sub r dot =", d.Nrdot, 10, 6);
    out.blankLines(1);
    value(out, " Sway Rudder Derivative           Y sub delta =", d.Ydelta, 10, 6);
    value(out, " Yaw Rudder Derivative            N sub delta =", d.Ndelta, 10, 6);
    out.blankLines(2);

    out.line("    Time Constants and Gains for Nomoto\"s Equation");
    out.blankLines(1);
    value(out, " Dominant Ship Time Constant    T1 prime      =", n.T1, 10, 4);
    value(out, " Ship Time Constant             T2 prime      =", n.T2, 10, 4);
    value(out, " Numerator Time Constant        T3 prime      =", n.T3, 10, 4);
    value(out, " Numerator Time Constant        T4 prime      =", n.T4, 10, 4);
    out.blankLines(1);
    value(out, " 1st Order Eqn. Time Constant   T prime       =", n.T, 10, 4);
    value(out, " Rudder Gain Factor             K prime       =", n.K, 10, 4);
    value(out, " Rudder Gain Factor             K sub v prime =", n.Kv, 10, 4);
    out.blankLines(1);
    value(out, " Steering Gear Time Constant    TE prime      =", run.in.TEp, 10, 4);
    out.blankLines(2);

    out.line("    Evaluation of Turning Ability and Stability");
    out.blankLines(1);
    value(out, " Inverse Time Constant          1/|T prime|   =", s.invT, 10, 4);
    value(out, " Inverse Gain Factor            1/|K prime|   =", s.invK, 10, 4);
    out.blankLines(1);
    value(out, " Clarke\"s Turning Index                     P =", s.P, 10, 4);
    value(out, " Linear Dynamic Stability Criterion         C =", s.C, 10, 7);
    out.blankLines(1);
    if (s.C > 0) out.line(" Vessel is hydrodynamically open loop course stable");
    if (s.C < 0) out.line(" Vessel is hydrodynamically open loop course unstable");
    out.blankLines(1);
    valueWithUnit(out, " Closed Loop Phase Margin with Steering Engine  =", s.PM, 10, 4, " degrees");
    out.blankLines(3);
}

void writeTurningSection(ReportOut& out, const ManoeuvringRun& run) {
    const TurningPrediction& t = run.turning;
    out.line(" *** Turning Prediction Option ***");
    out.blankLines(2);
    out.line("  Reference:  Lyster, C., and Knights, H. L.,");
    out.line("               \"Prediction Equations for Ships\" Turning Circle\",");
    out.line("                Trans. NECIES, 1978-1979");
    out.blankLines(2);
    writeRunIdentification(out);
    out.blankLines(2);
    valueWithUnit(out, " Approach Speed                      =", run.in.Vk, 10, 2, " knots");
    out.blankLines(1);
    valueWithUnit(out, " Rudder Angle                        =", run.in.delta, 10, 2, " degrees");
    out.blankLines(1);
    valueWithUnit(out, " Steady Turning Diameter             =", t.STD, 10, 2, " meters");
    valueWithUnit(out, " Tactical Diameter                   =", t.TD, 10, 2, " meters");
    valueWithUnit(out, " Advance                             =", t.ADV, 10, 2, " meters");
    valueWithUnit(out, " Transfer                            =", t.TR, 10, 2, " meters");
    valueWithUnit(out, " Steady Speed in Turn                =", t.VT, 10, 2, " knots");
    out.blankLines(1);
}

void writeStateSection(ReportOut& out, const ManoeuvringRun& run) {
    const StateCoefficients& c = run.state;
    out.line(" ***State Variable Equations Option ***");
    out.blankLines(2);
    writeRunIdentification(out);
    out.blankLines(2);
    out.line("     [psi]   [ 0  1   0  ][psi]   [0 ]");
    out.line(" d/dt[ r ] = [ 0 a22 a23 ][ r ] + [b2] delta");
    out.line("     [ v ]   [ 0 a32 a33 ][ v ]   [b3]");
    out.blankLines(1);
    out.line("               [    0         0   ]");
    out.line("             + [gamma 21  gamma 22][Y external]");
    out.line("               [gamma 31  gamma 32][N external]");
    out.blankLines(1);
    value(out, " Open Loop Dynamics Matrix Coeff.        a22 =", c.a22, 12, 5);
    value(out, " Open Loop Dynamics Matrix Coeff.        a23 =", c.a23, 12, 5);
    value(out, " Open Loop Dynamics Matrix Coeff.        a32 =", c.a32, 12, 5);
    value(out, " Open Loop Dynamics Matrix Coeff.        a33 =", c.a33, 12, 5);
    out.blankLines(1);
    value(out, " Control Distribution Matrix Coeff.       b2 =", c.b2, 12, 5);
    value(out, " Control Distribution Matrix Coeff.       b3 =", c.b3, 12, 5);
    out.blankLines(1);
    value(out, " Ext. Force Distr. Matrix Coeff.    gamma 21 =", c.g21, 12, 5);
    value(out, " Ext. Force Distr. Matrix Coeff.    gamma 22 =", c.g22, 12, 5);
    value(out, " Ext. Force Distr. Matrix Coeff.    gamma 31 =", c.g31, 12, 5);
    value(out, " Ext. Force Distr. Matrix Coeff.    gamma 32 =", c.g32, 12, 5);
    out.blankLines(2);
}

void writeCompletionDialogue(common::ConsoleScript& console) {
    for (int i = 0; i < 4; ++i) console.line(" ");
    console.line("           Calculation Completed Successfully!    ");
    for (int i = 0; i < 4; ++i) console.line(" ");
    console.pause("               Hit Return to Continue ...");
}

}  // namespace

std::string writeManoeuvringReport(const ManoeuvringRun& run, common::ConsoleScript& console,
                                   std::vector<std::string>* overflowed) {
    writeCompletionDialogue(console);

    ReportOut out;
    writeFirstPage(out, run.in);
    if (run.criteriaDone) writeCriteriaSection(out, run);
    if (run.turningDone || run.stateDone) {
        writePageHeading(out);
        out.blankLines(2);
        if (run.turningDone) writeTurningSection(out, run);
        if (run.stateDone) {
            if (run.in.turningOption == 1 && run.in.stateOption == 1) {
                out.blankLines(2);
                writePageHeading(out);
                out.blankLines(2);
            }
            writeStateSection(out, run);
        }
    }
    if (overflowed) *overflowed = out.overflowed;
    return out.bytes;
}

}  // namespace turnwise
