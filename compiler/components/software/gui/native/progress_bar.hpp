#pragma once
// CompiledProgressBar: a themed progress bar placed straight in its parent,
// drawn in two colours of its own through the style "<id>.Horizontal.TProgressbar"
// of the theme "alt". Selecting "alt" restyles every themed widget of the
// bar's Screen (each Screen is an interpreter of its own); bars with equal
// ids under one Screen share the style.

#include <string>

#include "../core/export.hpp"
#include "../core/widget.hpp"

namespace vistrel {

class VISTREL_API CompiledProgressBar : public CompiledWidget {
public:
    /// Makes the progress bar in `win` with Tk's defaults and places it at
    /// (`pos_x`, `pos_y`) at the size it asks for; touches no style. Its
    /// store holds "id", "width", "height", "backColor", "posX", "posY" and
    /// "foreColor" ("#000000"). ToolkitError for a position Tk refuses,
    /// leaving no window. `height` is only stored, so only `width` is held
    /// to what X takes.
    CompiledProgressBar(const Window& win, Value id, Value back_color, Value pos_x, Value pos_y, Value width,
                        Value height);
    ~CompiledProgressBar() override;

    /// Selects the theme "alt", gives the bar's style the trough colour of
    /// the constructor's `back_color` and the bar colour `fore_color`, then
    /// shows the bar horizontal, indeterminate, as long as the constructor's
    /// `width`, at `value` of `maximum_val`, on its style; stores
    /// "foreColor", "minimum", "maximum", "step" and "value" last.
    /// `minimum_val` and `step` are only stored.
    ///
    /// A colour Tk refuses is a ToolkitError before the theme or the style
    /// is touched; a refused number leaves the theme and style set and the
    /// store as it was.
    void display_progressbar(Value fore_color, Value minimum_val, Value maximum_val, Value step, Value value);

    void process_set_property(std::string_view property_name, const Value& value,
                              const Value& sub_property = {}) override;

    /// "<id>.Horizontal.TProgressbar", with the constructor id's text form.
    std::string style_name() const;

    // The constructor's arguments, as given; property changes do not touch them.
    const Value& back_color() const noexcept { return back_color_; }
    const Value& width() const noexcept { return width_; }
    const Value& height() const noexcept { return height_; }

protected:
    /// "width" only: "height" is stored and never reaches X.
    bool is_pixel_key(std::string_view name) const noexcept override { return name == "width"; }

private:
    /// Selects "alt" and sets the style's trough and bar colours.
    void restyle(const Value& trough, const Value& bar);
    void configure_length(const Value& length);
    void back_color_changed(const Value& color);
    void fore_color_changed(const Value& color);
    void configure_maximum(const Value& maximum);
    void configure_value(const Value& value);
    void use_style();

    Value back_color_, width_, height_;
};

}  // namespace vistrel
