#pragma once
// vistrel::Value: the dynamic value that crosses the library interface.
//
// A Value is none, a bool, a 64-bit integer, a double, a string, a list, a
// map (PropertyMap) or a date-time. Lists and maps are held by shared
// reference: copying a Value shares the container, so a record read back from
// a widget is the live record in its store.

#include <chrono>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "export.hpp"

namespace vistrel {

class Value;
class PropertyMap;

using List = std::vector<Value>;
/// A local (zone-less) date and time, to the microsecond.
using DateTime = std::chrono::local_time<std::chrono::microseconds>;

/// Tag for the none value: `Value v = none;`.
struct None {
    friend bool operator==(None, None) = default;
};
inline constexpr None none{};

class VISTREL_API Value {
public:
    enum class Kind { None, Bool, Int, Double, String, List, Map, DateTime };

    Value() noexcept = default;
    Value(None) noexcept {}
    Value(std::nullptr_t) noexcept {}
    Value(bool b) noexcept : v_(b) {}
    template <std::integral I>
        requires(!std::same_as<I, bool> && !std::same_as<I, char>)
    Value(I i) noexcept : v_(static_cast<std::int64_t>(i)) {}
    Value(double d) noexcept : v_(d) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) noexcept : v_(std::move(s)) {}
    Value(std::string_view s) : v_(std::string(s)) {}
    Value(List list);
    Value(PropertyMap map);
    Value(std::shared_ptr<List> list) noexcept;
    Value(std::shared_ptr<PropertyMap> map) noexcept;
    Value(DateTime t) noexcept : v_(t) {}

    /// A new list value from its elements: `Value::list({1, "a"})`.
    static Value list(std::initializer_list<Value> items);
    /// A new map value from its entries, in order.
    static Value map(std::initializer_list<std::pair<std::string, Value>> entries);

    Kind kind() const noexcept { return static_cast<Kind>(v_.index()); }
    bool is_none() const noexcept { return kind() == Kind::None; }
    bool is_bool() const noexcept { return kind() == Kind::Bool; }
    bool is_int() const noexcept { return kind() == Kind::Int; }
    bool is_double() const noexcept { return kind() == Kind::Double; }
    bool is_string() const noexcept { return kind() == Kind::String; }
    bool is_list() const noexcept { return kind() == Kind::List; }
    bool is_map() const noexcept { return kind() == Kind::Map; }
    bool is_datetime() const noexcept { return kind() == Kind::DateTime; }
    /// Bool, integer or double: a value that takes part in arithmetic.
    bool is_number() const noexcept { return is_bool() || is_int() || is_double(); }

    // Accessors: a value of another kind is a WrongTypeError.
    bool as_bool() const;
    std::int64_t as_int() const;  // bools count as 0 and 1
    double as_double() const;     // any number
    const std::string& as_string() const;
    List& as_list() const;
    PropertyMap& as_map() const;
    DateTime as_datetime() const;
    std::shared_ptr<List> list_ptr() const;
    std::shared_ptr<PropertyMap> map_ptr() const;

    /// The truth test: false for none, false, zero, the empty string, the
    /// empty list and the empty map; true for everything else.
    bool truthy() const noexcept;

    /// Text form: integers as digits, strings unchanged, doubles as "nan",
    /// "inf" or "-inf" when not finite and otherwise in their shortest
    /// round-trip form, with ".0" added where that has neither a decimal
    /// point nor an exponent ("50.0", "50.5", "1e+15"),
    /// bools as "True"/"False", none as "None", lists as "[a, b]" and maps as
    /// "{'k': v}" (with strings quoted inside containers), date-times as
    /// "YYYY-MM-DD HH:MM:SS[.ffffff]".
    std::string str() const;
    /// Name of the kind ("none", "bool", "int", "float", "str", "list",
    /// "dict", "datetime"), for failure messages.
    const char* kind_name() const noexcept;

    /// Deep equality; numbers compare by value across bool, integer and double.
    friend VISTREL_API bool operator==(const Value& a, const Value& b);

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, std::shared_ptr<List>,
                 std::shared_ptr<PropertyMap>, DateTime>
        v_;
};

/// Map from string key to Value that keeps insertion order: writing a present
/// key replaces its value in place, writing a new key appends it.
class VISTREL_API PropertyMap {
public:
    using Entry = std::pair<std::string, Value>;
    using const_iterator = std::vector<Entry>::const_iterator;

    PropertyMap() = default;
    PropertyMap(std::initializer_list<Entry> entries);
    PropertyMap(const PropertyMap& other);
    PropertyMap(PropertyMap&&) noexcept = default;
    PropertyMap& operator=(const PropertyMap& other);
    PropertyMap& operator=(PropertyMap&&) noexcept = default;
    ~PropertyMap();

    /// The value under `key`, or nullptr when absent.
    Value* find(std::string_view key) {
        const auto i = index_of(key);
        return i < 0 ? nullptr : &entries_[static_cast<std::size_t>(i)].second;
    }
    const Value* find(std::string_view key) const {
        const auto i = index_of(key);
        return i < 0 ? nullptr : &entries_[static_cast<std::size_t>(i)].second;
    }
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    /// The value under `key`; MissingKeyError naming it when absent.
    Value& at(std::string_view key) {
        if (Value* v = find(key)) [[likely]]
            return *v;
        missing(key);
    }
    const Value& at(std::string_view key) const {
        if (const Value* v = find(key)) [[likely]]
            return *v;
        missing(key);
    }
    /// Store `value` under `key`, in place or appended. A copy assigned in
    /// place reuses the old value's storage (a text's buffer), which the
    /// same property written again and again needs no allocation for.
    void set(std::string_view key, const Value& value);
    void set(std::string_view key, Value&& value);

    std::size_t size() const noexcept { return entries_.size(); }
    bool empty() const noexcept { return entries_.empty(); }
    const_iterator begin() const noexcept { return entries_.begin(); }
    const_iterator end() const noexcept { return entries_.end(); }
    /// Keys in insertion order.
    std::vector<std::string> keys() const;

    friend VISTREL_API bool operator==(const PropertyMap& a, const PropertyMap& b);

private:
    // Inline, so that a key known where it is looked up compares as one
    // word or two.
    std::ptrdiff_t index_of(std::string_view key) const {
        if (index_) return indexed(key);
        // Length and first character rule out most keys before a full compare.
        const std::size_t n = key.size();
        const Entry* entries = entries_.data();
        for (std::size_t i = 0, count = entries_.size(); i < count; ++i) {
            const std::string& k = entries[i].first;
            if (k.size() == n && (n == 0 || (k[0] == key[0] && std::memcmp(k.data(), key.data(), n) == 0)))
                return static_cast<std::ptrdiff_t>(i);
        }
        return -1;
    }
    std::ptrdiff_t indexed(std::string_view key) const;
    /// Appends the new key `key` (absent).
    void append(std::string_view key, Value&& value);
    [[noreturn]] static void missing(std::string_view key);

    std::vector<Entry> entries_;
    // Large maps (hosts may add many keys) get a hash index; the usual store
    // of a dozen keys is faster to scan.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    using Index = std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>>;
    std::unique_ptr<Index> index_;
};

}  // namespace vistrel
