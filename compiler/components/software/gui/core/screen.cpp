/*
 * Gives each Screen a new interpreter and its Tk root window, sized through a wm geometry text
 * anchored at the display's top-left corner. set_property checks a size, stores the value and
 * hands it to process_set_property, which applies it. A change of one side rebuilds the geometry
 * from the other side's stored value, which the constructor's store guarantees is present.
 */
#include "screen.hpp"

#include "binding_code.hpp"
#include "errors.hpp"
#include "limits.hpp"
#include "tk.hpp"

namespace vistrel {

using detail::operator""_w;

std::int64_t Screen::last_window_shown_id = 1;

Screen::Screen(Value id, Value title, Value width, Value height, Value back_color,
               std::function<void()> on_load_callback)
    : Window(detail::Interp::create(), "."),
      id_(std::move(id)),
      title_(std::move(title)),
      width_(std::move(width)),
      height_(std::move(height)),
      back_color_(std::move(back_color)) {
    // Refused before the host's callback sees a window.
    detail::check_pixels(*interp_, width_, "width");
    detail::check_pixels(*interp_, height_, "height");
    if (on_load_callback) on_load_callback();
    apply_geometry(width_, height_);
    interp_->call({"wm"_w, "title"_w, "."_w, title_});
    interp_->call({"."_w, "configure"_w, "-bg"_w, back_color_});
    properties_ = PropertyMap{
        {"id", id_}, {"width", width_}, {"height", height_}, {"backColor", back_color_}, {"title", title_}};
}

// Goes through destroy_window, which postpones the root's destroy while one of the application's
// destroys is under way instead of destroying at once.
Screen::~Screen() { interp_->destroy_window("."); }

void Screen::apply_geometry(const Value& width, const Value& height) {
    detail::check_pixels(*interp_, width, "width");
    detail::check_pixels(*interp_, height, "height");
    // Width 640 and height 480 give "640x480+0+0"; geom_ changes only once the wm call has
    // succeeded.
    std::string geom = width.str() + "x" + height.str() + "+0+0";
    interp_->call({"wm"_w, "geometry"_w, "."_w, geom});
    geom_ = std::move(geom);
}

void Screen::set_property(std::string_view property_name, const Value& value) {
    // An "id" is neither stored nor applied, so the store keeps the constructor's id.
    if (property_name == "id") return;
    // A size X cannot take is refused before it is stored.
    if (property_name == "width" || property_name == "height") detail::check_pixels(*interp_, value, property_name);
    properties_.set(property_name, value);
    process_set_property(property_name, value);
}

void Screen::process_set_property(std::string_view property_name, const Value& value) {
    if (property_name == "title") {
        interp_->call({"wm"_w, "title"_w, "."_w, value});
    } else if (property_name == "width") {
        // at() finds "height" because the constructor stored it; set_property may have replaced it
        // since.
        apply_geometry(value, properties_.at("height"));
    } else if (property_name == "height") {
        apply_geometry(properties_.at("width"), value);
    } else if (property_name == "backColor") {
        interp_->call({"."_w, "configure"_w, "-bg"_w, value});
    }
}

Value Screen::get_property(std::string_view property_name) const { return properties_.at(property_name); }

}  // namespace vistrel

namespace vistrel::detail {

template <>
const ClassCode& class_code<Screen>() {
    using B = Bind<Screen>;
    static constexpr OpCode ops[] = {
        B::op<&Screen::process_set_property>("process_set_property"),
        B::op<&Screen::set_property>("set_property"),
        B::op<&Screen::get_property>("get_property"),
    };
    // Lists the constructor's parameters in order, with the optional load callback last.
    static constexpr ClassCode code = B::code<Value, Value, Value, Value, Value, std::function<void()>>(ops);
    return code;
}

}  // namespace vistrel::detail
