#include "listbox.hpp"

#include <utility>

#include "canvas/font.hpp"
#include "core/binding_code.hpp"
#include "core/limits.hpp"
#include "core/tk.hpp"

namespace vistrel {

using detail::operator""_w;

CompiledListbox::CompiledListbox(const Window& win, Value id, Value back_color, Value pos_x, Value pos_y,
                                 Value width, Value height)
    : NativeWidget(win, std::move(id)) {
    detail::Interp& tk = *interp_;
    detail::check_size(tk, width, height);
    detail::NewNames names(tk);
    const std::string list_frame = names.child_path(win.path());
    tk.call({"frame"_w, list_frame});
    frame_ = names.child_path(list_frame);
    set_windows(names.child_path(frame_), list_frame);
    tk.call({"place"_w, list_frame, "-x"_w, pos_x, "-y"_w, pos_y, "-width"_w, width, "-height"_w, height});
    tk.call({"frame"_w, frame_});
    tk.call({"pack"_w, frame_, "-expand"_w, 1, "-fill"_w, "both"_w});
    tk.call({"pack"_w, "propagate"_w, frame_, 0});
    tk.call({"listbox"_w, path_, "-bg"_w, back_color});
    properties_ = PropertyMap{{"id", id_},     {"width", width}, {"height", height},
                              {"posX", pos_x}, {"posY", pos_y},  {"backColor", back_color}};
}

CompiledListbox::~CompiledListbox() { destroy_windows(); }

std::string CompiledListbox::var() const { return var_ ? var_->name() : std::string(); }

void CompiledListbox::display_listbox(Value values, Value font_family, Value font_size, Value is_bold,
                                      Value is_italic, Value fore_color) {
    detail::Interp& tk = *interp_;
    const detail::TclObj font = detail::build_font(tk, font_family, font_size, is_bold, is_italic);
    detail::item_list(values, "values");
    auto var = std::make_unique<detail::Variable>(interp_, values);
    detail::NewNames names(tk);
    const std::string scrollbar = names.child_path(frame_);
    tk.call({"ttk::scrollbar"_w, scrollbar, "-orient"_w, "vertical"_w, "-command"_w,
             Value::list({path_, "yview"})});
    try {
        tk.call({detail::path_word(*this), "configure"_w, "-listvariable"_w, var->name(), "-font"_w, font,
                 "-yscrollcommand"_w, Value::list({scrollbar, "set"}), "-fg"_w, fore_color});
    } catch (...) {
        // Tk restored the list box's options; the list box still reads the
        // variable it had, which must stay, and the new scroll bar goes.
        tk.call_quietly({"destroy"_w, scrollbar});
        throw;
    }
    scrollbar_ = scrollbar;
    var_ = std::move(var);
    listed_.reset();  // no longer read
    // The packer keeps a packed list box in its place in the packing order,
    // where it would take all the room a later scroll bar needs: a scroll
    // bar goes before it, so each new one stands left of the one before.
    if (tk.call({"winfo"_w, "manager"_w, detail::path_word(*this)}).view() == "pack")
        tk.call({"pack"_w, scrollbar_, "-side"_w, "right"_w, "-fill"_w, "both"_w, "-before"_w,
                 detail::path_word(*this)});
    else
        tk.call({"pack"_w, scrollbar_, "-side"_w, "right"_w, "-fill"_w, "both"_w});
    tk.call({"pack"_w, detail::path_word(*this), "-side"_w, "left"_w, "-fill"_w, "both"_w, "-expand"_w, 1});
    properties_.set("foreColor", std::move(fore_color));
    properties_.set("value", std::move(values));
    properties_.set("textFont", detail::text_font_record(std::move(is_bold), std::move(is_italic),
                                                         std::move(font_size), std::move(font_family)));
}

void CompiledListbox::process_set_property(std::string_view property_name, const Value& value,
                                           const Value& sub_property) {
    // The native rules as they stand: the font, colours and items go to the
    // list box, sizes and places to list_frame.
    using N = detail::NativeRules<CompiledListbox>;
    static constexpr auto rows = N::rows();
    detail::apply_rows(rows, *this, property_name, value, sub_property);
}

}  // namespace vistrel

namespace vistrel::detail {

template <>
const ClassCode& class_code<CompiledListbox>() {
    using B = Bind<CompiledListbox>;
    static constexpr OpCode ops[] = {
        B::op<&CompiledListbox::display_listbox>("display_listbox"),
        B::op<&CompiledListbox::process_set_property>("process_set_property"),
        B::op<&CompiledListbox::set_property>("set_property"),
        B::op<&CompiledListbox::get_property>("get_property"),
    };
    static constexpr ClassCode code = B::code<const Window&, Value, Value, Value, Value, Value, Value>(ops);
    return code;
}

}  // namespace vistrel::detail
