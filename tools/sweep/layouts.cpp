/*
 * Turns the programs' input lists into layouts, grouped read by read, and reads a file's bytes
 * according to them. The table of layouts is built once, on first use, and the lookup by file name
 * hands out pointers into it. Flattening and reading walk a layout in the same order, so after a
 * successful read the value at index k belongs to the flat name at index k.
 */
#include "tools/sweep/layouts.h"

#include <cstdint>

#include "common/freeform.h"
#include "dragwise/in_list.h"
#include "seacalc/exfact/extfactor_list.h"
#include "seacalc/propel/task_lists.h"
#include "seacalc/resist/hull_list.h"
#include "turnwise/inm_list.h"

namespace sweep {
namespace {

// A file's values as the reads of its list: the values of one read side by
// side, a list of values (an array member) as a read of its own.
template <class Record>
Layout layoutOf(const common::InputList<Record>& list) {
    Layout layout{list.file, {}};
    for (int i = 0; i < list.size; ++i) {
        const common::InputValue<Record>& v = list.values[i];
        // Neighbours share a read only when their read numbers match and both are single values:
        // single values with read numbers 0, 0, 1 give a read of two and a read of one. The first
        // value opens a read, so back() below has an element.
        const bool sameRead = i > 0 && list.values[i - 1].read == v.read && list.values[i - 1].count == 1 && v.count == 1;
        if (!sameRead) layout.reads.emplace_back();
        layout.reads.back().push_back({v.name, v.kind, v.unit, v.count});
    }
    return layout;
}

std::vector<Layout> makeLayouts() {
    return {layoutOf(turnwise::inmList),        layoutOf(dragwise::inList),     layoutOf(seacalc::hullList),
            layoutOf(seacalc::extFactorList),   layoutOf(seacalc::task1List),  layoutOf(seacalc::task2List),
            layoutOf(seacalc::task3List)};
}

}  // namespace

const std::vector<Layout>& layouts() {
    // Built once and not changed afterwards, so pointers from findLayout stay valid while the
    // program runs normally.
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
            if (v.count == 1)
                flat.push_back({v.name, v.kind, v.unit});
            else
                for (int i = 1; i <= v.count; ++i) flat.push_back({v.name + std::to_string(i), v.kind, v.unit});
        }
    return flat;
}

bool readLayout(const Layout& layout, const std::string& fileName, std::string_view bytes, std::vector<double>& values,
                std::string& error) {
    const std::vector<FlatValue> flat = flatValues(layout);
    common::FreeFormReader reader(fileName, bytes, static_cast<int>(flat.size()));
    values.clear();
    for (const auto& read : layout.reads) {
        // A list is read one value a line.
        const bool list = read.size() == 1 && read[0].count > 1;
        const size_t reads = list ? read[0].count : 1;
        const size_t perRead = list ? 1 : read.size();
        for (size_t r = 0; r < reads; ++r) {
            // Sized before the slots are made, since the slots stand for these elements and must
            // not see them move. Only the array matching a value's kind is filled.
            std::vector<float> reals(perRead);
            std::vector<double> reals64(perRead);
            std::vector<int32_t> integers(perRead);
            std::vector<common::Slot> slots;
            for (size_t k = 0; k < perRead; ++k) {
                const Kind kind = read[list ? 0 : k].kind;
                if (kind == Kind::Float)
                    slots.emplace_back(reals[k]);
                else if (kind == Kind::Real64)
                    slots.emplace_back(reals64[k]);
                else
                    slots.emplace_back(integers[k]);
            }
            if (!reader.read(slots.data(), static_cast<int>(slots.size()))) {
                // Values of earlier reads remain in the output here, so a caller must not use it
                // after false.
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
