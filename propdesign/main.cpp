// propdesign: the optimum propeller of a series for a ship's thrust, or the
// speed a delivered power reaches, from a small input file (docs/files.md).
//
//   propdesign [--curves] FILE
//
// Prints the report on standard output (with --curves, the tables the
// pictures are drawn from after it, propdesign/curves.h); writes no file. Exit status 0 with
// a design (its verdict on the first line), 1 when the calculation gives
// none (the reason on standard error), 2 for an input or usage error.
#include <cstdio>
#include <cstring>
#include <string>

#include "common/textout.h"
#include "propdesign/job.h"

int main(int argc, char** argv) {
    const char* usage =
        "usage: propdesign [--curves] FILE   (the input file: docs/files.md, \"propdesign\";\n"
        "       --curves: also the tables of the pictures, tools/plot-propdesign)\n";
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(usage, stdout);
        return 0;
    }
    const bool curves = argc == 3 && std::strcmp(argv[1], "--curves") == 0;
    if (argc != 2 + curves || argv[argc - 1][0] == '-') {
        std::fputs(usage, stderr);
        return 2;
    }
    const char* file = argv[argc - 1];
    std::string bytes, error, report;
    propdesign::Job job;
    if (!common::readWholeFile(file, bytes, error) || !propdesign::readJob(file, bytes, job, error)) {
        std::fprintf(stderr, "propdesign: %s\n", error.c_str());
        return 2;
    }
    if (!propdesign::runJob(job, report, error, curves)) {
        std::fprintf(stderr, "propdesign: %s\n", error.c_str());
        return 1;
    }
    std::fputs(report.c_str(), stdout);
    return 0;
}
