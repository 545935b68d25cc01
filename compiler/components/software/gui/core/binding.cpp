#include "binding.hpp"

#include <algorithm>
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

constexpr bool well_formed(std::span<const Parameter> params) {
    if (params.size() > kMaxParams) return false;
    // A required parameter never follows one with a default.
    bool defaulted = false;
    for (const Parameter& p : params) {
        if (!p.required()) defaulted = true;
        else if (defaulted) return false;
    }
    return true;
}

constexpr bool table_well_formed() {
    for (const ClassInterface& c : kClasses) {
        if (!well_formed(c.constructor)) return false;
        for (const Operation& op : c.operations)
            if (!well_formed(op.parameters)) return false;
    }
    for (const Operation& f : kFunctions)
        if (!well_formed(f.parameters)) return false;
    return true;
}
static_assert(table_well_formed(), "parameters with defaults must come last, at most 16 per operation");

// ---- The code registered against the rows ----
//
// Every class listed in registry.hpp, and the free functions.
using ClassCodeGetter = const detail::ClassCode& (*)();
constexpr ClassCodeGetter kClassCode[] = {
#define VISTREL_CODE_OF(C) &detail::class_code<C>,
    VISTREL_REGISTERED_CLASSES(VISTREL_CODE_OF)
#undef VISTREL_CODE_OF
};
constexpr detail::OpCode kFunctionCode[] = {
    detail::function<&calculate_coords>("calculate_coords"),
};

}  // namespace

Value Parameter::default_value() const {
    switch (kind) {
        case Default::Required:
        case Default::None: return {};
        case Default::False: return false;
        case Default::Text: return Value(text);
    }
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

struct Signature {
    std::string display;  // "CompiledPanel.set_property()"
    std::span<const Parameter> params;
    std::size_t required = 0;
    std::vector<Arg> defaults;  // one per parameter; those of required ones are unused
    std::size_t arity = 0;      // of the registered code, to check against the row
    OpThunk thunk = nullptr;
};

struct ClassEntry {
    const ClassInterface* spec = nullptr;
    Signature constructor;
    ConstructThunk construct = nullptr;
    // A class has a handful of operations: a scan that compares lengths
    // first beats hashing the name on every call.
    std::vector<std::pair<std::string_view, Signature>> operations;

    Signature* find(std::string_view name) noexcept {
        for (auto& [n, sig] : operations)
            if (n.size() == name.size() && n == name) return &sig;
        return nullptr;
    }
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
    for (const Parameter& p : params) sig.defaults.emplace_back(p.default_value());
    return sig;
}

[[noreturn]] void broken_registration(const std::string& what) {
    throw Error("vistrel's interface table and its registered code disagree: " + what);
}

struct Index {
    std::unordered_map<std::string_view, ClassEntry> classes;
    std::unordered_map<std::string_view, Signature> functions;

    Index() {
        for (const ClassInterface& c : kClasses) {
            ClassEntry& e = classes[c.name];
            e.spec = &c;
            e.constructor = make_signature(std::string(c.name) + "()", c.constructor);
            for (const Operation& op : c.operations)
                if (!e.find(op.name))
                    e.operations.emplace_back(op.name, make_signature(std::string(c.name) + "." +
                                                                          std::string(op.name) + "()",
                                                                      op.parameters));
        }
        for (const ClassCodeGetter get : kClassCode) plug(get());
        for (const Operation& f : kFunctions) functions.emplace(f.name, make_signature(std::string(f.name) + "()", f.parameters));
        for (const OpCode& code : kFunctionCode) {
            const auto it = functions.find(code.name);
            if (it == functions.end()) broken_registration("no function '" + std::string(code.name) + "'");
            attach(it->second, code.arity, code.thunk);
        }
    }

    static void attach(Signature& sig, std::size_t arity, OpThunk thunk) {
        if (sig.thunk) broken_registration(sig.display + " is registered twice");
        if (arity != sig.params.size())
            broken_registration(sig.display + " has " + std::to_string(sig.params.size()) +
                                " parameters but its code takes " + std::to_string(arity));
        sig.thunk = thunk;
        sig.arity = arity;
    }

    void plug(const ClassCode& code) {
        const auto it = classes.find(code.class_name);
        if (it == classes.end()) broken_registration("no class '" + std::string(code.class_name) + "'");
        ClassEntry& e = it->second;
        if (e.construct) broken_registration(e.constructor.display + " is registered twice");
        if (code.constructor.arity != e.constructor.params.size())
            broken_registration(e.constructor.display + " has " + std::to_string(e.constructor.params.size()) +
                                " parameters but its code takes " + std::to_string(code.constructor.arity));
        e.construct = code.constructor.thunk;
        for (const OpCode& op : code.operations) {
            Signature* const o = e.find(op.name);
            if (!o)
                broken_registration("'" + std::string(code.class_name) + "' has no operation '" +
                                    std::string(op.name) + "'");
            attach(*o, op.arity, op.thunk);
        }
        for (const auto& [name, sig] : e.operations)
            if (!sig.thunk) broken_registration(sig.display + " has no code");
    }
};

const Index& index() {
    static const Index built;
    return built;
}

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
    if (positional.size() > n)
        throw WrongTypeError(sig.display + " takes " + (sig.required == n ? "exactly " : "at most ") +
                             plural(n, "positional argument") + " (" + std::to_string(positional.size()) +
                             " given)");
    for (std::size_t i = 0; i < n; ++i) out[i] = i < positional.size() ? &positional[i] : nullptr;
    for (const NamedArg& a : named) {
        std::size_t i = 0;
        while (i < n && sig.params[i].name != a.name) ++i;
        if (i == n) throw WrongTypeError(sig.display + " has no parameter named '" + std::string(a.name) + "'");
        if (out[i])
            throw WrongTypeError(sig.display + " got parameter '" + std::string(a.name) + "' " +
                                 (i < positional.size() ? "both by position and by name" : "twice by name"));
        out[i] = &a.value;
    }
    std::string missing;
    for (std::size_t i = 0; i < n; ++i) {
        if (out[i]) continue;
        if (sig.params[i].required()) {
            missing += missing.empty() ? "'" : ", '";
            missing += sig.params[i].name;
            missing += "'";
        } else {
            out[i] = &sig.defaults[i];
        }
    }
    if (!missing.empty())
        throw WrongTypeError(sig.display + " takes " + (sig.required == n ? "exactly " : "at least ") +
                             plural(sig.required, "positional argument") + " (" +
                             std::to_string(positional.size()) + " given): missing " + missing);
}

}  // namespace

void wrong_argument(const Signature& sig, std::size_t i, const Arg& arg, std::string_view wanted) {
    throw WrongTypeError(sig.display + " argument '" + std::string(sig.params[i].name) + "' must be " +
                         std::string(wanted) + ", not " + std::string(arg.kind_name()));
}

}  // namespace detail

bool class_available(std::string_view name) {
    const auto& classes = detail::index().classes;
    const auto it = classes.find(name);
    return it != classes.end() && it->second.construct != nullptr;
}

// ---- Arguments ----

const Window* Arg::window() const noexcept {
    if (const auto* w = std::get_if<1>(&v_)) return *w;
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
    const detail::Signature* const found = class_->find(operation);
    if (!found)
        throw MissingMemberError(std::string(operation), "'" + std::string(class_name()) + "' has no operation '" +
                                                             std::string(operation) + "'");
    const detail::Signature& sig = *found;
    const Arg* slots[kMaxParams];
    detail::bind_args(sig, args, named, slots);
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
    return sig.thunk(nullptr, slots, sig);
}

}  // namespace vistrel
