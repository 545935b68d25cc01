#pragma once
// The one door to Tcl/Tk. Every call into Tk is made here, as a vector of
// words through Tcl_EvalObjv: a value always reaches Tk as the literal word it
// is, never as script text.

#include <tcl.h>

union _XEvent;
using XEvent = union _XEvent;
struct Tk_Font_;
struct Tk_Window_;

#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "value.hpp"
#include "widget.hpp"
#include "window.hpp"

#ifndef TCL_SIZE_MAX
// Tcl 8.6 counts with int; 9.0 names the type.
using Tcl_Size = int;
#endif

namespace vistrel::detail {

/// Owning reference to a Tcl_Obj.
class TclObj {
public:
    TclObj() noexcept = default;
    explicit TclObj(Tcl_Obj* obj) noexcept : obj_(obj) {
        if (obj_) Tcl_IncrRefCount(obj_);
    }
    TclObj(const TclObj& o) noexcept : TclObj(o.obj_) {}
    TclObj(TclObj&& o) noexcept : obj_(o.obj_) { o.obj_ = nullptr; }
    TclObj& operator=(TclObj o) noexcept {
        std::swap(obj_, o.obj_);
        return *this;
    }
    ~TclObj() {
        if (obj_) Tcl_DecrRefCount(obj_);
    }

    Tcl_Obj* get() const noexcept { return obj_; }
    explicit operator bool() const noexcept { return obj_ != nullptr; }
    /// Tcl's own bytes, in which a NUL character is the pair C0 80.
    std::string_view view() const;
    /// The text as the host wrote it: NUL characters are NUL bytes again.
    std::string str() const;

private:
    Tcl_Obj* obj_ = nullptr;
};

TclObj to_tcl(const Value& v);
/// A string reaches Tcl byte for byte, except that a NUL byte becomes the
/// pair C0 80, Tcl's own spelling of the NUL character, which Tk shows and
/// gives back whole (a bare NUL would cut the text short in Tk's C code).
/// TclObj::str() turns the pair back into a NUL, so the one text that does
/// not come back byte for byte is one that held that pair itself (which is
/// no valid UTF-8). WrongTypeError for a text longer than Tcl can hold.
TclObj to_tcl(std::string_view s);

/// A string literal that Tk sees again and again ("configure", "-text"):
/// each interpreter keeps one object per literal, so that Tcl's cached
/// lookups of commands, subcommands and options stay in it between calls.
/// Made with the `_w` suffix; the id is the literal's slot in every
/// interpreter, given on first use.
struct Literal {
    std::uint32_t id;
    std::string_view text;
};

std::uint32_t next_literal_id() noexcept;

template <std::size_t N>
struct LiteralText {
    char text[N];
    consteval LiteralText(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
    }
};

template <LiteralText S>
Literal operator""_w() {
    static const std::uint32_t id = next_literal_id();
    return {id, std::string_view(S.text, sizeof(S.text) - 1)};
}

/// An object the caller holds for the length of a call.
struct Borrowed {
    Tcl_Obj* obj;
};

/// One word of a Tk command: a new object, one the caller holds (borrowed
/// for the call), or a literal the interpreter keeps.
class Word {
public:
    Word(const char* s) : owned_(to_tcl(std::string_view(s))), obj_(owned_.get()) {}
    Word(std::string_view s) : owned_(to_tcl(s)), obj_(owned_.get()) {}
    Word(const std::string& s) : owned_(to_tcl(std::string_view(s))), obj_(owned_.get()) {}
    Word(const Value& v) : owned_(to_tcl(v)), obj_(owned_.get()) {}
    Word(int i) : owned_(Tcl_NewIntObj(i)), obj_(owned_.get()) {}
    Word(std::int64_t i) : owned_(Tcl_NewWideIntObj(i)), obj_(owned_.get()) {}
    Word(double d) : owned_(Tcl_NewDoubleObj(d)), obj_(owned_.get()) {}
    Word(TclObj&& o) noexcept : owned_(std::move(o)), obj_(owned_.get()) {}
    /// Borrows `o`, which outlives the call it is a word of.
    Word(const TclObj& o) noexcept : obj_(o.get()) {}
    Word(Borrowed b) noexcept : obj_(b.obj) {}
    Word(Literal l) noexcept : literal_(l), is_literal_(true) {}
    Word(const Word&) = delete;
    Word& operator=(const Word&) = delete;

    /// The object, or null for a literal (Interp::call resolves those).
    Tcl_Obj* get() const noexcept { return obj_; }
    const Literal& literal() const noexcept { return literal_; }
    bool is_literal() const noexcept { return is_literal_; }

private:
    TclObj owned_;
    Tcl_Obj* obj_ = nullptr;
    Literal literal_{};
    bool is_literal_ = false;
};

/// An integer word kept with the integer it was made from.
struct KeptInt {
    TclObj word;
    std::int64_t value = 0;
};

/// The Tk words a window keeps: its path, a widget's outermost path, and
/// the stored coordinates its place calls repeat.
struct WordCache {
    TclObj path;
    TclObj outer;
    KeptInt pos_x;
    KeptInt pos_y;
};

/// Reaches what windows and widgets keep for the Tk door.
struct Access {
    static WordCache& words(const Window& win);
    static const std::string& outer_path(const CompiledWidget& w) noexcept;
};

/// `win` itself, once it is known to belong to a Tk application; a
/// WrongTypeError for a window of a host's class that has none.
const Window& with_application(const Window& win);

/// A window's path as a Tk word, kept by the window.
Borrowed path_word(const Window& win);
/// The path of the window a widget placed in its parent (its outermost
/// window) as a Tk word, kept by the widget.
Borrowed outer_word(const CompiledWidget& widget);

/// `stored` (a widget's stored posX or posY) as a word. Placing a window
/// again along one axis repeats the other axis's stored coordinate, which
/// seldom changes: an integer's object is kept in `kept` and given again
/// while the stored integer is the same, sparing Tcl a new object and Tk
/// parsing it on every call. Any other value is a new word, as always.
inline Word coord_word(KeptInt& kept, const Value& stored) {
    if (!stored.is_int()) return Word(stored);
    const std::int64_t v = stored.as_int();
    if (!kept.word || kept.value != v) {
        kept.word = TclObj(Tcl_NewWideIntObj(static_cast<Tcl_WideInt>(v)));
        kept.value = v;
    }
    return Word(kept.word);
}

/// Sets up Tcl's process-wide state (the first time only), which every Tcl
/// call needs first, Tcl_DoOneEvent included: Tcl_FindExecutable with no
/// name, which keeps a name a host gave Tcl but sets Tcl's system encoding
/// and the process's LC_CTYPE locale from the environment again. Unless the
/// host set Tcl up first, it is Tcl's own first set-up, which also sets
/// LC_NUMERIC to "C" (which Tcl needs, and by which Tk formats a spin box's
/// numbers), makes the process ignore SIGPIPE and opens /dev/null on any of
/// the descriptors 0, 1 and 2 that is closed.
void set_up_tcl();

/// One Tcl interpreter with Tk loaded: one application with its own root
/// window. Shared by the Screen that made it and every window in it, so that
/// it outlives whichever of them the host destroys last.
class Interp {
public:
    /// A new interpreter with Tk and its themed widgets; ToolkitError when Tk
    /// cannot start (no display, for one).
    static std::shared_ptr<Interp> create();
    ~Interp();
    Interp(const Interp&) = delete;
    Interp& operator=(const Interp&) = delete;

    Tcl_Interp* raw() const noexcept { return interp_; }

    /// This interpreter's object for `l`.
    Tcl_Obj* literal(const Literal& l) {
        if (l.id < literals_.size() && literals_[l.id]) [[likely]]
            return literals_[l.id];
        return new_literal(l);
    }

    /// Keeps Tk's font for the description `font` (and TkDefaultFont, which
    /// every new text item takes first) alive while it is among the last
    /// few used, so that switching between a few fonts builds none again.
    /// Returns `font`. A description Tk cannot use is not kept: the command
    /// that uses it fails as it would have.
    const TclObj& hold_font(const TclObj& font);

    /// What a font description was made from, when its family is a string
    /// and its size an integer: the same four always give the same text.
    struct FontKey {
        std::string_view family;
        std::int64_t size;
        bool bold;
        bool italic;
    };
    /// The held description made from `key` (by hold_font(font, key)), now
    /// the most recently used, or null when none is held.
    const TclObj* held_font(const FontKey& key);
    /// hold_font, remembering that `font` was made from `key`.
    const TclObj& hold_font(const TclObj& font, const FontKey& key);

    /// Runs one command; ToolkitError with Tk's message on failure.
    TclObj call(std::initializer_list<Word> words);
    TclObj call(std::span<Tcl_Obj* const> objv);
    /// The same, for a command whose result nobody reads: the result stays
    /// in the interpreter, not held, which saves the reference a TclObj takes
    /// and drops on every change a widget applies.
    void run(std::initializer_list<Word> words);
    /// run, for a command that, when refused, may leave the global variable
    /// `name` behind: Tk's check and radio buttons take back their default
    /// options when one is refused, among them a default variable (a check
    /// button's own name, a radio button's "selectedButton"), which they
    /// create. A refused call unsets it again, unless it was there before.
    void run_dropping_global(std::initializer_list<Word> words, const std::string& name);
    /// The same, for destructors: errors are dropped.
    void call_quietly(std::initializer_list<Word> words) noexcept;

    /// Whether the application's main window still exists.
    bool alive() const noexcept;
    /// A widget placed `outer` in its parent and owns the windows inside.
    void own(const std::string& outer);
    /// The widget destroys `outer`, which it owned, and the windows inside.
    /// From a <Destroy> handler, while Tk is destroying a window inside
    /// `outer`, it is destroyed once that destroy has ended (see
    /// destroy_under_way).
    void destroy_owned(const std::string& outer) noexcept;
    /// Destroys `path` and the windows inside, now or, while Tk is
    /// destroying a window inside it (from a <Destroy> handler), once that
    /// destroy has ended: destroy_owned for a window no widget owns (the
    /// Screen's main window, a part a widget destroys itself).
    void destroy_window(const std::string& path) noexcept;
    /// Unsets the global variable `name`; while windows are postponed, once
    /// they are gone. A Tk widget that reads a variable sets it again when
    /// it is unset under it, and the variable would stay for good: set again
    /// while a command runs (by a widget Tk is still destroying), it is
    /// unset again at the next idle turn, then every 10 ms until it stays
    /// unset or no command runs.
    void unset_global(const std::string& name) noexcept;
    /// How many Screens of this thread wait for a postponed destroy of
    /// their main window (a "." in postponed_) while it is still held(): any
    /// destroy in their application under way; main_loop counts them as gone.
    static int held_screens() noexcept;

    /// Whether a window named `path` exists in Tk's name table.
    bool path_exists(const std::string& path) const noexcept;
    /// A name for a new Tcl object (image, variable), unique in this application.
    std::string new_name(std::string_view prefix);

    /// Runs `handler` on the Tk event `sequence` of window `path`, replacing
    /// an earlier handler of the same pair. Handlers are released when their
    /// window is destroyed. A `path` that names no window, or a sequence Tk
    /// refuses, is a ToolkitError that leaves every binding as it was.
    void bind(const std::string& path, std::string_view sequence, std::function<void()> handler);

    /// Throws the interpreter's current error as a ToolkitError.
    [[noreturn]] void throw_error() const;

private:
    // child_path's numbers handed out, by path (see leaves_in_use_).
    using LeavesInUse = std::map<std::string, std::uint64_t, std::less<>>;

    explicit Interp(Tcl_Interp* interp) noexcept : interp_(interp) {}

    Tcl_Obj* new_literal(const Literal& l);
    /// Evaluates `words`; ToolkitError on failure, the result left in the interpreter.
    void eval(std::initializer_list<Word> words);
    void release_fonts() noexcept;
    static void on_main_window_event(void* data, XEvent* event);
    friend class NewNames;

    /// A path for a new child of `parent`, unique in this application, for
    /// a NewNames to give out. The last part of the path is "v" and a
    /// number, that of a destroyed window where one is free: Tk keeps every
    /// window name it has seen for as long as the process runs, so names
    /// used once would pile up. A number is free once the library has
    /// destroyed its window, or one that holds it (its widget, or one around
    /// it, was dropped), and no live widget owns it: a window Tk destroyed
    /// behind its widget's back (the user closed the screen, or the host
    /// destroyed a parent first) keeps its name while its widget lives, so
    /// that a later widget never answers to the old object's calls. A name
    /// is given out only while Tk has no window by it (a free number's
    /// window may still be being destroyed, a host may name a window of its
    /// own like the next new number).
    std::string child_path(std::string_view parent);
    /// Frees the numbers of `taken`, the paths a call that failed had from
    /// child_path, whose windows are gone (Tk refused them, or the call
    /// destroyed them) and which are no widget's outer window. A window
    /// still there, or a widget's, stays handed out until the library
    /// destroys it or one around it.
    void give_back(std::span<const std::string> taken) noexcept;
    /// Whether `path`, or an ancestor of it below `top`, is the outer window
    /// of a live widget.
    bool owned_inside(std::string_view path, std::string_view top) const;
    /// Frees the numbers of the windows at or inside `top`, once the library
    /// has destroyed it, but those a live widget inside `top` still owns.
    void release_leaves(const std::string& top) noexcept;
    /// Moves a number from leaves_in_use_ to the free ones; returns the
    /// entry after it.
    LeavesInUse::iterator free_leaf(LeavesInUse::iterator it) noexcept;
    /// Hands out `path`, whose last part is "v" and `n`.
    std::string give_leaf(std::string path, std::uint64_t n);
    /// Whether Tk is destroying `path`, or a window inside it, while a Tcl
    /// command runs in this interpreter: it has begun and not yet finished,
    /// as it marks the window. With no command running it is false without
    /// a look (README, Lifetime). A <Destroy> handler runs inside such a
    /// destroy, and destroying an ancestor there would take X windows away
    /// that Tk still uses (X then ends the process). Read from Tk's own
    /// windows each time, so it holds whatever else starts Tk applications
    /// in the thread. Windows that the host's own destroy of an ancestor
    /// unlinked are found by name: those inside `path` whose child_path
    /// names are still handed out, and those inside it with a bind() of any
    /// sequence whose destroy on_window_event has seen, until the next idle
    /// turn releases them.
    bool destroy_under_way(const std::string& path) const noexcept;
    /// Unsets `name`; false when a window set it again while a command
    /// runs (one Tk is still destroying, most likely), so that it must be
    /// tried again later.
    bool unset_for_good(const std::string& name) noexcept;
    /// Whether a destroy of `path` must wait: the application lives and a
    /// destroy inside `path` is under way. A postponed window goes once this
    /// is false, and main_loop counts a postponed Screen as gone while it is
    /// true.
    bool held(const std::string& path) const noexcept;
    /// Whether the window named `path` exists and Tk is destroying it.
    bool dying(const std::string& path) const noexcept;
    /// The window named `path` in Tk's name table, or null.
    Tk_Window_* named_window(const std::string& path) const noexcept;
    /// destroy_window's work, once no destroy inside `top` is under way.
    void destroy_now(const std::string& top) noexcept;
    /// Destroys the postponed windows whose wait has ended.
    void destroy_postponed() noexcept;
    /// destroy_postponed from the event loop: at the next idle turn, then,
    /// while a destroy is still under way, by a short timer.
    void retry_postponed() noexcept;
    /// Runs retry_postponed at the next idle turn (once).
    void retry_when_idle() noexcept;
    static void on_postponed_idle(void* data);
    static void on_postponed_timer(void* data);

    Tcl_Interp* interp_;
    // Indexed by Literal::id; each holds a reference, dropped with the interpreter.
    std::vector<Tcl_Obj*> literals_;
    struct HeldFont {
        TclObj description;
        Tk_Font_* font = nullptr;
        // What the description was made from, when known (keyed).
        std::string family;
        std::int64_t size = 0;
        bool bold = false;
        bool italic = false;
        bool keyed = false;
    };
    const TclObj& hold_font(const TclObj& font, const FontKey* key);
    static constexpr std::size_t kHeldFonts = 16;
    // Most recently used first. Released before the main window goes: Tk
    // frees its font tables with it.
    std::vector<HeldFont> fonts_;
    Tk_Font_* default_font_ = nullptr;
    // The main window while it exists: its event handler is removed when
    // the interpreter goes first.
    Tk_Window_* main_window_ = nullptr;
    struct WindowBindings {
        Interp* interp;
        std::string path;
        Tk_Window_* window;
        std::unordered_map<std::string, std::string> commands;  // event sequence -> command
    };
    static void on_window_event(void* data, XEvent* event);
    static void release_dying(void* data);

    std::uint64_t counter_ = 0;
    // The numbers of child_path's names. Each is in one place: handed out
    // (by its path, in order, so that the windows inside a path are one
    // range), until the library has destroyed that window or one that holds
    // it and no live widget owns it, or the call that took it failed
    // without it; or free. The next new one follows next_leaf_.
    LeavesInUse leaves_in_use_;
    std::vector<std::uint64_t> free_leaves_;
    std::uint64_t next_leaf_ = 0;
    // Looks a path up by a view of it, without a copy.
    struct PathHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    // The outer windows of live widgets.
    std::unordered_set<std::string, PathHash, std::equal_to<>> owned_;
    // The outer windows of widgets dropped while a destroy inside them was
    // under way (or the main window, the Screen dropped): destroyed when the
    // destroy that held them up ends, or from the event loop when the host's
    // own command started it. Their names stay handed out until then (or
    // until the library destroys a window around them, which takes them off
    // the list), so a window Tk took down meanwhile leaves no name to a new
    // window that the postponed destroy would hit.
    std::vector<std::string> postponed_;
    // Variables whose unset waits for the postponed windows, or for a
    // window being destroyed that reads them.
    std::vector<std::string> unset_after_;
    bool postponed_idle_ = false;
    Tcl_TimerToken postponed_timer_ = nullptr;
    // This object, while windows are postponed: the host may drop its last
    // reference in the very handler that postponed them.
    std::shared_ptr<Interp> keep_alive_;
    // This object, for the event loop's callbacks, which hold it while they run.
    std::weak_ptr<Interp> self_;
    // Per window path: the commands that run its handlers, by event sequence.
    std::unordered_map<std::string, std::unique_ptr<WindowBindings>> bindings_;
    // Those of destroyed windows, released at the next idle turn.
    std::vector<std::unique_ptr<WindowBindings>> dying_;
    bool release_scheduled_ = false;
};

/// The window names one call of the library takes, each for a window it is
/// about to make: every name a window of the library gets comes from one.
/// Made on the stack of the function that makes the windows (a
/// constructor, a helper it calls, a content method); when that function
/// throws, it gives back the names whose windows are gone (Tk refused them,
/// or the function destroyed what it had made), so that a call that fails
/// keeps no name, whatever window it made them in. Names it kept stand for
/// windows inside the widget's outer window, which the widget's destroy
/// gives back with it.
class NewNames {
public:
    explicit NewNames(Interp& tk) noexcept : tk_(tk), unwinding_(std::uncaught_exceptions()) {}
    ~NewNames() {
        if (std::uncaught_exceptions() > unwinding_) tk_.give_back(taken_);
    }
    NewNames(const NewNames&) = delete;
    NewNames& operator=(const NewNames&) = delete;

    /// A path for a new child of `parent` (Interp::child_path).
    std::string child_path(std::string_view parent) {
        // Room first, so that a name given out is always kept here.
        taken_.emplace_back();
        try {
            taken_.back() = tk_.child_path(parent);
        } catch (...) {
            taken_.pop_back();
            throw;
        }
        return taken_.back();
    }

private:
    Interp& tk_;
    int unwinding_;
    std::vector<std::string> taken_;
};

/// A Tcl global variable that a widget owns (a check button's variable, an
/// entry's text). Unset when released.
class Variable {
public:
    Variable(std::shared_ptr<Interp> interp, const Value& initial);
    ~Variable();
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

    const std::string& name() const noexcept { return name_; }
    void set(const Value& v);
    TclObj get() const;
    std::string get_string() const;
    std::int64_t get_int() const;
    bool get_bool() const;

private:
    std::shared_ptr<Interp> interp_;
    std::string name_;
    // The name as one object, kept: Tcl caches what it finds on it.
    TclObj name_obj_;
};

/// A Tk photo image that a widget owns; deleted when released.
class Photo {
public:
    explicit Photo(std::shared_ptr<Interp> interp);
    ~Photo();
    Photo(const Photo&) = delete;
    Photo& operator=(const Photo&) = delete;

    const std::string& name() const noexcept { return name_; }
    const std::shared_ptr<Interp>& interp() const noexcept { return interp_; }

private:
    std::shared_ptr<Interp> interp_;
    std::string name_;
};

}  // namespace vistrel::detail
