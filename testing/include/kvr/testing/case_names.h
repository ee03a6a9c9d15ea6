// Readable names for the cases of parameterised tests, so that a case can be
// picked by name (`ctest -R`, --gtest_filter) instead of by its index:
//
//   INSTANTIATE_TEST_SUITE_P(Faults, ListerFault, ::testing::ValuesIn(kFaults),
//                            NamedCases(&FaultCase::what));
//
// NamedCases takes what describes a case: a member holding its description,
// or a function from the case to a description. GoogleTest refuses two cases
// of one suite with the same name, so the descriptions must differ.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kvr::testing {

// A description as a test name: letters and digits kept, every other run of
// characters one underscore, none at either end; "empty" for nothing left.
std::string CaseName(std::string_view description);

template <typename Describe>
auto NamedCases(Describe describe) {
    return [describe](const auto& info) { return CaseName(std::string_view(std::invoke(describe, info.param))); };
}

}  // namespace kvr::testing
