#include "panel.hpp"

#include "binding_code.hpp"
#include "tk.hpp"

namespace vistrel {

CompiledPanel::CompiledPanel(const Window& win, Value id, Value back_color, Value pos_x, Value pos_y, Value width,
                             Value height)
    : CompiledWidget(win, std::move(id)) {
    detail::Interp& tk = *interp_;
    const std::string frame = tk.child_path(win.path());
    tk.call({"frame", frame, "-bg", back_color});
    set_windows(frame, frame);
    tk.call({frame, "configure", "-bg", back_color, "-width", width, "-height", height});
    tk.call({"place", frame, "-x", pos_x, "-y", pos_y, "-width", width, "-height", height});
    properties_ = PropertyMap{{"id", id_},     {"width", width}, {"height", height},
                              {"posX", pos_x}, {"posY", pos_y},  {"backColor", back_color}};
}

CompiledPanel::~CompiledPanel() { destroy_windows(); }

void CompiledPanel::process_set_property(std::string_view property_name, const Value& value, const Value&) {
    detail::Interp& tk = *interp_;
    if (property_name == "width") {
        tk.call({path_, "configure", "-width", value});
    } else if (property_name == "height") {
        tk.call({path_, "configure", "-height", value});
    } else if (property_name == "posX") {
        tk.call({"place", path_, "-x", value, "-y", properties_.at("posY")});
    } else if (property_name == "posY") {
        tk.call({"place", path_, "-x", properties_.at("posX"), "-y", value});
    } else if (property_name == "backColor") {
        tk.call({path_, "configure", "-bg", value});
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
