// Designs per second through the public interface, on one core and on many:
// dragwise (eight speeds a design), the library's resistance method (the five
// speeds of hcresist a design), propeller task 1 (five diameters a design)
// and turnwise (every option a design); on one core, the external factor,
// tasks 2 and 3 and the open-water point, each with the verdict of its check.
// Each benchmark cycles through a family of designs varied from the examples,
// so that no two successive calls compute the same design. The threaded runs
// report the designs of all threads per second of wall-clock time.
//
// BM_DragwiseMillion computes a million dragwise designs on the given number
// of threads, each its share, and reports the wall-clock time of the whole.
#include <benchmark/benchmark.h>

#include <thread>
#include <vector>

#include "navcalc/dragwise.h"
#include "navcalc/exfactor.h"
#include "navcalc/openwater.h"
#include "navcalc/propeller.h"
#include "navcalc/resistance.h"
#include "navcalc/turnwise.h"

namespace {

// Measures how many designs a second the library's calls deliver. Nearly every benchmark walks a
// family of this many input records, built before main and only read afterwards, so the timed
// loops carry no cost of building inputs and the threads share the records without locks. The
// index is taken modulo this number, so each family must hold exactly that many records. One
// iteration is one design, counted as one item, except in the million-design run, which starts its
// own threads and counts its whole batch.
constexpr int familySize = 1024;

// The example hull of examples/dragwise, length and block coefficient varied.
std::vector<navcalc::dragwise::PowerInput> powerDesigns() {
    std::vector<navcalc::dragwise::PowerInput> designs;
    for (int i = 0; i < familySize; ++i) {
        navcalc::dragwise::PowerInput in;
        // L runs from 120 to 120 + 0.04 * 1023 = 160.92 without repeating, which alone makes every
        // record of the family different.
        in.L = 120.0f + 0.04f * float(i);
        in.B = 22, in.DB = 13, in.TF = 6.6f, in.TA = 7, in.ADH = 250;
        // CB climbs from 0.54 to 0.591 and starts again every 256 records, each time with hulls
        // 10.24 longer.
        in.CB = 0.54f + 0.0002f * float(i % 256);
        in.CM = 0.97f, in.CWP = 0.72f, in.margin = 0.05f;
        // propType goes through 1, 2 and 3 in turn, so successive calls do not settle on one
        // propeller type and its branches.
        in.XAPP = 0.04f, in.ABT = 12, in.hB = 2.8f, in.AT = 10, in.Cstern = 10, in.propType = 1 + i % 3;
        in.lcb = -1.2f, in.D = 5.2f, in.AEA0 = 0.75f, in.PD = 1, in.waterType = 1;
        in.V1 = 18, in.dV = 2, in.rho = 1025.9f, in.nu = 1.18831e-06f;
        designs.push_back(in);
    }
    return designs;
}

// The hull of examples/seacalc/TMP.txt, length and block coefficient varied.
std::vector<navcalc::resistance::HullRecord> hullDesigns() {
    std::vector<navcalc::resistance::HullRecord> designs;
    for (int i = 0; i < familySize; ++i) {
        // The braces give the fields not assigned below a defined starting value instead of
        // leftover memory.
        navcalc::resistance::HullRecord h{};
        h.L = 120.0f + 0.04f * float(i), h.B = 21.5f, h.Tf = 8, h.Ta = 8.4f, h.V = 16184, h.S = 4350, h.lcb = 0.3f;
        // Only L and Cb change from record to record: Cb goes from 0.66 to 0.711 and repeats every
        // 256, while the other coefficients stay fixed.
        h.Cb = 0.66f + 0.0002f * float(i % 256), h.Cp = 0.691f, h.Cwp = 0.78f, h.Cm = 0.984f, h.Abt = 9, h.At = 1.5f;
        h.hb = 3, h.Ro = 1.025f, h.Nu = 1.188e-06f, h.Np = 1, h.Ke = 1.15f, h.Ks = 150;
        designs.push_back(h);
    }
    return designs;
}

// The task of examples/seacalc/TMP1.tsk, resistance and diameter varied.
std::vector<navcalc::propeller::Task1Input> task1Designs() {
    std::vector<navcalc::propeller::Task1Input> designs;
    for (int i = 0; i < familySize; ++i) {
        navcalc::propeller::Task1Input t{};
        // Over the family R goes from 250 to 301.15 and D1 from 5.0 to about 5.51, both rising
        // together.
        t.V = 14, t.R = 250.0f + 0.05f * float(i), t.Zp = 1, t.D1 = 5.0f + 0.0005f * float(i), t.dD = 0.25f;
        t.rho = 1025, t.w = 0.3f, t.t = 0.2f, t.a = t.b = t.c = t.d = 1, t.s = 1, t.Z = 4, t.AE = 0.55f;
        designs.push_back(t);
    }
    return designs;
}

// The ship of examples/turnwise/INM, length, block coefficient and speed varied.
std::vector<navcalc::turnwise::ManoeuvringInput> manoeuvringDesigns() {
    std::vector<navcalc::turnwise::ManoeuvringInput> designs;
    for (int i = 0; i < familySize; ++i) {
        navcalc::turnwise::ManoeuvringInput in;
        in.L = 130.0f + 0.04f * float(i), in.B = 21.5f, in.TF = 8, in.TA = 8.6f;
        in.CB = 0.64f + 0.0002f * float(i % 256), in.LCG = -1.5f, in.AR = 0, in.waterType = 1;
        // Vk repeats every 300 records, from 13.0 to 15.99, and CB every 256, so the same pair
        // would return only after 19200 records, far beyond the family.
        in.XR = 48.5f, in.Vk = 13.0f + 0.01f * float(i % 300), in.K33 = 0.25f, in.HT = 1000, in.TE = 2.5f;
        in.ABOW = 0.012f, in.propellerCount = 1, in.sternOrRudders = 2;
        in.delta = 35, in.rho = 1025.9f, in.nu = 1.1883e-06f;
        in.criteriaOption = in.turningOption = in.stateOption = 1;
        designs.push_back(in);
    }
    return designs;
}

// These are built during static initialisation, in the order written, before any benchmark runs.
const std::vector<navcalc::dragwise::PowerInput> powerFamily = powerDesigns();
const std::vector<navcalc::resistance::HullRecord> hullFamily = hullDesigns();
const std::vector<navcalc::propeller::Task1Input> task1Family = task1Designs();
const std::vector<navcalc::turnwise::ManoeuvringInput> manoeuvringFamily = manoeuvringDesigns();

void BM_DragwiseDesigns(benchmark::State& state) {
    // Each thread starts 97 records after the one before it. With 15 threads the starts are all
    // different modulo 1024, so threads running in step do not compute the same design.
    int i = state.thread_index() * 97;
    for (auto _ : state) {
        const navcalc::dragwise::PowerResult r = navcalc::dragwise::power(powerFamily[i++ % familySize]);
        // Using a value of the last speed keeps the compiler from dropping the call as unused.
        benchmark::DoNotOptimize(r.table[navcalc::dragwise::speedCount - 1].REQTHR);
    }
    // Each thread reports its own iterations and the library adds them up, so the rate is that of
    // all threads together.
    state.SetItemsProcessed(state.iterations());
}
// The thread counts are 1, 3, 5 and so on up to 15. Without real time the rate would be worked out
// from processor time and would not show how the threads scale.
BENCHMARK(BM_DragwiseDesigns)->DenseThreadRange(1, 15, 2)->UseRealTime();

void BM_TurnwiseDesigns(benchmark::State& state) {
    int i = state.thread_index() * 97;
    for (auto _ : state) {
        const navcalc::turnwise::ManoeuvringResult r = navcalc::turnwise::manoeuvring(manoeuvringFamily[i++ % familySize]);
        benchmark::DoNotOptimize(r.run.turning.TD);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TurnwiseDesigns)->DenseThreadRange(1, 15, 2)->UseRealTime();

void BM_ResistanceDesigns(benchmark::State& state) {
    int i = state.thread_index() * 97;
    for (auto _ : state) {
        const navcalc::resistance::ResistanceResult r =
            navcalc::resistance::atDesignSpeed(hullFamily[i++ % familySize], 15.0);
        // The last speed point is read, as in the dragwise benchmark, to keep the result in use.
        benchmark::DoNotOptimize(r.points.back().BR);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ResistanceDesigns)->DenseThreadRange(1, 15, 2)->UseRealTime();

void BM_Task1Designs(benchmark::State& state) {
    int i = state.thread_index() * 97;
    for (auto _ : state) {
        const navcalc::propeller::Task1Result r = navcalc::propeller::task1(task1Family[i++ % familySize]);
        benchmark::DoNotOptimize(r.rows[4].P);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Task1Designs)->DenseThreadRange(1, 15, 2)->UseRealTime();

// The record of examples/seacalc/TMPke.txt, length and water depth varied.
std::vector<navcalc::exfactor::ExtFactorRecord> extFactorDesigns() {
    // recordFromLines takes the values by position, so their order is what gives them meaning. Too
    // many values would not compile, but too few would be filled up with zeros without a word.
    const float lines[navcalc::exfactor::hullGroupLines + navcalc::exfactor::conditionsLines] = {
        0, 140, 22, 8.0f, 8.6f, 17500, 4200, -0.5f, 0.7f, 0.71f, 0.8f, 0.985f, 12, 5, 3.5f, 0, 1.025f, 1.188f, 0, 1,
        1.1f, 150, 0, 0, 0, 0, 0, 0, 0, 0, 3, 1.5f, 30, 12, 20, 10, 1.226f, 15, 40, 0, 3, 0, 0, 0, 0};
    std::vector<navcalc::exfactor::ExtFactorRecord> designs;
    for (int i = 0; i < familySize; ++i) {
        navcalc::exfactor::ExtFactorRecord r = navcalc::exfactor::recordFromLines(lines);
        // These two replace the values taken from the list: L runs from 120 to 160.92 and h from
        // 30 to 50.46.
        r.L = 120.0f + 0.04f * float(i), r.h = 30.0f + 0.02f * float(i);
        designs.push_back(r);
    }
    return designs;
}

// The tasks of examples/seacalc/TMP2.tsk and TMP3.tsk, power and pitch varied.
std::vector<navcalc::propeller::Task2Input> task2Designs() {
    std::vector<navcalc::propeller::Task2Input> designs;
    for (int i = 0; i < familySize; ++i) {
        navcalc::propeller::Task2Input t{};
        // Pstar rises from 3000 to 3511.5 over the family, and everything else in the task stays
        // the same.
        t.Pstar = 3000.0f + 0.5f * float(i), t.N = 120, t.Zp = 1, t.rho = 1025, t.w = 0.3f, t.t = 0.2f;
        t.a = t.b = 1, t.c = 0.98f, t.d = 1, t.s = 1, t.Z = 4, t.AE = 0.55f, t.k = 1, t.V0 = 14;
        // The two lists belong together by index, five speeds with five resistances, so an entry
        // added to one needs its partner in the other and room in the record's arrays. V0 = 14 is
        // the middle speed.
        const float Vc[] = {10, 12, 14, 16, 18}, Rc[] = {150, 220, 300, 420, 600};
        std::copy(std::begin(Vc), std::end(Vc), t.Vc), std::copy(std::begin(Rc), std::end(Rc), t.Rc);
        designs.push_back(t);
    }
    return designs;
}

std::vector<navcalc::propeller::Task3Input> task3Designs() {
    std::vector<navcalc::propeller::Task3Input> designs;
    for (int i = 0; i < familySize; ++i) {
        navcalc::propeller::Task3Input t{};
        // PD goes from 0.9 to about 1.105, the only value that changes between these tasks.
        t.D = 5, t.AE = 0.55f, t.PD = 0.9f + 0.0002f * float(i), t.J0 = 0.6f, t.Z = 4, t.s = 1, t.mT = 1;
        t.N0 = 120, t.w = 0.3f, t.t0 = 0.2f, t.mQ = t.c = t.d = 1, t.rho = 1025;
        designs.push_back(t);
    }
    return designs;
}

const std::vector<navcalc::exfactor::ExtFactorRecord> extFactorFamily = extFactorDesigns();
const std::vector<navcalc::propeller::Task2Input> task2Family = task2Designs();
const std::vector<navcalc::propeller::Task3Input> task3Family = task3Designs();

void BM_ExternalFactorDesigns(benchmark::State& state) {
    // This benchmark runs on one thread, so the walk through the family needs no offset.
    int i = 0;
    for (auto _ : state) {
        const navcalc::exfactor::ExtFactorResult r =
            navcalc::exfactor::factor(extFactorFamily[i++ % familySize], 7.5, 0.0028);
        benchmark::DoNotOptimize(r.K);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExternalFactorDesigns)->UseRealTime();

void BM_Task2Designs(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        const navcalc::propeller::Task2Result r = navcalc::propeller::task2(task2Family[i++ % familySize]);
        benchmark::DoNotOptimize(r.rows[4].P);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Task2Designs)->UseRealTime();

void BM_Task3Designs(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        const navcalc::propeller::Task3Result r = navcalc::propeller::task3(task3Family[i++ % familySize]);
        benchmark::DoNotOptimize(r.rows[4].KT);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Task3Designs)->UseRealTime();

// The open-water point of the B4-55 with its verdict, J and P/D varied.
void BM_OpenWaterPoints(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        // The inputs are cheap enough to compute inside the timed loop. J covers 0.2 to about 0.71
        // in 1024 steps and PD 0.8 to about 1.0 in 1000, so a pair returns only after 128000
        // points. The counter is raised afterwards because both use the same value.
        const float J = 0.2f + 0.0005f * float(i % 1024), PD = 0.8f + 0.0002f * float(i % 1000);
        ++i;
        const navcalc::openwater::OpenWaterPoint p = navcalc::openwater::characteristics(1, J, PD, 0.55f, 4);
        // The check gets the same arguments as the point, and both results are kept in use below,
        // so one item is the cost of a point together with its verdict.
        const navcalc::Check c = navcalc::openwater::check(1, J, PD, 0.55f, 4);
        benchmark::DoNotOptimize(p.eta0);
        benchmark::DoNotOptimize(c.verdict);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OpenWaterPoints)->UseRealTime();

void BM_DragwiseMillion(benchmark::State& state) {
    constexpr int designs = 1000000;
    const int threads = int(state.range(0));
    for (auto _ : state) {
        std::vector<std::thread> workers;
        // Threads are started and joined inside the timed loop, so their cost is part of the
        // result. Each worker copies t, since the loop variable changes while the workers run.
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([t, threads] {
                // Worker t takes every design whose number leaves t when divided by the thread
                // count. With 15 threads the first 10 workers get 66667 designs and the other 5
                // get 66666, a million in all.
                for (int i = t; i < designs; i += threads) {
                    const navcalc::dragwise::PowerResult r = navcalc::dragwise::power(powerFamily[i % familySize]);
                    benchmark::DoNotOptimize(r.table[navcalc::dragwise::speedCount - 1].REQTHR);
                }
            });
        // The join ends the measured time with the slowest worker. It must also come before the
        // vector is destroyed, because destroying a thread that is still joinable terminates the
        // program.
        for (std::thread& w : workers) w.join();
    }
    state.SetItemsProcessed(state.iterations() * designs);
}
// One pass is long enough to time by itself, so the iteration count is fixed at 1. Real time is
// essential here: the work is done in other threads, and the processor time of the main thread
// would hardly show it.
BENCHMARK(BM_DragwiseMillion)->Arg(1)->Arg(15)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
