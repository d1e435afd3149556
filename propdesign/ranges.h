// The ranges of the propeller design's data beside the table of ranges of
// common/applicability.h: the blade-area ratios of the sets that carry it.
#pragma once

namespace propdesign {

// Sets 2 and 3 carry AE/A0 as a variable, fitted to the B-series over 0.40
// to 1.05 (docs/series.md).
constexpr float fittedAEmin = 0.40f, fittedAEmax = 1.05f;

// Set 4 does not carry AE/A0: it is fitted at 0.80 (docs/series.md).
constexpr float set4AE = 0.80f;

// The largest pitch ratio of the B-series models; the sets whose polynomials
// run beyond it are searched up to it only.
constexpr float seriesPDmax = 1.4f;

}  // namespace propdesign
