/*
 * Implements the dynamic Value's checked accessors, truth test, text form and deep equality, along
 * with the insertion-ordered PropertyMap that backs map values. Each accessor throws
 * WrongTypeError through wrong_kind when the held kind differs; as_int and as_double also accept
 * bools and ints. str() renders containers recursively through append_repr and quotes strings only
 * inside containers. Both str() and operator== hold a NestingGuard for each container level they
 * enter. PropertyMap scans its entry vector linearly until it grows past kIndexThreshold entries,
 * then builds a hash index from key to position, which append keeps current from then on.
 */
#include "value.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "errors.hpp"
#include "nesting.hpp"

namespace vistrel {

namespace {

// Entry count a map must exceed to get a hash index: adding the 17th key indexes all 17 entries at
// once, and smaller maps are scanned.
constexpr std::size_t kIndexThreshold = 16;

// Builds the message from the offending value's kind name, e.g. "expected int, got str". Because
// it never returns, as_int and as_double can end without a return statement.
[[noreturn]] void wrong_kind(const Value& v, const char* wanted) {
    throw WrongTypeError(std::string("expected ") + wanted + ", got " + v.kind_name());
}

std::string double_text(double d) {
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, d);
    // For 50.0 this gives "50", which gets ".0" below; 1e15 gives "1e+15", which has an exponent
    // and is kept as is.
    std::string s(buf, res.ptr);
    // Integral doubles keep a decimal point so that they read back as doubles.
    if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
    return s;
}

void append_repr(std::string& out, const Value& v);

void append_quoted(std::string& out, const std::string& s) {
    // Single quotes are the default. Double quotes are used only when the text holds a single
    // quote and no double quote, so it's needs no escape. Text holding both kinds uses single
    // quotes and escapes each single quote.
    const char q = (s.find('\'') != std::string::npos && s.find('"') == std::string::npos) ? '"' : '\'';
    out += q;
    for (char c : s) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                // Only the chosen quote character is escaped; the other one passes through
                // unchanged.
                if (c == q) out += '\\';
                out += c;
        }
    }
    out += q;
}

// Non-string elements use their own str(), so nested lists and maps recurse back through
// Value::str.
void append_repr(std::string& out, const Value& v) {
    if (v.is_string())
        append_quoted(out, v.as_string());
    else
        out += v.str();
}

std::string datetime_text(DateTime t) {
    using namespace std::chrono;
    // Flooring to days, rather than truncating, keeps the time of day non-negative for instants
    // before the epoch and puts them on the correct calendar day.
    const auto day = floor<days>(t);
    const year_month_day ymd{day};
    const hh_mm_ss<microseconds> tod{t - day};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02lld:%02lld:%02lld", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<long long>(tod.hours().count()), static_cast<long long>(tod.minutes().count()),
                  static_cast<long long>(tod.seconds().count()));
    std::string s(buf);
    // The fraction is printed only when it is nonzero, always as six digits: half a second past
    // noon shows "12:00:00.500000".
    if (const auto us = tod.subseconds().count(); us != 0) {
        std::snprintf(buf, sizeof buf, ".%06lld", static_cast<long long>(us));
        s += buf;
    }
    return s;
}

}  // namespace

Value::Value(List list) : v_(std::make_shared<List>(std::move(list))) {}
Value::Value(PropertyMap map) : v_(std::make_shared<PropertyMap>(std::move(map))) {}
// A null pointer becomes none, so whenever is_list() holds, as_list, truthy and str have a
// non-null list to dereference.
Value::Value(std::shared_ptr<List> list) noexcept : v_(std::move(list)) {
    if (!std::get<std::shared_ptr<List>>(v_)) v_ = std::monostate{};
}
Value::Value(std::shared_ptr<PropertyMap> map) noexcept : v_(std::move(map)) {
    if (!std::get<std::shared_ptr<PropertyMap>>(v_)) v_ = std::monostate{};
}

Value Value::list(std::initializer_list<Value> items) { return Value(List(items)); }

Value Value::map(std::initializer_list<std::pair<std::string, Value>> entries) {
    PropertyMap m;
    // Uses set rather than append, so a repeated key keeps its first position and takes the last
    // value: entries a=1, b=2, a=3 give a map with a=3 then b=2.
    for (const auto& [k, v] : entries) m.set(k, v);
    return Value(std::move(m));
}

bool Value::as_bool() const {
    if (!is_bool()) wrong_kind(*this, "bool");
    return std::get<bool>(v_);
}

std::int64_t Value::as_int() const {
    if (is_int()) return std::get<std::int64_t>(v_);
    if (is_bool()) return std::get<bool>(v_) ? 1 : 0;
    wrong_kind(*this, "int");
}

double Value::as_double() const {
    if (is_double()) return std::get<double>(v_);
    if (is_int()) return static_cast<double>(std::get<std::int64_t>(v_));
    if (is_bool()) return std::get<bool>(v_) ? 1.0 : 0.0;
    wrong_kind(*this, "a number");
}

const std::string& Value::as_string() const {
    if (!is_string()) wrong_kind(*this, "str");
    return std::get<std::string>(v_);
}

// Returns a mutable reference even from a const Value, because the list is shared; an edit shows
// through every copy of this Value.
List& Value::as_list() const {
    if (!is_list()) wrong_kind(*this, "list");
    return *std::get<std::shared_ptr<List>>(v_);
}

PropertyMap& Value::as_map() const {
    if (!is_map()) wrong_kind(*this, "dict");
    return *std::get<std::shared_ptr<PropertyMap>>(v_);
}

DateTime Value::as_datetime() const {
    if (!is_datetime()) wrong_kind(*this, "datetime");
    return std::get<DateTime>(v_);
}

std::shared_ptr<List> Value::list_ptr() const {
    if (!is_list()) wrong_kind(*this, "list");
    return std::get<std::shared_ptr<List>>(v_);
}

std::shared_ptr<PropertyMap> Value::map_ptr() const {
    if (!is_map()) wrong_kind(*this, "dict");
    return std::get<std::shared_ptr<PropertyMap>>(v_);
}

bool Value::truthy() const noexcept {
    switch (kind()) {
        case Kind::None: return false;
        case Kind::Bool: return std::get<bool>(v_);
        case Kind::Int: return std::get<std::int64_t>(v_) != 0;
        case Kind::Double: return std::get<double>(v_) != 0.0;
        case Kind::String: return !std::get<std::string>(v_).empty();
        case Kind::List: return !std::get<std::shared_ptr<List>>(v_)->empty();
        case Kind::Map: return !std::get<std::shared_ptr<PropertyMap>>(v_)->empty();
        case Kind::DateTime: return true;
    }
    return true;
}

const char* Value::kind_name() const noexcept {
    // The order matches the variant's alternatives, so index() selects the name directly; the
    // double alternative is reported as "float".
    static constexpr const char* names[] = {"none", "bool", "int", "float", "str", "list", "dict", "datetime"};
    return names[v_.index()];
}

std::string Value::str() const {
    switch (kind()) {
        case Kind::None: return "None";
        case Kind::Bool: return std::get<bool>(v_) ? "True" : "False";
        case Kind::Int: return std::to_string(std::get<std::int64_t>(v_));
        case Kind::Double: return double_text(std::get<double>(v_));
        case Kind::String: return std::get<std::string>(v_);
        case Kind::List: {
            // The guard spans the whole rendering of this list, so each list or map nested inside
            // it enters one further guard.
            const detail::NestingGuard guard;
            std::string out = "[";
            bool first = true;
            for (const auto& item : *std::get<std::shared_ptr<List>>(v_)) {
                if (!first) out += ", ";
                first = false;
                append_repr(out, item);
            }
            return out + "]";
        }
        case Kind::Map: {
            const detail::NestingGuard guard;
            std::string out = "{";
            bool first = true;
            for (const auto& [k, item] : *std::get<std::shared_ptr<PropertyMap>>(v_)) {
                if (!first) out += ", ";
                first = false;
                append_quoted(out, k);
                out += ": ";
                append_repr(out, item);
            }
            return out + "}";
        }
        case Kind::DateTime: return datetime_text(std::get<DateTime>(v_));
    }
    return {};
}

bool operator==(const Value& a, const Value& b) {
    // If either side is a double, both widen to double; otherwise both compare as integers. So
    // True equals 1 and 1 equals 1.0, while "1" and 1 differ on kind below.
    if (a.is_number() && b.is_number()) {
        if (a.is_double() || b.is_double()) return a.as_double() == b.as_double();
        return a.as_int() == b.as_int();
    }
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
        case Value::Kind::None: return true;
        case Value::Kind::String: return a.as_string() == b.as_string();
        case Value::Kind::List: {
            const detail::NestingGuard guard;
            const List& x = a.as_list();
            const List& y = b.as_list();
            // Two copies sharing one list are equal without walking the elements.
            if (&x == &y) return true;
            if (x.size() != y.size()) return false;
            for (std::size_t i = 0; i < x.size(); ++i)
                if (!(x[i] == y[i])) return false;
            return true;
        }
        case Value::Kind::Map: {
            const detail::NestingGuard guard;
            // Checks identity first, then falls back to PropertyMap's key-by-key comparison, which
            // ignores order.
            return &a.as_map() == &b.as_map() || a.as_map() == b.as_map();
        }
        case Value::Kind::DateTime: return a.as_datetime() == b.as_datetime();
        default: return false;
    }
}

// ---- PropertyMap ----

PropertyMap::PropertyMap(std::initializer_list<Entry> entries) {
    for (const auto& [k, v] : entries) set(k, v);
}

PropertyMap::PropertyMap(const PropertyMap& other) : entries_(other.entries_) {
    // The index is copied along with the entries; its positions stay valid because the entries are
    // copied in the same order.
    if (other.index_) index_ = std::make_unique<Index>(*other.index_);
}

PropertyMap& PropertyMap::operator=(const PropertyMap& other) {
    if (this != &other) {
        // Copies first and then moves, so if the copy throws, *this is left unchanged.
        PropertyMap copy(other);
        *this = std::move(copy);
    }
    return *this;
}

PropertyMap::~PropertyMap() = default;

std::ptrdiff_t PropertyMap::indexed(std::string_view key) const {
    // Reached only through index_of when index_ exists, so the dereference has an index to use.
    const auto it = index_->find(key);
    return it == index_->end() ? -1 : static_cast<std::ptrdiff_t>(it->second);
}

void PropertyMap::missing(std::string_view key) { throw MissingKeyError(std::string(key)); }

void PropertyMap::set(std::string_view key, const Value& value) {
    // An existing key is overwritten where it stands, keeping its position and therefore any index
    // entry for it.
    if (Value* v = find(key)) {
        *v = value;
        return;
    }
    append(key, Value(value));
}

void PropertyMap::set(std::string_view key, Value&& value) {
    if (Value* v = find(key)) {
        *v = std::move(value);
        return;
    }
    append(key, std::move(value));
}

void PropertyMap::append(std::string_view key, Value&& value) {
    entries_.emplace_back(std::string(key), std::move(value));
    if (index_) {
        // The index gets its own copy of the key, mapped to the new last position.
        index_->emplace(entries_.back().first, entries_.size() - 1);
    } else if (entries_.size() > kIndexThreshold) {
        index_ = std::make_unique<Index>();
        for (std::size_t i = 0; i < entries_.size(); ++i) index_->emplace(entries_[i].first, i);
    }
}

std::vector<std::string> PropertyMap::keys() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& e : entries_) out.push_back(e.first);
    return out;
}

// The comparison ignores order. Since keys are unique within a map, equal sizes plus every key of
// a found in b with an equal value means both maps hold the same key set.
bool operator==(const PropertyMap& a, const PropertyMap& b) {
    if (a.size() != b.size()) return false;
    for (const auto& [k, v] : a) {
        const Value* other = b.find(k);
        if (!other || !(*other == v)) return false;
    }
    return true;
}

}  // namespace vistrel
