// The verdicts the results carry: the programs' --check for the same values,
// the line that gives each, and the results and inputs that are not finite
// numbers named as errors.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <random>
#include <string>

#include "dragwise/check.h"
#include "dragwise/input.h"
#include "navcalc/check.h"
#include "navcalc/navcalc_check.h"
#include "navcalc/tests/table_verdict.h"
#include "navcalc/dragwise.h"
#include "navcalc/exfactor.h"
#include "navcalc/openwater.h"
#include "navcalc/propeller.h"
#include "navcalc/resistance.h"
#include "navcalc/turnwise.h"
#include "seacalc/propel/task_lists.h"
#include "seacalc/resist/hull_record.h"
#include "tests/support/files.h"
#include "turnwise/check.h"
#include "turnwise/input.h"

namespace {

namespace fs = std::filesystem;
using navcalc::ImoVerdict;
using navcalc::Verdict;

// The build must define NAVCALC_EXAMPLES as the directory of the bundled examples.
const fs::path examples = NAVCALC_EXAMPLES;

// The bundled record that the dragwise tests start from, each changing a few values. A failed read
// is reported but does not stop the test, so look at this failure first when others follow it.
navcalc::dragwise::PowerInput exampleIN() {
    navcalc::dragwise::PowerInput in;
    std::string error;
    EXPECT_TRUE(dragwise::readPowerInput(testsupport::readFile(examples / "dragwise/bare/IN"), in, error)) << error;
    return in;
}

navcalc::turnwise::ManoeuvringInput exampleINM() {
    navcalc::turnwise::ManoeuvringInput in;
    std::string error;
    EXPECT_TRUE(turnwise::readManoeuvringInput(testsupport::readFile(examples / "turnwise/bare/INM"), in, error))
        << error;
    return in;
}

// The verdict and the error are separate: the verdict tells which input is impossible, the error
// which results could not be computed. Both must be set for the same design.
TEST(Verdicts, DragwiseOfAHullWithoutBlockCoefficientIsNotPhysicalAndItsNaNsAreAnError) {
    navcalc::dragwise::PowerInput in = exampleIN();
    in.CB = 0;
    const navcalc::dragwise::PowerResult r = navcalc::dragwise::power(in);
    EXPECT_FALSE(std::isfinite(r.table[0].PE));
    EXPECT_EQ(r.check.verdict, Verdict::NotPhysical);
    // rfind with position 0 can match only at the start, so a result of 0 means "begins with". The
    // rest of the line may change without failing the test.
    EXPECT_EQ(r.check.reason.rfind("CB (group 1, value 7) = 0: outside (0, 1]", 0), 0u) << r.check.reason;
    EXPECT_EQ(r.check.error.rfind("not a finite number: ", 0), 0u) << r.check.error;
    EXPECT_NE(r.check.error.find("PE"), std::string::npos) << r.check.error;
    EXPECT_EQ(r.check.imo, ImoVerdict::None);
}

// Whole texts are compared: a bad input is named alone. power looks for bad results after the
// verdict, so an input error already set has to survive that step.
TEST(Verdicts, AnInputThatIsNotAFiniteNumberIsAnErrorNamingIt) {
    navcalc::dragwise::PowerInput in = exampleIN();
    in.TA = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(navcalc::dragwise::power(in).check.error, "TA: nan is not a finite number");
    navcalc::turnwise::ManoeuvringInput m = exampleINM();
    m.Vk = std::numeric_limits<float>::infinity();
    EXPECT_EQ(navcalc::turnwise::manoeuvring(m).check.error, "Vk: inf is not a finite number");
    EXPECT_EQ(navcalc::openwater::check(1, -std::numeric_limits<float>::infinity(), 1, 0.55f, 4).error,
              "J: -inf is not a finite number");
    // A line of TMPke.txt that holds no named value, by its number.
    navcalc::exfactor::ExtFactorRecord r{};
    r.conditions[9] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(navcalc::exfactor::check(r, 7.5).error, "conditions line 10: nan is not a finite number");
    // The first bad value is cleared again, so that the hull group is the only thing left to name.
    r.conditions[9] = 0, r.hullGroup[0] = std::numeric_limits<float>::infinity();
    EXPECT_EQ(navcalc::exfactor::check(r, 7.5).error, "hull group line 1: inf is not a finite number");
}

TEST(Verdicts, DragwiseSpeedsAboveTheSampleAndAHullOfNoShipType) {
    navcalc::dragwise::PowerInput in = exampleIN();
    const navcalc::dragwise::PowerResult inside = navcalc::dragwise::power(in);
    EXPECT_EQ(inside.check.verdict, Verdict::Inside) << inside.check.table;
    EXPECT_EQ(inside.check.reason, "");
    EXPECT_EQ(inside.check.error, "");
    in.V1 = 33, in.dV = 0.5;  // Fn 0.46 to 0.50 on 140 m
    const navcalc::Check fast = navcalc::dragwise::check(in);
    EXPECT_EQ(fast.verdict, Verdict::AboveSample) << fast.table;
    // Of several lines with the worst verdict the first gives the reason, here the starting speed
    // of 33 knots: its Fn of 0.4582 is over the limit of 0.45.
    EXPECT_EQ(fast.reason, "33.000 kn 0.4582 0.45 above the sample, interpolated");
    in = exampleIN();
    in.CB = 0.85f, in.CM = 0.99f;
    const navcalc::Check full = navcalc::dragwise::check(in);
    // The speeds are those of the example, so it is the fuller hull alone that moves the verdict
    // from Inside to Outside.
    EXPECT_EQ(full.verdict, Verdict::Outside) << full.table;
    EXPECT_EQ(full.reason, "The hull fits no ship type: outside the data");
}

TEST(Verdicts, TurnwiseStabilityImoAndAHullWithoutBlockCoefficient) {
    // The bundled example's C is 0.197 of its larger product: its sign is wrong
    // in about 13 % of ships within the derivatives' scatter.
    EXPECT_EQ(navcalc::turnwise::check(exampleINM()).verdict, Verdict::Unreliable);
    // With G 3 % of L forward of amidships C is 0.325 of it: inside.
    navcalc::turnwise::ManoeuvringInput in = exampleINM();
    // This change is repeated further down wherever a test needs a design that is Inside to begin
    // with.
    in.LCG = 3;
    const navcalc::turnwise::ManoeuvringResult base = navcalc::turnwise::manoeuvring(in);
    EXPECT_EQ(base.check.verdict, Verdict::Inside) << base.check.table;
    EXPECT_EQ(base.check.imo, ImoVerdict::Meets);
    // C is a few per cent of its products: its sign is not given by the data.
    in.CB = 0.75f, in.LCG = -3;
    const navcalc::Check unreliable = navcalc::turnwise::check(in);
    EXPECT_EQ(unreliable.verdict, Verdict::Unreliable) << unreliable.table;
    // The reason must be the line on C itself, not another line of the table.
    EXPECT_EQ(unreliable.reason.rfind("C ", 0), 0u) << unreliable.reason;
    EXPECT_NE(unreliable.reason.find("unreliable"), std::string::npos);
    // A turn at 5 degrees of rudder is wide: the IMO diameters fail.
    in = exampleINM();
    in.LCG = 3, in.delta = 5;
    const navcalc::Check wide = navcalc::turnwise::check(in);
    EXPECT_EQ(wide.imo, ImoVerdict::Fails) << wide.table;
    EXPECT_NE(wide.imoReason.find("fails"), std::string::npos);
    EXPECT_EQ(wide.verdict, Verdict::Inside) << "the IMO verdict is apart from the ranges";
    in = exampleINM();
    // A ship of 60 m is below the 100 m from which the IMO manoeuvring standards generally apply,
    // so the criteria are neither met nor failed.
    in.L = 60, in.B = 10, in.TF = in.TA = 3.5f, in.Vk = 10;
    EXPECT_EQ(navcalc::turnwise::check(in).imo, ImoVerdict::NotApplicable);
    // CB 0 gives a turning circle with finite numbers that mean nothing.
    in = exampleINM();
    in.CB = 0;
    const navcalc::turnwise::ManoeuvringResult nonsense = navcalc::turnwise::manoeuvring(in);
    // The numbers being finite, no error would point to this design; the verdict has to do it.
    EXPECT_EQ(nonsense.check.verdict, Verdict::NotPhysical);
    EXPECT_EQ(nonsense.check.reason.rfind("CB (group 1, value 5) = 0", 0), 0u) << nonsense.check.reason;
}

// The host files of the records, nine digits a value.
std::string inFile(const navcalc::dragwise::PowerInput& in) {
    // The 28 values stand in groups of 10, 7, 7 and 4, in the order the reader takes them: CB is
    // value 7 of group 1, as the reasons name it. Nine significant digits bring a float back
    // exactly, so the program checks the very values of the record. A float printed so takes at
    // most 15 characters, and 28 of 16 with the separator make 448, within the 1024.
    char text[1024];
    std::snprintf(text, sizeof text,
                  "%.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g\n%.9g %.9g %.9g %.9g %.9g %.9g %d\n"
                  "%.9g %.9g %.9g %.9g %.9g %.9g %d\n%.9g %.9g %.9g %.9g\n",
                  in.L, in.B, in.DB, in.TF, in.TA, in.ADH, in.CB, in.CM, in.CWP, in.margin, in.XAPP, in.BTO, in.ABT,
                  in.hB, in.AT, in.Cstern, in.propType, in.lcb, in.S, in.iE, in.D, in.AEA0, in.PD, in.waterType, in.V1,
                  in.dV, in.rho, in.nu);
    return text;
}

std::string inmFile(const navcalc::turnwise::ManoeuvringInput& in) {
    // Groups of 8, 8 and 6 values, with CB as value 5 of the first. The whole numbers must keep %d
    // and the floats %.9g, since snprintf cannot convert between them.
    char text[1024];
    std::snprintf(text, sizeof text,
                  "%.9g %.9g %.9g %.9g %.9g %.9g %.9g %d\n%.9g %.9g %.9g %.9g %.9g %.9g %d %d\n"
                  "%.9g %.9g %.9g %d %d %d\n",
                  in.L, in.B, in.TF, in.TA, in.CB, in.LCG, in.AR, in.waterType, in.XR, in.Vk, in.K33, in.HT, in.TE,
                  in.ABOW, in.propellerCount, in.sternOrRudders, in.delta, in.rho, in.nu, in.criteriaOption,
                  in.turningOption, in.stateOption);
    return text;
}

// Varied designs: the verdict is the one the program's --check gives for the
// same file (its exit status), the reason one of the check's lines.
TEST(Verdicts, AgreeWithTheProgramsChecksOnVariedDesigns) {
    // A fixed seed repeats the same designs on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(20270104);
    std::uniform_real_distribution<float> unit(0, 1);
    for (int i = 0; i < 60; ++i) {
        navcalc::dragwise::PowerInput in = exampleIN();
        // CB runs from 0.4 to 1, B from 10 to 40 and V1 from 0 to 30; the other values stay those
        // of the example.
        in.CB = 0.4f + 0.6f * unit(random), in.B = 10 + 30 * unit(random), in.V1 = 30 * unit(random);
        const navcalc::Check c = navcalc::dragwise::check(in);
        const dragwise::InputCheck program = dragwise::checkPowerInput(inFile(in));
        EXPECT_EQ(c.table, program.table);
        // Only Inside and NotPhysical are compared with the program's outcome; the finer verdicts
        // between them are compared in the next test, by way of the table.
        EXPECT_EQ(c.verdict == Verdict::Inside, program.outcome == dragwise::InputCheck::Inside) << c.table;
        EXPECT_EQ(c.verdict == Verdict::NotPhysical, program.outcome == dragwise::InputCheck::NotPhysical) << c.table;
        // A reason is given exactly when the verdict is not Inside.
        EXPECT_EQ(c.reason.empty(), c.verdict == Verdict::Inside) << c.table;
    }
    for (int i = 0; i < 30; ++i) {
        navcalc::turnwise::ManoeuvringInput in = exampleINM();
        // CB reaches 1.1 here, above the physical limit of 1, so the draws can also give designs
        // that are not physical.
        in.CB = 0.3f + 0.8f * unit(random), in.HT = 1 + 3 * unit(random), in.Vk = 5 + 25 * unit(random);
        in.delta = 5 + 30 * unit(random);
        const navcalc::Check c = navcalc::turnwise::check(in);
        const turnwise::InputCheck program = turnwise::checkManoeuvringInput(inmFile(in));
        EXPECT_EQ(c.table, program.table);
        // The program counts a failed IMO criterion as not inside, while the C++ interface keeps
        // it in imo. The two have to be joined before they can be compared.
        EXPECT_EQ(c.verdict == Verdict::Inside && c.imo != ImoVerdict::Fails,
                  program.outcome == turnwise::InputCheck::Inside)
            << c.table;
        EXPECT_EQ(c.verdict == Verdict::NotPhysical, program.outcome == turnwise::InputCheck::NotPhysical) << c.table;
        EXPECT_NE(c.imo, ImoVerdict::None);
    }
}

// The verdict a check keeps as it writes its lines, for a result and for
// the check function, is the one its table gives read line by line, on
// designs varied over every verdict.
TEST(Verdicts, KeptAsTheCheckWritesThemAreThoseOfItsTableRead) {
    std::mt19937 random(20270105);
    // Every call draws from the same generator, so adding, removing or moving one changes all the
    // designs after it. The commas between the assignments below are comma operators, which fix
    // the order of the draws from left to right.
    auto within = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    // Counts the designs by the verdict's number, so the array needs an element for each verdict
    // of the enum.
    int seen[5] = {};
    for (int i = 0; i < 3000; ++i) {
        navcalc::dragwise::PowerInput in = exampleIN();
        // Types 1, 2 and 3 in turn. As the two kinds of design below alternate, each type meets
        // both kinds within six rounds.
        in.propType = 1 + i % 3;
        if (i % 2 == 0) {
            // Near the example, slow to fast.
            in.L *= within(0.9f, 1.1f), in.CB *= within(0.95f, 1.05f), in.V1 = within(4, 30), in.dV = within(0, 1.5f);
        } else {
            // Any hull, speed and propeller, some of them no ship's.
            in.L = within(10, 400), in.B = in.L / within(2.5f, 11), in.TF = in.B / within(1.5f, 5);
            // The upper ends of CB and CM lie above 1 on purpose of the range: a coefficient over
            // 1 is no ship's.
            in.TA = in.TF * within(0.8f, 1.3f), in.CB = within(0.3f, 1.05f), in.CM = within(0.8f, 1.02f);
            in.CWP = within(0.6f, 0.95f), in.lcb = within(-5, 5), in.ABT = within(-1, 30), in.hB = within(0, 8);
            // The cast leaves 0 to 3, so Cstern is -10, -5, 0 or 5: a draw of 2.7 becomes 2, then
            // 10, then 0.
            in.AT = within(0, 20), in.Cstern = float(int(within(0, 4)) * 5 - 10);
            in.D = within(-0.5f, 9), in.AEA0 = within(0.3f, 1.2f), in.PD = within(0.4f, 1.6f);
            // The density is 800 only where i is a multiple of 97. In this branch i is odd, which
            // leaves 15 such designs of the 3000.
            in.V1 = within(-2, 40), in.dV = within(-1, 6), in.rho = i % 97 ? 1025.9f : 800;
        }
        const dragwise::InputCheck program = dragwise::checkPowerInput(inFile(in));
        // Without a table there is nothing to compare, so an input error ends the test here.
        ASSERT_NE(program.outcome, dragwise::InputCheck::InputError) << program.error;
        // The expected verdict: the program's outcome and its finished table are judged as the
        // check judges its own lines, with no input error passed on.
        const navcalc::Check read = navcalc::detail::judged(
            {false, "", program.outcome == dragwise::InputCheck::NotPhysical,
             program.outcome == dragwise::InputCheck::Inside},
            program.table);
        const navcalc::Check kept = navcalc::dragwise::check(in);
        EXPECT_EQ(kept.table, program.table);
        EXPECT_EQ(kept.verdict, read.verdict) << program.table;
        EXPECT_EQ(kept.reason, read.reason) << program.table;
        // power has its verdict made without keeping the table, and from the speeds it has
        // computed. Verdict and reason must not depend on either.
        const navcalc::dragwise::PowerResult result = navcalc::dragwise::power(in);
        EXPECT_EQ(result.check.verdict, read.verdict) << program.table;
        EXPECT_EQ(result.check.reason, read.reason) << program.table;
        // Only the check function returns the table; a result leaves it empty.
        EXPECT_TRUE(result.check.table.empty());
        ++seen[int(read.verdict)];
    }
    // Agreement means little if nearly all designs fall under one verdict, so more than 100 of
    // each are required. Unreliable is not asked for here; in these tests it comes from turnwise.
    for (Verdict v : {Verdict::Inside, Verdict::AboveSample, Verdict::Outside, Verdict::NotPhysical})
        EXPECT_GT(seen[int(v)], 100) << navcalc::verdictText(v);
}

TEST(Verdicts, OpenWaterHasNoEfficiencyWithoutThrustOrGoingAstern) {
    // At P/D 1.0 an advance ratio of 1.2 is past the point where thrust ends, so KT is zero or
    // negative and eta0 is NaN.
    const navcalc::openwater::OpenWaterPoint beyond = navcalc::openwater::characteristics(1, 1.2f, 1.0f, 0.55f, 4);
    EXPECT_LE(beyond.KT, 0);
    EXPECT_TRUE(std::isnan(beyond.eta0));
    const navcalc::Check noThrust = navcalc::openwater::check(1, 1.2f, 1.0f, 0.55f, 4);
    EXPECT_EQ(noThrust.verdict, Verdict::Outside);
    EXPECT_EQ(noThrust.reason.rfind("KT ", 0), 0u) << noThrust.reason;
    // The missing efficiency is expected here and must not be reported as a number that is not
    // finite.
    EXPECT_EQ(noThrust.error, "");
    // KT is positive this time, so it is the negative J alone that takes the efficiency away.
    const navcalc::openwater::OpenWaterPoint astern = navcalc::openwater::characteristics(1, -0.1f, 1.0f, 0.55f, 4);
    EXPECT_GT(astern.KT, 0);
    EXPECT_TRUE(std::isnan(astern.eta0));
    EXPECT_EQ(navcalc::openwater::check(1, -0.1f, 1.0f, 0.55f, 4).verdict, Verdict::NotPhysical);
    // Bollard pull and a working point keep their efficiency.
    EXPECT_EQ(navcalc::openwater::characteristics(1, 0, 1.0f, 0.55f, 4).eta0, 0);
    const navcalc::openwater::OpenWaterPoint working = navcalc::openwater::characteristics(1, 0.6f, 1.0f, 0.55f, 4);
    EXPECT_GT(working.eta0, 0.5f);
    const navcalc::Check point = navcalc::openwater::check(1, 0.6f, 1.0f, 0.55f, 4);
    EXPECT_EQ(point.verdict, Verdict::Inside);
    EXPECT_EQ(point.table.rfind("Propeller series 1 at J 0.6000, P/D 1.0000\n", 0), 0u) << point.table;
    // The same point with P/D raised from 1.0 to 1.6 leaves the data, which shows that the pitch
    // is judged too.
    EXPECT_EQ(navcalc::openwater::check(1, 0.6f, 1.6f, 0.55f, 4).verdict, Verdict::Outside);
}

TEST(Verdicts, TheResistanceCoefficientsAreNamedForWhatTheyAre) {
    navcalc::resistance::HullRecord hull;
    std::string error;
    // ASSERT and not EXPECT, because the calculation below would mean nothing on a hull that was
    // not read.
    ASSERT_TRUE(seacalc::readHullRecord("TMP.txt", testsupport::readFile(examples / "seacalc/bare/TMP.txt"), hull,
                                        error))
        << error;
    const navcalc::resistance::ResistanceResult r = navcalc::resistance::atDesignSpeed(hull, 15);
    ASSERT_EQ(r.points.size(), 5u);
    for (const navcalc::resistance::ResistancePoint& p : r.points) {
        // Half the density times speed squared times wetted surface. The product is formed in
        // double and rounded to float once; the exact comparisons of CT and CBulb below depend on
        // this rounding, so rearranging it can fail them in the last digit.
        const double q = double(float(double(p.v) * p.v * r.hull.Ro * 0.5f * r.hull.S));
        EXPECT_EQ(p.CT, float(double(p.BR) / q));
        // CR holds CA and CAPP: column 13 counts them twice.
        EXPECT_NEAR(p.CSUM - p.CT, p.CA + p.CAPP, 1e-6 * p.CT);
        EXPECT_EQ(p.CBulb, float(double(p.Rb) / q));
    }
    // Stops the build if the size of a point is no longer a whole number of floats.
    static_assert(sizeof(navcalc::resistance::ResistancePoint) % sizeof(float) == 0);
    EXPECT_EQ(r.check.error, "");
    // The list holds one moderate speed and one very high one, 20 m/s or about 39 knots. The
    // reason has to name the second, as its verdict is the worse.
    const navcalc::Check listed = navcalc::resistance::check(hull, std::vector<float>{7.7f, 20.0f});
    EXPECT_EQ(listed.verdict, Verdict::AboveSample) << listed.table;
    EXPECT_EQ(listed.reason.rfind("20.000 m/s", 0), 0u) << listed.reason;
    // The hull once, then the speeds of the list.
    const std::string types = "Ship types (Holtrop and Mennen data)";
    // The first and the last place of the heading differ if it appears twice, which would mean the
    // hull was written again for each speed.
    EXPECT_EQ(listed.table.find(types), listed.table.rfind(types)) << listed.table;
    EXPECT_NE(listed.table.find("the speeds of the list, in m/s\n"), std::string::npos) << listed.table;
    EXPECT_EQ(listed.table.find("the speeds are not checked"), std::string::npos) << listed.table;
}

TEST(Verdicts, ResultsOfAViscosityOfZeroAreAnErrorNamingThem) {
    navcalc::resistance::HullRecord hull;
    std::string error;
    ASSERT_TRUE(seacalc::readHullRecord("TMP.txt", testsupport::readFile(examples / "seacalc/bare/TMP.txt"), hull,
                                        error))
        << error;
    // Re divides by the viscosity, so zero makes it infinite at every speed.
    hull.Nu = 0;
    const navcalc::resistance::ResistanceResult r = navcalc::resistance::atDesignSpeed(hull, 15);
    // A quantity that fails at several speeds is named once, with the number of values and the
    // first speed. The design speed of 15 knots is about 7.72 m/s, and the first of its five
    // points lies at about 0.7 of that, 5.402 m/s. Only Re is named, so the other quantities must
    // stay finite.
    EXPECT_EQ(r.check.error, "not a finite number: Re at 5 values from 5.402 m/s");
    EXPECT_EQ(r.check.verdict, Verdict::NotPhysical);
    EXPECT_EQ(r.check.reason.rfind("Nu (TMP.txt line 17) = 0 m2/s", 0), 0u) << r.check.reason;
}

TEST(Verdicts, ATaskValueThatIsNotAFiniteNumberIsNamed) {
    // TMP2.tsk, one value a line.
    const std::string text = testsupport::readFile(examples / "seacalc/bare/TMP2.tsk");
    // Fifteen single values, then five of Vc and five of Rc.
    float v[25];
    size_t at = 0;
    for (float& value : v) {
        // stof reads the number at the start of the rest of the text and ignores what follows it;
        // the next line then moves past the line break.
        value = std::stof(text.substr(at));
        at = text.find('\n', at) + 1;
    }
    // The values are placed by position, so the order of the members in Task2Input has to match
    // the order of the file.
    navcalc::propeller::Task2Input in{v[0], v[1], v[2],  v[3],  v[4],  v[5],  v[6],  v[7],
                                      v[8], v[9], v[10], v[11], v[12], v[13], v[14], {}, {}};
    // v[15] to v[19] go to Vc and v[20] to v[24] to Rc.
    for (int i = 0; i < 5; ++i) in.Vc[i] = v[15 + i], in.Rc[i] = v[20 + i];
    // The unchanged record must have no error, or the ones expected below would prove nothing.
    EXPECT_EQ(navcalc::propeller::check(in).error, "");
    for (int i = 0; i < 5; ++i) {
        // A new copy each round, so that exactly one element is bad and its number in the message
        // can be trusted to come from it.
        navcalc::propeller::Task2Input broken = in;
        broken.Vc[i] = std::numeric_limits<float>::quiet_NaN();
        EXPECT_EQ(navcalc::propeller::task2(broken).check.error,
                  "Vc" + std::to_string(i + 1) + ": nan is not a finite number");
    }
}

// Each task's record is checked as its own task file.
template <class Task>
void expectCheckedAsTask(const common::InputList<Task>& list, int task) {
    // The type of the list decides which record is filled and, below, which overload of check is
    // called.
    Task in;
    std::string error;
    const std::string file = list.file;
    // Every value of the list must have been read. A failed ASSERT leaves only this helper, so the
    // other tasks are still tried; it also needs the helper to return void.
    ASSERT_EQ(common::readInputValues(list, file, testsupport::readFile(examples / "seacalc/bare" / file), in, error),
              common::valueCount(list))
        << error;
    const navcalc::Check c = navcalc::propeller::check(in);
    // The first line of the table names the file and the task, as in "TMP2.tsk (task 2)", which
    // shows that the right list was used.
    EXPECT_EQ(c.table.rfind(file + " (task " + std::to_string(task) + ")\n", 0), 0u) << c.table;
}

// A check that used another task's list would show the wrong file name or task number in its first
// line.
TEST(Verdicts, EachTaskRecordIsCheckedAsItsFile) {
    expectCheckedAsTask(seacalc::task1List, 1);
    expectCheckedAsTask(seacalc::task2List, 2);
    expectCheckedAsTask(seacalc::task3List, 3);
}

}  // namespace
