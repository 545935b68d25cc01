#pragma once
// vistrel::Window: a handle on a Tk window, an interpreter and a path.
// Screen, CompiledPanel and every widget are Windows, so any of them (or a
// handle made from a path) can be the parent `win` of a new widget.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "export.hpp"
#include "value.hpp"

namespace vistrel {

class Window;

namespace detail {
class Interp;
struct WordCache;
struct Access;
}  // namespace detail

class VISTREL_API Window {
public:
    /// A handle on the window `path` of `interp`'s application.
    Window(std::shared_ptr<detail::Interp> interp, std::string path);
    /// A handle on another window of the same application as `relative`
    /// (for example a frame the host made itself).
    Window(const Window& relative, std::string path);
    Window(const Window&) = default;
    Window& operator=(const Window&) = default;
    virtual ~Window();

    /// The Tk path name (".", ".v3.v4", ...).
    const std::string& path() const noexcept { return path_; }
    const std::shared_ptr<detail::Interp>& interp() const noexcept { return interp_; }

    /// Runs one Tk command in this window's application: each element of
    /// `words` is one word, passed literally (never parsed as a script).
    /// Returns Tk's result text; a Tk error is a ToolkitError. On a window
    /// of a host's class made with the protected default constructor, which
    /// belongs to no Tk application, a MissingMemberError that says so.
    std::string tk_call(std::initializer_list<Value> words) const;

    /// Whether the Tk window still exists (the user may have closed it);
    /// false for a window that belongs to no Tk application.
    bool exists() const noexcept;

    /// Runs `handler` whenever the Tk event `sequence` ("<Button-1>",
    /// "<Key-Return>", ...) reaches this window, replacing what an earlier
    /// bind of the same sequence on this window ran. The handler runs from
    /// Tk's event loop; an exception it throws becomes a Tk background error.
    /// A window that does not exist (a binding tag such as "Entry" is no
    /// window) or a sequence Tk refuses is a ToolkitError, and what was bound
    /// stays as it was. On a window that belongs to no Tk application, a
    /// MissingMemberError that says so.
    void bind(std::string_view sequence, std::function<void()> handler) const;

protected:
    Window() = default;

    std::shared_ptr<detail::Interp> interp_;
    std::string path_;

    /// Forgets the Tk words kept for the old path; whoever changes path_ calls it.
    void forget_words() noexcept { words_.reset(); }

private:
    // The path (and a widget's outer path) as Tk words, made on first use so
    // that Tcl's lookup of the window's command stays cached in them.
    mutable std::shared_ptr<detail::WordCache> words_;

    friend struct detail::Access;
};

/// Runs Tk's event loop, which serves every Tcl and Tk event of the thread
/// (those of a host's own interpreters too), until no Tk main window is
/// open: every Screen has been closed or dropped, and the main window of
/// every Tk application the host made itself has gone too. With none open
/// (before the first Screen, say) it returns at once. A Screen dropped from
/// a <Destroy> handler counts as gone while any destroy in its application
/// is under way, since its window cannot go before: a loop run inside such a
/// destroy, with no other Tk main window open (another Screen's or one of
/// the host's own), returns with that window still there. Once no destroy in
/// its application is under way, this returns only once that window has
/// gone.
VISTREL_API void main_loop();
/// Handles every pending event and idle task of the thread (Tk's, Tcl's,
/// a host's own), then returns.
VISTREL_API void process_events();

}  // namespace vistrel
