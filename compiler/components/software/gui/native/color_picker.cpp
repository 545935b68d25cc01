#include "color_picker.hpp"

#include "core/binding_code.hpp"
#include "core/errors.hpp"
#include "core/tk.hpp"

namespace vistrel {

using detail::operator""_w;

CompiledColorPicker::CompiledColorPicker(const Window& win) : win_(detail::with_application(win)) {}

void CompiledColorPicker::show() {
    // tk_chooseColor is a script-level dialog: it waits in a nested event
    // loop until the user answers. The initial colour is always yellow.
    const detail::TclObj answer = win_.interp()->call(
        {"tk_chooseColor"_w, "-initialcolor"_w, "#ffff00"_w, "-parent"_w, detail::path_word(win_)});
    color_chosen_ = Value(answer.str());
}

Value CompiledColorPicker::get_property(const Value&) {
    show();
    return *color_chosen_;
}

const Value& CompiledColorPicker::color_chosen() const {
    if (!color_chosen_) throw MissingMemberError("color_chosen");
    return *color_chosen_;
}

}  // namespace vistrel

namespace vistrel::detail {

template <>
const ClassCode& class_code<CompiledColorPicker>() {
    using B = Bind<CompiledColorPicker>;
    static constexpr OpCode ops[] = {
        B::op<&CompiledColorPicker::show>("show"),
        B::op<&CompiledColorPicker::get_property>("get_property"),
    };
    static constexpr ClassCode code = B::code<const Window&>(ops);
    return code;
}

}  // namespace vistrel::detail
