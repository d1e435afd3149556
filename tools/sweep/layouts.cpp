/*
 * Describes the host files as tables of named, typed values and reads a file's bytes by such a
 * table into one flat list of doubles. A layout is a sequence of reads, and a read is a group of
 * values taken from the file together. flatValues and readLayout walk the reads in the same order,
 * so entry i of one names entry i of the other. The calculations take their inputs by that
 * position, and the tables are built once and shared.
 */
#include "tools/sweep/layouts.h"

#include <cstdint>

#include "common/freeform.h"

namespace sweep {
namespace {

// The kind decides which of the three buffers in readLayout takes a value, and so the precision it
// is read in.
constexpr Kind F = Kind::Float, D = Kind::Real64, I = Kind::Integer;

struct Named {
    const char* name;
    const char* unit;
};

// Makes a read of its own for each value: L and B become two reads of one value, whereas the first
// group of INM is a single read of eight.
std::vector<std::vector<Value>> onePerLine(std::initializer_list<Named> values, Kind kind) {
    std::vector<std::vector<Value>> reads;
    for (const Named& v : values) reads.push_back({{v.name, kind, v.unit}});
    return reads;
}

// The first list is taken by value and becomes the result. For TMP2.tsk it joins 15 single reads
// with the lists Vc and Rc: 17 reads, but 25 flat values.
std::vector<std::vector<Value>> concat(std::vector<std::vector<Value>> a, const std::vector<std::vector<Value>>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The inner braces are the reads of a file, and their order is a contract with the run functions,
// which take the values by position. Moving, adding or removing a value here needs the same change
// in the matching run function; otherwise the later values land in the wrong fields. Lines marked
// unused keep their entries, because the lines after them are found by counting.
std::vector<Layout> makeLayouts() {
    return {
        {"INM",
         {{{"L", F, "m"},
           {"B", F, "m"},
           {"TF", F, "m"},
           {"TA", F, "m"},
           {"CB", F, "-"},
           {"LCG", F, "% of L"},
           {"AR", F, "fraction of L T"},
           {"waterType", I, "code"}},
          {{"XR", F, "% of L"},
           {"Vk", F, "knots"},
           {"K33", F, "fraction of L"},
           {"HT", F, "-"},
           {"TE", F, "s"},
           {"ABOW", F, "fraction of L T"},
           {"propellerCount", I, "code"},
           {"sternOrRudders", I, "code"}},
          {{"delta", F, "degrees"},
           {"rho", F, "kg/m3"},
           {"nu", F, "m2/s"},
           {"criteriaOption", I, "code"},
           {"turningOption", I, "code"},
           {"stateOption", I, "code"}}}},
        {"IN",
         {{{"L", F, "m"},
           {"B", F, "m"},
           {"DB", F, "m"},
           {"TF", F, "m"},
           {"TA", F, "m"},
           {"ADH", F, "m2"},
           {"CB", F, "-"},
           {"CM", F, "-"},
           {"CWP", F, "-"},
           {"margin", F, "fraction"}},
          {{"XAPP", F, "fraction or m2"},
           {"BTO", F, "m2"},
           {"ABT", F, "m2"},
           {"hB", F, "m"},
           {"AT", F, "m2"},
           {"Cstern", F, "-"},
           {"propType", I, "code"}},
          {{"lcb", F, "% of L"},
           {"S", F, "m2"},
           {"iE", F, "degrees"},
           {"D", F, "m"},
           {"AEA0", F, "-"},
           {"PD", F, "-"},
           {"waterType", I, "code"}},
          {{"V1", F, "knots"}, {"dV", F, "knots"}, {"rho", F, "kg/m3"}, {"nu", F, "m2/s"}}}},
        // Every line read in 64 bits; Nu in 1e-6 m2/s.
        {"TMP.txt", onePerLine({{"L", "m"},          {"B", "m"},          {"Tf", "m"},
                                {"Ta", "m"},         {"V", "m3"},         {"S", "m2"},
                                {"lcb", "% of L"},   {"Cb", "-"},         {"Cp", "-"},
                                {"Cwp", "-"},        {"Cm", "-"},         {"Abt", "m2"},
                                {"At", "m2"},        {"hb", "m"},         {"line15", "unused"},
                                {"Ro", "t/m3"},      {"Nu", "1e-6 m2/s"}, {"Cstrn", "-"},
                                {"Np", "-"},         {"Ke", "-"},         {"Ks", "micrometres"},
                                {"line22", "unused"}},
                               D)},
        // Hull lines 2 to 23 are the lines of TMP.txt; the lines that do not
        // enter the factor are named by their group and line.
        {"TMPke.txt", onePerLine({{"hull1", "unused"},   {"L", "m"},           {"B", "m"},
                                  {"Tf", "m"},           {"Ta", "m"},          {"V", "m3"},
                                  {"S", "m2"},           {"lcb", "% of L"},    {"Cb", "-"},
                                  {"Cp", "-"},           {"Cwp", "-"},         {"Cm", "-"},
                                  {"Abt", "m2"},         {"At", "m2"},         {"hb", "m"},
                                  {"hull16", "unused"},  {"Ro", "t/m3"},       {"Nu", "1e-6 m2/s"},
                                  {"Cstrn", "-"},        {"Np", "-"},          {"Ke", "-"},
                                  {"Ks", "micrometres"}, {"hull23", "unused"}, {"hull24", "unused"},
                                  {"hull25", "unused"},  {"hull26", "unused"}, {"hull27", "unused"},
                                  {"hull28", "unused"},  {"hull29", "unused"}, {"hull30", "unused"},
                                  {"fouling", "-"},      {"hw", "-"},          {"mu", "degrees"},
                                  {"Uw", "m/s"},         {"psi", "degrees"},   {"z1", "m"},
                                  {"rhoa", "kg/m3"},     {"z2", "m"},          {"h", "m"},
                                  {"cond10", "unused"},  {"type", "-"},        {"cond12", "unused"},
                                  {"cond13", "unused"},  {"cond14", "unused"}, {"cond15", "unused"}},
                                 F)},
        {"TMP1.tsk", onePerLine({{"V", "knots"},
                                 {"R", "kN"},
                                 {"Zp", "-"},
                                 {"D1", "m"},
                                 {"dD", "m"},
                                 {"rho", "kg/m3"},
                                 {"w", "-"},
                                 {"t", "-"},
                                 {"a", "-"},
                                 {"b", "-"},
                                 {"c", "-"},
                                 {"d", "-"},
                                 {"s", "-"},
                                 {"Z", "-"},
                                 {"AE", "-"}},
                                F)},
        {"TMP2.tsk", concat(onePerLine({{"Pstar", "kW"},
                                        {"N", "rpm"},
                                        {"Zp", "-"},
                                        {"rho", "kg/m3"},
                                        {"w", "-"},
                                        {"t", "-"},
                                        {"a", "-"},
                                        {"b", "-"},
                                        {"c", "-"},
                                        {"d", "-"},
                                        {"s", "-"},
                                        {"Z", "-"},
                                        {"AE", "-"},
                                        {"k", "-"},
                                        {"V0", "knots"}},
                                       F),
                            {{{"Vc", F, "knots", 5}}, {{"Rc", F, "kN", 5}}})},
        {"TMP3.tsk", onePerLine({{"D", "m"},
                                 {"AE", "-"},
                                 {"PD", "-"},
                                 {"J0", "-"},
                                 {"Z", "-"},
                                 {"s", "-"},
                                 {"mT", "-"},
                                 {"N0", "rpm"},
                                 {"w", "-"},
                                 {"t0", "-"},
                                 {"line11", "unused"},
                                 {"mQ", "-"},
                                 {"c", "-"},
                                 {"d", "-"},
                                 {"rho", "kg/m3"}},
                                F)},
    };
}

}  // namespace

const std::vector<Layout>& layouts() {
    // Filled at the first call and not changed afterwards, so the pointers given by findLayout
    // stay valid until the program ends.
    static const std::vector<Layout> all = makeLayouts();
    return all;
}

// The whole file name has to match, case included: "tmp.txt" finds nothing.
const Layout* findLayout(std::string_view file) {
    for (const Layout& layout : layouts())
        if (file == layout.file) return &layout;
    return nullptr;
}

std::vector<FlatValue> flatValues(const Layout& layout) {
    std::vector<FlatValue> flat;
    for (const auto& read : layout.reads)
        for (const Value& v : read) {
            // A single value keeps its plain name. A list is spread out with numbers from 1, so Vc
            // with a count of 5 gives Vc1 to Vc5, each with the kind and unit of the list.
            if (v.count == 1)
                flat.push_back({v.name, v.kind, v.unit});
            else
                for (int i = 1; i <= v.count; ++i) flat.push_back({v.name + std::to_string(i), v.kind, v.unit});
        }
    return flat;
}

// On success values holds one number for each entry of flatValues and error is left untouched. On
// failure error has the reader's message, and values keeps what the earlier reads delivered, so it
// is of use only after true.
bool readLayout(const Layout& layout, const std::string& fileName, std::string_view bytes, std::vector<double>& values,
                std::string& error) {
    const std::vector<FlatValue> flat = flatValues(layout);
    common::FreeFormReader reader(fileName, bytes, static_cast<int>(flat.size()));
    values.clear();
    for (const auto& read : layout.reads) {
        // A list is read one value a line.
        const bool list = read.size() == 1 && read[0].count > 1;
        // Vc gives 5 reads of one slot; the first group of INM gives 1 read of eight slots.
        const size_t reads = list ? read[0].count : 1;
        const size_t perRead = list ? 1 : read.size();
        for (size_t r = 0; r < reads; ++r) {
            // All three buffers have the full length, so index k means the same value in each and
            // only the one of its kind is used. They are sized before the slots are made, since
            // the reader fills them through the slots and a later resize could move them.
            std::vector<float> reals(perRead);
            std::vector<double> reals64(perRead);
            std::vector<int32_t> integers(perRead);
            std::vector<common::Slot> slots;
            for (size_t k = 0; k < perRead; ++k) {
                // A list has one description for all its reads, hence index 0.
                const Kind kind = read[list ? 0 : k].kind;
                if (kind == Kind::Float)
                    slots.emplace_back(reals[k]);
                else if (kind == Kind::Real64)
                    slots.emplace_back(reals64[k]);
                else
                    slots.emplace_back(integers[k]);
            }
            if (!reader.read(slots.data(), static_cast<int>(slots.size()))) {
                error = reader.error();
                return false;
            }
            for (size_t k = 0; k < perRead; ++k) {
                const Kind kind = read[list ? 0 : k].kind;
                // A Float has already been rounded to float: 0.1 is stored as about 0.10000000149,
                // and narrowing it again in Values::real() does not change it. A 32-bit integer
                // fits a double exactly.
                values.push_back(kind == Kind::Float    ? double(reals[k])
                                 : kind == Kind::Real64 ? reals64[k]
                                                        : double(integers[k]));
            }
        }
    }
    return true;
}

}  // namespace sweep
