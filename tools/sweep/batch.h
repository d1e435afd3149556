// A batch of designs run on a pool of threads: every design's rows in its
// own slot, so that the results are the same, bit for bit, whatever the
// number of threads.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "tools/sweep/calculations.h"

namespace sweep {

// The designs: values[i * inputs + k] is input k of design i.
struct Batch {
    const Calculation* calculation = nullptr;
    Options options;
    size_t designs = 0;
    std::vector<double> values;
};

struct BatchResult {
    int rows = 0;                      // rows per design
    std::vector<float> values;         // design after design, rows x columns each
    std::vector<std::string> errors;   // per design; empty when it was computed
    std::vector<std::string> warnings; // per design
    std::vector<char> inputErrors;     // per design: its error is an input error
    // Per design: the verdict of its check (navcalc::Verdict, -1 for none:
    // an input error), the first reason, and turnwise's IMO verdict
    // (navcalc::ImoVerdict) with its reason.
    std::vector<signed char> verdicts;
    std::vector<std::string> reasons;
    std::vector<signed char> imo;
    std::vector<std::string> imoReasons;
    int threads = 0;                   // the threads that ran, the calling one too
    std::string threadFailure;         // why fewer threads ran than were asked for, or ""
};

// Progress and cancellation shared with the caller's thread: done counts the
// designs finished; setting cancel stops the threads after their design.
struct BatchControl {
    std::atomic<size_t> done{0};
    std::atomic<bool> cancel{false};
};

// The number of threads to use when 0 is asked for: every core.
int defaultThreads();

// Runs every design on threads threads (0: defaultThreads()), the calling
// thread one of them (fewer when the system cannot start them all, the
// calling thread at least). A design that fails has NaN values and its
// error. Memory running out on any of the threads is std::bad_alloc, once
// all have stopped.
void runBatch(const Batch& batch, BatchResult& result, int threads, BatchControl& control);

// The pieces of runBatch, for a caller that does more per design on the same
// threads (navcalc-sweep reads and writes its CSV lines there):
// - result sized for the batch's designs, every design without results
//   (without result.values when the caller keeps the values elsewhere);
void prepareResult(const Batch& batch, BatchResult& result, bool withValues = true);
// - result sized for the batch's designs as they are left, for a caller who
//   then sets every design whole (by runDesign or failDesign) on its threads;
void sizeResult(const Batch& batch, BatchResult& result);
// - design i without results, for the error (a line that cannot be read);
void failDesign(BatchResult& result, size_t i, std::string error);
// - design i computed into its slot, or its rows x columns values into out;
void runDesign(const Batch& batch, BatchResult& result, size_t i);
void runDesign(const Batch& batch, BatchResult& result, size_t i, float* out);
// - work(first, last) for consecutive runs of at most piece designs of
//   [0, designs) on threads threads (0: defaultThreads()), the calling thread
//   one of them, as runBatch; result.threads and result.threadFailure say
//   how many ran. Counts the designs in control.done.
void forEachPiece(size_t designs, size_t piece, int threads, BatchControl& control, BatchResult& result,
                  const std::function<void(size_t first, size_t last)>& work);

// The threads of forEachPiece kept from one batch to the next, for a caller
// that runs a stream of batches (navcalc-sweep's blocks): they start with the
// first batch that needs them and wait between batches, so that a batch pays
// for no thread starts. A thread that cannot start is tried again with the
// next batch. A piece that runs out of memory gives every thread back (and
// its stack with it) before the calling thread runs it again; the next batch
// starts them anew.
class PiecePool {
public:
    explicit PiecePool(int threads);  // 0: defaultThreads()
    ~PiecePool();
    PiecePool(const PiecePool&) = delete;
    PiecePool& operator=(const PiecePool&) = delete;
    // As the function forEachPiece, on the pool's threads.
    void forEachPiece(size_t designs, size_t piece, BatchControl& control, BatchResult& result,
                      const std::function<void(size_t first, size_t last)>& work);

private:
    struct Job;
    void startThreads(size_t count, BatchResult& result);
    void serve(size_t index, unsigned long seen);
    void release();

    int threads_;
    std::vector<std::thread> workers_;
    std::mutex lock_;
    std::condition_variable wake_, finished_;
    Job* job_ = nullptr;
    unsigned long generation_ = 0;  // the batches posted
    size_t busy_ = 0;               // the threads not yet done with the batch posted
    bool stop_ = false;
};

// The distinct texts of a sweep's designs (errors, warnings, reasons) by
// code, shared by the threads: a design keeps the codes of its texts, and
// each text is made once for the caller, however many designs give it.
// Code 0 is "".
class TextCodes {
public:
    TextCodes();
    int32_t code(std::string text);
    // The texts by code, 0 to size() - 1; once every thread has finished.
    std::vector<std::string> texts() const;
    size_t size() const { return next_.load(); }

private:
    // Texts spread by their hash over locks of their own, so that threads
    // seldom wait for each other.
    static constexpr size_t shardCount = 64;
    struct Shard {
        std::mutex lock;
        std::unordered_map<std::string, int32_t> codes;
    };
    Shard shards_[shardCount];
    std::atomic<size_t> next_{1};
};

}  // namespace sweep
