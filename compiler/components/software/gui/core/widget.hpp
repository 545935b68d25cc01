#pragma once
// CompiledWidget: the property protocol every widget follows.
//
// set_property stores a value, then calls the widget's own
// process_set_property to apply it to Tk. A name with one "/" is a path into
// a record ("textFont/textAlign"); get_property reads the store back, except
// for a class's one live key, which reads a Tk variable.

#include <string>
#include <string_view>

#include "export.hpp"
#include "value.hpp"
#include "window.hpp"

namespace vistrel {

class VISTREL_API CompiledWidget : public Window {
public:
    ~CompiledWidget() override;
    CompiledWidget(const CompiledWidget&) = delete;
    CompiledWidget& operator=(const CompiledWidget&) = delete;

    /// The id given to the constructor.
    const Value& id() const noexcept { return id_; }
    /// The property store, in insertion order.
    const PropertyMap& properties() const noexcept { return properties_; }

    /// Stores `value` under `property_name` (or under the record key of a
    /// path) and applies it. "id" is ignored. A path with more than one "/" is
    /// a BadPathError, a record that is not stored a MissingKeyError, one that
    /// is no map a WrongTypeError; in those cases nothing is stored.
    void set_property(std::string_view property_name, const Value& value);
    /// The stored value (the record itself for a record, not a copy), or the
    /// live value of the class's live key. MissingKeyError when absent.
    Value get_property(std::string_view property_name) const;
    /// Applies `value` to the Tk objects without storing it. `sub_property`
    /// is the record key of a path, none for a flat name.
    virtual void process_set_property(std::string_view property_name, const Value& value,
                                      const Value& sub_property = {}) = 0;

protected:
    /// A widget of the application of `win`, with the id `id`; no window yet:
    /// the class's constructor makes its windows, then names them with
    /// set_windows. A `win` with no Tk application is a WrongTypeError,
    /// before anything is made.
    CompiledWidget(const Window& win, Value id);

    /// Sets the window this object stands for (its canvas, frame, ...) and the
    /// outermost window it made, the one placed in the parent, which
    /// destroy_windows destroys.
    void set_windows(std::string self_path, std::string outer_path);

    /// Destroys the outermost window (once): now, or, when a <Destroy>
    /// handler drops the widget while Tk is destroying a window inside it,
    /// once that destroy has ended (Interp::destroy_owned). Each class's
    /// destructor calls it first, so that Tk's <Destroy> handlers, which run
    /// during the destroy, still find the whole object.
    void destroy_windows() noexcept;

    /// Whether the flat key `name` holds a size that reaches X as pixels,
    /// which set_property checks before it stores it: "width" and "height",
    /// unless the class counts one in other units or only stores it.
    virtual bool is_pixel_key(std::string_view name) const noexcept;

    /// The live key of the class, or empty for none.
    virtual std::string_view live_key() const noexcept { return {}; }
    /// Current value of the live key's Tk variable.
    virtual Value read_live_key() const { return {}; }

    /// The rows "posX" and "posY" of every widget: place the outermost
    /// window again at the new coordinate and the other one read from the
    /// store, giving x and y only, so that the placer keeps the size it was
    /// placed with.
    void place_x(const Value& x);
    void place_y(const Value& y);


    PropertyMap properties_;
    Value id_;
    std::string outer_path_;

    friend struct detail::Access;
};

}  // namespace vistrel
