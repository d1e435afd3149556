// navcalc._navcalc: the compiled part of the Python module navcalc.
#include <pybind11/pybind11.h>

#include "common/cli.h"
#include "errors.h"

namespace py = pybind11;

namespace navcalc_python {
void bindSweep(py::module_& m);
void bindApplicability(py::module_& m);
}

PYBIND11_MODULE(_navcalc, m) {
    using namespace navcalc_python;
    m.doc() = "The calculators of navcalc without files: see the package navcalc.";
    // Without this registration pybind11 would raise it as a plain RuntimeError, from its C++ base
    // class; with it, Python code can catch InputError or ValueError.
    py::register_exception<InputError>(m, "InputError", PyExc_ValueError);
    py::register_exception<CalculationStop>(m, "CalculationStop", PyExc_RuntimeError);
    m.attr("version") = common::projectVersion();
    bindSweep(m);
    bindApplicability(m);
}
