#pragma once
// Screen: the top-level window of one screen of the host, a Tk root window
// with its own interpreter.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "export.hpp"
#include "value.hpp"
#include "window.hpp"

namespace vistrel {

class VISTREL_API Screen : public Window {
public:
    /// Opens a new Tk root window, calls `on_load_callback` (when given) before
    /// the window has its size, title and colour, then sizes it to `width` x
    /// `height` at the display's top-left corner, titles and colours it.
    Screen(Value id, Value title, Value width, Value height, Value back_color,
           std::function<void()> on_load_callback = nullptr);
    ~Screen() override;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    /// Class-wide value, 1 from the start; nothing in the library reads or changes it.
    static std::int64_t last_window_shown_id;

    /// Stores `value` under `property_name` (no paths: a "/" is part of the
    /// name) and applies "title", "width", "height" and "backColor". "id" is ignored.
    void set_property(std::string_view property_name, const Value& value);
    /// Applies without storing.
    void process_set_property(std::string_view property_name, const Value& value);
    /// The stored value; MissingKeyError when absent.
    Value get_property(std::string_view property_name) const;

    // The constructor's arguments, as given; property changes do not touch them.
    const Value& id() const noexcept { return id_; }
    const Value& title() const noexcept { return title_; }
    const Value& width() const noexcept { return width_; }
    const Value& height() const noexcept { return height_; }
    const Value& back_color() const noexcept { return back_color_; }
    /// The geometry text last applied ("640x480+0+0").
    const std::string& geom() const noexcept { return geom_; }
    const PropertyMap& properties() const noexcept { return properties_; }

private:
    void apply_geometry(const Value& width, const Value& height);

    Value id_, title_, width_, height_, back_color_;
    std::string geom_;
    PropertyMap properties_;
};

}  // namespace vistrel
