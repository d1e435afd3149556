#include "tools/sweep/batch.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <system_error>
#include <thread>

namespace sweep {

int defaultThreads() {
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : static_cast<int>(n);
}

void runBatch(const Batch& batch, BatchResult& result, int threads, BatchControl& control) {
    const Calculation& calc = *batch.calculation;
    const size_t inputs = calc.inputs.size(), columns = calc.columns.size();
    result.rows = calc.rows(batch.options);
    const size_t perDesign = static_cast<size_t>(result.rows) * columns;
    result.values.assign(batch.designs * perDesign, std::nanf(""));
    result.errors.assign(batch.designs, std::string());
    result.warnings.assign(batch.designs, std::string());
    result.inputErrors.assign(batch.designs, 0);
    result.verdicts.assign(batch.designs, -1);
    result.reasons.assign(batch.designs, std::string());
    result.imo.assign(batch.designs, 0);
    result.imoReasons.assign(batch.designs, std::string());
    result.threadFailure.clear();

    // Designs are handed out in small blocks from one counter.
    constexpr size_t block = 16;
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (;;) {
            if (control.cancel.load(std::memory_order_relaxed)) return;
            const size_t first = next.fetch_add(block);
            if (first >= batch.designs) return;
            const size_t last = std::min(first + block, batch.designs);
            for (size_t i = first; i < last; ++i) {
                float* out = result.values.data() + i * perDesign;
                Outcome o = calc.run(batch.values.data() + i * inputs, batch.options, out);
                if (!o.error.empty()) std::fill(out, out + perDesign, std::nanf(""));
                result.errors[i] = std::move(o.error);
                result.warnings[i] = std::move(o.warning);
                result.inputErrors[i] = o.inputError;
                result.verdicts[i] = o.judged ? static_cast<signed char>(o.verdict) : -1;
                result.reasons[i] = std::move(o.reason);
                result.imo[i] = static_cast<signed char>(o.imo);
                result.imoReasons[i] = std::move(o.imoReason);
            }
            control.done.fetch_add(last - first, std::memory_order_relaxed);
        }
    };
    // Memory running out on a thread stops them all and is the caller's.
    std::atomic<bool> outOfMemory{false};
    auto guarded = [&] {
        try {
            work();
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
            control.cancel = true;
        }
    };
    if (threads <= 0) threads = defaultThreads();
    const size_t useful = (batch.designs + block - 1) / block;
    threads = static_cast<int>(std::min<size_t>(threads, std::max<size_t>(useful, 1)));
    // A thread the system cannot start (no memory for its stack, too many
    // processes) leaves the designs to those started, the calling thread last.
    std::vector<std::thread> pool;
    pool.reserve(static_cast<size_t>(threads - 1));
    for (int t = 1; t < threads; ++t) {
        try {
            pool.emplace_back(guarded);
        } catch (const std::system_error& e) {
            result.threadFailure = e.what();
            break;
        } catch (const std::bad_alloc&) {
            result.threadFailure = "not enough memory";
            break;
        }
    }
    result.threads = static_cast<int>(pool.size()) + 1;
    guarded();
    for (std::thread& t : pool) t.join();
    if (outOfMemory) throw std::bad_alloc();
}

}  // namespace sweep
