// Whether a result means anything: the verdict of a design against the
// ranges of application of its method, the verdict `dragwise --check`,
// `turnwise --check` and `seacalc-call --check` give for the same values
// (docs/applicability.md lists every verdict and the ranges), and the
// results that are not finite numbers. Every result of the other headers
// carries its Check; each calculation also has a check function of its
// inputs alone.
#pragma once

#include <cstdint>
#include <string>

#include "navcalc/export.h"

namespace navcalc {

// From the best to the worst; a design has the worst verdict of its values.
enum class Verdict : int32_t {
    Inside = 0,       // inside the data of the method
    Unreliable = 1,   // turnwise: the sign of the stability criterion C is not given by the data
    AboveSample = 2,  // resistance: a speed above the Froude numbers of every ship type of the data
    Outside = 3,      // outside the data: the method extrapolates, the number may still be a fair guess
    NotPhysical = 4,  // a value no ship, sea or propeller has: the number means nothing
};

// turnwise: the IMO turning-ability standard, judged apart from the verdict.
enum class ImoVerdict : int32_t {
    None = 0,           // not a turnwise result
    Meets = 1,
    Fails = 2,
    NotApplicable = 3,  // shorter than the standard's 100 m
};

// "inside", "unreliable", "above the sample", "outside", "not physical".
NAVCALC_API const char* verdictText(Verdict v);
// "", "meets", "fails", "not applicable".
NAVCALC_API const char* imoVerdictText(ImoVerdict v);

struct Check {
    // An input that is not a finite number ("L: nan is not a finite
    // number"), or results that are not ("not a finite number: PE, RT at 8
    // speeds from 12.000 kn"); empty when every input and result is finite.
    // An input error leaves no verdict to give (verdict NotPhysical).
    std::string error;
    Verdict verdict = Verdict::Inside;
    std::string reason;      // the first line of the check with that verdict; empty when inside
    ImoVerdict imo = ImoVerdict::None;
    std::string imoReason;   // the first line of the IMO check with its verdict
    // The whole check, as the program's --check prints it; empty in the
    // check a result carries, which is made without it (the calculation's
    // check function gives it).
    std::string table;
};

}  // namespace navcalc
