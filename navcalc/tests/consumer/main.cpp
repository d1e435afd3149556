// The example hull of examples/dragwise and the B-series at one point, through
// the installed headers and library.
#include <cstdio>

#include <navcalc/dragwise.h>
#include <navcalc/openwater.h>

int main() {
    // The fields g, T, CP, volume and LR are not filled in here, because power() completes them
    // from the rest.
    navcalc::dragwise::PowerInput in;
    in.L = 140, in.B = 22, in.DB = 13, in.TF = 6.6f, in.TA = 7, in.ADH = 250;
    in.CB = 0.56f, in.CM = 0.97f, in.CWP = 0.72f, in.margin = 0.05f;
    in.XAPP = 0.04f, in.ABT = 12, in.hB = 2.8f, in.AT = 10, in.Cstern = 10, in.propType = 1;
    in.lcb = -1.2f, in.D = 5.2f, in.AEA0 = 0.75f, in.PD = 1, in.waterType = 1;
    in.V1 = 18, in.dV = 2, in.rho = 1025.9f, in.nu = 1.18831e-06f;
    const navcalc::dragwise::PowerResult r = navcalc::dragwise::power(in);
    // A non-null stop means a check ended the calculation, so the table is not printed.
    if (r.stop) return 1;
    for (const navcalc::dragwise::SpeedPoint& p : r.table) std::printf("%.2f knots: PE %.1f kW\n", p.Vk, p.PE);
    const navcalc::openwater::OpenWaterPoint b = navcalc::openwater::characteristics(1, 0.6f, 1.0f, 0.55f, 4);
    std::printf("B4-55 at J 0.6, P/D 1.0: KT %.4f KQ %.5f eta0 %.4f\n", b.KT, b.KQ, b.eta0);
    // NaN compares false with 0, so a series that could not be selected also ends with status 1.
    return b.KT > 0 && b.KQ > 0 ? 0 : 1;
}
