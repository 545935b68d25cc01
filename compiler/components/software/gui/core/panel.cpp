#include "panel.hpp"

#include <optional>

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
    const detail::Borrowed frame = detail::path_word(*this);
    if (place_position(frame, property_name, value)) return;
    const std::optional<detail::Literal> option = property_name == "width"       ? "-width"_w
                                                  : property_name == "height"    ? "-height"_w
                                                  : property_name == "backColor" ? std::optional("-bg"_w)
                                                                                 : std::nullopt;
    if (option) interp_->call({frame, "configure"_w, *option, value});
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
