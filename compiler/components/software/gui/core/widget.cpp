/*
 * Implements the property protocol that every compiled widget shares. set_property accepts a flat
 * name or a one-level record path, checks pixel sizes, stores the value in properties_ and then
 * hands it to the subclass's process_set_property. get_property reads the store back, except for
 * the class's live key. set_windows records the widget's own path and its outer window, and
 * registers the outer one with the interpreter so that destroy_windows can remove it. place_x and
 * place_y place the outer window again, taking the other coordinate from the store.
 */
#include "widget.hpp"

#include <utility>

#include "errors.hpp"
#include "limits.hpp"
#include "path.hpp"
#include "tk.hpp"

namespace vistrel {

using detail::operator""_w;

CompiledWidget::CompiledWidget(const Window& win, Value id)
    : Window(detail::with_application(win)), id_(std::move(id)) {}

CompiledWidget::~CompiledWidget() { destroy_windows(); }

void CompiledWidget::destroy_windows() noexcept {
    // The exchange empties outer_path_ before anything is destroyed, so the second call (the base
    // destructor after a subclass's) finds it empty and does nothing.
    const std::string outer = std::exchange(outer_path_, {});
    // The cached Tk words still name the old path, so they are dropped here.
    forget_words();
    if (!outer.empty() && interp_) interp_->destroy_owned(outer);
}

void CompiledWidget::place_x(const Value& x) {
    detail::WordCache& words = detail::Access::words(*this);
    // Only x changes; y comes from the stored "posY", and no -width or -height is passed.
    interp_->run({"place"_w, detail::outer_word(*this), "-x"_w, x, "-y"_w,
                  detail::coord_word(words.pos_y, properties_.at("posY"))});
}

void CompiledWidget::place_y(const Value& y) {
    detail::WordCache& words = detail::Access::words(*this);
    interp_->run({"place"_w, detail::outer_word(*this), "-x"_w,
                  detail::coord_word(words.pos_x, properties_.at("posX")), "-y"_w, y});
}

void CompiledWidget::set_windows(std::string self_path, std::string outer_path) {
    path_ = std::move(self_path);
    outer_path_ = std::move(outer_path);
    // An empty outer path registers nothing, and destroy_windows will then destroy nothing.
    if (!outer_path_.empty()) interp_->own(outer_path_);
    forget_words();
}

bool CompiledWidget::is_pixel_key(std::string_view name) const noexcept { return detail::is_size_key(name); }

void CompiledWidget::set_property(std::string_view property_name, const Value& value) {
    // Ignoring "id" means the id given to the constructor stays in the store.
    if (property_name == "id") return;
    if (const auto path = detail::split_path(property_name)) {
        Value& record = properties_.at(path->record);
        if (!record.is_map())
            throw WrongTypeError("'" + std::string(path->record) + "' holds a " + record.kind_name() +
                                 ", not a record");
        // A size X cannot take is refused before it is stored.
        if (detail::is_size_key(path->key)) detail::check_pixels(*interp_, value, path->key);
        // The value is stored first and applied afterwards, so process_set_property sees the
        // record with the new key, as in "textFont/textAlign": record "textFont", sub_property
        // "textAlign".
        record.as_map().set(path->key, value);
        process_set_property(path->record, value, Value(path->key));
        return;
    }
    // A flat pixel key such as "width" is checked before it is stored, so a refused size leaves
    // the store as it was.
    if (is_pixel_key(property_name)) detail::check_pixels(*interp_, value, property_name);
    properties_.set(property_name, value);
    process_set_property(property_name, value);
}

Value CompiledWidget::get_property(std::string_view property_name) const {
    // A live key is a flat name (no "/"), so it is matched before any split.
    if (const auto live = live_key(); !live.empty() && property_name == live) return read_live_key();
    if (const auto path = detail::split_path(property_name)) {
        const Value& record = properties_.at(path->record);
        if (!record.is_map())
            throw WrongTypeError("'" + std::string(path->record) + "' holds a " + record.kind_name() +
                                 ", not a record");
        return record.as_map().at(path->key);
    }
    return properties_.at(property_name);
}

}  // namespace vistrel
