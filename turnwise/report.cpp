/*
 * Lays out the text of "OUT" from the finished results in a ManoeuvringRun, computing only a few
 * conversions for the first page. writeManoeuvringReport records the completion dialogue, then
 * lets the section writers append to one ReportOut, choosing the sections by the Done flags of the
 * run. The numbers formatted by field, value and the integer item go through checked, which notes
 * those that come out as asterisks. The list of overflows therefore follows the order of the
 * printed lines and is handed back beside the bytes.
 */
#include "turnwise/report.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "common/exchange.h"
#include "common/f32.h"
#include "common/fields.h"
#include "common/textout.h"

namespace turnwise {

namespace {

namespace exchange = common::exchange;
using common::exponentField;
using common::f32;
using common::fixedField;
using common::integerField;
using common::TextOut;

// writeRunIdentification prints this in a field of width 1; a longer text needs that width changed
// with it.
const char* const runIdentification = "A";
const std::string indent(6, ' ');

// The tables of values of the report (common/exchange_list.h).
constexpr exchange::Table ship = exchange::table("OUT", "ship");
constexpr exchange::Table derivatives = exchange::table("OUT", "derivatives");
constexpr exchange::Table nomoto = exchange::table("OUT", "nomoto");
constexpr exchange::Table criteria = exchange::table("OUT", "criteria");
constexpr exchange::Table turning = exchange::table("OUT", "turning");
constexpr exchange::Table state = exchange::table("OUT", "state");

// Repeated at the top of each page. No form feed is written here, so the callers set pages apart
// with blank lines.
void writePageHeading(TextOut& out) {
    out.line("                 Ship Hydrodynamics Laboratory");
    out.line(" Department of Naval Architecture");
    out.blankLines(1);
    out.line("turnwise 1.0  Manoeuvring Prediction");
}

// The heading brings its own indent and the singular or plural word: the first page passes
// "References" because a second source follows there.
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
    // One entry per value, as "label = value", in the order of printing.
    std::vector<std::string> overflowed;
};

// "Clarke"s Turning Index P" of " Clarke"s Turning Index     P =": the label
// as one line of words, without its "=".
std::string quantityOf(std::string_view label) {
    // A space is kept only after a character that is not a space, which closes up the padding that
    // aligns the columns: "Mean Draft (m)        =" becomes "Mean Draft (m)". Everything from the
    // first "=" on is dropped, so a label must not hold one inside its name.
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
    // The field itself is returned unchanged: the report keeps its asterisks and the number goes
    // only to the list. format must be a conversion for a double, since v is passed as one.
    if (!f.empty() && f[0] == '*') {
        // Large enough for the two formats in use: "%.6g" of a float takes at most 12 characters,
        // and "%.0f" is given only int32_t values, at most 11. A large float under "%.0f" would
        // not fit.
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

// Takes text that is already formatted and adds the indent; the two overloads below format a
// number first and then end here.
void item(TextOut& out, std::string_view label, const std::string& field) {
    out.line(indent + std::string(label) + field);
}

void item(ReportOut& out, std::string_view label, float v, int w, int d) {
    item(out, label, field(out, label, v, w, d));
}

// An integer(10) item.
void item(ReportOut& out, std::string_view label, int32_t n) {
    // "%.0f" names the integer with all its digits, where "%.6g" would shorten -1234567890 to
    // -1.23457e+09. That value has 11 characters, one more than the field.
    item(out, label, checked(out, label, integerField(n, 10), "%.0f", n));
}

// The value of that symbol of a table of the report: its label and field, then
// the text after it (" meters").
void value(ReportOut& out, const exchange::Table& table, std::string_view symbol, float v, const char* after = "") {
    // The label is printed as the table holds it, without the indent that item adds, so its
    // leading spaces must come from the table. The field's width and format come from there too.
    const exchange::Entry& c = table.column(symbol);
    out.line(std::string(c.label) + checked(out, c.label, common::formatField(c.field, v), "%.6g", v) + after);
}

// One propeller gives the stern type and two give the number of rudders. Any other combination
// prints no line, though the blank lines written by the caller remain.
void writeStructureLine(ReportOut& out, const ManoeuvringInput& in) {
    const char* label = "Type of Single Screw Stern                =";
    if (in.propellerCount == 1 && in.sternType == 1) item(out, label, "    Closed");
    if (in.propellerCount == 1 && in.sternType == 2) item(out, label, "      Open");
    if (in.propellerCount == 2)
        item(out, "Number of Rudders                         =", in.rudderCount);
}

// The texts for types 1 and 2 are padded to 10 characters to line up with the number fields of
// width 10. A type other than 1, 2 or 3 prints no line.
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

    const f32 L = in.L, LCG = in.LCG, XR = in.XR, TEp = in.TEp, V = in.V;
    // LCG is a percentage of L, positive forward of midships, so it shortens the distance from the
    // forward perpendicular: L = 200 and LCG = 2 give (0.5 - 0.02) * 200 = 96 m.
    const f32 lcgFromFP = (0.5 - LCG / 100.0) * L;
    // XR counts positive aft, hence the plus sign: XR = 48 with L = 200 gives 0.98 * 200 = 196 m.
    const f32 xrFromFP = (XR / 100.0 + 0.5) * L;
    // TE' is in units of L / V, so multiplying by L / V turns it into seconds: 0.1 with L = 200 m
    // and V = 8 m/s gives 2.5 s.
    const f32 steeringGearTime = L * TEp / V;

    value(out, ship, "L", in.L);
    out.blankLines(1);
    value(out, ship, "B", in.B);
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
    item(out, "Center of Gravity LCG (m from FP)         =", lcgFromFP.stored(), 10, 2);
    out.blankLines(1);
    item(out, "Midships to Rudder CE XR (%LWL; + Aft)    =", in.XR, 10, 4);
    item(out, "Rudder Center of Effort XR (m from FP)    =", xrFromFP.stored(), 10, 2);
    // A note in the report only: the value is used as given and the run goes on. It catches an XR
    // entered in another unit or from another origin.
    if (in.XR < 40.0f) out.line(" *** VALUE OF XR SHOULD BE IN %LWL AFT OF AMIDSHIPS ***");
    out.blankLines(1);
    value(out, ship, "Vk", in.Vk);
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
    item(out, "Steering Gear Time Constant (s)           =", steeringGearTime.stored(), 10, 2);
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
    value(out, derivatives, "m'", d.mp);
    value(out, derivatives, "I'zz", d.Izp);
    out.blankLines(1);
    value(out, derivatives, "Y'v", d.Yv);
    value(out, derivatives, "Y'vdot", d.Yvdot);
    out.blankLines(1);
    value(out, derivatives, "N'v", d.Nv);
    value(out, derivatives, "N'vdot", d.Nvdot);
    out.blankLines(1);
    value(out, derivatives, "Y'r", d.Yr);
    value(out, derivatives, "Y'rdot", d.Yrdot);
    out.blankLines(1);
    value(out, derivatives, "N'r", d.Nr);
    value(out, derivatives, "N'rdot", d.Nrdot);
    out.blankLines(1);
    value(out, derivatives, "Y'delta", d.Ydelta);
    value(out, derivatives, "N'delta", d.Ndelta);
    out.blankLines(2);

    out.line("    Time Constants and Gains for Nomoto\"s Equation");
    out.blankLines(1);
    value(out, nomoto, "T1'", n.T1);
    value(out, nomoto, "T2'", n.T2);
    value(out, nomoto, "T3'", n.T3);
    value(out, nomoto, "T4'", n.T4);
    out.blankLines(1);
    value(out, nomoto, "T'", n.T);
    value(out, nomoto, "K'", n.K);
    value(out, nomoto, "K'v", n.Kv);
    out.blankLines(1);
    // TE' is an input, printed beside the computed constants because the phase margin depends on
    // it as well.
    value(out, nomoto, "TE'", run.in.TEp);
    out.blankLines(2);

    out.line("    Evaluation of Turning Ability and Stability");
    out.blankLines(1);
    value(out, criteria, "1/|T'|", s.invT);
    value(out, criteria, "1/|K'|", s.invK);
    out.blankLines(1);
    value(out, criteria, "P", s.P);
    value(out, criteria, "C", s.C);
    out.blankLines(1);
    // The sign of C decides the sentence. When C is exactly 0, or not a number, both comparisons
    // fail and neither sentence is printed.
    if (s.C > 0) out.line(" Vessel is hydrodynamically open loop course stable");
    if (s.C < 0) out.line(" Vessel is hydrodynamically open loop course unstable");
    out.blankLines(1);
    // A margin of 0 can also mean that the search in computePhaseMargin failed; the reason is then
    // on the console, not in the report.
    value(out, criteria, "phase margin", s.PM, " degrees");
    out.blankLines(3);
}

// Writes no page heading of its own: the caller has already put one above it.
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
    value(out, turning, "Vk", run.in.Vk, " knots");
    out.blankLines(1);
    value(out, turning, "delta", run.in.delta, " degrees");
    out.blankLines(1);
    value(out, turning, "STD", t.STD, " meters");
    value(out, turning, "TD", t.TD, " meters");
    value(out, turning, "ADV", t.ADV, " meters");
    value(out, turning, "TR", t.TR, " meters");
    value(out, turning, "VT", t.VT, " knots");
    out.blankLines(1);
}

// The state vector is psi, r, v. Its first row only says that the rate of psi is r, so the
// coefficients needing values start at row 2; the first column is 0 because the heading itself
// does not affect the motion. External force and moment likewise enter rows 2 and 3 only.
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
    value(out, state, "a22", c.a22);
    value(out, state, "a23", c.a23);
    value(out, state, "a32", c.a32);
    value(out, state, "a33", c.a33);
    out.blankLines(1);
    value(out, state, "b2", c.b2);
    value(out, state, "b3", c.b3);
    out.blankLines(1);
    value(out, state, "gamma21", c.g21);
    value(out, state, "gamma22", c.g22);
    value(out, state, "gamma31", c.g31);
    value(out, state, "gamma32", c.g32);
    out.blankLines(2);
}

void writeCompletionDialogue(common::ConsoleScript& console) {
    for (int i = 0; i < 4; ++i) console.line(" ");
    // runTurnwise finds this line by the words "Calculation Completed Successfully!" when it has
    // to report a failure, so a change of wording must be made in both places.
    console.line("           Calculation Completed Successfully!    ");
    for (int i = 0; i < 4; ++i) console.line(" ");
    console.pause("               Hit Return to Continue ...");
}

}  // namespace

std::string writeManoeuvringReport(const ManoeuvringRun& run, common::ConsoleScript& console,
                                   std::vector<std::string>* overflowed) {
    // Recorded before any value is formatted, so the success message is there even when fields
    // overflow below; the caller corrects it afterwards.
    writeCompletionDialogue(console);

    ReportOut out;
    writeFirstPage(out, run.in);
    if (run.criteriaDone) writeCriteriaSection(out, run);
    // The turning and state sections share this heading, so it is written once if either is
    // present.
    if (run.turningDone || run.stateDone) {
        writePageHeading(out);
        out.blankLines(2);
        if (run.turningDone) writeTurningSection(out, run);
        if (run.stateDone) {
            // With both options chosen the state section starts a page of its own; alone, it uses
            // the heading already written above.
            if (run.in.turningOption == 1 && run.in.stateOption == 1) {
                out.blankLines(2);
                writePageHeading(out);
                out.blankLines(2);
            }
            writeStateSection(out, run);
        }
    }
    // Replaces whatever the caller's vector held; a null pointer means the list is not wanted.
    if (overflowed) *overflowed = out.overflowed;
    return out.bytes;
}

}  // namespace turnwise
