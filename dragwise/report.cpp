/*
 * Builds the text of a completed or stopped run: the console dialogue as a script, and the
 * two-page report as one string of bytes. The page writers append to one TextOut in turn, so the
 * order of the calls is the order of the lines. The first page echoes the input and the second
 * prints one row per speed in each of three tables. Apart from conversions for display the values
 * are printed as they come, so every speed point must be filled before the report is written.
 */
#include "dragwise/report.h"

#include <string_view>

#include "common/exchange.h"
#include "common/f32.h"
#include "common/fields.h"
#include "common/textout.h"

namespace dragwise {
namespace {

namespace exchange = common::exchange;
using common::f32;
using common::fixedField;
using common::TextOut;

// The tables of the second page (common/exchange_list.h).
constexpr exchange::Table coefficients = exchange::table("OUT", "coefficients");
constexpr exchange::Table components = exchange::table("OUT", "components");
constexpr exchange::Table propulsion = exchange::table("OUT", "propulsion");

// The same 14 lines open both pages, so a line added or dropped here moves what follows on each of
// them.
void writePageHeading(TextOut& out) {
    out.line("                 Westmere Institute of Naval Technology");
    out.line(" Department of Ship Resistance and Propulsion");
    out.line(" ");
    out.line("  dragwise 1.0, Resistance and Power Prediction, by the Hull Performance Group");
    out.line(" ");
    out.line("  Source:1. Holtrop,J., & Mennen, G.G.J., \"An Approximate");
    out.line("             Power Prediction Method,\" International Shipbuilding");
    out.line("              Progress, Vol.29, No.335, July, 1982.");
    out.line("         2. Holtrop,J., \"A Statistical Reanalysis of");
    out.line("             Resistance and Propulsion Data,\" International");
    out.line("             Shipbuilding Progress, Vol.31, No.363, Nov., 1984.");
    out.line(" ");
    out.line(" Run Identification:  A");
    out.line(" ");
}

// A value line of the input echo: 6 blanks, the 40-character label ending in
// "=", then the field or text.
void echo(TextOut& out, std::string_view label, const std::string& value) {
    out.line("      " + std::string(label) + value);
}

// Null for a code without a text; the caller then leaves out the whole line instead of printing a
// bare label.
const char* waterTypeText(int32_t waterType) {
    switch (waterType) {
        case 1: return "  Salt@15C";
        case 2: return " Fresh@15C";
        case 3: return "  Input by User";
        default: return nullptr;
    }
}

// Cstern is both a code and the number that formFactor puts into c14. The four values are exact in
// single precision, so comparing with == is reliable. Another value, say 5, gives null and no
// stern line, while the form factor still uses it.
const char* sternTypeText(float Cstern) {
    if (Cstern == -25.0f) return " Pram w/ Gondola";
    if (Cstern == -10.0f) return "  V-Shaped";
    if (Cstern == 0.0f) return " Normally Shaped";
    if (Cstern == 10.0f) return "  U-Shaped";
    return nullptr;
}

// Null for other codes, as with the water type. The same codes decide below which propeller lines
// the echo holds.
const char* propulsionTypeText(int32_t propType) {
    switch (propType) {
        case 1: return "  SS, Conv.";
        case 2: return "  SS, Open";
        case 3: return " Twin Screw";
        default: return nullptr;
    }
}

// Writes the first page group by group. The lines present depend on waterType, Cstern, XAPP and
// propType, so the length of the page varies with the input.
void writeInputEcho(TextOut& out, const PowerInput& in) {
    const f32 lcb = in.lcb, L = in.L;
    // lcb is a percentage of L measured from midships, positive forward, while this distance runs
    // aft from the forward end. With L = 100 and lcb = -2 it is (0.5 + 0.02) * 100 = 52 m.
    const f32 lcbFromFP = (0.5 - lcb / 100) * L;
    out.line(" Input Verification:");
    out.line(" ");
    echo(out, "Length of Waterline LWL (m)            =", fixedField(in.L, 10, 2));
    echo(out, "Maximum Beam on LWL (m)                =", fixedField(in.B, 10, 2));
    echo(out, "Depth at the Bow (m)                   =", fixedField(in.DB, 10, 2));
    out.line(" ");
    echo(out, "Mean Draft (m)                         =", fixedField(in.T, 10, 2));
    echo(out, "Draft Forward (m)                      =", fixedField(in.TF, 10, 2));
    echo(out, "Draft Aft (m)                          =", fixedField(in.TA, 10, 2));
    out.line(" ");
    echo(out, "Block Coefficient on LWL CB            =", fixedField(in.CB, 10, 4));
    echo(out, "Prismatic Coefficient on LWL CP        =", fixedField(in.CP, 10, 4));
    echo(out, "Midship Coefficient to LWL CM=CX       =", fixedField(in.CM, 10, 4));
    echo(out, "Waterplane Coefficient on LWL CWP      =", fixedField(in.CWP, 10, 4));
    out.line(" ");
    echo(out, "Center of Buoyancy LCB (% LWL; + Fwd)  =", fixedField(in.lcb, 10, 4));
    echo(out, "Center of Buoyancy LCB (m from FP)     =", fixedField(lcbFromFP, 10, 2));
    echo(out, "Molded Volume (m^3)                    =", fixedField(in.volume, 10, 1));
    echo(out, "Deck House/Cargo Frontal Area (m^2)    =", fixedField(in.ADH, 10, 2));
    out.line(" ");
    if (const char* water = waterTypeText(in.waterType)) echo(out, "Water Type                             =", water);
    echo(out, "Water Density (kg/m^3)                 =", fixedField(in.rho, 10, 2));
    // An exponent is needed here: a viscosity such as 1.18831E-06 would print as 0.0000 with four
    // decimals.
    echo(out, "Kinematic Viscosity (m^2/s)            =", common::exponentField(in.nu, 15, 6));
    out.line(" ");
    // XAPP has two meanings, split at 1 here and in resistanceTotals, and the two tests must
    // agree. Below 1 it is a fraction of the bare hull resistance, so 0.05 prints as 5.00 percent;
    // from 1 up it is an area in square metres.
    if (in.XAPP < 1.0f) {
        const f32 XAPP = in.XAPP;
        const f32 percent = XAPP * 100;
        echo(out, "Appen. Drag (% Bare Hull Resistance)   =", fixedField(percent, 10, 2));
    } else {
        echo(out, "Appendage Total SAPP(1+K2) (m^2 )      =", fixedField(in.XAPP, 10, 2));
        echo(out, "Bow Thruster Tunnel CBTO*DT^2 (m^2)    =", fixedField(in.BTO, 10, 4));
    }
    out.line(" ");
    echo(out, "Bulb Section Area at Station 0 (m^2)   =", fixedField(in.ABT, 10, 2));
    echo(out, "Vertical Center of Bulb Area (m)       =", fixedField(in.hB, 10, 2));
    out.line(" ");
    echo(out, "Transom Immersed Area (m^2)            =", fixedField(in.AT, 10, 2));
    if (const char* stern = sternTypeText(in.Cstern)) echo(out, "Stern Type                             =", stern);
    // The margin is held as a fraction, the form resistanceTotals needs for its factor 1 + margin;
    // 0.05 prints as 5.00.
    const f32 margin = in.margin;
    const f32 marginPercent = margin * 100;
    echo(out, "Design Margin on RT,PE,REQ.THR (%)     =", fixedField(marginPercent, 10, 2));
    if (const char* prop = propulsionTypeText(in.propType))
        echo(out, "Propulsion Type                        =", prop);
    // Types 1 and 3 print three lines here that type 2 does not: this blank, the diameter and one
    // ratio, which is Ae/Ao for type 1 and P/Dp for type 3.
    if (in.propType != 2) out.line(" ");
    if (in.propType == 1 || in.propType == 3)
        echo(out, "Propeller Diameter (m)                 =", fixedField(in.D, 10, 2));
    if (in.propType == 1) echo(out, "Propeller Expanded Area Ratio Ae/Ao    =", fixedField(in.AEA0, 10, 4));
    if (in.propType == 3) echo(out, "Propeller Pitch Diameter Ratio P/Dp    =", fixedField(in.PD, 10, 4));
    out.line(" ");
    echo(out, "Wetted Surface (m^2)                   =", fixedField(in.S, 10, 2));
    echo(out, "Half Angle of Entrance (deg)           =", fixedField(in.iE, 10, 2));
    if (in.propType == 2) out.line(" ");
    out.line(" ");
    // Blank lines fill the rest of the page. The count for type 2 is larger by the three propeller
    // lines it lacks.
    out.blankLines(in.propType == 2 ? 16 : 13);
}

// A table's heading lines and the blank line before its rows.
void writeTableHeadings(TextOut& out, const exchange::Table& t) {
    exchange::writeHeadings(out, t);
    out.line(" ");
}

// RF of the first table and the seven components of the second add up, apart from rounding, to RT
// before the margin. The RT of the power table is that sum times 1 + margin, so the printed parts
// fall short of it whenever the margin is above 0.
void writeResistanceTables(TextOut& out, const SpeedPoint (&table)[speedCount]) {
    out.line("  Speed, Resistance Coefficients" " and Frictional Resistance RF(N):");
    out.line(" ");
    writeTableHeadings(out, coefficients);
    for (const SpeedPoint& sp : table)
        exchange::writeRow(out, coefficients, {sp.Vk, sp.V, sp.Fn, sp.SLRATIO, sp.CF, sp.CR, sp.CA, sp.RF});
    out.line(" ");
    out.line("  Remaining Resistance Components (N):");
    out.line(" ");
    writeTableHeadings(out, components);
    for (const SpeedPoint& sp : table)
        exchange::writeRow(out, components, {sp.Vk, sp.k1RF, sp.RAPP, sp.RW, sp.RB, sp.RTR, sp.RA, sp.RAIR});
}

void writePowerTable(TextOut& out, const SpeedPoint (&table)[speedCount]) {
    out.line("  Resistance, Effective Power, Propulsion Factors" " and Required Thrust");
    out.line(" ");
    writeTableHeadings(out, propulsion);
    for (const SpeedPoint& sp : table)
        exchange::writeRow(out, propulsion, {sp.Vk, sp.RT, sp.PE, sp.w, sp.t, sp.REQTHR, sp.etaH, sp.etaRR});
    out.line(" ");
    out.line(" ");
    out.line(" Design Margin Has Been Included in RT, PE, and REQ.THR" " = RT/(1-t).");
    out.line(" ");
}

}  // namespace

void completionDialogue(common::ConsoleScript& console) {
    for (int i = 0; i < 4; ++i) console.line(" ");
    // failureInsteadOfCompletion in run.cpp finds this line by the words of the message, so a
    // change of wording must be made in both places.
    console.line("           Calculation Completed Successfully!    ");
    for (int i = 0; i < 4; ++i) console.line(" ");
    console.pause("               Hit Return to Continue ...");
}

// Expects a check that is not null, since its text is printed as the line after the general
// message; runDragwise calls this only after a stop.
void negativeRootDialogue(common::ConsoleScript& console, RootCheck check) {
    console.pause("Run time error. Hit Return to see error message ...");
    console.line(" ");
    console.line(negativeRootMessage);
    console.line(check);
    console.line(" ");
    console.line(" ");
    console.pause("Hit Return to terminate computation ...");
}

// Reads all speedCount points, so it is called only when computeSpeedTable has returned null.
// After a stop the later points are not filled.
std::string writePowerReport(const PowerInput& in, const SpeedPoint (&table)[speedCount]) {
    TextOut out;
    writePageHeading(out);
    writeInputEcho(out, in);
    writePageHeading(out);
    writeResistanceTables(out, table);
    out.line(" ");
    writePowerTable(out, table);
    return out.bytes;
}

}  // namespace dragwise
