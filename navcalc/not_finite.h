// The first value of a record that is not a finite number, named as the
// C++ interface names it (the member, an array's element as Vc1 ... Vc5),
// in the order of its file's list of values (common/input_list.h).
#pragma once

#include <cmath>
#include <string>

#include "common/input_list.h"
#include "navcalc_check.h"

namespace navcalc::detail {

template <class Record>
std::string firstNotFinite(const common::InputList<Record>& list, const Record& record) {
    Record& r = const_cast<Record&>(record);  // read only
    for (const common::InputValue<Record>& v : list) {
        const common::InputRef ref = v.at(r);
        for (int k = 0; ref.real && k < ref.count; ++k)
            if (!std::isfinite(ref.real[k]))
                return notFinite(ref.count > 1 ? v.member + std::to_string(k + 1) : std::string(v.member),
                                 ref.real[k]);
    }
    return {};
}

}  // namespace navcalc::detail
