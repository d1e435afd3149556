// The input file of propdesign through its reader and the design: an error
// names the file, a design's report starts with its verdict and holds only
// finite numbers, and a second run gives the same bytes. The attainable
// speed with AE/A0 free (an optimum over the blade area at each of up to 40
// speeds) is read but not run: it needs more than the fuzzer's second per
// input in an instrumented build.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz/check.h"
#include "propdesign/job.h"

namespace {

bool finiteReport(const std::string& report) {
    std::istringstream lines(report);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("verdict", 0) == 0) continue;
        std::istringstream words(line);
        std::string name, value;
        words >> name >> value;
        if (!std::isfinite(std::strtod(value.c_str(), nullptr))) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    propdesign::Job job;
    std::string error;
    if (!propdesign::readJob("design.txt", in, job, error)) {
        FUZZ_CHECK(error.rfind("design.txt", 0) == 0, "the input error does not name the file: " + error);
        return 0;
    }
    if (job.mode == propdesign::Mode::AttainableSpeed && job.in.AE == 0) return 0;
    std::string report;
    const bool designed = propdesign::runJob(job, report, error);
    if (!designed) {
        FUZZ_CHECK(!error.empty() && report.empty(), "no design without its reason, or a report with an error");
        return 0;
    }
    FUZZ_CHECK(error.empty(), "a design with an error: " + error);
    FUZZ_CHECK(report.rfind("verdict   inside\n", 0) == 0 || report.rfind("verdict   outside: ", 0) == 0,
               "the report does not start with its verdict:\n" + report);
    FUZZ_CHECK(finiteReport(report), "a report value that is not finite:\n" + report);
    std::string again, againError;
    propdesign::runJob(job, again, againError);
    FUZZ_CHECK(again == report, "a second run of the same file differs");
    return 0;
}
