#include "tools/sweep/layouts.h"

#include <cstdint>

#include "common/freeform.h"

namespace sweep {
namespace {

constexpr Kind F = Kind::Float, D = Kind::Real64, I = Kind::Integer;

std::vector<std::vector<Value>> onePerLine(std::initializer_list<const char*> names, Kind kind) {
    std::vector<std::vector<Value>> reads;
    for (const char* name : names) reads.push_back({{name, kind}});
    return reads;
}

std::vector<std::vector<Value>> concat(std::vector<std::vector<Value>> a, const std::vector<std::vector<Value>>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<Layout> makeLayouts() {
    return {
        {"INM",
         {{{"L", F}, {"B", F}, {"TF", F}, {"TA", F}, {"CB", F}, {"LCG", F}, {"AR", F}, {"waterType", I}},
          {{"XR", F}, {"Vk", F}, {"K33", F}, {"HT", F}, {"TE", F}, {"ABOW", F}, {"propellerCount", I},
           {"sternOrRudders", I}},
          {{"delta", F}, {"rho", F}, {"nu", F}, {"criteriaOption", I}, {"turningOption", I}, {"stateOption", I}}}},
        {"IN",
         {{{"L", F}, {"B", F}, {"DB", F}, {"TF", F}, {"TA", F}, {"ADH", F}, {"CB", F}, {"CM", F}, {"CWP", F},
           {"margin", F}},
          {{"XAPP", F}, {"BTO", F}, {"ABT", F}, {"hB", F}, {"AT", F}, {"Cstern", F}, {"propType", I}},
          {{"lcb", F}, {"S", F}, {"iE", F}, {"D", F}, {"AEA0", F}, {"PD", F}, {"waterType", I}},
          {{"V1", F}, {"dV", F}, {"rho", F}, {"nu", F}}}},
        // Every line read in 64 bits; Nu in 1e-6 m2/s.
        {"TMP.txt", onePerLine({"L", "B", "Tf", "Ta", "V", "S", "lcb", "Cb", "Cp", "Cwp", "Cm", "Abt", "At", "hb",
                                "line15", "Ro", "Nu", "Cstrn", "Np", "Ke", "Ks", "line22"},
                               D)},
        // Hull lines 2 to 23 are the lines of TMP.txt; the lines that do not
        // enter the factor are named by their group and line.
        {"TMPke.txt",
         onePerLine({"hull1",  "L",      "B",      "Tf",     "Ta",     "V",      "S",       "lcb",    "Cb",
                     "Cp",     "Cwp",    "Cm",     "Abt",    "At",     "hb",     "hull16",  "Ro",     "Nu",
                     "Cstrn",  "Np",     "Ke",     "Ks",     "hull23", "hull24", "hull25",  "hull26", "hull27",
                     "hull28", "hull29", "hull30", "fouling", "hw",    "mu",     "Uw",      "psi",    "z1",
                     "rhoa",   "z2",     "h",      "cond10", "type",   "cond12", "cond13", "cond14", "cond15"},
                    F)},
        {"TMP1.tsk", onePerLine({"V", "R", "Zp", "D1", "dD", "rho", "w", "t", "a", "b", "c", "d", "s", "Z", "AE"}, F)},
        {"TMP2.tsk", concat(onePerLine({"Pstar", "N", "Zp", "rho", "w", "t", "a", "b", "c", "d", "s", "Z", "AE", "k",
                                        "V0"},
                                       F),
                            {{{"Vc", F, 5}}, {{"Rc", F, 5}}})},
        {"TMP3.tsk", onePerLine({"D", "AE", "PD", "J0", "Z", "s", "mT", "N0", "w", "t0", "line11", "mQ", "c", "d",
                                 "rho"},
                                F)},
    };
}

}  // namespace

const std::vector<Layout>& layouts() {
    static const std::vector<Layout> all = makeLayouts();
    return all;
}

const Layout* findLayout(std::string_view file) {
    for (const Layout& layout : layouts())
        if (file == layout.file) return &layout;
    return nullptr;
}

std::vector<FlatValue> flatValues(const Layout& layout) {
    std::vector<FlatValue> flat;
    for (const auto& read : layout.reads)
        for (const Value& v : read) {
            if (v.count == 1) flat.push_back({v.name, v.kind});
            else
                for (int i = 1; i <= v.count; ++i) flat.push_back({v.name + std::to_string(i), v.kind});
        }
    return flat;
}

bool readLayout(const Layout& layout, const std::string& fileName, std::string_view bytes,
                std::vector<double>& values, std::string& error) {
    const std::vector<FlatValue> flat = flatValues(layout);
    common::FreeFormReader reader(fileName, bytes, static_cast<int>(flat.size()));
    values.clear();
    for (const auto& read : layout.reads) {
        // A list is read one value a line.
        const bool list = read.size() == 1 && read[0].count > 1;
        const size_t reads = list ? read[0].count : 1;
        const size_t perRead = list ? 1 : read.size();
        for (size_t r = 0; r < reads; ++r) {
            std::vector<float> reals(perRead);
            std::vector<double> reals64(perRead);
            std::vector<int32_t> integers(perRead);
            std::vector<common::Slot> slots;
            for (size_t k = 0; k < perRead; ++k) {
                const Kind kind = read[list ? 0 : k].kind;
                if (kind == Kind::Float) slots.emplace_back(reals[k]);
                else if (kind == Kind::Real64) slots.emplace_back(reals64[k]);
                else slots.emplace_back(integers[k]);
            }
            if (!reader.read(slots.data(), static_cast<int>(slots.size()))) {
                error = reader.error();
                return false;
            }
            for (size_t k = 0; k < perRead; ++k) {
                const Kind kind = read[list ? 0 : k].kind;
                values.push_back(kind == Kind::Float    ? double(reals[k])
                                 : kind == Kind::Real64 ? reals64[k]
                                                        : double(integers[k]));
            }
        }
    }
    return true;
}

}  // namespace sweep
