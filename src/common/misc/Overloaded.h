// A visitor made of several lambdas, for std::visit. The deduction guide is spelled out:
// clang before 17 does not deduce an aggregate's template arguments without one.
#pragma once

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;
