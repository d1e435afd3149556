// The increments that CEXRES adds to the calm-water resistance value R0, each
// a single-precision value in the measure of R0: fouling (OBRAST), waves
// (CWAWES), wind (CBETER) and shallow water (CMELKO). vk is the ship speed in
// knots.
#pragma once

#include "seacalc/exfact/extfactor_record.h"

namespace seacalc {

// OBRAST, fouling: no increment, 0. How fouling would become one (the
// fouling argument of conditions line 1, the roughness, the speed) is not
// settled.
float OBRAST();

// CWAWES, waves: the increment of the speed loss read off the wave diagram
// (parameter L, abscissa hw), scaled by the block-coefficient and heading
// factors of Cb and mu; 0 when hw < 1.
float CWAWES(const ExtFactorRecord& r, float vk, float R0);

// CMELKO, shallow water: the increment of the speed loss from v^2 / h, the
// midship area Am and the depth h.
float CMELKO(const ExtFactorRecord& r, float vk, float R0);

// CBETER, wind: Isherwood's longitudinal wind force of the ship type at the
// apparent wind of the wind speed, direction and profile, less the still-air
// drag, as a coefficient on the wetted surface and water density. A quiet
// NaN when the type has no row.
float CBETER(const ExtFactorRecord& r, float vk);

// Ship type row k (1 to 11) for a type value: type + 0.5 truncated. False,
// leaving k alone, when that is not a whole number from 1 to 11.
bool shipTypeRow(float type, int& k);

// Wind-profile factor at the height zc (m).
float windProfileFactor(float zc);
// Isherwood's longitudinal coefficient of ship type k (1 to 11) at the wind
// direction psi (degrees), and at psi = 0 from the table row itself.
float windCoefficient(int k, float psi);
float stillAirCoefficient(int k);

// CEXRES: the factor (dRf + R0 + dRwv + dRwd + dRsh) / R0 of the record's
// conditions at the speed vk (knots) and calm-water resistance R0.
float CEXRES(const ExtFactorRecord& r, float vk, float R0);

}  // namespace seacalc
