// navcalc._navcalc.read_free_form: the programs' own free-form reader for the
// Python readers of the host's files (navcalc/files.py holds the layouts).
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <string>
#include <vector>

#include "common/freeform.h"
#include "errors.h"

namespace py = pybind11;

namespace navcalc_python {
namespace {

// Each read is a string of kinds, one letter per value: "f" a 32-bit float,
// "d" a 64-bit real, "i" a 32-bit integer. The values come back in order,
// floats as the Python float of the stored value.
py::list readFreeForm(const std::string& fileName, const py::bytes& data, const std::vector<std::string>& reads,
                      int expectedValues) {
    const std::string bytes = data;
    common::FreeFormReader reader(fileName, bytes, expectedValues);
    py::list values;
    for (const std::string& kinds : reads) {
        std::vector<float> reals(kinds.size());
        std::vector<double> reals64(kinds.size());
        std::vector<int32_t> integers(kinds.size());
        std::vector<common::Slot> slots;
        for (size_t k = 0; k < kinds.size(); ++k) {
            switch (kinds[k]) {
                case 'f': slots.emplace_back(reals[k]); break;
                case 'd': slots.emplace_back(reals64[k]); break;
                case 'i': slots.emplace_back(integers[k]); break;
                default: throw std::invalid_argument("read_free_form: unknown kind '" + std::string(1, kinds[k]) + "'");
            }
        }
        if (!reader.read(slots.data(), static_cast<int>(slots.size()))) throw InputError(reader.error());
        for (size_t k = 0; k < kinds.size(); ++k) {
            if (kinds[k] == 'f') values.append(py::float_(reals[k]));
            else if (kinds[k] == 'd') values.append(py::float_(reals64[k]));
            else values.append(py::int_(integers[k]));
        }
    }
    return values;
}

}  // namespace

void bindFreeForm(py::module_& m) {
    m.def("read_free_form", &readFreeForm, py::arg("file_name"), py::arg("data"), py::arg("reads"),
          py::arg("expected_values") = 0,
          "Reads the bytes of an input file as the programs do: one free-form read per entry of reads, "
          "each a string of kinds ('f' float, 'd' 64-bit real, 'i' integer). Raises InputError with the "
          "programs' message (file, line, fault).");
}

}  // namespace navcalc_python
