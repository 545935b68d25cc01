#pragma once
// Calling by name: the interface table and the dynamic entry points.
//
// Beside the typed C++ classes, a host may construct any class of the table
// by name and call any operation (and calculate_coords) by name, with
// positional and named arguments, as an interpreter or a configuration-driven
// host would:
//
//     auto screen = vistrel::construct("Screen", {1, "Main", 640, 480, "#ffffff"});
//     auto panel = vistrel::construct("CompiledPanel", {screen, "p", "#336699", 10, 20, 200, 100});
//     panel->call("set_property", {}, {{"value", 5}, {"property_name", "width"}});
//
// One table lists every class's constructor and operations with their
// parameter names in order and their defaults; every call is checked against
// it before anything runs.

#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>

#include "export.hpp"
#include "value.hpp"
#include "window.hpp"

namespace vistrel {

class Object;

namespace detail {
struct ClassEntry;
}

// ---- The interface table ----

/// One parameter of an operation: its name and its default, if it has one.
struct VISTREL_API Parameter {
    enum class Default : std::uint8_t { Required, None, False, Text };

    std::string_view name;
    Default kind = Default::Required;
    std::string_view text = {};  // the default of kind Text

    constexpr bool required() const noexcept { return kind == Default::Required; }
    /// The default as a Value (none for a required parameter).
    Value default_value() const;
};

/// One operation: its name and its parameters in order.
struct Operation {
    std::string_view name;
    std::span<const Parameter> parameters;
};

/// One class: its constructor's parameters and its operations, in order.
struct VISTREL_API ClassInterface {
    std::string_view name;
    std::span<const Parameter> constructor;
    std::span<const Operation> operations;

    /// The operation named `name`, or nullptr.
    const Operation* find(std::string_view name) const noexcept;
};

/// Every class of the table, in the library's order (Screen first).
VISTREL_API std::span<const ClassInterface> interface_classes() noexcept;
/// The class named `name`, or nullptr.
VISTREL_API const ClassInterface* find_class(std::string_view name) noexcept;
/// The library's free functions (calculate_coords).
VISTREL_API std::span<const Operation> interface_functions() noexcept;
/// Whether the class named `name` can be constructed by name in this build.
VISTREL_API bool class_available(std::string_view name);

// ---- Arguments ----

/// One argument of a call by name: a Value, a window (for `win` and
/// `canvas`), an object made by name, or a callable (for `on_load_callback`).
/// A window or object argument refers to the caller's object, which must
/// outlive the call; arguments are meant to be written in the call itself.
class VISTREL_API Arg {
public:
    template <class T>
        requires(std::constructible_from<Value, T> && !std::invocable<T &>)
    Arg(T&& value) : v_(std::in_place_index<0>, std::forward<T>(value)) {}
    Arg(const Window& window) noexcept : v_(std::in_place_index<1>, &window) {}
    Arg(const Object& object) noexcept : v_(std::in_place_index<2>, &object) {}
    Arg(const std::shared_ptr<Object>& object) noexcept : v_(std::in_place_index<2>, object.get()) {}
    template <class F>
        requires std::invocable<F &>
    Arg(F&& callable) : v_(std::in_place_index<3>, std::function<void()>(std::forward<F>(callable))) {}

    /// The Value, or nullptr when the argument is no Value.
    const Value* value() const noexcept { return std::get_if<0>(&v_); }
    /// The window: a window argument, or an object made by name that is a
    /// window; nullptr otherwise.
    const Window* window() const noexcept;
    /// The callable, or nullptr when the argument is none.
    const std::function<void()>* callable() const noexcept { return std::get_if<3>(&v_); }
    /// What the argument is, for failure messages ("int", "window", "CompiledPanel", "callable").
    std::string_view kind_name() const noexcept;

private:
    std::variant<Value, const Window*, const Object*, std::function<void()>> v_;
};

/// An argument given by parameter name: `{"value", 5}`.
struct NamedArg {
    std::string_view name;
    Arg value;
};

// ---- Objects made by name ----

/// An object constructed by name. The host owns it through the shared_ptr
/// that construct() returns: when the last copy goes, the object is destroyed
/// and so are the Tk windows it made. A widget keeps its Tk application
/// alive, so it may outlive the Screen it was placed on; its calls then fail
/// with a ToolkitError.
class VISTREL_API Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// The class it was constructed as ("CompiledPanel").
    std::string_view class_name() const noexcept;
    /// The object as a window; nullptr for a class that is none (CompiledColorPicker).
    Window* window() const noexcept { return window_; }
    /// The typed object, or nullptr when it is of another class:
    /// `obj->get<CompiledPanel>()->properties()`.
    template <class T>
    T* get() const noexcept {
        return (type_ && *type_ == typeid(T)) ? static_cast<T*>(self_) : nullptr;
    }

    /// Calls `operation` with positional arguments `args` and named arguments
    /// `named`. Returns the operation's result, none for one that returns
    /// nothing. A call that breaks the calling convention (missing, surplus,
    /// unknown or doubled arguments, or a `win` that is no window) throws
    /// WrongTypeError naming the operation before anything runs; an unknown
    /// operation is a MissingMemberError.
    Value call(std::string_view operation, std::initializer_list<Arg> args = {},
               std::initializer_list<NamedArg> named = {});
    Value call(std::string_view operation, std::span<const Arg> args, std::span<const NamedArg> named = {});

protected:
    explicit Object(const detail::ClassEntry& cls) noexcept : class_(&cls) {}
    void bind(void* self, Window* window, const std::type_info& type) noexcept {
        self_ = self;
        window_ = window;
        type_ = &type;
    }

private:
    const detail::ClassEntry* class_;
    void* self_ = nullptr;
    Window* window_ = nullptr;
    const std::type_info* type_ = nullptr;
};

// ---- Entry points ----

/// Constructs the class `class_name` with positional arguments `args` and
/// named arguments `named`, checked against its constructor's row. An unknown
/// class, or one not available in this build, is a MissingMemberError; a call
/// that breaks the calling convention is a WrongTypeError, before anything runs.
VISTREL_API std::shared_ptr<Object> construct(std::string_view class_name, std::initializer_list<Arg> args = {},
                                              std::initializer_list<NamedArg> named = {});
VISTREL_API std::shared_ptr<Object> construct(std::string_view class_name, std::span<const Arg> args,
                                              std::span<const NamedArg> named = {});

/// Calls the free function `function` by name. calculate_coords returns none
/// or the list [[x, y], anchor].
VISTREL_API Value call_function(std::string_view function, std::initializer_list<Arg> args = {},
                                std::initializer_list<NamedArg> named = {});
VISTREL_API Value call_function(std::string_view function, std::span<const Arg> args,
                                std::span<const NamedArg> named = {});

}  // namespace vistrel
