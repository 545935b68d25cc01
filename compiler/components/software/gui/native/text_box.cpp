#include "text_box.hpp"

#include <utility>

#include "canvas/font.hpp"
#include "core/binding_code.hpp"
#include "core/errors.hpp"
#include "core/limits.hpp"
#include "core/path.hpp"
#include "core/rows.hpp"
#include "core/tk.hpp"

namespace vistrel {

using detail::operator""_w;

CompiledTextBox::CompiledTextBox(const Window& win, Value id, Value back_color, Value pos_x, Value pos_y,
                                 Value width, Value height, Value password_char, Value read_only)
    : CompiledWidget(win, std::move(id)) {
    detail::Interp& tk = *interp_;
    detail::check_size(tk, width, height);
    detail::NewNames names(tk);
    const std::string box = names.child_path(win.path());
    // The packer gives the box text_frame's size; the box's own width and
    // height are set all the same, and show again if text_frame goes.
    tk.call({"frame"_w, box, "-bg"_w, back_color, "-width"_w, width, "-height"_w, height});
    set_windows(box, box);
    text_frame_ = names.child_path(box);
    tk.call({"frame"_w, text_frame_, "-bg"_w, back_color, "-width"_w, width, "-height"_w, height});
    password_char_ = std::move(password_char);
    read_only_ = std::move(read_only);
    width_ = width;
    height_ = height;
    tk.call({"place"_w, detail::outer_word(*this), "-x"_w, pos_x, "-y"_w, pos_y});
    // The entry is placed in text_frame, not packed: text_frame keeps its
    // configured size whatever the entry asks for.
    tk.call({"pack"_w, "propagate"_w, text_frame_, 0});
    tk.call({"pack"_w, text_frame_});
    entry_value_ = std::make_unique<detail::Variable>(interp_, "");
    properties_ = PropertyMap{
        {"id", id_},
        {"width", width_},
        {"height", height_},
        {"backColor", back_color},
        {"posX", pos_x},
        {"posY", pos_y},
        {"passwordChar", password_char_},
        {"readOnly", read_only_},
        {"textFont", detail::text_font_record(false, false, 12, "Arial", "")},
        {"text", ""},
        {"foreColor", "#000000"},
    };
}

// The windows go first: the entries read entry_value while they exist.
CompiledTextBox::~CompiledTextBox() { destroy_windows(); }

const std::string& CompiledTextBox::entry_value() const noexcept { return entry_value_->name(); }

Value CompiledTextBox::read_live_key() const { return entry_value_->get_string(); }

const std::string& CompiledTextBox::entry() const {
    if (text_entry_.empty()) throw MissingMemberError("text_entry");
    return text_entry_;
}

void CompiledTextBox::display_text(Value text, Value coords, Value font_family, Value font_size, Value color,
                                   Value is_bold, Value is_italic, Value /*anchor*/, Value text_align) {
    detail::Interp& tk = *interp_;
    const detail::TclObj font = detail::build_font(tk, font_family, font_size, is_bold, is_italic);
    detail::unpack_coords(coords);
    properties_.set("textFont", detail::text_font_record(is_bold, is_italic, font_size, font_family, text_align));
    properties_.set("text", text);
    properties_.set("foreColor", color);
    // Tk destroys an entry whose options it refuses, so a failure here leaves
    // text_entry as it was.
    detail::NewNames names(tk);
    const std::string entry = names.child_path(text_frame_);
    tk.call({"entry"_w, entry, "-font"_w, font, "-fg"_w, color, "-width"_w, width_, "-show"_w, password_char_,
             "-state"_w, read_only_.truthy() ? "readonly"_w : "normal"_w, "-textvariable"_w, entry_value_->name()});
    text_entry_ = entry;
    tk.call({"place"_w, text_entry_, "-width"_w, width_, "-height"_w, height_});
    set_text(text);
}

void CompiledTextBox::set_text(const Value& text) {
    const std::string& shown_by = entry();
    // The variable outlives the entry: an entry Tk has destroyed (its window
    // was closed) fails here as every other call on it does, rather than
    // taking a text nothing shows.
    if (!Window(interp_, shown_by).exists()) throw ToolkitError("invalid command name \"" + shown_by + "\"");
    // A read-only entry ignores its own delete and insert; the variable it
    // shows replaces the whole text in every state.
    entry_value_->set(text);
}

// ---- Row actions ----

void CompiledTextBox::rebuild_font() {
    detail::Interp& tk = *interp_;
    const detail::TclObj font = detail::record_font(tk, properties_);
    tk.call({entry(), "configure"_w, "-font"_w, font});
}

void CompiledTextBox::box_width(const Value& width) {
    detail::check_pixels(*interp_, width, "width");
    interp_->call({detail::path_word(*this), "configure"_w, "-width"_w, width});
    interp_->call({text_frame_, "configure"_w, "-width"_w, width});
}

void CompiledTextBox::box_height(const Value& height) {
    detail::check_pixels(*interp_, height, "height");
    interp_->call({text_frame_, "configure"_w, "-height"_w, height});
    interp_->call({detail::path_word(*this), "configure"_w, "-height"_w, height});
}

void CompiledTextBox::box_back_color(const Value& color) {
    // text_frame takes the colour even when there is no entry yet to take it.
    interp_->call({text_frame_, "configure"_w, "-bg"_w, color});
    interp_->call({entry(), "configure"_w, "-bg"_w, color});
    interp_->call({detail::path_word(*this), "configure"_w, "-bg"_w, color});
}

void CompiledTextBox::entry_fore_color(const Value& color) {
    interp_->call({entry(), "configure"_w, "-fg"_w, color});
}

void CompiledTextBox::process_set_property(std::string_view property_name, const Value& value,
                                           const Value& sub_property) {
    using R = detail::Rows<CompiledTextBox>;
    static constexpr R::Row rows[] = {
        R::key<&CompiledTextBox::keep_alignment>("textFont", "textAlign"),  // stored only
        R::record<&CompiledTextBox::rebuild_font>("textFont"),  // entry -font, from the record
        R::flat<&CompiledTextBox::box_width>("width"),          // box, then text_frame: -width
        R::flat<&CompiledTextBox::box_height>("height"),        // text_frame, then box: -height
        R::flat<&CompiledTextBox::box_back_color>("backColor"),  // text_frame, entry, box: -bg
        R::flat<&CompiledTextBox::place_x>("posX"),
        R::flat<&CompiledTextBox::place_y>("posY"),
        R::flat<&CompiledTextBox::set_text>("text"),
        R::flat<&CompiledTextBox::entry_fore_color>("foreColor"),  // entry -fg
    };
    detail::apply_rows(rows, *this, property_name, value, sub_property);
}

}  // namespace vistrel

namespace vistrel::detail {

template <>
const ClassCode& class_code<CompiledTextBox>() {
    using B = Bind<CompiledTextBox>;
    static constexpr OpCode ops[] = {
        B::op<&CompiledTextBox::display_text>("display_text"),
        B::op<&CompiledTextBox::set_text>("set_text"),
        B::op<&CompiledTextBox::process_set_property>("process_set_property"),
        B::op<&CompiledTextBox::set_property>("set_property"),
        B::op<&CompiledTextBox::get_property>("get_property"),
    };
    static constexpr ClassCode code =
        B::code<const Window&, Value, Value, Value, Value, Value, Value, Value, Value>(ops);
    return code;
}

}  // namespace vistrel::detail
