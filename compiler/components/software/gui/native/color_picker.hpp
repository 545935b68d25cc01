#pragma once
// CompiledColorPicker: asks the user for a colour with Tk's modal colour
// chooser. It is no widget: it makes no window of its own and keeps no
// properties; every request opens a new dialog over its parent window,
// offering yellow, and waits for the user's answer.

#include <optional>

#include "../core/export.hpp"
#include "../core/value.hpp"
#include "../core/window.hpp"

namespace vistrel {

class VISTREL_API CompiledColorPicker {
public:
    /// Keeps `win` as the parent of its dialogs; opens nothing. A window
    /// with no Tk application is a WrongTypeError.
    explicit CompiledColorPicker(const Window& win);

    /// Opens the colour chooser over `win`, offering (255, 255, 0), and
    /// returns when the user has closed it; the answer ("#rrggbb", or the
    /// empty string when the user cancelled or closed the dialog) replaces
    /// color_chosen(). The host's event loop runs meanwhile. A Tk failure (a
    /// parent that no longer exists) is a ToolkitError and keeps the previous
    /// answer.
    void show();

    /// Opens a new dialog (show()) and returns its answer. The name is not
    /// used: every name, of any kind, behaves the same.
    Value get_property(const Value& property_name);

    /// The answer of the last dialog that completed, unchanged;
    /// MissingMemberError before the first.
    const Value& color_chosen() const;
    /// The parent window of the dialogs.
    const Window& win() const noexcept { return win_; }

private:
    Window win_;
    std::optional<Value> color_chosen_;
};

}  // namespace vistrel
