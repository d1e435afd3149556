// The verdict each check keeps as it writes its lines, with and without its
// table, is the one its printed table gives read line by line: on a few
// thousand varied designs per calculation, over every verdict.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "common/applicability.h"
#include "common/single.h"
#include "common/units.h"
#include "navcalc/exfactor.h"
#include "navcalc/navcalc_check.h"
#include "navcalc/openwater.h"
#include "navcalc/propeller.h"
#include "navcalc/resistance.h"
#include "navcalc/tests/table_verdict.h"
#include "navcalc/turnwise.h"
#include "seacalc/check/exchange_check.h"
#include "seacalc/exfact/extfactor_record.h"
#include "seacalc/propel/readers.h"
#include "seacalc/propel/task2.h"
#include "seacalc/resist/hcresist.h"
#include "seacalc/resist/hull_record.h"
#include "tests/support/files.h"
#include "turnwise/check.h"
#include "turnwise/input.h"

namespace {

namespace fs = std::filesystem;
using navcalc::Check;
using navcalc::ImoVerdict;
using navcalc::Verdict;

// NAVCALC_EXAMPLES comes from the build as a macro. The hull, external factor and propeller task
// examples are read from this folder, while the manoeuvring test builds its own path under
// turnwise/bare.
const fs::path bare = fs::path(NAVCALC_EXAMPLES) / "seacalc/bare";

// A seeded source of input values. Each test makes its own with a literal seed, so a failing
// design comes back on a rerun with the same standard library. The draws form one sequence:
// adding, removing or reordering one changes every later design of that test, and with it the
// counts that expectSeen requires.
class Designs {
public:
    explicit Designs(unsigned seed) : random_(seed) {}
    float within(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }
    // Both ends are included, so whole(1, 9) can give 1 and 9. The value comes back as a float, as
    // many input fields are reals; callers that need an integer cast it.
    float whole(int lo, int hi) { return float(std::uniform_int_distribution<int>(lo, hi)(random_)); }

private:
    std::mt19937 random_;
};

// The verdicts and reasons of a check kept with its table, kept without it
// (a result's), and read from the table, for the outcome the program gives.
void expectKeptAsRead(const Check& kept, const Check& verdictOnly, const navcalc::detail::Outcome& outcome,
                      int (&seen)[5]) {
    // The expected side: judged gets only the outcome and the table's text, so reason and IMO
    // verdict are compared with what those two yield. The table is added to each failure message,
    // as it shows which lines led to the verdict.
    const Check read = navcalc::detail::judged(outcome, kept.table);
    EXPECT_EQ(kept.verdict, read.verdict) << kept.table;
    EXPECT_EQ(kept.reason, read.reason) << kept.table;
    EXPECT_EQ(kept.imo, read.imo) << kept.table;
    EXPECT_EQ(kept.imoReason, read.imoReason) << kept.table;
    EXPECT_EQ(verdictOnly.verdict, read.verdict) << kept.table;
    EXPECT_EQ(verdictOnly.reason, read.reason) << kept.table;
    EXPECT_EQ(verdictOnly.imo, read.imo) << kept.table;
    EXPECT_EQ(verdictOnly.imoReason, read.imoReason) << kept.table;
    // The check inside a calculation's result carries no table, yet it must reach the same
    // verdicts and reasons as the one that wrote its lines out.
    EXPECT_TRUE(verdictOnly.table.empty());
    // The verdict is used as an index, so the enumerators must stay within 0 to 4; another one
    // needs a larger array here and in each test.
    ++seen[int(read.verdict)];
}

// Only NotPhysical and Inside set a flag. Every other outcome gives the same value with both flags
// false, so the remaining verdicts can be told apart only by the table's lines.
navcalc::detail::Outcome outcomeOf(seacalc::ExchangeCheck::Outcome o) {
    return {false, "", o == seacalc::ExchangeCheck::NotPhysical, o == seacalc::ExchangeCheck::Inside};
}

// Keeps the comparisons from passing on too narrow a set of designs: if the ranges of a test no
// longer reached a listed verdict, its loop would still succeed, but this count would fail.
void expectSeen(const int (&seen)[5], std::initializer_list<Verdict> verdicts, int atLeast) {
    for (Verdict v : verdicts) EXPECT_GE(seen[int(v)], atLeast) << navcalc::verdictText(v);
}

TEST(KeptVerdicts, Manoeuvring) {
    navcalc::turnwise::ManoeuvringInput example;
    std::string error;
    ASSERT_TRUE(turnwise::readManoeuvringInput(
        testsupport::readFile(fs::path(NAVCALC_EXAMPLES) / "turnwise/bare/INM"), example, error))
        << error;
    Designs d(20270201);
    int seen[5] = {}, imo[4] = {};
    for (int i = 0; i < 1500; ++i) {
        navcalc::turnwise::ManoeuvringInput in = example;
        if (i % 2 == 0) {
            // Near the example, slow to fast, shallow to deep.
            in.L *= d.within(0.7f, 1.3f), in.CB *= d.within(0.9f, 1.1f), in.Vk = d.within(3, 25);
            // Only even i come here, so i % 4 splits them in half: i = 2, 6, 10 take the fixed HT
            // of 1000, and i = 0, 4, 8 draw one from 1.2 to 5.
            in.HT = i % 4 ? 1000 : d.within(1.2f, 5), in.delta = d.within(10, 35), in.LCG = d.within(-3, 3);
        } else {
        // B follows from L and TF from B, which keeps the proportions within bounds while the size
        // varies: L = 100 divided by 5 gives B = 20, and that divided by 2.5 gives TF = 8.
        in.L = d.within(40, 320), in.B = in.L / d.within(3, 10), in.TF = in.B / d.within(1.5f, 5);
        in.TA = in.TF * d.within(0.8f, 1.3f), in.CB = d.within(0.3f, 1.05f), in.HT = d.within(0.8f, 1500);
        in.Vk = d.within(-2, 40), in.delta = d.within(-40, 45), in.K33 = d.within(0, 0.4f);
        // Only odd i reach this line, so rho becomes 700 at i = 53, 159, 265 and so on, 14 designs
        // out of the 1500.
        in.AR = d.within(0, 0.03f), in.propellerCount = int(d.whole(0, 3)), in.rho = i % 53 ? 1025 : 700;
        in.criteriaOption = int(d.whole(0, 1)), in.turningOption = int(d.whole(0, 1));
        in.stateOption = int(d.whole(0, 1));
        }
        ::turnwise::ManoeuvringInput read = in;
        ::turnwise::completeManoeuvringInput(read);
        common::CheckLines program(true);
        ::turnwise::ImoVerdicts verdicts;
        // The reference table comes from the completed copy, while navcalc is handed the input as
        // varied. The tables can agree only if navcalc arrives at the same derived values.
        const ::turnwise::InputCheck::Outcome o = ::turnwise::checkManoeuvringValues(read, program, verdicts);
        const Check kept = navcalc::turnwise::check(in);
        // Fatal, because the verdicts below are read from kept.table: they mean something only
        // once it is known to be the program's table.
        ASSERT_EQ(kept.table, program.table());
        expectKeptAsRead(kept, navcalc::turnwise::manoeuvring(in).check,
                         {false, "", o == ::turnwise::InputCheck::NotPhysical, o == ::turnwise::InputCheck::Inside},
                         seen);
        ++imo[int(kept.imo)];
    }
    expectSeen(seen, {Verdict::Inside, Verdict::Unreliable, Verdict::Outside, Verdict::NotPhysical}, 20);
    for (ImoVerdict v : {ImoVerdict::Meets, ImoVerdict::Fails, ImoVerdict::NotApplicable})
        EXPECT_GE(imo[int(v)], 20) << navcalc::imoVerdictText(v);
}

navcalc::resistance::HullRecord exampleHull() {
    navcalc::resistance::HullRecord hull;
    std::string error;
    // EXPECT and not ASSERT, since the fatal macros return without a value and so cannot be used
    // in a function that returns one. After a failure the hull goes back as far as it was filled.
    EXPECT_TRUE(seacalc::readHullRecord("TMP.txt", testsupport::readFile(bare / "TMP.txt"), hull, error)) << error;
    return hull;
}

navcalc::resistance::HullRecord variedHull(Designs& d, int i) {
    navcalc::resistance::HullRecord h = exampleHull();
    if (i % 2 == 0) {
        // Only L and Cb move here; the breadth, drafts and V keep the example's values, so the
        // small factors also limit how far the record drifts from agreeing with itself.
        h.L *= d.within(0.9f, 1.1f), h.Cb *= d.within(0.95f, 1.05f);
        return h;
    }
    h.L = d.within(10, 400), h.B = h.L / d.within(2.5f, 11), h.Tf = h.B / d.within(1.5f, 5);
    h.Ta = h.Tf * d.within(0.8f, 1.3f), h.Cb = d.within(0.3f, 1.05f), h.Cm = d.within(0.8f, 1.02f);
    // V is built from the other dimensions and then moved by up to a tenth. With L = 100, B = 20,
    // both drafts 8 and Cb = 0.6 the product is 9600, so V falls between 8640 and 10560.
    h.Cwp = d.within(0.6f, 0.95f), h.V = h.L * h.B * (h.Tf + h.Ta) / 2 * h.Cb * d.within(0.9f, 1.1f);
    h.lcb = d.within(-5, 5), h.Abt = d.within(-1, 30), h.hb = d.within(0, 8), h.At = d.within(0, 20);
    // Even i have already returned, so this takes effect at the odd multiples of 97: 97, 291, 485
    // and so on.
    h.Ro = i % 97 ? h.Ro : 0.7f;
    return h;
}

TEST(KeptVerdicts, ResistanceAtADesignSpeed) {
    Designs d(20270202);
    int seen[5] = {};
    for (int i = 0; i < 3000; ++i) {
        const navcalc::resistance::HullRecord hull = variedHull(d, i);
        // Every 211th design, the first included, gets a speed that is finite as a double but far
        // beyond the largest float, about 3.4e38.
        const double knots = i % 211 ? d.within(-2, 60) : 1e300;
        common::CheckLines program(true);
        const seacalc::ExchangeCheck::Outcome o = seacalc::checkHullRecord(hull, &knots, program);
        const Check kept = navcalc::resistance::check(hull, knots);
        ASSERT_EQ(kept.table, program.table());
        expectKeptAsRead(kept, navcalc::resistance::atDesignSpeed(hull, knots).check, outcomeOf(o), seen);
    }
    expectSeen(seen, {Verdict::Inside, Verdict::AboveSample, Verdict::Outside, Verdict::NotPhysical}, 50);
}

TEST(KeptVerdicts, ResistanceAtAListOfSpeeds) {
    Designs d(20270203);
    int seen[5] = {};
    for (int i = 0; i < 2000; ++i) {
        const navcalc::resistance::HullRecord hull = variedHull(d, i);
        // A length of 0 is among the draws, so about one design in seven has an empty list of
        // speeds.
        std::vector<float> speeds(size_t(d.whole(0, 6)));
        for (float& v : speeds) v = d.within(-1, 30);
        const Check kept = navcalc::resistance::check(hull, speeds);
        std::vector<common::CheckedSpeed> checked;
        for (float v : speeds) checked.push_back({"", seacalc::froudeNumber(v, hull.L), v, "m/s"});
        common::CheckLines program(true);
        // An empty list must give the same table as a hull checked without a speed, which the
        // program asks for with a null pointer.
        const seacalc::ExchangeCheck::Outcome o =
            speeds.empty() ? seacalc::checkHullRecord(hull, nullptr, program)
                           : seacalc::checkHullRecord(hull, checked.data(), int(checked.size()), program);
        ASSERT_EQ(kept.table, program.table());
        expectKeptAsRead(kept, navcalc::resistance::atSpeeds(hull, speeds).check, outcomeOf(o), seen);
    }
    expectSeen(seen, {Verdict::Inside, Verdict::AboveSample, Verdict::Outside, Verdict::NotPhysical}, 50);
}

TEST(KeptVerdicts, ExternalFactor) {
    navcalc::exfactor::ExtFactorRecord example;
    std::string error;
    ASSERT_TRUE(seacalc::readExtFactorRecord(testsupport::readFile(bare / "TMPke.txt"), example, error)) << error;
    Designs d(20270204);
    int seen[5] = {};
    for (int i = 0; i < 3000; ++i) {
        navcalc::exfactor::ExtFactorRecord r = example;
        r.L = d.within(20, 400), r.hw = d.within(0, 3), r.Cb = d.within(0.3f, 1.05f), r.mu = d.within(-200, 200);
        // h is a multiple of the example's Ta, which is not varied, so the ratio of the two stays
        // between 0.8 and 8.
        r.psi = d.within(-10, 200), r.z2 = d.within(0, 40), r.h = r.Ta * d.within(0.8f, 8), r.type = d.whole(0, 12);
        r.Ro = i % 89 ? r.Ro : 1025;
        const double speed = i % 199 ? d.within(-1, 20) : 1e300;
        const Check kept = navcalc::exfactor::check(r, speed);
        navcalc::exfactor::ExtFactorRecord read = r;
        seacalc::deriveExtFactorQuantities(read);
        // The program takes knots where navcalc takes the speed undivided. The conversion is
        // repeated here with its rounding, since a different rounding could show up in the
        // compared tables.
        const double knots = common::single(speed / double(common::units::knotEntry));
        common::CheckLines program(true);
        const seacalc::ExchangeCheck::Outcome o = seacalc::checkExtFactorRecord(read, &knots, program);
        ASSERT_EQ(kept.table, program.table());
        // The last argument goes to the calculation but not to check, so the verdict must not
        // depend on it.
        expectKeptAsRead(kept, navcalc::exfactor::factor(r, speed, 0.0028).check, outcomeOf(o), seen);
    }
    expectSeen(seen, {Verdict::Inside, Verdict::Outside, Verdict::NotPhysical}, 50);
}

template <typename Input>
Input exampleTask(const char* name, int (*read)(std::string_view, const seacalc::TaskFile&, Input&,
                                                common::ConsoleScript&)) {
    seacalc::TaskFile file;
    file.present = file.readable = true;
    file.bytes = testsupport::readFile(bare / name);
    // Value-initialised, so a field the reader does not set is zero and not indeterminate.
    Input in{};
    common::ConsoleScript console;
    EXPECT_EQ(read(seacalc::fileName12(name), file, in, console), 0);
    return in;
}

// The verdicts of a task over varied inputs.
template <typename Input, typename Program, typename Result, typename Vary>
void expectTaskVerdictsKept(const Input& example, Program program, Result result, unsigned seed, Vary vary) {
    Designs d(seed);
    int seen[5] = {};
    for (int i = 0; i < 2000; ++i) {
        // A fresh copy each time, so that the changes vary makes do not pile up from one design to
        // the next.
        Input in = example;
        vary(in, d);
        common::CheckLines lines(true);
        const seacalc::ExchangeCheck::Outcome o = program(in, lines);
        const Check kept = navcalc::propeller::check(in);
        ASSERT_EQ(kept.table, lines.table());
        // The series table is passed explicitly because result is a function pointer, and a
        // default argument is not available through one.
        expectKeptAsRead(kept, result(in, navcalc::openwater::builtinSeries()).check, outcomeOf(o), seen);
    }
    expectSeen(seen, {Verdict::Inside, Verdict::Outside, Verdict::NotPhysical}, 50);
}

TEST(KeptVerdicts, PropellerTasks) {
    expectTaskVerdictsKept(exampleTask("TMP1.tsk", seacalc::PWNT1), [](const auto& in, common::CheckLines& lines) { return seacalc::checkTask1(in, lines); },
                           navcalc::propeller::task1, 20270205,
                           [](navcalc::propeller::Task1Input& in, Designs& d) {
                               in.V = d.within(2, 40), in.R = d.within(10, 400), in.w = d.within(-0.1f, 1.1f);
                               // s is drawn as a real number, so it also falls between whole
                               // series numbers, as 7.4 does; Z is always whole.
                               in.s = d.within(0, 19), in.Z = d.whole(1, 9), in.AE = d.within(0.2f, 1.3f);
                           });
    expectTaskVerdictsKept(exampleTask("TMP2.tsk", seacalc::PWNT2), [](const auto& in, common::CheckLines& lines) { return seacalc::checkTask2(in, lines); },
                           navcalc::propeller::task2, 20270206,
                           [](navcalc::propeller::Task2Input& in, Designs& d) {
                               in.Pstar = d.within(100, 6000), in.N = d.within(50, 600), in.t = d.within(-0.1f, 1.1f);
                               in.s = d.within(0, 19), in.Z = d.whole(1, 9), in.AE = d.within(0.2f, 1.3f);
                           });
    expectTaskVerdictsKept(exampleTask("TMP3.tsk", seacalc::PWNT3), [](const auto& in, common::CheckLines& lines) { return seacalc::checkTask3(in, lines); },
                           navcalc::propeller::task3, 20270207,
                           [](navcalc::propeller::Task3Input& in, Designs& d) {
                               // J0 and w both start below zero, and w also passes 1, so the draws
                               // cover both sides of these limits.
                               in.PD = d.within(0.3f, 1.7f), in.J0 = d.within(-0.2f, 1.5f), in.s = d.within(0, 19);
                               in.Z = d.whole(1, 9), in.AE = d.within(0.2f, 1.3f), in.w = d.within(-0.1f, 1.1f);
                           });
}

// The check of task 2 reads the iterations on the built-in table, as
// seacalc-call --check does, whatever table the result was computed with.
TEST(KeptVerdicts, TaskTwoOnAnotherTableIsCheckedOnTheBuiltInOne) {
    navcalc::openwater::SeriesTable other = navcalc::openwater::builtinSeries();
    for (float& x : other.reals) x *= 1.3f;
    const navcalc::propeller::Task2Input example = exampleTask("TMP2.tsk", seacalc::PWNT2);
    Designs d(20270209);
    int differing = 0;
    for (int i = 0; i < 300; ++i) {
        navcalc::propeller::Task2Input in = example;
        in.Pstar = d.within(100, 4900), in.N = d.within(50, 600), in.V0 = d.within(5, 25);
        const navcalc::propeller::Task2Result builtin = navcalc::propeller::task2(in);
        const navcalc::propeller::Task2Result onOther = navcalc::propeller::task2(in, other);
        EXPECT_EQ(onOther.check.verdict, builtin.check.verdict);
        EXPECT_EQ(onOther.check.reason, builtin.check.reason);
        // Counts the designs whose extrapolation changes with the table, a bool adding 0 or 1.
        differing += seacalc::task2Extrapolation(onOther) != seacalc::task2Extrapolation(builtin);
    }
    // Without this the equal verdicts above would prove nothing: they matter only if the scaled
    // table really changes what the iterations reach.
    EXPECT_GT(differing, 10);
}

TEST(KeptVerdicts, OpenWater) {
    Designs d(20270208);
    int seen[5] = {};
    for (int i = 0; i < 3000; ++i) {
        // Half of the designs use series 1 and the rest spread over 1 to 17, about 88 for each.
        const int series = i % 2 ? int(d.whole(1, 17)) : 1;
        const float J = d.within(-0.2f, 1.5f), PD = d.within(-0.1f, 1.7f), AE = d.within(0.2f, 2.2f);
        const float Z = d.whole(1, 13);
        const Check c = navcalc::openwater::check(series, J, PD, AE, Z);
        // There is no separate program outcome here, so the flags are taken from the check's own
        // verdict. For a verdict other than those two both flags are false, and the table alone
        // has to lead back to it.
        const Check read = navcalc::detail::judged(
            {false, "", c.verdict == Verdict::NotPhysical, c.verdict == Verdict::Inside}, c.table);
        EXPECT_EQ(c.verdict, read.verdict) << c.table;
        EXPECT_EQ(c.reason, read.reason) << c.table;
        ++seen[int(c.verdict)];
    }
    expectSeen(seen, {Verdict::Inside, Verdict::Outside, Verdict::NotPhysical}, 50);
}

}  // namespace
