/*
 * Checks the interface table and the free-function code while compiling, then builds on first use
 * an index of signatures that the dynamic entry points share. Each signature holds its parameter
 * rows, a count of the required ones, a ready default Value per parameter and the thunk registered
 * against that row. construct, Object::call and call_function find a signature, let bind_args fill
 * a stack array of argument pointers, and only then run the thunk. Every convention error is
 * thrown during binding, before any thunk runs.
 */
#include "binding.hpp"

#include <algorithm>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

#include "binding_code.hpp"
#include "errors.hpp"

namespace vistrel {

// ---- The interface table: every class's rows, as data ----

namespace {

using namespace detail::table;

// Binding fills arguments into a fixed array on the stack.
constexpr std::size_t kMaxParams = 16;

// A text default is one of defaults.hpp's constants, the ones the typed
// signatures give, for the parameter it names.
constexpr bool known_default(const Parameter& p) {
    // Non-text defaults always pass. A Text default must match one kTextDefaults entry on both
    // parameter name and text, so a known text placed on a parameter of another name fails.
    if (p.kind != Parameter::Default::Text) return true;
    for (const detail::NamedTextDefault& d : detail::kTextDefaults)
        if (d.parameter == p.name && d.text == p.text) return true;
    return false;
}

constexpr bool well_formed(std::span<const Parameter> params) {
    // The bound of 16 is the size of the slot array that bind_args fills, so a longer list could
    // not be bound.
    if (params.size() > kMaxParams) return false;
    // A required parameter never follows one with a default, and a name
    // given twice could not be reached by name.
    bool defaulted = false;
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (!known_default(params[i])) return false;
        // Tracing required, defaulted, required: the second sets `defaulted`, the third returns
        // false.
        if (!params[i].required()) defaulted = true;
        else if (defaulted) return false;
        for (std::size_t j = 0; j < i; ++j)
            if (params[j].name == params[i].name) return false;
    }
    return true;
}

// Operation names are unique within a list, so the first match in ClassEntry::find is the only
// one.
constexpr bool well_formed(std::span<const Operation> ops) {
    for (std::size_t i = 0; i < ops.size(); ++i) {
        if (!well_formed(ops[i].parameters)) return false;
        for (std::size_t j = 0; j < i; ++j)
            if (ops[j].name == ops[i].name) return false;
    }
    return true;
}

constexpr bool table_well_formed() {
    // The constructor is checked as one parameter list, the operations as a list of operations.
    for (const ClassInterface& c : kClasses)
        if (!well_formed(c.constructor) || !well_formed(c.operations)) return false;
    return well_formed(kFunctions);
}
static_assert(table_well_formed(),
              "parameters with defaults must come last, at most 16 per operation, no name twice in one list, "
              "and every text default a constant of defaults.hpp's kTextDefaults");

// ---- The code registered against the rows ----
//
// Every class listed in registry.hpp (each checked against its row by
// Bind::code), and the free functions, checked here.
using ClassCodeGetter = const detail::ClassCode& (*)();
// The registry macro expands to one getter per registered class. Their order does not matter,
// because Index looks each class up by its class_name.
constexpr ClassCodeGetter kClassCode[] = {
#define VISTREL_CODE_OF(C) &detail::class_code<C>,
    VISTREL_REGISTERED_CLASSES(VISTREL_CODE_OF)
#undef VISTREL_CODE_OF
};
constexpr detail::OpCode kFunctionCode[] = {
    detail::function<&calculate_coords>("calculate_coords"),
};

// Equal sizes plus exactly one matching entry per row leave no code entry without a row. A name
// match with the wrong parameter count does not count.
constexpr bool functions_match() {
    if (std::size(kFunctionCode) != std::size(kFunctions)) return false;
    for (const Operation& f : kFunctions) {
        std::size_t with_code = 0;
        for (const detail::OpCode& code : kFunctionCode)
            if (code.name == f.name && code.arity == f.parameters.size()) ++with_code;
        if (with_code != 1) return false;
    }
    return true;
}
static_assert(functions_match(), "every free function has code once, taking its row's parameter count");

}  // namespace

// Required and None both give an empty Value. Required's is never used, because bind_args rejects
// a missing required parameter.
Value Parameter::default_value() const {
    switch (kind) {
        case Default::Required:
        case Default::None: return {};
        case Default::False: return false;
        case Default::Text: return Value(text);
    }
    // Reached only by an enum value outside the four listed.
    return {};
}

const Operation* ClassInterface::find(std::string_view op) const noexcept {
    for (const Operation& o : operations)
        if (o.name == op) return &o;
    return nullptr;
}

std::span<const ClassInterface> interface_classes() noexcept { return kClasses; }

const ClassInterface* find_class(std::string_view name) noexcept {
    for (const ClassInterface& c : kClasses)
        if (c.name == name) return &c;
    return nullptr;
}

std::span<const Operation> interface_functions() noexcept { return kFunctions; }

// ---- The index the calls use, built on first use ----

namespace detail {

// `display` names the callee in error messages. `params` and `defaults` share indices.
struct Signature {
    std::string display;  // "CompiledPanel.set_property()"
    std::span<const Parameter> params;
    std::size_t required = 0;
    std::vector<Arg> defaults;  // one per parameter; those of required ones are unused
    OpThunk thunk = nullptr;
};

struct ClassEntry {
    const ClassInterface* spec = nullptr;
    Signature constructor;
    ConstructThunk construct = nullptr;
    // A class has a handful of operations: a scan that compares lengths
    // first beats hashing the name on every call.
    std::vector<std::pair<std::string_view, Signature>> operations;

    // The size comparison rejects most names before comparing any characters.
    Signature* find(std::string_view name) noexcept {
        for (auto& [n, sig] : operations)
            if (n.size() == name.size() && n == name) return &sig;
        return nullptr;
    }
    // The non-const find changes nothing, so the const overload reuses it.
    const Signature* find(std::string_view name) const noexcept { return const_cast<ClassEntry*>(this)->find(name); }
};

namespace {

Signature make_signature(std::string display, std::span<const Parameter> params) {
    Signature sig;
    sig.display = std::move(display);
    sig.params = params;
    sig.required = static_cast<std::size_t>(
        std::count_if(params.begin(), params.end(), [](const Parameter& p) { return p.required(); }));
    sig.defaults.reserve(params.size());
    // Defaults are built once here, so a call only points at them.
    for (const Parameter& p : params) sig.defaults.emplace_back(p.default_value());
    return sig;
}

// Bind::code and the checks above have matched every piece of code to its
// row while compiling; here the thunks are only put in place.
struct Index {
    std::unordered_map<std::string_view, ClassEntry> classes;
    std::unordered_map<std::string_view, Signature> functions;

    // Rows go in first so that the code loop below can find each operation's entry. The code loop
    // dereferences find's result unchecked and relies on Bind::code having matched every operation
    // to a row. A table class without registered code keeps `construct` null.
    Index() {
        for (const ClassInterface& c : kClasses) {
            ClassEntry& e = classes[c.name];
            e.spec = &c;
            e.constructor = make_signature(std::string(c.name) + "()", c.constructor);
            for (const Operation& op : c.operations)
                e.operations.emplace_back(
                    op.name, make_signature(std::string(c.name) + "." + std::string(op.name) + "()", op.parameters));
        }
        for (const ClassCodeGetter get : kClassCode) {
            const ClassCode& code = get();
            ClassEntry& e = classes.at(code.class_name);
            e.construct = code.constructor;
            for (const OpCode& op : code.operations) e.find(op.name)->thunk = op.thunk;
        }
        for (const Operation& f : kFunctions)
            functions.emplace(f.name, make_signature(std::string(f.name) + "()", f.parameters));
        for (const OpCode& code : kFunctionCode) functions.at(code.name).thunk = code.thunk;
    }
};

const Index& index() {
    // Built by the first caller. C++ initialises a function-local static exactly once, even across
    // threads.
    static const Index built;
    return built;
}

// plural(1, "positional argument") gives "1 positional argument"; plural(2, ...) gives "2
// positional arguments".
std::string plural(std::size_t n, std::string_view noun) {
    std::string s = std::to_string(n) + " " + std::string(noun);
    if (n != 1) s += "s";
    return s;
}

// Matches positional and named arguments to the parameters, defaults filled
// in; every breach of the calling convention is a WrongTypeError, and nothing
// has run yet.
void bind_args(const Signature& sig, std::span<const Arg> positional, std::span<const NamedArg> named,
               const Arg* (&out)[kMaxParams]) {
    const std::size_t n = sig.params.size();
    // With 3 parameters, 1 of them required, 4 positional arguments give "takes at most 3
    // positional arguments (4 given)".
    if (positional.size() > n)
        throw WrongTypeError(sig.display + " takes " + (sig.required == n ? "exactly " : "at most ") +
                             plural(n, "positional argument") + " (" + std::to_string(positional.size()) +
                             " given)");
    // A null slot marks a parameter that is still unfilled.
    for (std::size_t i = 0; i < n; ++i) out[i] = i < positional.size() ? &positional[i] : nullptr;
    for (const NamedArg& a : named) {
        std::size_t i = 0;
        while (i < n && sig.params[i].name != a.name) ++i;
        if (i == n) throw WrongTypeError(sig.display + " has no parameter named '" + std::string(a.name) + "'");
        // If the slot is below the positional count, a positional argument filled it; otherwise an
        // earlier named argument did.
        if (out[i])
            throw WrongTypeError(sig.display + " got parameter '" + std::string(a.name) + "' " +
                                 (i < positional.size() ? "both by position and by name" : "twice by name"));
        out[i] = &a.value;
    }
    std::string missing;
    // Defaults fill only what positional and named arguments left empty.
    for (std::size_t i = 0; i < n; ++i) {
        if (out[i]) continue;
        if (sig.params[i].required()) {
            missing += missing.empty() ? "'" : ", '";
            missing += sig.params[i].name;
            missing += "'";
        } else {
            // The pointer leads into the Index, which lives for the whole program, so it stays
            // valid after the call.
            out[i] = &sig.defaults[i];
        }
    }
    // For parameters a and b required and c defaulted, one positional argument gives "takes at
    // least 2 positional arguments (1 given): missing 'b'".
    if (!missing.empty())
        throw WrongTypeError(sig.display + " takes " + (sig.required == n ? "exactly " : "at least ") +
                             plural(sig.required, "positional argument") + " (" +
                             std::to_string(positional.size()) + " given): missing " + missing);
}

}  // namespace

// Thunks call this when an argument is of the wrong kind. `i` indexes `sig.params`.
void wrong_argument(const Signature& sig, std::size_t i, const Arg& arg, std::string_view wanted) {
    throw WrongTypeError(sig.display + " argument '" + std::string(sig.params[i].name) + "' must be " +
                         std::string(wanted) + ", not " + std::string(arg.kind_name()));
}

}  // namespace detail

bool class_available(std::string_view name) {
    const auto& classes = detail::index().classes;
    const auto it = classes.find(name);
    // A class in the table with no registered code is known but not available.
    return it != classes.end() && it->second.construct != nullptr;
}

// ---- Arguments ----

const Window* Arg::window() const noexcept {
    if (const auto* w = std::get_if<1>(&v_)) return *w;
    // Alternative 2 is an object handle: null, or an object whose window() is null for a class
    // that is no window.
    if (const auto* o = std::get_if<2>(&v_)) return *o ? (*o)->window() : nullptr;
    return nullptr;
}

std::string_view Arg::kind_name() const noexcept {
    switch (v_.index()) {
        case 0: return std::get<0>(v_).kind_name();
        case 1: return "window";
        case 2: {
            const Object* o = std::get<2>(v_);
            return o ? o->class_name() : "empty object handle";
        }
        // Only alternative 3, the callable, is left.
        default: return "callable";
    }
}

// ---- Objects and calls ----

Object::~Object() = default;

std::string_view Object::class_name() const noexcept { return class_->spec->name; }

Value Object::call(std::string_view operation, std::initializer_list<Arg> args, std::initializer_list<NamedArg> named) {
    return call(operation, std::span<const Arg>(args.begin(), args.size()),
                std::span<const NamedArg>(named.begin(), named.size()));
}

Value Object::call(std::string_view operation, std::span<const Arg> args, std::span<const NamedArg> named) {
    // The object keeps a pointer to its class entry, so a call scans that entry and does no map
    // lookup.
    const detail::Signature* const found = class_->find(operation);
    if (!found)
        throw MissingMemberError(std::string(operation), "'" + std::string(class_name()) + "' has no operation '" +
                                                             std::string(operation) + "'");
    const detail::Signature& sig = *found;
    // The array is left uninitialised. bind_args sets every slot below the parameter count or
    // throws.
    const Arg* slots[kMaxParams];
    detail::bind_args(sig, args, named, slots);
    // The thunk receives the typed object through `self_`, and `sig` for its argument messages.
    return sig.thunk(self_, slots, sig);
}

std::shared_ptr<Object> construct(std::string_view class_name, std::initializer_list<Arg> args,
                                  std::initializer_list<NamedArg> named) {
    return construct(class_name, std::span<const Arg>(args.begin(), args.size()),
                     std::span<const NamedArg>(named.begin(), named.size()));
}

std::shared_ptr<Object> construct(std::string_view class_name, std::span<const Arg> args,
                                  std::span<const NamedArg> named) {
    const auto& classes = detail::index().classes;
    const auto it = classes.find(class_name);
    if (it == classes.end())
        throw MissingMemberError(std::string(class_name), "vistrel has no class '" + std::string(class_name) + "'");
    const detail::ClassEntry& cls = it->second;
    const Arg* slots[kMaxParams];
    detail::bind_args(cls.constructor, args, named, slots);
    // Binding runs first, so a malformed call to an unavailable class reports WrongTypeError
    // rather than MissingMemberError.
    if (!cls.construct)
        throw MissingMemberError(std::string(class_name),
                                 std::string(class_name) + " is not available in this build of vistrel");
    return cls.construct(cls, slots, cls.constructor);
}

Value call_function(std::string_view function, std::initializer_list<Arg> args, std::initializer_list<NamedArg> named) {
    return call_function(function, std::span<const Arg>(args.begin(), args.size()),
                         std::span<const NamedArg>(named.begin(), named.size()));
}

Value call_function(std::string_view function, std::span<const Arg> args, std::span<const NamedArg> named) {
    const auto& functions = detail::index().functions;
    const auto it = functions.find(function);
    if (it == functions.end())
        throw MissingMemberError(std::string(function), "vistrel has no function '" + std::string(function) + "'");
    const detail::Signature& sig = it->second;
    const Arg* slots[kMaxParams];
    detail::bind_args(sig, args, named, slots);
    // A free function has no object, so the thunk gets nullptr as self.
    return sig.thunk(nullptr, slots, sig);
}

}  // namespace vistrel
