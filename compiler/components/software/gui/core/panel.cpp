/*
 * Builds a coloured Tk frame inside a window at a fixed position and keeps it in step with
 * property changes. The constructor checks the size before it takes a name or makes a window, then
 * creates and configures the frame, places it and stores six properties. Later changes reach
 * process_set_property, whose row table sends each flat name to a placer or a frame_* setter.
 * class_code<CompiledPanel> gives the binding the constructor's parameter list and three named
 * operations.
 */
#include "panel.hpp"

#include "binding_code.hpp"
#include "limits.hpp"
#include "rows.hpp"
#include "tk.hpp"

namespace vistrel {

using detail::operator""_w;

CompiledPanel::CompiledPanel(const Window& win, Value id, Value back_color, Value pos_x, Value pos_y, Value width,
                             Value height)
    : CompiledWidget(win, std::move(id)) {
    detail::Interp& tk = *interp_;
    detail::check_size(tk, width, height);
    detail::NewNames names(tk);
    const std::string frame = names.child_path(win.path());
    tk.call({"frame"_w, frame, "-bg"_w, back_color});
    set_windows(frame, frame);
    // The frame gets its size as a requested size here, and the place call below sets the size it
    // shows in its parent.
    tk.call({frame, "configure"_w, "-bg"_w, back_color, "-width"_w, width, "-height"_w, height});
    tk.call({"place"_w, frame, "-x"_w, pos_x, "-y"_w, pos_y, "-width"_w, width, "-height"_w, height});
    // The store uses id_ rather than id because the parameter was moved into the base class.
    properties_ = PropertyMap{{"id", id_},     {"width", width}, {"height", height},
                              {"posX", pos_x}, {"posY", pos_y},  {"backColor", back_color}};
}

CompiledPanel::~CompiledPanel() { destroy_windows(); }

void CompiledPanel::frame_width(const Value& width) {
    // Checked before the configure, so a refused width leaves the frame as it was.
    detail::check_pixels(*interp_, width, "width");
    interp_->run({detail::path_word(*this), "configure"_w, "-width"_w, width});
}

void CompiledPanel::frame_height(const Value& height) {
    detail::check_pixels(*interp_, height, "height");
    interp_->run({detail::path_word(*this), "configure"_w, "-height"_w, height});
}

void CompiledPanel::frame_back_color(const Value& color) {
    interp_->run({detail::path_word(*this), "configure"_w, "-bg"_w, color});
}

void CompiledPanel::process_set_property(std::string_view property_name, const Value& value, const Value&) {
    using R = detail::Rows<CompiledPanel>;
    // Each name appears once here; a name no row lists, such as "id", changes nothing on screen.
    static constexpr R::Row rows[] = {
        R::flat<&CompiledPanel::place_x>("posX"),
        R::flat<&CompiledPanel::place_y>("posY"),
        R::flat<&CompiledPanel::frame_width>("width"),           // frame -width
        R::flat<&CompiledPanel::frame_height>("height"),         // frame -height
        R::flat<&CompiledPanel::frame_back_color>("backColor"),  // frame -bg
    };
    // The panel keeps no records and reads no key: a path into a map the
    // host stored itself applies by its record name, as a flat name would.
    detail::apply_rows(rows, *this, property_name, value, Value());
}

}  // namespace vistrel

namespace vistrel::detail {

template <>
const ClassCode& class_code<CompiledPanel>() {
    using B = Bind<CompiledPanel>;
    static constexpr OpCode ops[] = {
        B::op<&CompiledPanel::process_set_property>("process_set_property"),
        B::op<&CompiledPanel::set_property>("set_property"),
        B::op<&CompiledPanel::get_property>("get_property"),
    };
    static constexpr ClassCode code = B::code<const Window&, Value, Value, Value, Value, Value, Value>(ops);
    return code;
}

}  // namespace vistrel::detail
