// propdesign: the optimum propeller of a series for a ship's thrust, or the
// speed a delivered power reaches, from a small input file (docs/files.md).
//
//   propdesign FILE
//
// Prints the report on standard output; writes no file. Exit status 0 with
// a design (its verdict on the first line), 1 when the calculation gives
// none (the reason on standard error), 2 for an input or usage error.
#include <cstdio>
#include <cstring>
#include <string>

#include "common/textout.h"
#include "propdesign/job.h"

int main(int argc, char** argv) {
    const char* usage = "usage: propdesign FILE   (the input file: docs/files.md, \"propdesign\")\n";
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc != 2 || argv[1][0] == '-') {
        std::fputs(usage, stderr);
        return 2;
    }
    std::string bytes, error, report;
    propdesign::Job job;
    if (!common::readWholeFile(argv[1], bytes, error) || !propdesign::readJob(argv[1], bytes, job, error)) {
        std::fprintf(stderr, "propdesign: %s\n", error.c_str());
        return 2;
    }
    if (!propdesign::runJob(job, report, error)) {
        std::fprintf(stderr, "propdesign: %s\n", error.c_str());
        return 1;
    }
    std::fputs(report.c_str(), stdout);
    return 0;
}
