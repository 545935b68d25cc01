#include "panel.hpp"

#include "binding_code.hpp"
#include "tk.hpp"

namespace vistrel {

using detail::operator""_w;

CompiledPanel::CompiledPanel(const Window& win, Value id, Value back_color, Value pos_x, Value pos_y, Value width,
                             Value height)
    : CompiledWidget(win, std::move(id)) {
    detail::Interp& tk = *interp_;
    const std::string frame = tk.child_path(win.path());
    tk.call({"frame"_w, frame, "-bg"_w, back_color});
    set_windows(frame, frame);
    tk.call({frame, "configure"_w, "-bg"_w, back_color, "-width"_w, width, "-height"_w, height});
    tk.call({"place"_w, frame, "-x"_w, pos_x, "-y"_w, pos_y, "-width"_w, width, "-height"_w, height});
    properties_ = PropertyMap{{"id", id_},     {"width", width}, {"height", height},
                              {"posX", pos_x}, {"posY", pos_y},  {"backColor", back_color}};
}

CompiledPanel::~CompiledPanel() { destroy_windows(); }

void CompiledPanel::process_set_property(std::string_view property_name, const Value& value, const Value&) {
    detail::Interp& tk = *interp_;
    if (property_name == "width") {
        tk.call({detail::path_word(*this), "configure"_w, "-width"_w, value});
    } else if (property_name == "height") {
        tk.call({detail::path_word(*this), "configure"_w, "-height"_w, value});
    } else if (property_name == "posX") {
        tk.call({"place"_w, detail::path_word(*this), "-x"_w, value, "-y"_w, properties_.at("posY")});
    } else if (property_name == "posY") {
        tk.call({"place"_w, detail::path_word(*this), "-x"_w, properties_.at("posX"), "-y"_w, value});
    } else if (property_name == "backColor") {
        tk.call({detail::path_word(*this), "configure"_w, "-bg"_w, value});
    }
}

}  // namespace vistrel

namespace vistrel::detail {

const ClassCode& compiled_panel_code() {
    using B = Bind<CompiledPanel>;
    static constexpr OpCode ops[] = {
        B::op<&CompiledPanel::process_set_property>("process_set_property"),
        B::op<&CompiledPanel::set_property>("set_property"),
        B::op<&CompiledPanel::get_property>("get_property"),
    };
    static constexpr ClassCode code{
        "CompiledPanel", B::constructor<const Window&, Value, Value, Value, Value, Value, Value>(), ops};
    return code;
}

}  // namespace vistrel::detail
