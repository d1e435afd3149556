// The ranges of application of the methods (common/applicability.h) as
// functions of the module: each check gives (inside, text), text the table
// that dragwise --check and seacalc-call --check print; and the check of one
// design of a calculation, with the verdict its results carry.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <string>
#include <vector>

#include "common/applicability.h"
#include "errors.h"
#include "navcalc/check.h"
#include "tools/sweep/calculations.h"

namespace py = pybind11;

namespace navcalc_python {
namespace {

// Builds Python objects, so the GIL must be held; the hull form, propeller and pitch checks all
// return through here.
py::tuple verdict(const common::RangeCheck& check) { return py::make_tuple(check.inside, check.text); }

// Gives every Froude number a label with four decimals, so 0.25 is passed on as "Fn 0.2500". With
// an empty Fn the count handed over is 0 and just the three hull ratios are given.
py::tuple checkHullForm(float CP, float LB, float BT, const std::vector<float>& Fn) {
    std::vector<common::CheckedSpeed> speeds;
    for (float f : Fn) {
        char label[32];
        std::snprintf(label, sizeof label, "Fn %.4f", f);
        speeds.push_back({label, f});
    }
    return verdict(common::checkHullForm({CP, LB, BT}, speeds.data(), static_cast<int>(speeds.size())));
}

py::list holtropMennenRanges() {
    py::list ranges;
    for (const common::ShipTypeRange& r : common::holtropMennenRanges) {
        // A fresh dict on each pass: declared outside the loop, every list entry would refer to
        // the same dict and show the last ship type.
        py::dict d;
        d["ship_type"] = r.shipType;
        d["Fn_max"] = r.FnMax;
        d["CP"] = py::make_tuple(r.CPmin, r.CPmax);
        d["LB"] = py::make_tuple(r.LBmin, r.LBmax);
        d["BT"] = py::make_tuple(r.BTmin, r.BTmax);
        ranges.append(d);
    }
    return ranges;
}

// One design's values (in the order of the calculation's inputs) checked as
// its run checks them: {verdict, reason, imo, imo_reason, table, error}.
py::dict checkDesign(const std::string& name, const std::vector<double>& values, double designSpeed,
                     std::vector<float> speeds) {
    const sweep::Calculation* calc = sweep::findCalculation(name);
    if (!calc) throw std::invalid_argument("no calculation " + name);
    // run receives a bare pointer without a length, so a wrong count has to be stopped here,
    // before it could read past the end of values.
    if (values.size() != calc->inputs.size())
        throw std::invalid_argument(name + ": " + std::to_string(calc->inputs.size()) + " values are needed");
    sweep::Options options;
    options.designSpeed = designSpeed;
    options.speeds = std::move(speeds);
    options.checkTable = true;
    // run writes its result rows here, so the buffer holds rows times columns floats: 8 rows of 5
    // columns need 40. The options must be set first, because the row count depends on them. The
    // numbers are dropped afterwards; only the outcome is returned.
    std::vector<float> rows(static_cast<size_t>(calc->rows(options)) * calc->columns.size());
    sweep::Outcome o;
    {
        // The arguments are already C++ values, so the run needs no GIL and other Python threads
        // can go on. The block ends before the dict below is made, which needs the GIL again.
        py::gil_scoped_release released;
        o = calc->run(values.data(), options, rows.data());
    }
    // Only an input error raises. Any other error text comes back under "error", so a caller must
    // look there as well.
    if (o.inputError) throw InputError(o.error);
    py::dict d;
    // A design that was not judged gets an empty verdict rather than the text of whatever
    // o.verdict holds.
    d["verdict"] = o.judged ? navcalc::verdictText(o.verdict) : "";
    d["reason"] = o.reason;
    d["imo"] = navcalc::imoVerdictText(o.imo);
    d["imo_reason"] = o.imoReason;
    d["table"] = o.table;
    d["error"] = o.error;
    return d;
}

}  // namespace

void bindApplicability(py::module_& m) {
    m.def("check_design", &checkDesign, py::arg("calculation"), py::arg("values"), py::arg("design_speed") = 0.0,
          py::arg("speeds") = std::vector<float>(),
          "One design checked as its run checks it: {verdict, reason, imo, imo_reason, table, error}.");
    m.def("holtrop_mennen_ranges", &holtropMennenRanges,
          "The ship types of the Holtrop and Mennen data: Fn_max and the (min, max) of CP, L/B and B/T.");
    // The tuple has the order of the first three arguments of check_hull_form, so it can be
    // unpacked straight into that call.
    m.def(
        "hull_form",
        [](float L, float B, float T, float CP) {
            const common::HullForm f = common::hullForm(L, B, T, CP);
            return py::make_tuple(f.CP, f.LB, f.BT);
        },
        py::arg("L"), py::arg("B"), py::arg("T"), py::arg("CP"),
        "(CP, L/B, B/T) of a hull: L and B in m, T the mean draught in m, CP the prismatic coefficient.");
    m.def("check_hull_form", &checkHullForm, py::arg("CP"), py::arg("LB"), py::arg("BT"),
          py::arg("Fn") = std::vector<float>(),
          "CP, L/B, B/T and the Froude numbers Fn against the Holtrop and Mennen ranges of every ship type: "
          "(inside, text); inside when the hull fits a ship type and every Fn lies below its largest Fn max.");
    m.def(
        "check_bseries_propeller", [](float Z, float AEA0) { return verdict(common::checkBSeriesPropeller(Z, AEA0)); },
        py::arg("Z"), py::arg("AEA0"),
        "Blade count Z and blade-area ratio AE/A0 against the tested Wageningen B-series models: (inside, text).");
    m.def(
        "check_bseries_pitch", [](float PD) { return verdict(common::checkBSeriesPitch(PD)); }, py::arg("PD"),
        "A pitch ratio P/D against the tested B-series pitch ratios: (inside, text).");
}

}  // namespace navcalc_python
