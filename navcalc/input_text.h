// A record written as the host file its program's check reads, from the
// file's list of values (common/input_list.h): each value as its reader reads
// it back, the values of a read on one line, an array's one a line. The
// first value that is not a finite number is the error, named as the C++
// interface names it (the member, an array's element as Vc1 ... Vc5).
#pragma once

#include <cmath>
#include <string>

#include "common/input_list.h"
#include "navcalc_check.h"

namespace navcalc::detail {

// name, when given, names the value of a read in the error instead of its member.
template <class Record>
FileText inputText(const common::InputList<Record>& list, const Record& record,
                   std::string (*name)(int read) = nullptr) {
    FileText f;
    Record& r = const_cast<Record&>(record);  // read only
    for (int i = 0; i < list.size; ++i) {
        const common::InputValue<Record>& v = list.values[i];
        const common::InputRef ref = v.named ? v.named(r) : v.at(r);
        for (int k = 0; k < ref.count; ++k) {
            const std::string called =
                name ? name(v.read + k) : ref.count > 1 ? v.member + std::to_string(k + 1) : v.member;
            if (ref.code)
                f.code(*ref.code);
            else if (v.kind == common::InputKind::Real64)
                f.precise(called.c_str(), double(ref.real[k]) * v.scale);
            else
                f.real(called.c_str(), ref.real[k]);
            const bool lastOfRead = ref.count > 1 || i + 1 == list.size || list.values[i + 1].read != v.read;
            if (lastOfRead) f.endLine();
        }
    }
    return f;
}

// The first real of the record that is not a finite number, named by its
// member, or empty.
template <class Record>
std::string firstNotFinite(const common::InputList<Record>& list, const Record& record) {
    Record& r = const_cast<Record&>(record);  // read only
    for (const common::InputValue<Record>& v : list) {
        const common::InputRef ref = v.at(r);
        for (int k = 0; ref.real && k < ref.count; ++k)
            if (!std::isfinite(ref.real[k])) return notFinite(v.member, ref.real[k]);
    }
    return {};
}

}  // namespace navcalc::detail
