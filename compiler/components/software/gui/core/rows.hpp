#pragma once
// Property rows: a widget's process_set_property written as a table.
//
// Each row names one property a class handles and what applying it does:
//
//     using R = detail::Rows<CompiledPanel>;
//     static constexpr R::Row rows[] = {
//         R::flat<&CompiledPanel::place_x>("posX"),
//         R::flat<&CompiledPanel::frame_width>("width"),
//     };
//     detail::apply_rows(rows, *this, property_name, value, sub_property);
//
// The rule every widget shares lives in apply_rows, once: the record key of
// a path is tested first, by its truth; with a key only record rows can
// match, without one only flat rows; names compare exactly; the first row
// that matches applies, and a name no row matches changes nothing on screen
// (set_property has already stored it).

#include <span>
#include <string_view>
#include <type_traits>

#include "value.hpp"

namespace vistrel::detail {

/// The record key of a path, or empty when it is no string.
inline std::string_view record_key(const Value& sub_property) noexcept {
    return sub_property.is_string() ? std::string_view(sub_property.as_string()) : std::string_view();
}

template <class W>
struct PropertyRow {
    using Action = void (*)(W& widget, const Value& value, std::string_view key);

    std::string_view record;  // a path's record name; empty for a flat row
    std::string_view name;    // the flat name, or the record key (empty: any key)
    Action apply;
};

/// Row builders for the class W. An action is a member function of W taking
/// (value, key), (value) or nothing, or a captureless lambda taking
/// (W&, value, key).
template <class W>
struct Rows {
    using Row = PropertyRow<W>;

    /// The flat name `name`.
    template <auto M>
    static constexpr Row flat(std::string_view name) {
        return {{}, name, &invoke<M>};
    }
    static constexpr Row flat(std::string_view name, typename Row::Action action) { return {{}, name, action}; }

    /// The key `key` of the record `record`.
    template <auto M>
    static constexpr Row key(std::string_view record, std::string_view key) {
        return {record, key, &invoke<M>};
    }
    static constexpr Row key(std::string_view record, std::string_view key, typename Row::Action action) {
        return {record, key, action};
    }

    /// An action that changes nothing: the row only keeps later rows from
    /// matching what it names.
    static void stored_only(W&, const Value&, std::string_view) {}

    /// Every key of the record `record` not matched by an earlier row.
    template <auto M>
    static constexpr Row record(std::string_view record) {
        return {record, {}, &invoke<M>};
    }
    static constexpr Row record(std::string_view record, typename Row::Action action) {
        return {record, {}, action};
    }

private:
    template <auto M>
    static void invoke(W& w, const Value& value, std::string_view key) {
        if constexpr (std::is_invocable_v<decltype(M), W&, const Value&, std::string_view>)
            (w.*M)(value, key);
        else if constexpr (std::is_invocable_v<decltype(M), W&, const Value&>)
            (w.*M)(value);
        else
            (w.*M)();
    }
};

/// Applies the first row of `rows` that matches, by the rule above.
template <class W>
void apply_rows(std::span<const PropertyRow<W>> rows, W& widget, std::string_view property_name,
                const Value& value, const Value& sub_property) {
    const bool keyed = sub_property.truthy();
    const std::string_view key = keyed ? record_key(sub_property) : std::string_view();
    for (const PropertyRow<W>& row : rows) {
        if (keyed) {
            if (row.record.empty() || row.record != property_name) continue;
            if (!row.name.empty() && row.name != key) continue;
        } else if (!row.record.empty() || row.name != property_name) {
            continue;
        }
        row.apply(widget, value, key);
        return;
    }
}

template <class W, std::size_t N>
void apply_rows(const PropertyRow<W> (&rows)[N], W& widget, std::string_view property_name, const Value& value,
                const Value& sub_property) {
    apply_rows(std::span<const PropertyRow<W>>(rows), widget, property_name, value, sub_property);
}

}  // namespace vistrel::detail
