// dragwise-factors: the speed-independent factors of the Holtrop and Mennen
// method for the hull of a dragwise input file, as dragwise computes them.
// The report of dragwise does not print them; this tool lets a user compare
// them with the worked examples of the papers (docs/validation.md).
//
//   dragwise-factors [FILE]      FILE defaults to "IN" in the working directory
//
// Reads FILE with the reader of dragwise and prints one factor a line, its
// name and its single-precision value in full. Writes no file. Exit status 0,
// 1 when the bulb factor c3 is negative (dragwise stops there), 2 for an input
// or usage error.
#include <cstdio>
#include <cstring>
#include <string>

#include "common/textout.h"
#include "dragwise/input.h"
#include "dragwise/resistance.h"
#include "dragwise/speedtable.h"

namespace {

void show(const char* name, float value) { std::printf("%-10s %.9g\n", name, double(value)); }

}  // namespace

int main(int argc, char** argv) {
    const char* usage = "usage: dragwise-factors [FILE]   (FILE defaults to IN in the working directory)\n";
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        std::fputs(usage, stderr);
        return 2;
    }
    const std::string name = argc == 2 ? argv[1] : "IN";
    std::string bytes, error;
    dragwise::PowerInput in;
    if (!common::readWholeFile(name, bytes, error) || !dragwise::readPowerInput(bytes, in, error)) {
        std::fprintf(stderr, "dragwise-factors: %s\n", error.c_str());
        return 2;
    }
    dragwise::WaveFactors f;
    if (dragwise::RootCheck stop = dragwise::waveFactors(in, f)) {
        while (*stop == ' ') ++stop;
        std::fprintf(stderr, "dragwise-factors: the bulb factor c3 is negative, where dragwise stops. %s\n", stop);
        return 1;
    }
    // The form factor does not depend on the speed; the first speed serves.
    dragwise::SpeedPoint first;
    dragwise::setSpeed(in, 0, first);
    dragwise::frictionAndFormFactor(in, first);

    show("T", in.T);
    show("CP", in.CP);
    show("volume", in.volume);
    show("LR", in.LR);
    show("S", in.S);
    show("iE", in.iE);
    show("1+k1", first.onePlusK1);
    show("c1", f.c1);
    show("c2", f.c2);
    show("c3", f.c3);
    show("c5", f.c5);
    show("c7", f.c7);
    show("c15", f.c15);
    show("c16", f.c16);
    show("c17", f.c17);
    show("lambda", f.lambda);
    show("m1", f.m1);
    show("m3", f.m3);
    show("c4", dragwise::c4Factor(in));
    if (in.ABT >= 0.00001f) show("PB", dragwise::bulbFactorPB(in));
    return 0;
}
