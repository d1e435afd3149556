/*
 * Runs one calculation over a batch of designs on several threads and gathers the values, messages
 * and verdicts of each design. The result's arrays must have their size first, from prepareResult
 * or sizeResult; after that runDesign writes only the entries of its own design, so threads fill
 * one result without locking it. PiecePool hands ranges of designs to its waiting threads and to
 * the calling thread, which finishes alone whatever ran out of memory elsewhere. runBatch joins
 * these steps, and TextCodes separately gives texts integer codes under locks.
 */
#include "tools/sweep/batch.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>
#include <new>
#include <system_error>
#include <thread>

namespace sweep {

// The standard library may report 0 when it cannot tell the number of threads; 1 then keeps the
// calling thread at work.
int defaultThreads() {
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : static_cast<int>(n);
}

// Every entry starts as not computed: NaN values, empty messages, verdict -1. A design that a
// cancelled batch never reaches keeps that state. Without values, runDesign needs the overload
// that takes its own output buffer.
void prepareResult(const Batch& batch, BatchResult& result, bool withValues) {
    const Calculation& calc = *batch.calculation;
    result.rows = calc.rows(batch.options);
    const size_t perDesign = static_cast<size_t>(result.rows) * calc.columns.size();
    if (withValues) result.values.assign(batch.designs * perDesign, std::nanf(""));
    else result.values.clear();
    result.errors.assign(batch.designs, std::string());
    result.warnings.assign(batch.designs, std::string());
    result.inputErrors.assign(batch.designs, 0);
    result.verdicts.assign(batch.designs, -1);
    result.reasons.assign(batch.designs, std::string());
    result.imo.assign(batch.designs, 0);
    result.imoReasons.assign(batch.designs, std::string());
    result.threadFailure.clear();
}

// Unlike prepareResult this leaves entries that already exist as they were, so each design must
// then be written by runDesign or failDesign before it is read.
void sizeResult(const Batch& batch, BatchResult& result) {
    const Calculation& calc = *batch.calculation;
    result.rows = calc.rows(batch.options);
    const size_t perDesign = static_cast<size_t>(result.rows) * calc.columns.size();
    result.values.resize(batch.designs * perDesign);
    result.errors.resize(batch.designs);
    result.warnings.resize(batch.designs);
    result.inputErrors.resize(batch.designs);
    result.verdicts.resize(batch.designs);
    result.reasons.resize(batch.designs);
    result.imo.resize(batch.designs);
    result.imoReasons.resize(batch.designs);
    result.threadFailure.clear();
}

void failDesign(BatchResult& result, size_t i, std::string error) {
    result.errors[i] = std::move(error);
    result.warnings[i].clear();
    result.inputErrors[i] = 0;
    result.verdicts[i] = -1;
    result.reasons[i].clear();
    result.imo[i] = 0;
    result.imoReasons[i].clear();
}

// Values lie design after design: with 5 rows and 4 columns a design takes 20 floats, and design 3
// starts at 60.
void runDesign(const Batch& batch, BatchResult& result, size_t i) {
    const size_t perDesign = static_cast<size_t>(result.rows) * batch.calculation->columns.size();
    runDesign(batch, result, i, result.values.data() + i * perDesign);
}

void runDesign(const Batch& batch, BatchResult& result, size_t i, float* out) {
    const Calculation& calc = *batch.calculation;
    const size_t perDesign = static_cast<size_t>(result.rows) * calc.columns.size();
    // NaN where a calculation writes fewer rows than it has.
    std::fill(out, out + perDesign, std::nanf(""));
    Outcome o = calc.run(batch.values.data() + i * calc.inputs.size(), batch.options, out);
    // A calculation may have written some rows before it failed; they are wiped so that an error
    // never comes with partial values.
    if (!o.error.empty()) std::fill(out, out + perDesign, std::nanf(""));
    result.errors[i] = std::move(o.error);
    result.warnings[i] = std::move(o.warning);
    result.inputErrors[i] = o.inputError;
    // -1 marks a design that was not judged, apart from any verdict the calculation gives.
    result.verdicts[i] = o.judged ? static_cast<signed char>(o.verdict) : -1;
    result.reasons[i] = std::move(o.reason);
    result.imo[i] = static_cast<signed char>(o.imo);
    result.imoReasons[i] = std::move(o.imoReason);
}

// One batch of forEachPiece. Pieces are handed out from one counter. A
// piece that runs out of memory on a thread (whose own stack may hold what
// it needed) stops that thread; the calling thread runs it again once the
// others have stopped, and then what is left, and memory running out there
// is the caller's.
struct PiecePool::Job {
    size_t designs, piece;
    size_t helpers;  // the pool's threads that take part
    BatchControl& control;
    const std::function<void(size_t first, size_t last)>& work;
    std::atomic<size_t> next{0};
    std::mutex lock;
    std::vector<std::pair<size_t, size_t>> retry;
    std::atomic<bool> outOfMemory{false};  // no room even to note the piece

    Job(size_t designs, size_t piece, size_t helpers, BatchControl& control,
        const std::function<void(size_t first, size_t last)>& work)
        : designs(designs), piece(piece), helpers(helpers), control(control), work(work) {}

    void pieces() {
        for (;;) {
            if (control.cancel.load(std::memory_order_relaxed)) return;
            // With 40 designs in pieces of 16 the counter gives 0 to 16, 16 to 32 and 32 to 40;
            // the next caller gets 48 and stops.
            const size_t first = next.fetch_add(piece);
            if (first >= designs) return;
            const size_t last = std::min(first + piece, designs);
            try {
                work(first, last);
            } catch (const std::bad_alloc&) {
                const std::lock_guard<std::mutex> held(lock);
                retry.emplace_back(first, last);
                // The piece is not counted as done here, since rest() runs it again from its first
                // design and counts it then.
                return;
            }
            control.done.fetch_add(last - first, std::memory_order_relaxed);
        }
    }
    // Reached when even noting the piece fails. That piece would be lost, so cancel stops the
    // other threads and rest() throws instead of leaving a gap.
    void guarded() {
        try {
            pieces();
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
            control.cancel = true;
        }
    }
    // On the calling thread alone, once the others have stopped.
    void rest() {
        if (outOfMemory) throw std::bad_alloc();
        if (retry.empty()) return;
        for (const auto& [first, last] : retry) {
            work(first, last);
            control.done.fetch_add(last - first, std::memory_order_relaxed);
        }
        // Goes on from the shared counter, so pieces already handed out are not run twice.
        for (size_t first; !control.cancel && (first = next.fetch_add(piece)) < designs;) {
            const size_t last = std::min(first + piece, designs);
            work(first, last);
            control.done.fetch_add(last - first, std::memory_order_relaxed);
        }
    }
};

PiecePool::PiecePool(int threads) : threads_(threads <= 0 ? defaultThreads() : threads) {}

PiecePool::~PiecePool() { release(); }

// A thread the system cannot start (no memory for its stack, too many
// processes) leaves the designs to those started, the calling thread last.
void PiecePool::startThreads(size_t count, BatchResult& result) {
    workers_.reserve(count);
    while (workers_.size() < count) {
        try {
            // The thread takes the present generation as seen, so it sleeps until the next batch;
            // if it first runs after that batch is posted, the numbers differ and it joins at
            // once.
            workers_.emplace_back(&PiecePool::serve, this, workers_.size(), generation_);
        } catch (const std::system_error& e) {
            result.threadFailure = e.what();
            return;
        } catch (const std::bad_alloc&) {
            result.threadFailure = "not enough memory";
            return;
        }
    }
}

void PiecePool::serve(size_t index, unsigned long seen) {
    for (;;) {
        Job* job = nullptr;
        {
            std::unique_lock<std::mutex> held(lock_);
            // The condition is tested under the lock, so a wake-up sent before the wait is not
            // missed and a spurious one does nothing.
            wake_.wait(held, [&] { return stop_ || generation_ != seen; });
            if (stop_) return;
            seen = generation_;
            job = job_;
        }
        // Threads beyond the helpers skip the work but still count down busy_, which was set to
        // all workers. The job lives on the caller's stack and must not be touched after that
        // countdown.
        if (index < job->helpers) job->guarded();
        const std::lock_guard<std::mutex> held(lock_);
        if (--busy_ == 0) finished_.notify_one();
    }
}

// Joining the threads gives back their stacks. stop_ is reset afterwards so that a later batch can
// start new ones.
void PiecePool::release() {
    {
        const std::lock_guard<std::mutex> held(lock_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
    workers_.clear();
    workers_.shrink_to_fit();
    stop_ = false;
}

void PiecePool::forEachPiece(size_t designs, size_t piece, BatchControl& control, BatchResult& result,
                             const std::function<void(size_t first, size_t last)>& work) {
    // Rounds up: 40 designs in pieces of 16 make 3 pieces, so a pool of 8 uses 3 threads, 2 of
    // them helpers. No designs still counts as 1, which keeps threads - 1 from wrapping below
    // zero. piece must not be 0.
    const size_t useful = std::max<size_t>((designs + piece - 1) / piece, 1);
    const size_t threads = std::min<size_t>(static_cast<size_t>(threads_), useful);
    result.threadFailure.clear();
    startThreads(threads - 1, result);
    // There may be fewer workers than asked for, if some did not start, or more, left from a
    // larger batch.
    Job job(designs, piece, std::min(workers_.size(), threads - 1), control, work);
    // A thread notes at most one piece before it stops, so this room suffices and noting needs no
    // memory when there is none.
    job.retry.reserve(threads);
    result.threads = static_cast<int>(job.helpers) + 1;
    if (job.helpers > 0) {
        {
            const std::lock_guard<std::mutex> held(lock_);
            job_ = &job;
            busy_ = workers_.size();
            ++generation_;
        }
        wake_.notify_all();
    }
    job.guarded();
    if (job.helpers > 0) {
        std::unique_lock<std::mutex> held(lock_);
        finished_.wait(held, [&] { return busy_ == 0; });
        job_ = nullptr;
    }
    // The threads go before the retry, so that their memory is free for it.
    if (job.outOfMemory || !job.retry.empty()) release();
    job.rest();
}

void forEachPiece(size_t designs, size_t piece, int threads, BatchControl& control, BatchResult& result,
                  const std::function<void(size_t first, size_t last)>& work) {
    PiecePool pool(threads);
    pool.forEachPiece(designs, piece, control, result, work);
}

TextCodes::TextCodes() = default;

int32_t TextCodes::code(std::string text) {
    if (text.empty()) return 0;
    // Equal texts always fall in the same shard, so its lock alone prevents two codes for one
    // text; next_ is common to all shards, which keeps codes distinct between them.
    Shard& shard = shards_[std::hash<std::string>()(text) % shardCount];
    const std::lock_guard<std::mutex> held(shard.lock);
    const auto found = shard.codes.find(text);
    if (found != shard.codes.end()) return found->second;
    if (next_.load() >= size_t(INT32_MAX)) throw std::bad_alloc();
    const auto code = static_cast<int32_t>(next_.fetch_add(1));
    shard.codes.emplace(std::move(text), code);
    return code;
}

// Takes no shard locks, so no call of code() may be running. Each text lands at the index equal to
// its code.
std::vector<std::string> TextCodes::texts() const {
    std::vector<std::string> texts(size());
    for (const Shard& shard : shards_)
        for (const auto& [text, code] : shard.codes) texts[static_cast<size_t>(code)] = text;
    return texts;
}

void runBatch(const Batch& batch, BatchResult& result, int threads, BatchControl& control) {
    prepareResult(batch, result);
    // Designs are handed out in small pieces.
    constexpr size_t piece = 16;
    forEachPiece(batch.designs, piece, threads, control, result, [&](size_t first, size_t last) {
        for (size_t i = first; i < last; ++i) runDesign(batch, result, i);
    });
}

}  // namespace sweep
