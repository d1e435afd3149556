// Three real ships and the nonsense a new user may type, through the real
// programs and seacalc-call as the host runs them: the exit status, the
// messages on standard error, the words of every --check. The ships' data
// are plausible, not of a particular ship: a 232 m container ship, a 320 m
// tanker and a 45 m fast twin-screw craft.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/scratch.h"
#include "tests/support/seacalc_call.h"

namespace {

using testsupport::readFile;
using testsupport::writeFile;

// The fields IN and INM hold whole input files with one group of values per line. Line n is
// therefore the group n that the programs' messages count, so a case can spoil one group through
// withLine and expect a text such as "group 4, value 3".
struct Ship {
    const char* name;
    const char* IN;   // dragwise
    const char* INM;  // turnwise
};

// The last line of IN starts the speeds at 16 kn in steps of 2, and eight values run to 30 kn. At
// 28 kn Fn is already 0.3020, past the limit of 0.30, so this ship's --check ends with status 1
// although its plain run succeeds.
const Ship container{"container ship",
                     "232 32.2 19.5 11.8 12.2 900 0.62 0.98 0.78 0.05\n0.03 0 40 5.5 20 0 1\n"
                     "-1.0 0 0 7.8 0.8 0.95 1\n16 2 1025 1.19E-06\n",
                     "232 32.2 11.8 12.2 0.62 -1.0 0 1\n50 24 0.25 1000 2.5 0.012 1 2\n35 1025 1.19E-06 1 1 1\n"};
// The two stability products of this INM are 1.1424e-04 and 1.1450e-04. They differ by 2.6e-07,
// about 0.2 percent of either, so a small change to a number here can flip the sign of C and with
// it the expected words.
const Ship tanker{"tanker",
                  "320 58 30 20.5 21 1100 0.82 0.995 0.90 0.03\n0.02 0 95 8 0 0 1\n"
                  "3.0 0 0 9.9 0.45 0.7 1\n11 1 1025 1.19E-06\n",
                  "320 58 20.5 21 0.82 3.0 0 1\n49 15 0.25 1000 2.5 0.01 1 1\n35 1025 1.19E-06 1 1 1\n"};
// At 45 m, 22 kn gives Fn 0.5388 and 24 kn gives 0.5877, one row on each side of 0.55. One input
// thus reaches both the interpolated and the high-speed wording, and it also falls under the 100 m
// from which the IMO standards apply.
const Ship craft{"fast craft",
                 "45 8 4.5 1.9 2.3 40 0.45 0.75 0.78 0.05\n0.08 0 0 0 6 0 3\n"
                 "-4.0 0 0 1.6 0.9 1.2 1\n20 2 1025 1.19E-06\n",
                 "45 8 1.9 2.3 0.45 -4 0 1\n48 30 0.25 1000 1.5 0.01 2 2\n35 1025 1.19E-06 1 1 1\n"};

// The text with its line n (from 1) replaced.
std::string withLine(const std::string& text, int n, const std::string& line) {
    // The namespace in front of the call is needed: without it the name would find this function
    // again and recurse without end.
    return testsupport::withLine(text, n, line);
}

// A plain, case-sensitive substring search. An empty part is found in every text, so an empty
// string in a case's list would check nothing.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Puts the input file into the caller's scratch directory and starts the program there. The caller
// owns the directory, so files such as OUT can still be read after this returns.
testsupport::Run runIn(const char* program, const char* inputName, const std::string& input, const std::vector<std::string>& args,
          testsupport::ScratchDir& dir) {
    writeFile(dir / inputName, input);
    // The program's path comes first, as argv[0]; with empty args the list ends there, which is a
    // plain run.
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    return testsupport::runProgram(argv, dir.path);
}

// The statuses in the tables follow one scheme. A plain run gives 0 for a completed calculation, 3
// when OUT holds values that are not numbers and 4 when it stops on a negative root. A --check
// gives 0 when its verdicts hold, 1 when one is outside, failed or unreliable, and 3 when the
// input is not physical.
struct ProgramCase {
    const char* what;
    const char* program;    // DRAGWISE_EXE or TURNWISE_EXE
    const char* inputName;  // IN or INM
    std::string input;
    std::vector<std::string> args;  // {} for a run, {"--check"}
    int status;
    std::vector<std::string> out;  // lines standard output holds
    std::vector<std::string> err;  // parts of standard error ({} : empty)
};

// Each case gets its own scratch directory, so an OUT from one case can't satisfy the next. The
// checks are EXPECT and not ASSERT: a failing case prints its name and the remaining ones still
// run.
void runCases(const std::vector<ProgramCase>& cases) {
    for (const ProgramCase& c : cases) {
        testsupport::ScratchDir dir("ships");
        const testsupport::Run r = runIn(c.program, c.inputName, c.input, c.args, dir);
        EXPECT_EQ(r.status, c.status) << c.what << "\n" << r.out << r.err;
        // The added newline pins the end of the expected text to the end of a line, while its
        // start is free. "The hull fits: D cargo liners" would thus not match a line that goes on
        // with "; E ro-ro ships, car ferries".
        for (const std::string& line : c.out) EXPECT_TRUE(contains(r.out, line + "\n")) << c.what << ": " << line << "\n" << r.out;
        // An empty err list is a check of its own: standard error must hold nothing at all. An
        // empty out list, in contrast, asserts nothing about standard output.
        if (c.err.empty()) {
            EXPECT_EQ(r.err, "") << c.what;
        }
        for (const std::string& part : c.err) EXPECT_TRUE(contains(r.err, part)) << c.what << ": " << part << "\n" << r.err;
        // Only a successful plain run is searched for NaN. A run with status 3 is expected to
        // leave such values in OUT.
        if (c.args.empty() && c.status == 0) {
            const std::string out = readFile(dir / "OUT");
            EXPECT_FALSE(contains(out, "NaN") || contains(out, "Infinity")) << c.what;
        }
    }
}

// The padding belongs to the expected line. runCases looks for a newline straight after the last
// space, so trimming the trailing spaces would break every case that uses this text.
const char* const completed = "          Calculation Completed Successfully!    ";
const char* const failed = "          Calculation Failed: OUT holds values that are not numbers    ";

TEST(Ships, RealShipsComputeAndTheChecksSayWhereTheyStand) {
    runCases({
        {"container ship, dragwise", DRAGWISE_EXE, "IN", container.IN, {}, 0, {completed}, {}},
        {"container ship, dragwise --check: cargo liner, the two fastest speeds beyond Fn 0.30", DRAGWISE_EXE, "IN",
         container.IN, {"--check"}, 1,
         {"Physical validity: every value is physical", "The hull fits: D cargo liners",
          "  26.000 kn     0.2804    0.30  inside", "  28.000 kn     0.3020    0.30  outside"},
         {}},
        {"container ship, turnwise", TURNWISE_EXE, "INM", container.INM, {}, 0, {completed}, {}},
        // The IMO criteria in ship lengths between perpendiculars, Lpp =
        // 232 / 1.02; the turning ability by the prediction, the rest as
        // linear estimates; stopping not judged.
        {"container ship, turnwise --check: stable, meets the IMO criteria it judges", TURNWISE_EXE, "INM",
         container.INM, {"--check"}, 0,
         {"  C          1.2655e-05  stable", "perpendiculars, Lpp = LWL / 1.02 = 227.45 m as the turning prediction takes it:",
          "  advance               3.732 Lpp  at most 4.5 Lpp  meets",
          "  tactical diameter     4.628 Lpp  at most 5.0 Lpp  meets",
          "  initial turning       1.963 Lpp  at most 2.5 Lpp  meets (linear estimate)",
          "  10/10 zig-zag, first overshoot    6.11 deg  at most 14.2 deg  meets (linear estimate)",
          "  10/10 zig-zag, second overshoot  10.38 deg  at most 31.3 deg  meets (linear estimate)",
          "  20/20 zig-zag, first overshoot   17.60 deg  at most 25.0 deg  meets (linear estimate)",
          "  (overshoot limits at Lpp / V = 18.42 s)",
          "  Not judged: stopping ability (track reach at most 15 ship lengths): INM holds no astern thrust",
          "  the standard's condition is full load, even keel; INM is trimmed by TA - TF = 0.40 m, and the"},
         {}},
        {"tanker, dragwise", DRAGWISE_EXE, "IN", tanker.IN, {}, 0, {completed}, {}},
        {"tanker, dragwise --check: inside", DRAGWISE_EXE, "IN", tanker.IN, {"--check"}, 0,
         {"The hull fits: A tankers, bulk carriers", "  18.000 kn     0.1653    0.24  inside"}, {}},
        {"tanker, turnwise", TURNWISE_EXE, "INM", tanker.INM, {}, 0, {completed}, {}},
        // C is the difference of two products equal to three digits: its sign
        // is not given by the data. CB 0.82 is fuller than the regressions' ships.
        {"tanker, turnwise --check: the stability verdict unreliable, CB outside", TURNWISE_EXE, "INM", tanker.INM,
         {"--check"}, 1,
         {"  products   1.1424e-04    1.1450e-04", "  C         -2.6244e-07  unstable, unreliable",
          "  is wrong with a probability of 49.5 % (unreliable above 5 %)",
          "  CB        0.8200  outside  (0.50 to 0.80)"},
         {}},
        {"fast craft, dragwise", DRAGWISE_EXE, "IN", craft.IN, {}, 0, {completed}, {}},
        {"fast craft, dragwise --check: above the sample, interpolated, then the high-speed formulas", DRAGWISE_EXE,
         "IN", craft.IN, {"--check"}, 1,
         {"The hull fits: D cargo liners; E ro-ro ships, car ferries",
          "  22.000 kn     0.5388    0.35  above the sample, interpolated",
          "  24.000 kn     0.5877    0.35  above the sample, high-speed formulas"},
         {}},
        // 30 knots on 45 m is no displacement speed of the regressions.
        {"fast craft, turnwise --check: below 100 m the IMO standards do not apply, Fn outside", TURNWISE_EXE, "INM",
         craft.INM, {"--check"}, 1,
         {"  not applicable: the standards are for ships of 100 m and more",
          "  CB        0.4500  outside  (0.50 to 0.80)", "  Fn        0.7347  outside  (up to 0.30: displacement speeds)"},
         {}},
    });
}

TEST(Ships, NonsenseIsNamedBeforeTheNumbersAndNeverCalledASuccess) {
    const std::string cbZero = withLine(container.IN, 1, "232 32.2 19.5 11.8 12.2 900 0 0.98 0.78 0.05");
    runCases({
        // OUT is written with its NaN; the console says so and the status is 3.
        {"CB = 0, dragwise", DRAGWISE_EXE, "IN", cbZero, {}, 3,
         {failed,
          " Not finite: Wetted Surface; CR, RF, 1+k1, RAPP, RW, RA, RT, PE, w, REQ.THR at 8 values from 16.000 kn",
          " First value of IN that is not physical: CB (group 1, value 7) = 0: outside (0, 1]; a form coefficient "
          "lies above 0 and at most 1"},
         {"dragwise: warning: not physical: CB (group 1, value 7) = 0",
          "dragwise: warning: not physical: CP = CB / CM = 0"}},
        {"CB = 0, dragwise --check", DRAGWISE_EXE, "IN", cbZero, {"--check"}, 3,
         {"Physical validity: not physical"}, {}},
        {"CB above CM: CP above 1", DRAGWISE_EXE, "IN",
         withLine(container.IN, 1, "232 32.2 19.5 11.8 12.2 900 0.99 0.98 0.78 0.05"), {"--check"}, 3,
         {"  CP = CB / CM = 1.0102: outside (0, 1]; a form coefficient lies above 0 and at most 1"}, {}},
        // Both draughts negative: the run stops on a negative root, status 4.
        {"negative draughts, dragwise", DRAGWISE_EXE, "IN",
         withLine(container.IN, 1, "232 32.2 19.5 -11.8 -12.2 900 0.62 0.98 0.78 0.05"), {}, 4,
         {" Check data for HB, TF, ABT and V."},
         {"dragwise: warning: not physical: TF (group 1, value 4) = -11.8 m: not above 0",
          "dragwise: warning: not physical: TA (group 1, value 5) = -12.2 m"}},
        {"H/T = 1, turnwise", TURNWISE_EXE, "INM", withLine(container.INM, 2, "50 24 0.25 1 2.5 0.012 1 2"), {}, 3,
         {failed, " First value of INM that is not physical: H/T (group 2, value 4) = 1: not above 1; the keel "
                  "would be on the bottom"},
         {"turnwise: warning: not physical: H/T (group 2, value 4) = 1"}},
        {"H/T = 1.2, turnwise --check: below the depth table, the turning circle in shallow water", TURNWISE_EXE,
         "INM", withLine(container.INM, 2, "50 24 0.25 1.2 2.5 0.012 1 2"), {"--check"}, 1,
         {"  H/T       1.2000  outside  (below H/T 1.3 the N'vdot depth table's end value is used)",
          "  H/T       1.2000  outside  (the prediction is for deep water and does not take H/T into account)"},
         {}},
        {"rudder angle 10, turnwise --check: a tactical diameter of 8.9 L", TURNWISE_EXE, "INM",
         withLine(container.INM, 3, "10 1025 1.19E-06 1 1 1"), {"--check"}, 1,
         {"  advance               6.030 Lpp  at most 4.5 Lpp  fails",
          "  tactical diameter     9.057 Lpp  at most 5.0 Lpp  fails"},
         {}},
        {"rudder angle 0, turnwise", TURNWISE_EXE, "INM", withLine(container.INM, 3, "0 1025 1.19E-06 0 1 0"), {}, 3,
         {failed}, {"turnwise: warning: not physical: rudder angle (group 3, value 1) = 0 deg"}},
        // An integer field of asterisks means nothing either.
        {"rudder count -2147483648, turnwise", TURNWISE_EXE, "INM",
         withLine(container.INM, 2, "50 24 0.25 1000 2.5 0.012 2 -2147483648"), {}, 3,
         {failed, " Too wide for its field, printed as asterisks: Number of Rudders = -2147483648"}, {}},
        {"no propeller, turnwise --check", TURNWISE_EXE, "INM", withLine(container.INM, 2, "50 24 0.25 1000 2.5 0.012 0 2"),
         {"--check"}, 3,
         {"  propellers (group 2, value 7) = 0: not a whole number from 1 to 6 propellers"}, {}},
        {"salt water given in t/m3", DRAGWISE_EXE, "IN", withLine(container.IN, 4, "16 2 1.025 1.19E-06"), {"--check"},
         3, {"  rho (group 4, value 3) = 1.025 kg/m3: far outside water (999 fresh to 1030 salt; taken as 900 to 1100 kg/m3)"},
         {}},
    });
}

// Hulls the manoeuvring regressions and the resistance method do not hold:
// each is named, none passes as inside.
TEST(Ships, HullsOutsideTheMethodsAreNamed) {
    // A 12 m planing craft, speeds from Fn 0.60 to 1.10.
    const std::string planingIN = "12 3.4 2.0 0.45 0.65 4 0.38 0.70 0.75 0.05\n0.05 0 0 0 0.8 0 3\n"
                                  "-6.0 0 0 0.5 0.9 1.1 1\n12.7 1.5 1025 1.19E-06\n";
    const std::string planingINM = "12 3.4 0.45 0.65 0.38 -6 0 1\n48 23.2 0.25 1000 1.5 0.01 2 2\n35 1025 1.19E-06 1 1 1\n";
    // A 26.5 m twin-screw tug, L/B 2.55: Clarke's index P does not fit its field.
    const std::string tugINM = "26.5 10.4 3.2 3.8 0.55 -2.0 0 1\n50 12 0.25 1000 2.5 0.012 2 2\n35 1025 1.19E-06 1 1 1\n";
    // A 250 m ship whose tactical diameter is 4.923 LWL, 5.021 Lpp.
    const std::string longINM = withLine(container.INM, 1, "250 27.4 11.8 12.2 0.62 -1.0 0 1");
    runCases({
        {"planing craft, dragwise --check: Fn 0.60 high-speed formulas, Fn 1.03 beyond them, Fn 1.10 planing",
         DRAGWISE_EXE, "IN", planingIN, {"--check"}, 1,
         {"  12.700 kn     0.6023       -  above the sample, high-speed formulas",
          "  21.700 kn     1.0291       -  beyond the high-speed formulas",
          "  23.200 kn     1.1002       -  planing: outside any displacement method",
          "form at Fn 0.40 and the 1984 high-speed formulas, which apply from Fn 0.55 to 1.00",
          "Above Fn 1.00 the high-speed formulas extrapolate: no displacement ship of their data was faster"},
         {}},
        // Falling speeds: the fastest, planing, first.
        {"planing craft, falling speeds, dragwise --check", DRAGWISE_EXE, "IN",
         withLine(planingIN, 4, "23.2 -1.5 1025 1.19E-06"), {"--check"}, 1,
         {"  23.200 kn     1.1002       -  planing: outside any displacement method",
          "A volumetric Froude number V / sqrt(g vol^(1/3)) above 2.5 (L / vol^(1/3) = 5.874) is a planing"},
         {}},
        {"planing craft, turnwise --check", TURNWISE_EXE, "INM", planingINM, {"--check"}, 1,
         {"  L/B       3.5294  outside  (4.00 to 9.00)", "  B/T       6.1818  outside  (2.00 to 4.00)",
          "  FnV       2.6664  planing: outside any displacement method (volumetric Froude number above 2.5)"},
         {}},
        // The bundled example: |C| is 0.197 of the larger product, and its
        // sign is wrong 12.8 % of the time with a 10 % scatter of each
        // derivative; 5 % is the most the check accepts.
        {"bundled example, turnwise --check: the stability verdict unreliable", TURNWISE_EXE, "INM",
         "140.0 21.5 8.0 8.6 0.70 -1.5 0.0 1\n48.5 15.0 0.25 1000.0 2.5 0.012 1 2\n35.0 1025.9 1.1883E-06 1 1 1\n",
         {"--check"}, 1,
         {"  C          1.2308e-05  stable, unreliable",
          "  |C| / larger product 0.197; with a scatter of 10 % of each of N'r, Y'v, Y'r, N'v the sign of C",
          "  is wrong with a probability of 12.8 % (unreliable above 5 %)"},
         {}},
        {"tanker of CB 0.85, turnwise --check", TURNWISE_EXE, "INM", withLine(tanker.INM, 1, "320 58 20.5 21 0.85 3.0 0 1"),
         {"--check"}, 1,
         {"derivatives (Clarke, Gedling and Hine)", "  CB        0.8500  outside  (0.50 to 0.80)",
          "turning circle (Lyster and Knights)"},
         {}},
        {"tug, turnwise --check: L/B outside", TURNWISE_EXE, "INM", tugINM, {"--check"}, 1,
         {"  L/B       2.5481  outside  (4.00 to 9.00)"}, {}},
        // The asterisks of OUT are no success: status 3, the value named.
        {"tug, turnwise: P too wide for its field", TURNWISE_EXE, "INM", tugINM, {}, 3,
         {failed, " Too wide for its field, printed as asterisks: Clarke\"s Turning Index P = 5.48808e+06",
          " Every value of INM is physical; see turnwise --check"},
         {}},
        {"250 m ship, turnwise --check: the tactical diameter fails on Lpp", TURNWISE_EXE, "INM", longINM, {"--check"},
         1, {"  tactical diameter     5.021 Lpp  at most 5.0 Lpp  fails"}, {}},
        // Stern coefficient 10 on a full tanker: a wake fraction and a hull
        // efficiency no ship has.
        {"tanker with stern coefficient 10, dragwise --check", DRAGWISE_EXE, "IN",
         withLine(tanker.IN, 2, "0.02 0 95 8 0 10 1"), {"--check"}, 1,
         {"  w       0.5175 to   0.5221  outside  (ships: 0.0 to 0.5)",
          "  etaH    1.5909 to   1.6065  outside  (ships: 0.9 to 1.5)",
          "  t       0.2323 to   0.2323  inside   (ships: 0.0 to 0.4)"},
         {}},
    });
    // Fn 0.6 and Fn 1.1 of the same craft are told apart; the tug's OUT holds
    // the asterisks the console names.
    testsupport::ScratchDir dir("ships");
    runIn(TURNWISE_EXE, "INM", tugINM, {}, dir);
    EXPECT_TRUE(contains(readFile(dir / "OUT"), "P =**********\r\n"));
}

// The library: a hull record of the container ship and the propeller tasks a
// merchant ship needs, which tasks 1 and 2 refuse; each call and its check.
const std::string containerTMP =
    "232\n32.2\n11.8\n12.2\n0\n0\n-1.0\n0.62\n0\n0.78\n0.98\n40\n20\n5.5\n0\n1.025\n1.19\n0\n1\n1.0\n150\n0\n";
const std::string containerTask1 = "24\n1900\n1\n8.0\n0.3\n1025\n0.25\n0.18\n1\n1\n1\n1\n1\n5\n0.8\n";
const std::string containerTask2 =
    "45000\n90\n1\n1025\n0.25\n0.18\n1\n1\n0.98\n1\n1\n5\n0.8\n1\n24\n18\n20\n22\n24\n26\n900\n1150\n1450\n1900\n2500\n";
// A tug's task 2: its resistance curve ends at 14.3 kn, the iterations run
// on to 18 kn.
const std::string tugTask2 =
    "1500\n250\n2\n1025\n0.2\n0.2\n1\n1\n0.98\n1\n1\n4\n0.7\n1\n12\n9\n10.5\n12\n13.2\n14.3\n40\n55\n75\n95\n120\n";
const char* const tugBeyondCurve =
    "RES2.tsk lines 2 and 3 (V from 16.000 to 18.079 kn) outside the resistance curve, 9.000 to 14.300 kn: R is "
    "extrapolated in a straight line";
const std::string containerTask3 = "7.8\n0.8\n0.95\n0.9\n5\n1\n1\n90\n0.25\n0.18\n0\n1\n1\n1\n1025\n";

// Several cases pass a bare --check without a task number, so the name in file is what tells the
// call which task is meant. As in ProgramCase, an empty err list demands an empty standard error.
struct CallCase {
    const char* what;
    const char* file;
    std::string bytes;
    // Written as one string and split into separate arguments just before the call.
    std::string args;
    int status;
    std::vector<std::string> out;  // parts of standard output
    std::vector<std::string> err;  // parts of standard error
};

TEST(Ships, TheLibraryNamesRefusalsAndNumbersThatMeanNothing) {
    const CallCase cases[] = {
        {"container ship, hcresist", "TMP.txt", containerTMP, "hcresist 24", 0, {}, {}},
        {"container ship, its check", "TMP.txt", containerTMP, "--check 24", 0,
         {"The hull fits: D cargo liners", "  12.3467 m/s   0.2588    0.30  inside"}, {}},
        {"negative draughts, hcresist", "TMP.txt", withLine(withLine(containerTMP, 3, "-11.8"), 4, "-12.2"),
         "hcresist 24", 1, {},
         {"hcresist: warning: not physical: Tf (TMP.txt line 3) = -11.8 m: not above 0",
          "hcresist: not finite: BR, Rf, Rw, Rb at 5 values from 8.6427 m/s (resist.dat lines 1 to 5", "first value that is not physical: Tf (TMP.txt line 3)"}},
        {"task 1 of a merchant ship, refused", "TMP1.tsk", containerTask1, "hcpropel 1", 1, {},
         {"hcpropel: task 1 refused its input: v·R = 23 457 kW is 2500 or more: task 1 covers propellers below "
          "that; RES1.tsk holds zeros",
          "RES1.tsk holds only zeros"}},
        {"task 1 of a merchant ship, its check", "TMP1.tsk", containerTask1, "--check", 1,
         {"  refused: v·R = 23 457 kW is 2500 or more: task 1 covers propellers below that; the task writes zeros"},
         {}},
        {"task 2 of a merchant ship, refused", "TMP2.tsk", containerTask2, "hcpropel 2", 1, {},
         {"hcpropel: task 2 refused its input: P* = 45 000 kW is 5000 or more: task 2 covers powers below that"}},
        {"task 2 of a merchant ship, its check", "TMP2.tsk", containerTask2, "--check", 1,
         {"  refused: P* = 45 000 kW is 5000 or more"}, {}},
        {"tug's task 2 beyond its resistance curve: a warning, RES2.tsk written", "TMP2.tsk", tugTask2, "hcpropel 2", 0,
         {}, {std::string("hcpropel: task 2: warning: ") + tugBeyondCurve}},
        {"tug's task 2 beyond its resistance curve, its check", "TMP2.tsk", tugTask2, "--check", 1,
         {std::string("  resistance curve: outside: ") + tugBeyondCurve}, {}},
        {"tug's task 2 starting below its resistance curve", "TMP2.tsk", withLine(withLine(tugTask2, 1, "300"), 15, "8.5"),
         "hcpropel 2", 0, {},
         {"hcpropel: task 2: warning: RES2.tsk line 1 (V = 8.500 kn) outside the resistance curve, 9.000 to 14.300 kn"}},
        {"example task 2 on its resistance curve, its check", "TMP2.tsk", withLine(tugTask2, 1, "300"), "--check", 0,
         {"  resistance curve: every speed of the iterations lies on it (inside)"}, {}},
        {"task 3 beyond the zero-thrust J, its check", "TMP3.tsk", containerTask3, "--check", 1,
         {"  J     0.6300 to 1.1700  outside  (KT falls to zero at J = "}, {}},
        {"task 3 with no propeller's wake, its check", "TMP3.tsk", withLine(containerTask3, 9, "1.2"), "--check", 3,
         {"    w (TMP3.tsk line 9) = 1.2: 1 or more; the propeller would get no inflow or give no thrust"}, {}},
    };
    // Only task 2 reads a resistance curve, and only when it runs.
    for (const auto& [file, bytes] : {std::pair{"TMP2.tsk", containerTask2}, {"TMP3.tsk", containerTask3},
                                      {"TMP1.tsk", containerTask1}}) {
        testsupport::ScratchDir dir("ships-call");
        writeFile(dir / file, bytes);
        EXPECT_FALSE(contains(testsupport::callExport(dir.path, {"--check"}).out, "resistance curve")) << file;
    }
    for (const CallCase& c : cases) {
        testsupport::ScratchDir dir("ships-call");
        writeFile(dir / c.file, c.bytes);
        const testsupport::Run r = testsupport::callExport(dir.path, testsupport::words(c.args));
        EXPECT_EQ(r.status, c.status) << c.what << "\n" << r.out << r.err;
        for (const std::string& part : c.out) EXPECT_TRUE(contains(r.out, part)) << c.what << ": " << part << "\n" << r.out;
        if (c.err.empty()) {
            EXPECT_EQ(r.err, "") << c.what;
        }
        for (const std::string& part : c.err) EXPECT_TRUE(contains(r.err, part)) << c.what << ": " << part << "\n" << r.err;
    }
}

// A refused task whose zeros could not be written says why it refused, but
// not that its result file holds zeros: the old file (here a directory in
// the way) is left as it was.
TEST(Ships, ARefusalClaimsNoZerosItCouldNotWrite) {
    testsupport::ScratchDir dir("ships-call");
    writeFile(dir / "TMP2.tsk", containerTask2);
    // A directory under the result's name can't be opened for writing, even by a user with full
    // rights, for whom a read-only file would not be an obstacle.
    testsupport::fs::create_directory(dir / "RES2.tsk");
    const testsupport::Run r = testsupport::callExport(dir.path, {"hcpropel", "2"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(contains(r.err, "hcpropel: task 2 refused its input: P* = 45 000 kW is 5000 or more")) << r.err;
    // This is the wording that task 1's refusal uses in the table above once its zeros are on
    // disk.
    EXPECT_FALSE(contains(r.err, "holds zeros")) << r.err;
    EXPECT_TRUE(testsupport::fs::is_directory(dir / "RES2.tsk"));
}

}  // namespace

namespace {

// turnwise --check reads INM as a run does: its input errors, on standard
// error, with status 2; no file is written.
TEST(Ships, TurnwiseCheckInputErrorsAsARunReportsThem) {
    // The present flag decides whether INM is written at all; the empty inm of the first case is
    // not used.
    struct Case {
        const char* what;
        bool present;
        std::string inm;
    } cases[] = {{"no INM", false, ""}, {"short", true, "232 32.2 11.8 12.2 0.62 -1.0 0 1\n"},
                 {"not a number", true, "232 32.2 11.8 12.2 0.6x2 -1.0 0 1\n"}};
    for (const Case& c : cases) {
        // Two directories keep the run's files out of the listing that is compared for the check.
        testsupport::ScratchDir runDir("turnwise-run"), checkDir("turnwise-check");
        if (c.present) {
            writeFile(runDir / "INM", c.inm);
            writeFile(checkDir / "INM", c.inm);
        }
        const testsupport::Run run = testsupport::runProgram({TURNWISE_EXE}, runDir.path, "\n");
        // Taken after INM is in place, so the input itself does not count as a difference.
        const auto before = checkDir.contents();
        const testsupport::Run check = testsupport::runProgram({TURNWISE_EXE, "--check"}, checkDir.path);
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_EQ(check.status, 2) << c.what;
        EXPECT_EQ(check.out, "") << c.what;
        // The same message travels on different streams: the run prints it on standard output, the
        // check on standard error. The texts must be equal to the byte, while the statuses differ,
        // 1 for the run and 2 for the check.
        EXPECT_EQ(check.err, run.out) << c.what;
        EXPECT_EQ(checkDir.contents(), before) << c.what;
    }
}

}  // namespace
