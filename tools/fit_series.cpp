// Derives the fitted open-water sets of the series table (2-6, 8 to the last)
// from the Wageningen B-series (Oosterveld and van Oossanen, 1975) and writes the
// table source with set 1 (the B-series itself), set 7 (as published with
// this system) and the derived sets.
//
// For each derived set, KT and KQ are least-squares polynomials with the
// set's term counts, fitted to the B-series at the set's blade count and
// blade area ratio (sets 2 and 3: over AE/A0 0.40 to 1.05; set 4: at AE/A0
// 0.80), over P/D from H1 to min(H2, 1.4) and J from H3 to the zero-thrust J.
// The terms J^a (P/D)^b (AE/A0)^c, a and b 0..6, c 0..2, are chosen by
// forward selection on the residual sum of squares, then improved by swapping
// single terms while the largest error on the fitted domain falls. A term set
// is admissible only if KT rises with P/D over the set's whole P/D range and
// KQ is positive wherever KT is.
//
// usage: fit-series <bseries-1975.tsv> <series_table.cpp>
// Prints the achieved figures of every set as a markdown table.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "common/single.h"

namespace {

struct Term {
    double c;
    int e[4];  // exponents of J, P/D, AE/A0, Z
};

struct Polynomial {
    std::vector<Term> terms;
};

// -- The B-series --------------------------------------------------------

Polynomial bKT, bKQ;

void readBSeries(const char* path) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "fit-series: cannot open %s\n", path);
        std::exit(1);
    }
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#' || line.rfind("poly", 0) == 0) continue;
        std::istringstream f(line);
        std::string poly;
        int index;
        Term t;
        if (!(f >> poly >> index >> t.c >> t.e[0] >> t.e[1] >> t.e[2] >> t.e[3]) ||
            (poly != "KT" && poly != "KQ")) {
            std::fprintf(stderr, "fit-series: %s line %d: unreadable term \"%s\"\n", path, lineNo,
                         line.c_str());
            std::exit(1);
        }
        t.c = common::single(t.c);  // as stored in the table
        (poly == "KT" ? bKT : bKQ).terms.push_back(t);
    }
    if (bKT.terms.size() != 39 || bKQ.terms.size() != 47) {
        std::fprintf(stderr, "fit-series: %s: expected 39 KT and 47 KQ terms\n", path);
        std::exit(1);
    }
}

double ipow(double x, int n) {
    double p = 1.0;
    for (int i = 0; i < n; ++i) p *= x;
    return p;
}

double value(const Polynomial& p, double J, double PD, double AE, double Z) {
    double s = 0.0;
    for (const Term& t : p.terms) s += t.c * ipow(J, t.e[0]) * ipow(PD, t.e[1]) * ipow(AE, t.e[2]) * ipow(Z, t.e[3]);
    return s;
}

// First J >= J0 at which a KT curve falling with J reaches zero (up to 3).
double zeroThrustJ(const std::function<double(double)>& KT, double J0) {
    double a = J0;
    if (KT(a) <= 0.0) return a;
    double b = a;
    while (b < 3.0 && KT(b) > 0.0) b += 0.01;
    if (KT(b) > 0.0) return 3.0;
    a = b - 0.01;
    for (int i = 0; i < 60; ++i) {
        const double m = 0.5 * (a + b);
        (KT(m) > 0.0 ? a : b) = m;
    }
    return 0.5 * (a + b);
}

// -- The sets ----------------------------------------------------------------

struct SetDef {
    int number;
    int NV;
    int ntKT, ntKQ;
    float H[6];
    double Z;                 // blade count of the fit
    std::vector<double> AE;   // AE/A0 of the fit, or its range (first, last)
};

std::vector<double> range(double a, double b, double step) {
    std::vector<double> v;
    const int n = static_cast<int>(std::lround((b - a) / step));
    for (int i = 0; i <= n; ++i) v.push_back(a + (b - a) * i / n);
    return v;
}

std::vector<SetDef> derivedSets() {
    const std::vector<double> AEs = {0.40, 1.05};
    auto fixed = [](int m, int kt, int kq, float H1, float H2, float H3, float H4, float H5) {
        return SetDef{m, 2, kt, kq, {H1, H2, H3, H4, H5, 4.0f}, 4.0, {H5}};
    };
    return {
        {2, 3, 20, 26, {0.6f, 1.4f, 0.0f, 100.0f, 0.0f, 4.0f}, 4.0, AEs},
        {3, 3, 18, 19, {0.6f, 1.4f, 0.0f, 100.0f, 0.0f, 5.0f}, 5.0, AEs},
        {4, 2, 15, 18, {0.5f, 1.4f, 0.0f, 100.0f, 0.0f, 6.0f}, 6.0, {0.80}},
        fixed(5, 15, 15, 0.6f, 1.5f, 0.0f, 1.0f, 0.58f),
        fixed(6, 15, 15, 0.6f, 1.5f, 0.3f, 1.0f, 0.75f),
        fixed(8, 9, 9, 0.9f, 1.4f, 0.3f, 1.0f, 0.85f),
        fixed(9, 9, 9, 0.9f, 1.4f, 0.25f, 1.0f, 1.0f),
        fixed(10, 15, 15, 0.6f, 1.5f, 0.0f, 1.0f, 0.35f),
        fixed(11, 15, 15, 0.7f, 1.5f, 0.0f, 100.0f, 0.35f),
        fixed(12, 15, 15, 0.7f, 1.5f, 0.0f, 100.0f, 0.58f),
        fixed(13, 15, 15, 0.7f, 1.5f, 0.0f, 100.0f, 0.75f),
        fixed(14, 15, 15, 0.5f, 1.8f, 0.0f, 100.0f, 0.57f),
        fixed(15, 15, 15, 0.5f, 1.5f, 0.0f, 100.0f, 0.57f),
        fixed(16, 15, 15, 0.5f, 1.5f, 0.0f, 100.0f, 0.57f),
        fixed(17, 15, 15, 0.8f, 1.5f, 0.0f, 100.0f, 0.545f),
    };
}

// -- Least squares -------------------------------------------------------------

struct Mono {
    int a, b, c;  // exponents of J, P/D, AE/A0
};

bool operator==(const Mono& x, const Mono& y) { return x.a == y.a && x.b == y.b && x.c == y.c; }

double mono(const Mono& m, double J, double PD, double AE) { return ipow(J, m.a) * ipow(PD, m.b) * ipow(AE, m.c); }

struct Point {
    double J, PD, AE;
};

// Least-squares coefficients of the columns m over the points (Householder
// QR on unit-norm columns).
std::vector<double> fit(const std::vector<Mono>& m, const std::vector<Point>& pts, const std::vector<double>& y) {
    const size_t n = pts.size(), k = m.size();
    std::vector<double> A(n * k), r(y);
    std::vector<double> scale(k);
    for (size_t j = 0; j < k; ++j) {
        double s = 0.0;
        for (size_t i = 0; i < n; ++i) {
            A[j * n + i] = mono(m[j], pts[i].J, pts[i].PD, pts[i].AE);
            s += A[j * n + i] * A[j * n + i];
        }
        scale[j] = s > 0.0 ? 1.0 / std::sqrt(s) : 1.0;
        for (size_t i = 0; i < n; ++i) A[j * n + i] *= scale[j];
    }
    std::vector<double> diag(k);
    for (size_t j = 0; j < k; ++j) {
        double* a = &A[j * n];
        double norm = 0.0;
        for (size_t i = j; i < n; ++i) norm += a[i] * a[i];
        norm = std::sqrt(norm);
        if (norm == 0.0) return std::vector<double>(k, NAN);
        const double alpha = a[j] > 0 ? -norm : norm;
        a[j] -= alpha;
        const double vnorm2 = norm * norm - (a[j] + alpha) * (a[j] + alpha) + a[j] * a[j];
        diag[j] = alpha;
        auto reflect = [&](double* x) {
            double d = 0.0;
            for (size_t i = j; i < n; ++i) d += a[i] * x[i];
            d = 2.0 * d / vnorm2;
            for (size_t i = j; i < n; ++i) x[i] -= d * a[i];
        };
        for (size_t l = j + 1; l < k; ++l) reflect(&A[l * n]);
        reflect(r.data());
    }
    std::vector<double> c(k);
    for (size_t j = k; j-- > 0;) {
        double s = r[j];
        for (size_t l = j + 1; l < k; ++l) s -= A[l * n + j] * c[l];
        c[j] = s / diag[j];
    }
    for (size_t j = 0; j < k; ++j) c[j] = common::single(c[j] * scale[j]);
    return c;
}

double evaluate(const std::vector<Mono>& m, const std::vector<double>& c, double J, double PD, double AE) {
    double s = 0.0;
    for (size_t j = 0; j < m.size(); ++j) s += c[j] * mono(m[j], J, PD, AE);
    return s;
}

double dPD(const std::vector<Mono>& m, const std::vector<double>& c, double J, double PD, double AE) {
    double s = 0.0;
    for (size_t j = 0; j < m.size(); ++j)
        if (m[j].b > 0) s += c[j] * m[j].b * ipow(J, m[j].a) * ipow(PD, m[j].b - 1) * ipow(AE, m[j].c);
    return s;
}

// -- Figures of a fit ----------------------------------------------------

struct Domain {
    const SetDef* set;
    std::vector<Point> pts;      // fitted domain
    std::vector<double> KT, KQ;  // B-series there
    double PDfitMax;
    std::vector<double> AEs;     // blade area ratios of the domain
};

Domain makeDomain(const SetDef& s, double PDstep, int nJ, double AEstep) {
    Domain d{&s, {}, {}, {}, std::min<double>(s.H[1], 1.4),
             s.AE.size() > 1 ? range(s.AE.front(), s.AE.back(), AEstep) : s.AE};
    for (double AE : d.AEs)
        for (double PD : range(s.H[0], d.PDfitMax, PDstep)) {
            const double Jz = zeroThrustJ([&](double J) { return value(bKT, J, PD, AE, s.Z); }, s.H[2]);
            for (int i = 0; i < nJ; ++i) {
                const double J = s.H[2] + (Jz - s.H[2]) * i / (nJ - 1);
                d.pts.push_back({J, PD, AE});
                d.KT.push_back(value(bKT, J, PD, AE, s.Z));
                d.KQ.push_back(value(bKQ, J, PD, AE, s.Z));
            }
        }
    return d;
}

struct KTFigures {
    double maxErr, rmsErr;
    double minSlope;  // least dKT/d(P/D) over the set's P/D range up to zero thrust
};

struct KQFigures {
    double maxErr, rmsErr;  // of 10 KQ
    double minKQ;           // least KQ where KT > 0 over the set's P/D range
};

// Largest J of interest at a blade area ratio: the zero-thrust J of the
// fitted KT at the set's highest pitch ratio.
double topJ(const SetDef& s, const std::vector<Mono>& m, const std::vector<double>& c, double AE) {
    return zeroThrustJ([&](double J) { return evaluate(m, c, J, s.H[1], AE); }, s.H[2]);
}

KTFigures ktFigures(const Domain& d, const std::vector<Mono>& m, const std::vector<double>& c, double PDstep, double Jstep) {
    KTFigures f{0.0, 0.0, INFINITY};
    for (size_t i = 0; i < d.pts.size(); ++i) {
        const double e = std::fabs(evaluate(m, c, d.pts[i].J, d.pts[i].PD, d.pts[i].AE) - d.KT[i]);
        f.maxErr = std::max(f.maxErr, e);
        f.rmsErr += e * e;
    }
    f.rmsErr = std::sqrt(f.rmsErr / d.pts.size());
    const SetDef& s = *d.set;
    for (double AE : d.AEs) {
        const double Jtop = topJ(s, m, c, AE);
        for (double PD : range(s.H[0], s.H[1], PDstep))
            for (double J = s.H[2]; J <= Jtop + 1e-12; J += Jstep)
                f.minSlope = std::min(f.minSlope, dPD(m, c, J, PD, AE));
    }
    return f;
}

KQFigures kqFigures(const Domain& d, const std::vector<Mono>& mKT, const std::vector<double>& cKT,
                    const std::vector<Mono>& m, const std::vector<double>& c, double PDstep, double Jstep) {
    KQFigures f{0.0, 0.0, INFINITY};
    for (size_t i = 0; i < d.pts.size(); ++i) {
        const double e = 10.0 * std::fabs(evaluate(m, c, d.pts[i].J, d.pts[i].PD, d.pts[i].AE) - d.KQ[i]);
        f.maxErr = std::max(f.maxErr, e);
        f.rmsErr += e * e;
    }
    f.rmsErr = std::sqrt(f.rmsErr / d.pts.size());
    const SetDef& s = *d.set;
    for (double AE : d.AEs)
        for (double PD : range(s.H[0], s.H[1], PDstep)) {
            const double Jz = zeroThrustJ([&](double J) { return evaluate(mKT, cKT, J, PD, AE); }, s.H[2]);
            for (double J = s.H[2]; J <= Jz + 1e-12; J += Jstep) f.minKQ = std::min(f.minKQ, evaluate(m, c, J, PD, AE));
        }
    return f;
}

// -- Term selection ----------------------------------------------------------

// Runs f(i) for i = 0..n-1 on all cores.
void parallelFor(size_t n, const std::function<void(size_t)>& f) {
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    const unsigned count = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned w = 0; w < count; ++w)
        workers.emplace_back([&] {
            for (size_t i; (i = next++) < n;) f(i);
        });
    for (auto& t : workers) t.join();
}

std::vector<Mono> candidates(int NV) {
    std::vector<Mono> v;
    for (int c = 0; c <= (NV == 3 ? 2 : 0); ++c)
        for (int b = 0; b <= 6; ++b)
            for (int a = 0; a <= 6; ++a) v.push_back({a, b, c});
    return v;
}

double rss(const std::vector<Mono>& m, const Domain& d, const std::vector<double>& y) {
    const std::vector<double> c = fit(m, d.pts, y);
    double s = 0.0;
    for (size_t i = 0; i < d.pts.size(); ++i) {
        const double e = evaluate(m, c, d.pts[i].J, d.pts[i].PD, d.pts[i].AE) - y[i];
        s += e * e;
    }
    return std::isfinite(s) ? s : INFINITY;
}

// Forward selection of nt terms on the residual sum of squares.
std::vector<Mono> forward(int NV, int nt, const Domain& d, const std::vector<double>& y) {
    const std::vector<Mono> all = candidates(NV);
    std::vector<Mono> chosen;
    while (static_cast<int>(chosen.size()) < nt) {
        std::vector<double> score(all.size(), INFINITY);
        parallelFor(all.size(), [&](size_t i) {
            if (std::find(chosen.begin(), chosen.end(), all[i]) != chosen.end()) return;
            std::vector<Mono> m = chosen;
            m.push_back(all[i]);
            score[i] = rss(m, d, y);
        });
        chosen.push_back(all[std::min_element(score.begin(), score.end()) - score.begin()]);
    }
    return chosen;
}

// Swaps single terms while the objective falls (at most 30 passes).
std::vector<Mono> swapTerms(int NV, std::vector<Mono> chosen, const std::function<double(const std::vector<Mono>&)>& objective) {
    const std::vector<Mono> all = candidates(NV);
    double best = objective(chosen);
    for (int pass = 0; pass < 30; ++pass) {
        bool improved = false;
        for (size_t k = 0; k < chosen.size(); ++k) {
            std::vector<double> score(all.size(), INFINITY);
            parallelFor(all.size(), [&](size_t i) {
                if (std::find(chosen.begin(), chosen.end(), all[i]) != chosen.end()) return;
                std::vector<Mono> m = chosen;
                m[k] = all[i];
                score[i] = objective(m);
            });
            const size_t i = std::min_element(score.begin(), score.end()) - score.begin();
            if (score[i] < best * (1.0 - 1e-9)) {
                best = score[i];
                chosen[k] = all[i];
                improved = true;
            }
        }
        if (!improved) break;
    }
    return chosen;
}

// Objective: the largest error relative to its bound, plus a large penalty
// for a constraint that fails.
constexpr double slopeMargin = 0.01;

struct Fitted {
    std::vector<Mono> mKT, mKQ;
    std::vector<double> cKT, cKQ;
    KTFigures kt;
    KQFigures kq;
    double boundKT, boundKQ;
};

Fitted fitSet(const SetDef& s) {
    const bool threeVar = s.NV == 3;
    Fitted r;
    r.boundKT = threeVar ? 0.01 : 0.005;
    r.boundKQ = threeVar ? 0.03 : 0.01;
    const Domain coarse = makeDomain(s, threeVar ? 0.05 : 0.025, threeVar ? 16 : 30, 0.05);
    const Domain fine = makeDomain(s, 0.01, 101, 0.025);

    auto ktObjective = [&](const std::vector<Mono>& m) -> double {
        const std::vector<double> c = fit(m, coarse.pts, coarse.KT);
        if (!std::isfinite(c[0])) return INFINITY;
        const KTFigures f = ktFigures(coarse, m, c, 0.05, 0.02);
        double o = f.maxErr / r.boundKT;
        if (!(f.minSlope > slopeMargin)) o += 10.0 + (slopeMargin - f.minSlope) * 100.0;
        return std::isfinite(o) ? o : INFINITY;
    };
    r.mKT = swapTerms(s.NV, forward(s.NV, s.ntKT, coarse, coarse.KT), ktObjective);
    r.cKT = fit(r.mKT, coarse.pts, coarse.KT);

    auto kqObjective = [&](const std::vector<Mono>& m) -> double {
        const std::vector<double> c = fit(m, coarse.pts, coarse.KQ);
        if (!std::isfinite(c[0])) return INFINITY;
        const KQFigures f = kqFigures(coarse, r.mKT, r.cKT, m, c, 0.05, 0.02);
        double o = f.maxErr / r.boundKQ;
        if (!(f.minKQ > 0.0)) o += 10.0 - f.minKQ * 1000.0;
        return std::isfinite(o) ? o : INFINITY;
    };
    r.mKQ = swapTerms(s.NV, forward(s.NV, s.ntKQ, coarse, coarse.KQ), kqObjective);
    r.cKQ = fit(r.mKQ, coarse.pts, coarse.KQ);

    r.kt = ktFigures(fine, r.mKT, r.cKT, 0.01, 0.005);
    r.kq = kqFigures(fine, r.mKT, r.cKT, r.mKQ, r.cKQ, 0.01, 0.005);
    return r;
}

// -- Output ------------------------------------------------------------------

struct StoredPoly {
    float H[6];
    int NV;
    std::vector<float> c;
    std::vector<std::vector<int>> e;
};

struct StoredSet {
    int number;
    StoredPoly KT, KQ;
};

StoredPoly stored(const float* H, int NV, const std::vector<Mono>& m, const std::vector<double>& c) {
    StoredPoly p{{H[0], H[1], H[2], H[3], H[4], H[5]}, NV, {}, {}};
    std::vector<size_t> order(m.size());
    for (size_t i = 0; i < m.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t x, size_t y) {
        return std::tie(m[x].c, m[x].b, m[x].a) < std::tie(m[y].c, m[y].b, m[y].a);
    });
    for (size_t i : order) {
        p.c.push_back(common::single(c[i]));
        std::vector<int> e = {m[i].a, m[i].b};
        if (NV == 3) e.push_back(m[i].c);
        p.e.push_back(e);
    }
    return p;
}

StoredPoly storedBSeries(const Polynomial& b) {
    StoredPoly p{{0.6f, 1.4f, 0.0f, 100.0f, 0.0f, 0.0f}, 4, {}, {}};
    for (const Term& t : b.terms) {
        p.c.push_back(common::single(t.c));
        p.e.push_back({t.e[0], t.e[1], t.e[2], t.e[3]});
    }
    return p;
}

StoredSet set7() {
    const float H[6] = {0.6f, 1.4f, 0.0f, 100.0f, 0.65f, 4.0f};
    const int e[9][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
    const float kt[9] = {-0.15479428f, 0.06947872f, -0.41659552f, 0.81541836f, -0.873275f,
                         0.66804194f, -0.17311932f, 0.41293338f, -0.30059743f};
    const float kq[9] = {-0.009023072f, 0.02814747f, -0.028533986f, 0.029819269f, -0.085226424f,
                         0.026204715f, 0.047197882f, 0.014364172f, -0.009603993f};
    StoredSet s{7, {{H[0], H[1], H[2], H[3], H[4], H[5]}, 2, {}, {}}, {{H[0], H[1], H[2], H[3], H[4], H[5]}, 2, {}, {}}};
    for (int i = 0; i < 9; ++i) {
        s.KT.c.push_back(kt[i]);
        s.KT.e.push_back({e[i][0], e[i][1]});
        s.KQ.c.push_back(kq[i]);
        s.KQ.e.push_back({e[i][0], e[i][1]});
    }
    return s;
}

// The shortest decimal that reads back as v.
std::string real(float v) {
    char buf[32];
    if (v == std::trunc(v) && std::fabs(v) < 1e6f) {
        std::snprintf(buf, sizeof buf, "%.1ff", v);
        return buf;
    }
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, v);
        if (std::strtof(buf, nullptr) == v) break;
    }
    std::string s = buf;
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s + "f";
}

// Lines of at most perLine items, each item followed by a comma.
void emitLines(std::ostringstream& o, const std::vector<std::string>& items, size_t perLine) {
    for (size_t i = 0; i < items.size(); i += perLine) {
        o << "       ";
        for (size_t j = i; j < std::min(items.size(), i + perLine); ++j) o << " " << items[j] << ",";
        o << "\n";
    }
}

// The fitted sets and the blade area ratios of each fit, for the tests.
std::string fittedSetList(const std::vector<SetDef>& defs) {
    std::ostringstream o;
    o << "// The sets fitted to the B-series and the blade area ratios of each fit:\n"
         "// AE/A0 from AE1 to AE2 for a set with an AE/A0 term, else the one ratio.\n"
         "const FittedSet fittedSets[] = {\n";
    for (const SetDef& s : defs)
        o << "    {" << s.number << ", " << real(common::single(s.AE.front())) << ", " << real(common::single(s.AE.back())) << "},\n";
    o << "};\n"
         "const int fittedSetCount = sizeof fittedSets / sizeof fittedSets[0];\n";
    return o.str();
}

void writeTable(const char* path, const std::vector<StoredSet>& sets, const std::vector<SetDef>& defs) {
    std::ostringstream reals, ints;
    size_t realCount = 0, intCount = 0;
    for (const StoredSet& s : sets) {
        const StoredPoly* polys[2] = {&s.KT, &s.KQ};
        const char* names[2] = {"KT", "KQ"};
        for (int k = 0; k < 2; ++k) {
            const StoredPoly& p = *polys[k];
            std::vector<std::string> head = {"9000.0f"}, coef, prefix = {"9000"}, expo;
            for (float h : p.H) head.push_back(real(h));
            for (float c : p.c) coef.push_back(real(c));
            prefix.push_back(std::to_string(p.NV));
            prefix.push_back(std::to_string(p.c.size()));
            prefix.push_back(std::to_string(s.number));
            prefix.push_back("9");
            for (const auto& e : p.e)
                for (int x : e) expo.push_back(std::to_string(x));
            reals << "        // set " << s.number << " " << names[k] << "\n";
            emitLines(reals, head, 7);
            emitLines(reals, coef, 6);
            ints << "        // set " << s.number << " " << names[k] << "\n";
            emitLines(ints, prefix, 5);
            emitLines(ints, expo, 8 * p.NV);
            realCount += head.size() + coef.size();
            intCount += prefix.size() + expo.size();
        }
        emitLines(reals, {"9000.0f", "-9000.0f"}, 2);
        emitLines(ints, {"9000", "-9000"}, 2);
        realCount += 2;
        intCount += 2;
    }
    if (realCount > 1000 || intCount > 2000) {
        std::fprintf(stderr, "fit-series: table too large (%zu reals, %zu integers)\n", realCount, intCount);
        std::exit(1);
    }
    std::ostringstream o;
    o << "// The built-in series table. Written by tools/fit_series.cpp from the\n"
         "// Wageningen B-series coefficients; do not edit by hand.\n"
         "// Set 1: the B-series (Oosterveld and van Oossanen, 1975). Set 7: as\n"
         "// published with this system. Sets 2-6 and 8-"
      << sets.back().number
      << ": least-squares fits to the\n"
         "// B-series (see docs/series.md).\n"
         "// "
      << realCount << " reals, " << intCount
      << " integers; the rest of each array is zero.\n\n"
         "#include \"seacalc/propel/series_table.h\"\n\n"
         "namespace seacalc {\n\n"
         "const SeriesTable seriesTable = {\n    {\n"
      << reals.str() << "    },\n    {\n" << ints.str() << "    },\n};\n\n"
      << fittedSetList(defs) << "\n"
         "}  // namespace seacalc\n";
    std::ofstream out(path, std::ios::binary);
    out << o.str();
    if (!out) {
        std::fprintf(stderr, "fit-series: cannot write %s\n", path);
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fit-series <bseries-1975.tsv> <series_table.cpp>\n");
        return 2;
    }
    readBSeries(argv[1]);
    std::vector<StoredSet> sets;
    const StoredPoly b1 = storedBSeries(bKT), b1q = storedBSeries(bKQ);
    sets.push_back({1, b1, b1q});
    std::printf("| set | NV | Z | AE/A0 | P/D fitted | J from | KT terms | max dKT | rms dKT | min dKT/d(P/D) | KQ terms | max d10KQ | rms d10KQ | min KQ |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    const std::vector<SetDef> defs = derivedSets();
    for (const SetDef& s : defs) {
        if (s.number == 7) continue;
        if (s.number == 8) sets.push_back(set7());
        const Fitted f = fitSet(s);
        sets.push_back({s.number, stored(s.H, s.NV, f.mKT, f.cKT), stored(s.H, s.NV, f.mKQ, f.cKQ)});
        std::printf("| %d | %d | %g | %s | %g-%g | %g | %d | %.4f | %.4f | %.3f | %d | %.4f | %.4f | %.4f |\n", s.number, s.NV,
                    s.Z, s.AE.size() > 1 ? "0.40-1.05" : std::to_string(s.AE[0]).substr(0, 5).c_str(), s.H[0],
                    std::min<double>(s.H[1], 1.4), s.H[2], s.ntKT, f.kt.maxErr, f.kt.rmsErr, f.kt.minSlope, s.ntKQ,
                    f.kq.maxErr, f.kq.rmsErr, f.kq.minKQ);
        std::fflush(stdout);
    }
    writeTable(argv[2], sets, defs);
    return 0;
}
