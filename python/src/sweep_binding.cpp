// The host's file layouts and the batch runner of tools/sweep for the Python
// package: navcalc/files.py reads and writes the files by the layouts,
// navcalc/sweep.py and the single calculations run designs through
// run_batch, on threads, without the GIL.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <chrono>
#include <cmath>
#include <exception>
#include <future>
#include <thread>
#include <vector>

#include "errors.h"
#include "tools/sweep/batch.h"
#include "tools/sweep/layouts.h"
#include "tools/sweep/resultfile.h"

namespace py = pybind11;

namespace navcalc_python {
namespace {

const char* kindLetter(sweep::Kind kind) {
    return kind == sweep::Kind::Float ? "f" : kind == sweep::Kind::Real64 ? "d" : "i";
}

const sweep::Layout& layoutNamed(const std::string& name) {
    const sweep::Layout* layout = sweep::findLayout(name);
    if (!layout) throw std::invalid_argument("no host file " + name);
    return *layout;
}

// {file: [[(name, kind, count), ...] per read]}
py::dict layouts() {
    py::dict all;
    for (const sweep::Layout& layout : sweep::layouts()) {
        py::list reads;
        for (const auto& read : layout.reads) {
            py::list values;
            for (const sweep::Value& v : read) values.append(py::make_tuple(v.name, kindLetter(v.kind), v.count, v.unit));
            reads.append(values);
        }
        all[layout.file] = reads;
    }
    return all;
}

// The values of a file in the order of its layout, lists flattened; integer
// codes as int.
py::list readLayout(const std::string& layoutName, const std::string& fileName, const py::bytes& data) {
    const sweep::Layout& layout = layoutNamed(layoutName);
    std::vector<double> values;
    std::string error;
    if (!sweep::readLayout(layout, fileName, std::string(data), values, error)) throw InputError(error);
    const std::vector<sweep::FlatValue> flat = sweep::flatValues(layout);
    py::list out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (flat[i].kind == sweep::Kind::Integer) out.append(py::int_(static_cast<long long>(values[i])));
        else out.append(py::float_(values[i]));
    }
    return out;
}

// Replaces a file whole as navcalc-sweep -o does (tools/sweep/resultfile.h):
// the message's bytes when it fails (the name as given, which may be no
// UTF-8), empty when written.
py::bytes replaceResultFile(const py::bytes& path, const py::bytes& data) {
    const std::string name = path, bytes = data;
    std::string error;
    bool written;
    {
        py::gil_scoped_release released;
        written = sweep::replaceResultFile(name, bytes, error);
    }
    return py::bytes(written ? std::string() : error);
}

py::dict calculations() {
    py::dict all;
    for (const sweep::Calculation& c : sweep::calculations()) {
        py::list inputs, columns;
        for (const sweep::FlatValue& v : c.inputs) inputs.append(py::make_tuple(v.name, kindLetter(v.kind), v.unit));
        for (const sweep::Column& col : c.columns) columns.append(py::make_tuple(col.name, col.unit));
        py::dict d;
        d["layout"] = c.layout ? py::object(py::str(c.layout)) : py::object(py::none());
        d["inputs"] = inputs;
        d["columns"] = columns;
        d["summary"] = c.summary;
        d["warns"] = c.warns;
        d["imo"] = c.imo;
        d["takes_speeds"] = c.takesSpeeds;
        all[c.name] = d;
    }
    return all;
}

// The result rows of one design: the speeds of the resistance, eight of dragwise ...
int rowsPerDesign(const std::string& name, double designSpeed, std::vector<float> speeds) {
    const sweep::Calculation* calc = sweep::findCalculation(name);
    if (!calc) throw std::invalid_argument("no calculation " + name);
    sweep::Options options;
    options.designSpeed = designSpeed;
    options.speeds = std::move(speeds);
    return calc->rows(options);
}

// Runs the designs (an n x inputs array) on threads without the GIL. Every
// interval seconds the calling thread takes the GIL back, calls
// progress(done) when given and looks for a signal (Ctrl-C cancels the
// sweep and raises KeyboardInterrupt). Returns (values as a columns x n x
// rows float32 array, errors, warnings, whether each error is an input
// error, and per design the verdict code (navcalc::Verdict, -1 for none),
// its reason, the IMO verdict code and its reason).
py::tuple runBatch(const std::string& name, py::array_t<double, py::array::c_style | py::array::forcecast> designs,
                   double designSpeed, std::vector<float> speeds, int threads, py::object progress,
                   double interval) {
    const sweep::Calculation* calc = sweep::findCalculation(name);
    if (!calc) throw std::invalid_argument("no calculation " + name);
    if (designs.ndim() != 2 || static_cast<size_t>(designs.shape(1)) != calc->inputs.size())
        throw std::invalid_argument(name + ": designs must be an array of n rows of " +
                                    std::to_string(calc->inputs.size()) + " values");
    sweep::Batch batch;
    batch.calculation = calc;
    batch.options.designSpeed = designSpeed;
    batch.options.speeds = std::move(speeds);
    batch.designs = static_cast<size_t>(designs.shape(0));
    batch.values.assign(designs.data(), designs.data() + designs.size());

    // The values column by column: each column of the designs' rows is one
    // contiguous run, written by the thread that computed the design.
    const size_t rows = static_cast<size_t>(calc->rows(batch.options)), columns = calc->columns.size();
    const size_t cells = batch.designs * rows, perDesign = rows * columns;
    py::array_t<float> values({columns, batch.designs, rows});
    float* const byColumn = values.mutable_data();
    auto runPiece = [&](sweep::BatchResult& r, size_t first, size_t last) {
        thread_local std::vector<float> piece;
        piece.assign((last - first) * perDesign, std::nanf(""));
        for (size_t i = first; i < last; ++i) sweep::runDesign(batch, r, i, piece.data() + (i - first) * perDesign);
        for (size_t cell = first * rows; cell < last * rows; ++cell) {
            const float* in = piece.data() + (cell - first * rows) * columns;
            for (size_t k = 0; k < columns; ++k) byColumn[k * cells + cell] = in[k];
        }
    };

    auto result = std::make_unique<sweep::BatchResult>();
    sweep::BatchControl control;
    std::exception_ptr failure;
    auto run = [&] {
        try {
            sweep::prepareResult(batch, *result, false);
            sweep::BatchResult& r = *result;
            sweep::forEachPiece(batch.designs, 16, threads, control, r,
                                [&](size_t first, size_t last) { runPiece(r, first, last); });
        } catch (...) {
            failure = std::current_exception();
        }
    };
    {
        py::gil_scoped_release released;
        std::promise<void> finished;
        std::future<void> ended = finished.get_future();
        std::thread runner;
        try {
            runner = std::thread([&] {
                run();
                finished.set_value();
            });
        } catch (const std::exception&) {
            // No thread for the batch: it runs here, without progress or
            // Ctrl-C until it ends.
            run();
            finished.set_value();
        }
        // A signal or a progress call that raises (a closed standard error,
        // Ctrl-C in the bar's write) stops the threads before it goes on.
        try {
            const auto step = std::chrono::duration<double>(interval > 0 ? interval : 0.1);
            size_t shown = static_cast<size_t>(-1);
            while (ended.wait_for(step) != std::future_status::ready) {
                py::gil_scoped_acquire held;
                if (PyErr_CheckSignals() != 0) throw py::error_already_set();
                const size_t done = control.done.load();
                if (!progress.is_none() && done != shown) {
                    progress(done);
                    shown = done;
                }
            }
        } catch (...) {
            control.cancel = true;
            if (runner.joinable()) runner.join();
            throw;
        }
        if (runner.joinable()) runner.join();
    }
    if (failure) std::rethrow_exception(failure);
    if (!progress.is_none()) progress(batch.designs);

    std::vector<bool> inputErrors(result->inputErrors.begin(), result->inputErrors.end());
    std::vector<int> verdicts(result->verdicts.begin(), result->verdicts.end());
    std::vector<int> imo(result->imo.begin(), result->imo.end());
    return py::make_tuple(values, py::cast(result->errors), py::cast(result->warnings), py::cast(inputErrors),
                          py::cast(verdicts), py::cast(result->reasons), py::cast(imo), py::cast(result->imoReasons));
}

}  // namespace

void bindSweep(py::module_& m) {
    m.def("layouts", &layouts, "The host's input files: {file: [[(name, kind, count)] per read]}.");
    m.def("read_layout", &readLayout, py::arg("layout"), py::arg("file_name"), py::arg("data"),
          "The values of a host file's bytes as the programs read them; InputError with their message.");
    m.def("replace_result_file", &replaceResultFile, py::arg("path"), py::arg("data"),
          "Replaces the file at path (bytes) whole by data; the error message's bytes, empty when written.");
    m.def("calculations", &calculations, "The calculations of a sweep: inputs, result columns and units.");
    m.def("run_batch", &runBatch, py::arg("calculation"), py::arg("designs"), py::arg("design_speed") = 0.0,
          py::arg("speeds") = std::vector<float>(), py::arg("threads") = 0, py::arg("progress") = py::none(),
          py::arg("interval") = 0.1, "Runs an n x inputs array of designs on threads without the GIL.");
    m.def("rows_per_design", &rowsPerDesign, py::arg("calculation"), py::arg("design_speed") = 0.0,
          py::arg("speeds") = std::vector<float>(), "The result rows of one design of the calculation.");
    m.def("default_threads", &sweep::defaultThreads, "The threads of a sweep by default: one per core.");
}

}  // namespace navcalc_python
