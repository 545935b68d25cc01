#pragma once
// How a class's C++ code plugs into the interface table.
//
// A class's rows are written in interface_table.hpp (its constructor's
// parameters, each operation's parameters, and its line in kClasses); it
// becomes callable by name when its line is in registry.hpp and its own .cpp
// defines its code: a constructor thunk and one thunk per operation,
// generated from the typed constructor and member functions:
//
//     template <>
//     const ClassCode& class_code<CompiledPanel>() {
//         using B = Bind<CompiledPanel>;
//         static constexpr OpCode ops[] = {
//             B::op<&CompiledPanel::process_set_property>("process_set_property"),
//             B::op<&CompiledPanel::set_property>("set_property"),
//             B::op<&CompiledPanel::get_property>("get_property"),
//         };
//         static constexpr ClassCode code =
//             B::code<const Window&, Value, Value, Value, Value, Value, Value>(ops);
//         return code;
//     }
//
// B::code checks the code against the class's row while compiling: the
// constructor's and every operation's parameter counts, which of the typed
// constructor's parameters have defaults, unknown or doubled operation names,
// and operations of the row left without code all fail the build. The
// defaults' values are not compared here: a member-function pointer carries
// no default arguments. tests/core/typed_defaults_test.cpp compares them,
// reading the typed declarations from the headers.
//
// The thunks receive every argument already matched to its parameter (named
// ones put in place, defaults filled in) and convert each to the typed
// parameter; a value of the wrong kind is a WrongTypeError before the typed
// code runs.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "binding.hpp"
#include "coords.hpp"
#include "errors.hpp"
#include "interface_table.hpp"
#include "registry.hpp"

namespace vistrel::detail {

/// One operation of the table, ready for calls: its row, the name failures
/// use ("CompiledPanel.set_property()") and the defaults as arguments.
struct Signature;

/// Arguments in parameter order, one pointer per parameter.
using Args = const Arg* const*;

using ConstructThunk = std::shared_ptr<Object> (*)(const ClassEntry& cls, Args args, const Signature& sig);
using OpThunk = Value (*)(void* self, Args args, const Signature& sig);

struct OpCode {
    std::string_view name;
    std::size_t arity;
    OpThunk thunk;
};

struct ClassCode {
    std::string_view class_name;
    ConstructThunk constructor;
    std::span<const OpCode> operations;
};

/// The code of the class T, defined in T's own .cpp.
template <class T>
const ClassCode& class_code();

}  // namespace vistrel::detail

namespace vistrel {
#define VISTREL_DECLARE_CLASS(C) class C;
VISTREL_REGISTERED_CLASSES(VISTREL_DECLARE_CLASS)
#undef VISTREL_DECLARE_CLASS
}  // namespace vistrel

namespace vistrel::detail {
#define VISTREL_DECLARE_CODE(C) \
    template <>                 \
    const ClassCode& class_code<C>();
VISTREL_REGISTERED_CLASSES(VISTREL_DECLARE_CODE)
#undef VISTREL_DECLARE_CODE

// ---- Failure messages (binding.cpp) ----

/// WrongTypeError: the argument for parameter `index` is not `wanted`.
[[noreturn]] void wrong_argument(const Signature& sig, std::size_t index, const Arg& arg, std::string_view wanted);

// ---- Argument conversion: one specialisation per typed parameter kind ----

template <class P>
struct ArgAs;

template <>
struct ArgAs<Value> {
    static const Value& get(const Arg& a, const Signature& sig, std::size_t i) {
        if (const Value* v = a.value()) return *v;
        wrong_argument(sig, i, a, "a value");
    }
};
template <>
struct ArgAs<const Value&> : ArgAs<Value> {};

template <>
struct ArgAs<std::string_view> {
    static std::string_view get(const Arg& a, const Signature& sig, std::size_t i) {
        if (const Value* v = a.value(); v && v->is_string()) return v->as_string();
        wrong_argument(sig, i, a, "a str");
    }
};

template <>
struct ArgAs<const Window&> {
    static const Window& get(const Arg& a, const Signature& sig, std::size_t i) {
        if (const Window* w = a.window()) return *w;
        wrong_argument(sig, i, a, "a window");
    }
};

template <>
struct ArgAs<std::function<void()>> {
    static std::function<void()> get(const Arg& a, const Signature& sig, std::size_t i) {
        if (const auto* f = a.callable()) return *f;
        if (const Value* v = a.value(); v && v->is_none()) return nullptr;
        wrong_argument(sig, i, a, "callable or none");
    }
};

// ---- Result conversion ----

inline Value to_result(Value v) { return v; }
inline Value to_result(std::string s) { return Value(std::move(s)); }
/// calculate_coords: none, or [[x, y], anchor].
inline Value to_result(const std::optional<AlignedCoords>& c) {
    if (!c) return {};
    return Value::list({Value::list({c->x, c->y}), c->anchor});
}

// ---- Signatures of typed functions ----

template <class F>
struct Callable;
template <class R, class C, class... A>
struct Callable<R (C::*)(A...)> {
    using Result = R;
    using Params = std::tuple<A...>;
};
template <class R, class C, class... A>
struct Callable<R (C::*)(A...) const> : Callable<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct Callable<R (C::*)(A...) noexcept> : Callable<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct Callable<R (C::*)(A...) const noexcept> : Callable<R (C::*)(A...)> {};
template <class R, class... A>
struct Callable<R (*)(A...)> {
    using Result = R;
    using Params = std::tuple<A...>;
};
template <class R, class... A>
struct Callable<R (*)(A...) noexcept> : Callable<R (*)(A...)> {};

/// Calls `f` with the arguments converted to the parameter types `Params`.
template <class Params, class F>
decltype(auto) apply_args(F&& f, Args args, const Signature& sig) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) -> decltype(auto) {
        return std::forward<F>(f)(ArgAs<std::tuple_element_t<I, Params>>::get(*args[I], sig, I)...);
    }(std::make_index_sequence<std::tuple_size_v<Params>>{});
}

template <class R, class F>
Value result_of(F&& f) {
    if constexpr (std::is_void_v<R>) {
        std::forward<F>(f)();
        return {};
    } else {
        return to_result(std::forward<F>(f)());
    }
}

/// The object made by name: the typed object itself, inside its handle.
template <class T>
class Holder final : public Object {
public:
    template <class... A>
    explicit Holder(const ClassEntry& cls, A&&... a) : Object(cls), value_(std::forward<A>(a)...) {
        Window* window = nullptr;
        if constexpr (std::is_base_of_v<Window, T>) window = &value_;
        bind(&value_, window, typeid(T));
    }

private:
    T value_;
};

/// The name a class is registered under: its C++ name.
template <class T>
constexpr std::string_view class_name_of();
#define VISTREL_NAME_CLASS(C)                     \
    template <>                                   \
    constexpr std::string_view class_name_of<C>() { \
        return #C;                                \
    }
VISTREL_REGISTERED_CLASSES(VISTREL_NAME_CLASS)
#undef VISTREL_NAME_CLASS

/// Thunk generators for the class T.
template <class T>
struct Bind {
    /// The member function M, called by the table's operation `name`.
    template <auto M>
    static constexpr OpCode op(std::string_view name) {
        return {name, std::tuple_size_v<typename Callable<decltype(M)>::Params>, &call<M>};
    }

    /// The class's code: the constructor taking parameters of types P...,
    /// in the table's order, and `ops`, checked against the class's row.
    template <class... P, std::size_t N>
    static consteval ClassCode code(const OpCode (&ops)[N]) {
        const ClassInterface& row = table::row_of(class_name_of<T>());
        if (sizeof...(P) != row.constructor.size()) throw "the constructor's parameters differ from its row";
        if (typed_required<P...>() != required_count(row.constructor))
            throw "the typed constructor's defaults start elsewhere than its row's";
        // (Indexes, not pointers: the sanitizers make pointer tests non-constant.)
        for (std::size_t k = 0; k < N; ++k) {
            const OpCode& o = ops[k];
            for (std::size_t j = 0; j < k; ++j)
                if (ops[j].name == o.name) throw "an operation given code twice";
            std::size_t found = row.operations.size();
            for (std::size_t i = 0; i < row.operations.size(); ++i)
                if (row.operations[i].name == o.name) found = i;
            if (found == row.operations.size()) throw "an operation the row does not list";
            if (row.operations[found].parameters.size() != o.arity)
                throw "an operation's parameters differ from its row";
        }
        for (const Operation& r : row.operations) {
            bool covered = false;
            for (const OpCode& o : ops) covered = covered || o.name == r.name;
            if (!covered) throw "an operation of the row has no code";
        }
        return {row.name, &construct<P...>, ops};
    }

private:
    static constexpr std::size_t required_count(std::span<const Parameter> params) {
        std::size_t n = 0;
        for (const Parameter& p : params) n += p.required() ? 1 : 0;
        return n;
    }
    template <class Ps, std::size_t... I>
    static constexpr bool constructible_from_first(std::index_sequence<I...>) {
        return std::is_constructible_v<T, std::tuple_element_t<I, Ps>...>;
    }
    /// The fewest leading parameters of P... the typed constructor can be
    /// called with: its defaults fill the rest.
    template <class... P>
    static consteval std::size_t typed_required() {
        std::size_t fewest = sizeof...(P);
        [&]<std::size_t... K>(std::index_sequence<K...>) {
            ((fewest = (K < fewest && constructible_from_first<std::tuple<P...>>(std::make_index_sequence<K>{}))
                           ? K
                           : fewest),
             ...);
        }(std::make_index_sequence<sizeof...(P)>{});
        return fewest;
    }

    template <class... P>
    static std::shared_ptr<Object> construct(const ClassEntry& cls, Args args, const Signature& sig) {
        return apply_args<std::tuple<P...>>(
            [&](auto&&... a) -> std::shared_ptr<Object> {
                return std::make_shared<Holder<T>>(cls, std::forward<decltype(a)>(a)...);
            },
            args, sig);
    }
    template <auto M>
    static Value call(void* self, Args args, const Signature& sig) {
        using C = Callable<decltype(M)>;
        T& obj = *static_cast<T*>(self);
        return result_of<typename C::Result>([&]() -> decltype(auto) {
            return apply_args<typename C::Params>(
                [&](auto&&... a) -> decltype(auto) { return std::invoke(M, obj, std::forward<decltype(a)>(a)...); },
                args, sig);
        });
    }
};

/// The free function F, called by the table's function `name`.
template <auto F>
constexpr OpCode function(std::string_view name) {
    using C = Callable<decltype(F)>;
    return {name, std::tuple_size_v<typename C::Params>, [](void*, Args args, const Signature& sig) -> Value {
                return result_of<typename C::Result>([&]() -> decltype(auto) {
                    return apply_args<typename C::Params>(
                        [](auto&&... a) -> decltype(auto) { return F(std::forward<decltype(a)>(a)...); }, args,
                        sig);
                });
            }};
}

}  // namespace vistrel::detail
