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
#include <functional>
#include <future>
#include <memory>
#include <mutex>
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

// Runs work on a thread of its own while the calling thread, every interval
// seconds, takes the GIL back, calls progress(done) when given and looks for
// a signal (Ctrl-C cancels the run and raises KeyboardInterrupt). Called
// with the GIL held; what work throws is thrown here.
void runWithoutGil(const std::function<void()>& work, sweep::BatchControl& control, const py::object& progress,
                   double interval) {
    std::exception_ptr failure;
    auto run = [&] {
        try {
            work();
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
}

// Runs the designs (an n x inputs array) on threads without the GIL, with
// progress and Ctrl-C as runWithoutGil. Returns (values as a columns x n x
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
    runWithoutGil(
        [&] {
            sweep::prepareResult(batch, *result, false);
            sweep::BatchResult& r = *result;
            sweep::forEachPiece(batch.designs, 16, threads, control, r,
                                [&](size_t first, size_t last) { runPiece(r, first, last); });
        },
        control, progress, interval);
    if (!progress.is_none()) progress(batch.designs);

    std::vector<bool> inputErrors(result->inputErrors.begin(), result->inputErrors.end());
    std::vector<int> verdicts(result->verdicts.begin(), result->verdicts.end());
    std::vector<int> imo(result->imo.begin(), result->imo.end());
    return py::make_tuple(values, py::cast(result->errors), py::cast(result->warnings), py::cast(inputErrors),
                          py::cast(verdicts), py::cast(result->reasons), py::cast(imo), py::cast(result->imoReasons));
}

// The columns of navcalc.sweep, written by the threads that compute the
// designs: every value is copied once, from the design's outcome into its
// rows, and the texts of the errors, warnings, verdicts and reasons are made
// once for each distinct text, the threads writing their references.
class SweepColumns {
   public:
    // inputs: per input of the calculation a float (the same for every
    // design) or a float64 array of the n designs; picked: the result
    // columns kept; perRow: the inputs written on every row.
    SweepColumns(const sweep::Calculation& calc, const py::list& inputs, size_t n, sweep::Options options,
                 const std::vector<int>& picked, const std::vector<int>& perRow, const py::tuple& verdictTexts,
                 const py::tuple& imoTexts)
        : calc_(calc), options_(std::move(options)), n_(n), picked_(picked), perRow_(perRow) {
        if (inputs.size() != calc.inputs.size())
            throw std::invalid_argument(std::string(calc.name) + ": give " + std::to_string(calc.inputs.size()) +
                                        " inputs");
        for (const py::handle input : inputs) {
            if (py::isinstance<py::float_>(input) || py::isinstance<py::int_>(input)) {
                constants_.push_back(input.cast<double>());
                sources_.push_back(nullptr);
                continue;
            }
            auto column = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(input);
            if (!column || column.ndim() != 1 || static_cast<size_t>(column.shape(0)) != n)
                throw std::invalid_argument(std::string(calc.name) + ": an input is neither a number nor " +
                                            std::to_string(n) + " values");
            sources_.push_back(column.data());
            constants_.push_back(0);
            held_.push_back(std::move(column));
        }
        for (int k : picked_)
            if (k < 0 || static_cast<size_t>(k) >= calc.columns.size()) throw std::invalid_argument("no such column");
        for (int k : perRow_)
            if (k < 0 || static_cast<size_t>(k) >= calc.inputs.size()) throw std::invalid_argument("no such input");
        rows_ = static_cast<size_t>(calc.rows(options_));
        cells_ = n_ * rows_;
        design_ = py::array_t<int64_t>(cells_);
        row_ = py::array_t<int32_t>(cells_);
        for (size_t k = 0; k < picked_.size(); ++k) {
            results_.emplace_back(cells_);
            resultCells_.push_back(results_.back().mutable_data());
        }
        for (size_t k = 0; k < perRow_.size(); ++k) {
            inputsOnRows_.emplace_back(cells_);
            inputCells_.push_back(inputsOnRows_.back().mutable_data());
        }
        verdicts_ = py::array_t<int8_t>(n_);
        imo_ = py::array_t<int8_t>(n_);
        failed_ = py::array_t<bool>(n_);
        for (size_t k = 0; k < textKinds; ++k) codes_[k].reset(new int32_t[n_]);
        // "" (no verdict: an input error) and the five verdicts; the IMO verdicts.
        for (const py::handle t : verdictTexts) verdictTexts_.push_back(py::reinterpret_borrow<py::object>(t));
        for (const py::handle t : imoTexts) imoTexts_.push_back(py::reinterpret_borrow<py::object>(t));
        if (verdictTexts_.size() != 6 || imoTexts_.size() != 4)
            throw std::invalid_argument("give the six verdict texts and the four IMO verdict texts");
    }

    // Computes designs [first, last) into their rows.
    void compute(size_t first, size_t last) {
        thread_local std::vector<double> values;
        thread_local std::vector<float> out;
        const size_t inputs = calc_.inputs.size(), columns = calc_.columns.size();
        values.resize(inputs);
        out.resize(rows_ * columns);
        int64_t* const design = design_.mutable_data();
        int32_t* const row = row_.mutable_data();
        int8_t* const verdicts = verdicts_.mutable_data();
        int8_t* const imo = imo_.mutable_data();
        bool* const failedDesigns = failed_.mutable_data();
        for (size_t i = first; i < last; ++i) {
            for (size_t k = 0; k < inputs; ++k) values[k] = sources_[k] ? sources_[k][i] : constants_[k];
            std::fill(out.begin(), out.end(), std::nanf(""));
            sweep::Outcome o = calc_.run(values.data(), options_, out.data());
            const bool failed = !o.error.empty();
            if (failed) std::fill(out.begin(), out.end(), std::nanf(""));
            for (size_t r = 0; r < rows_; ++r) {
                const size_t cell = i * rows_ + r;
                design[cell] = static_cast<int64_t>(i);
                row[cell] = static_cast<int32_t>(r);
                for (size_t k = 0; k < picked_.size(); ++k)
                    resultCells_[k][cell] = out[r * columns + static_cast<size_t>(picked_[k])];
                for (size_t k = 0; k < perRow_.size(); ++k)
                    inputCells_[k][cell] = values[static_cast<size_t>(perRow_[k])];
            }
            verdicts[i] = o.judged ? static_cast<int8_t>(o.verdict) : -1;
            imo[i] = static_cast<int8_t>(o.imo);
            failedDesigns[i] = failed;
            codes_[Error][i] = texts_.code(std::move(o.error));
            codes_[Warning][i] = texts_.code(std::move(o.warning));
            codes_[Reason][i] = texts_.code(std::move(o.reason));
            codes_[ImoReason][i] = texts_.code(std::move(o.imoReason));
        }
    }

    // The text columns (with the GIL held, after compute): each distinct text
    // made once as a Python string, its references written on the rows by the
    // threads.
    void makeTexts(int threads) {
        std::vector<py::object> made;
        for (const std::string& text : texts_.texts()) made.push_back(py::str(text));
        const size_t verdictsAt = made.size(), imoAt = verdictsAt + verdictTexts_.size();
        made.insert(made.end(), verdictTexts_.begin(), verdictTexts_.end());
        made.insert(made.end(), imoTexts_.begin(), imoTexts_.end());
        std::vector<PyObject*> objects;
        for (const py::object& o : made) objects.push_back(o.ptr());

        // Each column: the object of design i.
        const int8_t* verdicts = verdicts_.data();
        const int8_t* imo = imo_.data();
        struct TextColumn {
            const char* name;
            std::function<size_t(size_t)> object;
        };
        std::vector<TextColumn> columns = {
            {"error", [&](size_t i) { return static_cast<size_t>(codes_[Error][i]); }},
            {"verdict", [&](size_t i) { return verdictsAt + static_cast<size_t>(verdicts[i] + 1); }},  // "" for none
            {"reason", [&](size_t i) { return static_cast<size_t>(codes_[Reason][i]); }}};
        if (calc_.warns) columns.push_back({"warning", [&](size_t i) { return static_cast<size_t>(codes_[Warning][i]); }});
        if (calc_.imo) {
            columns.push_back({"imo", [&](size_t i) {
                                   const size_t k = static_cast<size_t>(imo[i]);
                                   return imoAt + (k < imoTexts_.size() ? k : 0);
                               }});
            columns.push_back({"imo_reason", [&](size_t i) { return static_cast<size_t>(codes_[ImoReason][i]); }});
        }
        std::vector<py::array> arrays;
        std::vector<PyObject**> cells;
        for (size_t k = 0; k < columns.size(); ++k) {
            // Zeroed (no object) until the threads write it.
            arrays.emplace_back(py::dtype("O"), std::vector<py::ssize_t>{static_cast<py::ssize_t>(cells_)});
            cells.push_back(static_cast<PyObject**>(arrays.back().mutable_data()));
        }

        // The references each object gains, counted by piece and summed.
        std::vector<size_t> gained(objects.size(), 0);
        std::mutex lock;
        sweep::BatchControl control;
        sweep::BatchResult ran;
        try {
            py::gil_scoped_release released;
            sweep::forEachPiece(n_, 4096, threads, control, ran, [&](size_t first, size_t last) {
                std::vector<size_t> ids;
                ids.reserve((last - first) * columns.size());
                for (size_t k = 0; k < columns.size(); ++k)
                    for (size_t i = first; i < last; ++i) {
                        const size_t id = columns[k].object(i);
                        std::fill(cells[k] + i * rows_, cells[k] + (i + 1) * rows_, objects[id]);
                        ids.push_back(id);
                    }
                const std::lock_guard<std::mutex> held(lock);
                for (size_t id : ids) gained[id] += rows_;
            });
        } catch (...) {
            // References not counted: the columns must not give them back.
            for (PyObject** c : cells) std::fill(c, c + cells_, nullptr);
            throw;
        }
        for (size_t id = 0; id < objects.size(); ++id)
            Py_SET_REFCNT(objects[id], Py_REFCNT(objects[id]) + static_cast<Py_ssize_t>(gained[id]));
        for (size_t k = 0; k < columns.size(); ++k) textColumns_[columns[k].name] = std::move(arrays[k]);
    }

    py::dict columns() {
        py::dict d;
        d["design"] = design_;
        d["row"] = row_;
        d["results"] = py::cast(results_);
        d["inputs"] = py::cast(inputsOnRows_);
        d["verdicts"] = verdicts_;
        d["imo"] = imo_;
        d["failed"] = failed_;
        d["texts"] = textColumns_;
        return d;
    }

   private:
    enum { Error, Warning, Reason, ImoReason, textKinds };
    const sweep::Calculation& calc_;
    const sweep::Options options_;
    const size_t n_;
    const std::vector<int> picked_, perRow_;
    std::vector<const double*> sources_;
    std::vector<double> constants_;
    std::vector<py::array_t<double>> held_;
    size_t rows_ = 0, cells_ = 0;
    py::array_t<int64_t> design_;
    py::array_t<int32_t> row_;
    std::vector<py::array_t<float>> results_;
    std::vector<py::array_t<double>> inputsOnRows_;
    py::array_t<int8_t> verdicts_, imo_;
    py::array_t<bool> failed_;
    std::unique_ptr<int32_t[]> codes_[textKinds];
    sweep::TextCodes texts_;
    std::vector<py::object> verdictTexts_, imoTexts_;
    py::dict textColumns_;
    std::vector<float*> resultCells_;
    std::vector<double*> inputCells_;
};

// A sweep's columns (navcalc.sweep): {"design", "row", "results" (the
// picked columns), "inputs" (the perRow inputs on every row), "verdicts",
// "imo" and "failed" per design, "texts": {error, verdict, reason, and
// warning, imo, imo_reason where the calculation has them}}; every design
// with its rows, a failed one's NaN.
py::dict sweepColumns(const std::string& name, const py::list& inputs, size_t n, double designSpeed,
                      std::vector<float> speeds, int threads, py::object progress, double interval,
                      const std::vector<int>& picked, const std::vector<int>& perRow, const py::tuple& verdictTexts,
                      const py::tuple& imoTexts) {
    const sweep::Calculation* calc = sweep::findCalculation(name);
    if (!calc) throw std::invalid_argument("no calculation " + name);
    sweep::Options options;
    options.designSpeed = designSpeed;
    options.speeds = std::move(speeds);
    SweepColumns columns(*calc, inputs, n, std::move(options), picked, perRow, verdictTexts, imoTexts);
    sweep::BatchControl control;
    sweep::BatchResult ran;
    runWithoutGil([&] { sweep::forEachPiece(n, 16, threads, control, ran, [&](size_t first, size_t last) {
                      columns.compute(first, last);
                  }); },
                  control, progress, interval);
    if (!progress.is_none()) progress(n);
    columns.makeTexts(threads);
    return columns.columns();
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
    m.def("sweep_columns", &sweepColumns, py::arg("calculation"), py::arg("inputs"), py::arg("n"),
          py::arg("design_speed"), py::arg("speeds"), py::arg("threads"), py::arg("progress"), py::arg("interval"),
          py::arg("picked"), py::arg("per_row"), py::arg("verdict_texts"), py::arg("imo_texts"),
          "A sweep's result columns, written by the threads that compute the designs.");
    m.def("rows_per_design", &rowsPerDesign, py::arg("calculation"), py::arg("design_speed") = 0.0,
          py::arg("speeds") = std::vector<float>(), "The result rows of one design of the calculation.");
    m.def("default_threads", &sweep::defaultThreads, "The threads of a sweep by default: one per core.");
}

}  // namespace navcalc_python
