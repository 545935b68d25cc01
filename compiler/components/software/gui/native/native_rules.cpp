/*
 * Implements the shared property actions of NativeWidget. Each one makes one Tk configure call:
 * the font, the colours and the list variable go to the widget itself, and width and height go to
 * the outermost frame. The list action keeps its Tk variable alive while the widget reads it.
 */
#include "native_rules.hpp"

#include <string>
#include <utility>

#include "canvas/font.hpp"
#include "core/errors.hpp"
#include "core/limits.hpp"
#include "core/tk.hpp"

namespace vistrel {

using detail::operator""_w;

namespace detail {

const List& item_list(const Value& values, std::string_view what) {
    if (!values.is_list())
        throw WrongTypeError("'" + std::string(what) + "' must be a list of items, not " + values.kind_name());
    return values.as_list();
}

}  // namespace detail

NativeWidget::NativeWidget(const Window& win, Value id) : CompiledWidget(win, std::move(id)) {}

NativeWidget::~NativeWidget() {
    // The windows go before the variable they read.
    destroy_windows();
}

void NativeWidget::native_font() {
    // The font comes from the stored "textFont" record in properties_, not from an argument, so
    // the row runs after the record has been stored.
    const detail::TclObj font = detail::record_font(*interp_, properties_);
    interp_->call({detail::path_word(*this), "configure"_w, "-font"_w, font});
}

void NativeWidget::outer_width(const Value& width) {
    detail::check_pixels(*interp_, width, "width");
    // The width is checked first, so a refused width fails before any configure call.
    interp_->call({detail::outer_word(*this), "configure"_w, "-width"_w, width});
}

void NativeWidget::outer_height(const Value& height) {
    detail::check_pixels(*interp_, height, "height");
    interp_->call({detail::outer_word(*this), "configure"_w, "-height"_w, height});
}

void NativeWidget::list_items(const Value& items) {
    // Called only for its WrongTypeError, so a non-list fails before any variable is made.
    detail::item_list(items, "value");
    auto shown = std::make_unique<detail::Variable>(interp_, items);
    interp_->call({detail::path_word(*this), "configure"_w, "-listvariable"_w, shown->name()});
    // Only now does self stop reading the one before, which may go.
    listed_ = std::move(shown);
}

void NativeWidget::native_back_color(const Value& color) {
    interp_->call({detail::path_word(*this), "configure"_w, "-bg"_w, color});
}

void NativeWidget::native_fore_color(const Value& color) {
    interp_->call({detail::path_word(*this), "configure"_w, "-fg"_w, color});
}

}  // namespace vistrel
