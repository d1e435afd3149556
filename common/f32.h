// A stored quantity of the calculations: a 32-bit float that is rounded,
// through common::single, when it is assigned, and reads as a double.
//
// A formula written naturally over f32 values and float constants evaluates
// in double and is rounded once where it is stored:
//
//     const f32 c14 = 1 + 0.011f * Cstern;   // double(0.011f) * double(Cstern)
//
// Arithmetic on an f32 is arithmetic on its double, whatever the other
// operand: two f32 values, or an f32 and a float constant, give a double.
// The float fields of the records are read into f32 (or double) quantities
// before a formula uses them: a float-only operation (a float constant times
// a float field) would round at each step. tests/builds/float-arithmetic
// finds any such operation in the formula sources.
#pragma once

#include <cmath>
#include <type_traits>

#include "common/single.h"

namespace common {

class f32 {
public:
    f32() = default;
    // A formula's result, evaluated in double: rounded once, here.
    f32(double x) : value_(single(x)) {}
    // A stored float (a record's field, a float function's result): exact.
    constexpr f32(float stored) : value_(stored) {}

    constexpr operator double() const { return value_; }
    // The stored value, for a record's float field.
    constexpr float stored() const { return value_; }

private:
    float value_ = 0;
};

// x^y in double, for a base or exponent that is an f32 or a float constant
// (std::pow would have to choose between its float and double forms).
inline double pow(double x, double y) { return std::pow(x, y); }

static_assert(sizeof(f32) == sizeof(float) && std::is_trivially_copyable_v<f32> &&
              std::is_standard_layout_v<f32>);
static_assert(std::is_same_v<decltype(f32() * f32()), double>);
static_assert(std::is_same_v<decltype(0.011f * f32()), double>);
static_assert(std::is_same_v<decltype(f32() / 2), double>);
static_assert(std::is_same_v<decltype(-f32()), double>);
static_assert(std::is_same_v<decltype(std::sqrt(f32())), double>);
static_assert(std::is_same_v<decltype(pow(f32(), 1.06806f)), double>);

}  // namespace common
