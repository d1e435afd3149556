// The input file of the command propdesign and its report: one value a line
// (free-form, the rest of the line is a comment), docs/files.md.
#pragma once

#include <string>
#include <string_view>

#include "navcalc/propdesign.h"

namespace propdesign {

enum class Mode : int32_t {
    OptimumAtRate = 1,      // the optimum at the given rate of revolution
    OptimumAtDiameter = 2,  // the optimum at the given diameter
    AttainableSpeed = 3,    // the speed a delivered power reaches, optimum propeller at the rate
};

struct Job {
    Mode mode = Mode::OptimumAtRate;
    navcalc::propdesign::DesignInput in;
    float P = 0;  // delivered power, kW (attainable speed)
    navcalc::propdesign::Curve curve;
};

// The job of the file's bytes, or false with the error (file, line, fault).
bool readJob(const std::string& fileName, std::string_view bytes, Job& job, std::string& error);

// The report of a design (and of the speed, for the attainable speed): one
// quantity a line, its name, its stored value in full, its unit and meaning.
std::string designReport(const navcalc::propdesign::Design& d);
std::string speedReport(const navcalc::propdesign::SpeedResult& s);

// Runs the job: the report (with the curves of curves.h after it when
// asked), or false with the error of the calculation.
bool runJob(const Job& job, std::string& report, std::string& error, bool curves = false);

}  // namespace propdesign
