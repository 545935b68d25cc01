#include "tk.hpp"

#include "tk_api.hpp"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <mutex>
#include <utility>
#include <vector>

#include "errors.hpp"
#include "nesting.hpp"
#include "window.hpp"

namespace vistrel::detail {

std::string_view TclObj::view() const {
    if (!obj_) return {};
    Tcl_Size len = 0;
    const char* s = Tcl_GetStringFromObj(obj_, &len);
    return {s, static_cast<std::size_t>(len)};
}

namespace {

// Whether Tk has begun to destroy `win`: it keeps the name until the end.
bool being_destroyed(Tk_Window win) noexcept { return reinterpret_cast<Tk_FakeWin*>(win)->flags & TK_ALREADY_DEAD; }

// A window's first child and next sibling, as Tk links them. tk.h's
// Tk_FakeWin mirrors Tk's window record, which its own macros (Tk_Parent,
// Tk_PathName) read through it, and names these two fields only in its
// comments (childList, nextPtr).
Tk_Window first_child(Tk_Window win) noexcept {
    return reinterpret_cast<Tk_Window>(reinterpret_cast<Tk_FakeWin*>(win)->dummy2);
}
Tk_Window next_sibling(Tk_Window win) noexcept {
    return reinterpret_cast<Tk_Window>(reinterpret_cast<Tk_FakeWin*>(win)->dummy4);
}

// Whether Tk is destroying `top` or a window still linked inside it. A
// window Tk has begun to destroy stays linked to its parent until its
// destroy has ended, unless a destroy of an ancestor, started inside it,
// ends first (Interp::destroy_under_way). Nothing runs during the walk.
bool destroy_inside(Tk_Window top) noexcept {
    for (Tk_Window win = top;;) {
        if (being_destroyed(win)) return true;
        if (Tk_Window child = first_child(win)) {
            win = child;
            continue;
        }
        while (win && win != top && !next_sibling(win)) win = Tk_Parent(win);
        if (!win || win == top) return false;
        win = next_sibling(win);
    }
}

// The entries of a map kept in path order whose paths lie inside `top`
// (not `top` itself): one range, from the paths that start with `top` and a
// dot to those that start with `top` and a slash, the character after it.
template <class Map>
auto paths_inside(Map& map, const std::string& top) {
    std::string bound = top == "." ? top : top + ".";
    const auto first = map.lower_bound(bound);
    bound.back() = '/';
    return std::pair(first, map.lower_bound(bound));
}

// Whether `path` is `top` or lies inside it.
bool within(std::string_view path, std::string_view top) noexcept {
    if (top == ".") return true;
    return path.starts_with(top) && (path.size() == top.size() || path[top.size()] == '.');
}

// Tcl's bytes as the host wrote them: only a NUL character is stored as
// C0 80 (to_tcl).
std::string host_text(const std::string_view bytes) {
    const void* lead = bytes.empty() ? nullptr : std::memchr(bytes.data(), '\xC0', bytes.size());
    if (!lead) return std::string(bytes);
    const std::size_t at = bytes.find("\xC0\x80", static_cast<std::size_t>(static_cast<const char*>(lead) - bytes.data()));
    if (at == std::string_view::npos) return std::string(bytes);
    std::string out(bytes);
    std::size_t to = at;
    for (std::size_t from = at; from < out.size();) {
        if (out[from] == '\xC0' && from + 1 < out.size() && out[from + 1] == '\x80') {
            out[to++] = '\0';
            from += 2;
        } else {
            out[to++] = out[from++];
        }
    }
    out.resize(to);
    return out;
}

}  // namespace

std::string TclObj::str() const { return host_text(view()); }

TclObj to_tcl(std::string_view s) {
    constexpr std::size_t kMaxBytes = static_cast<std::size_t>(std::numeric_limits<Tcl_Size>::max());
    if (s.find('\0') == std::string_view::npos) {
        if (s.size() > kMaxBytes)
            throw WrongTypeError("a text of " + std::to_string(s.size()) + " bytes is longer than Tcl can hold");
        return TclObj(Tcl_NewStringObj(s.data(), static_cast<Tcl_Size>(s.size())));
    }
    std::string encoded;
    encoded.reserve(s.size() + 16);
    for (const char c : s) {
        if (c == '\0')
            encoded += "\xC0\x80";
        else
            encoded += c;
    }
    return to_tcl(std::string_view(encoded));
}

TclObj to_tcl(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::None: return TclObj(Tcl_NewObj());
        case Value::Kind::Bool: return TclObj(Tcl_NewBooleanObj(v.as_bool()));
        case Value::Kind::Int: return TclObj(Tcl_NewWideIntObj(static_cast<Tcl_WideInt>(v.as_int())));
        case Value::Kind::Double: return TclObj(Tcl_NewDoubleObj(v.as_double()));
        case Value::Kind::String: return to_tcl(std::string_view(v.as_string()));
        case Value::Kind::List: {
            const NestingGuard guard;
            TclObj list(Tcl_NewListObj(0, nullptr));
            for (const Value& item : v.as_list()) Tcl_ListObjAppendElement(nullptr, list.get(), to_tcl(item).get());
            return list;
        }
        case Value::Kind::Map: {
            const NestingGuard guard;
            TclObj list(Tcl_NewListObj(0, nullptr));
            for (const auto& [k, item] : v.as_map()) {
                Tcl_ListObjAppendElement(nullptr, list.get(), to_tcl(std::string_view(k)).get());
                Tcl_ListObjAppendElement(nullptr, list.get(), to_tcl(item).get());
            }
            return list;
        }
        case Value::Kind::DateTime: return to_tcl(std::string_view(v.str()));
    }
    return TclObj(Tcl_NewObj());
}

std::uint32_t next_literal_id() noexcept {
    static std::atomic<std::uint32_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

Tcl_Obj* Interp::new_literal(const Literal& l) {
    if (l.id >= literals_.size()) literals_.resize(l.id + 1, nullptr);
    Tcl_Obj* obj = Tcl_NewStringObj(l.text.data(), static_cast<Tcl_Size>(l.text.size()));
    Tcl_IncrRefCount(obj);
    literals_[l.id] = obj;
    return obj;
}

WordCache& Access::words(const Window& win) {
    if (!win.words_) win.words_ = std::make_shared<WordCache>();
    return *win.words_;
}

const std::string& Access::outer_path(const CompiledWidget& w) noexcept { return w.outer_path_; }

namespace {

Borrowed held_word(TclObj& cache, const std::string& text) {
    if (!cache) cache = to_tcl(std::string_view(text));
    return Borrowed{cache.get()};
}

}  // namespace

Borrowed path_word(const Window& win) { return held_word(Access::words(win).path, win.path()); }

Borrowed outer_word(const CompiledWidget& widget) {
    return held_word(Access::words(widget).outer, Access::outer_path(widget));
}

namespace {

// The thread's started interpreters, oldest first: their postponed Screens.
std::vector<Interp*>& live_interps() {
    thread_local std::vector<Interp*> all;
    return all;
}

}  // namespace

void set_up_tcl() {
    static std::once_flag once;
    std::call_once(once, [] { Tcl_FindExecutable(nullptr); });
}

std::shared_ptr<Interp> Interp::create() {
    set_up_tcl();
    Tcl_Interp* raw = Tcl_CreateInterp();
    std::shared_ptr<Interp> in(new Interp(raw));
    in->self_ = in;
    // No generic handler watches this application's destroys: Tk forgets
    // the thread's generic handlers whenever any application starts in it
    // (another Screen, or the host's own Tk in any interpreter). A destroy
    // under way is read from Tk's windows when it matters, and window names
    // are given back as the library destroys their windows.
    if (Tcl_Init(raw) != TCL_OK || Tk_Init(raw) != TCL_OK) in->throw_error();
    in->main_window_ = Tk_MainWindow(raw);
    Tk_CreateEventHandler(in->main_window_, StructureNotifyMask, &Interp::on_main_window_event, in.get());
    live_interps().push_back(in.get());
    // The root window starts withdrawn-free and mapped at the next idle turn,
    // as a Tk application's root does.
    return in;
}

Interp::~Interp() {
    std::erase(live_interps(), this);
    // The host may drop its last reference from a <Destroy> binding while Tk
    // is taking the main window down: Tk then says there is no main window,
    // yet will still deliver events to it. So the handlers that know this
    // object go first, whatever alive() says.
    for (const auto& [path, entry] : bindings_)
        Tk_DeleteEventHandler(entry->window, StructureNotifyMask, &Interp::on_window_event, entry.get());
    if (main_window_) {
        release_fonts();
        Tk_DeleteEventHandler(std::exchange(main_window_, nullptr), StructureNotifyMask,
                              &Interp::on_main_window_event, this);
    }
    if (alive()) call_quietly({"destroy"_w, "."_w});
    // Deleting the interpreter deletes the handlers' commands itself.
    if (release_scheduled_) Tcl_CancelIdleCall(&Interp::release_dying, this);
    if (postponed_idle_) Tcl_CancelIdleCall(&Interp::on_postponed_idle, this);
    if (postponed_timer_) Tcl_DeleteTimerHandler(postponed_timer_);
    Tcl_DeleteInterp(interp_);
    // After the interpreter: its cached lookups point into tables it owned.
    for (Tcl_Obj* obj : literals_)
        if (obj) Tcl_DecrRefCount(obj);
}

void Interp::throw_error() const {
    throw ToolkitError(Tcl_GetStringResult(interp_));
}

TclObj Interp::call(std::span<Tcl_Obj* const> objv) {
    if (Tcl_EvalObjv(interp_, static_cast<Tcl_Size>(objv.size()), objv.data(), TCL_EVAL_GLOBAL) != TCL_OK)
        throw_error();
    return TclObj(Tcl_GetObjResult(interp_));
}

void Interp::eval(std::initializer_list<Word> words) {
    Tcl_Obj* objv[16];
    std::vector<Tcl_Obj*> big;
    Tcl_Obj** out = objv;
    if (words.size() > std::size(objv)) {
        big.resize(words.size());
        out = big.data();
    }
    std::size_t i = 0;
    for (const Word& w : words) {
        Tcl_Obj* obj = w.is_literal() ? literal(w.literal()) : w.get();
        if (!obj) throw WrongTypeError("a Tk command word is missing");
        out[i++] = obj;
    }
    if (Tcl_EvalObjv(interp_, static_cast<Tcl_Size>(words.size()), out, TCL_EVAL_GLOBAL) != TCL_OK) throw_error();
}

TclObj Interp::call(std::initializer_list<Word> words) {
    eval(words);
    return TclObj(Tcl_GetObjResult(interp_));
}

void Interp::run(std::initializer_list<Word> words) { eval(words); }

void Interp::run_dropping_global(std::initializer_list<Word> words, const std::string& name) {
    const bool existed = Tcl_GetVar2Ex(interp_, name.c_str(), nullptr, TCL_GLOBAL_ONLY) != nullptr;
    try {
        eval(words);
    } catch (...) {
        if (!existed) Tcl_UnsetVar2(interp_, name.c_str(), nullptr, TCL_GLOBAL_ONLY);
        throw;
    }
}

void Interp::call_quietly(std::initializer_list<Word> words) noexcept {
    try {
        call(words);
    } catch (...) {
    }
    Tcl_ResetResult(interp_);
}

const TclObj* Interp::held_font(const FontKey& key) {
    for (auto it = fonts_.begin(); it != fonts_.end(); ++it) {
        if (!it->keyed || it->size != key.size || it->bold != key.bold || it->italic != key.italic ||
            it->family != key.family)
            continue;
        std::rotate(fonts_.begin(), it, it + 1);
        return &fonts_.front().description;
    }
    return nullptr;
}

const TclObj& Interp::hold_font(const TclObj& font) { return hold_font(font, nullptr); }

const TclObj& Interp::hold_font(const TclObj& font, const FontKey& key) { return hold_font(font, &key); }

const TclObj& Interp::hold_font(const TclObj& font, const FontKey* key) {
    const auto remember = [key](HeldFont& held) {
        if (!key || held.keyed) return;
        held.family = key->family;
        held.size = key->size;
        held.bold = key->bold;
        held.italic = key->italic;
        held.keyed = true;
    };
    const std::string_view text = font.view();
    for (auto it = fonts_.begin(); it != fonts_.end(); ++it) {
        if (it->description.view() != text) continue;
        std::rotate(fonts_.begin(), it, it + 1);
        remember(fonts_.front());
        return font;
    }
    if (!alive()) return font;
    Tk_Window main = Tk_MainWindow(interp_);
    if (!default_font_) {
        default_font_ = Tk_AllocFontFromObj(interp_, main, literal("TkDefaultFont"_w));
        if (!default_font_) Tcl_ResetResult(interp_);
    }
    // Its own copy: Tk gives the object a font representation.
    TclObj description(Tcl_NewStringObj(text.data(), static_cast<Tcl_Size>(text.size())));
    Tk_Font held = Tk_AllocFontFromObj(interp_, main, description.get());
    if (!held) {
        Tcl_ResetResult(interp_);
        return font;
    }
    if (fonts_.size() == kHeldFonts) {
        Tk_FreeFont(fonts_.back().font);
        fonts_.pop_back();
    }
    HeldFont entry;
    entry.description = std::move(description);
    entry.font = held;
    fonts_.insert(fonts_.begin(), std::move(entry));
    remember(fonts_.front());
    return font;
}

void Interp::release_fonts() noexcept {
    for (const HeldFont& f : fonts_) Tk_FreeFont(f.font);
    fonts_.clear();
    if (default_font_) Tk_FreeFont(std::exchange(default_font_, nullptr));
}

void Interp::on_main_window_event(void* data, XEvent* event) {
    if (event->type != DestroyNotify) return;
    auto* in = static_cast<Interp*>(data);
    in->release_fonts();  // before Tk frees its font tables with the window
    in->main_window_ = nullptr;
    // Tk's own idle handlers (the theme's, for one) may still be queued and
    // fail now that the application is gone; what they would report is no
    // failure of the host's, so it is dropped rather than printed.
    in->call_quietly({"interp"_w, "bgerror"_w, ""_w, "list"_w});
}

bool Interp::owned_inside(std::string_view path, std::string_view top) const {
    // `path`, then each ancestor below `top`: each step drops the last part,
    // and a path with no dot left (a host's window may be named anything)
    // has no ancestor.
    for (std::string_view p = path; p.size() > top.size();) {
        if (owned_.contains(p)) return true;
        const std::size_t dot = p.rfind('.');
        if (dot == std::string_view::npos) break;
        p = p.substr(0, dot);
    }
    return false;
}

void Interp::release_leaves(const std::string& top) noexcept {
    // Every window at or inside `top` has gone, or is going with a destroy
    // under way (child_path checks a free name before it gives it out). The
    // windows of a live widget inside `top` keep their names until that
    // widget goes too, so that its calls never reach a later widget; a
    // widget destroyed before `top` took its own names with it.
    const auto release = [&](auto it) { return owned_inside(it->first, top) ? std::next(it) : free_leaf(it); };
    if (const auto it = leaves_in_use_.find(top); it != leaves_in_use_.end()) release(it);
    for (auto [it, end] = paths_inside(leaves_in_use_, top); it != end;) it = release(it);
}

void Interp::own(const std::string& outer) { owned_.insert(outer); }

void Interp::destroy_owned(const std::string& outer) noexcept {
    owned_.erase(outer);
    destroy_window(outer);
}

int Interp::held_screens() noexcept {
    return static_cast<int>(std::count_if(live_interps().begin(), live_interps().end(), [](const Interp* in) {
        return std::find(in->postponed_.begin(), in->postponed_.end(), ".") != in->postponed_.end() && in->held(".");
    }));
}

void Interp::destroy_window(const std::string& top) noexcept {
    // A <Destroy> handler of the host's dropped this widget (or the Screen)
    // while Tk is destroying a window inside it: destroyed now, `top` would
    // take X windows away that Tk still works on, and X would end the
    // process. A window that is itself being destroyed goes with that
    // destroy; Tk ignores the command below.
    if (held(top) && !dying(top)) {
        if (std::find(postponed_.begin(), postponed_.end(), top) == postponed_.end()) postponed_.push_back(top);
        if (!keep_alive_) keep_alive_ = self_.lock();
        retry_when_idle();
        return;
    }
    destroy_now(top);
    destroy_postponed();
}

void Interp::retry_when_idle() noexcept {
    if (postponed_idle_) return;
    Tcl_DoWhenIdle(&Interp::on_postponed_idle, this);
    postponed_idle_ = true;
}

bool Interp::held(const std::string& path) const noexcept { return alive() && destroy_under_way(path); }

bool Interp::dying(const std::string& path) const noexcept {
    Tk_Window win = named_window(path);
    return win && being_destroyed(win);
}

bool Interp::destroy_under_way(const std::string& path) const noexcept {
    // Tk destroys this application's windows from a command run in its
    // interpreter (the library's `destroy`, the host's) or from its own C
    // code (the window manager closing a toplevel), and the host's code runs
    // inside such a destroy from a binding, which is a command too, unless
    // the host gave Tk a C handler of its own (README, Lifetime). With no
    // command running, then, none is under way: a drop from the host's own
    // code at top level costs no look at the windows.
    if (!Tcl_InterpActive(interp_)) return false;
    Tk_Window win = named_window(path);
    if (!win) return false;
    if (destroy_inside(win)) return true;
    // The host's own `destroy` of an ancestor, inside a <Destroy> handler,
    // unlinks the windows being destroyed below it while they keep their
    // names, which are looked up: those inside `path` whose child_path names
    // are still handed out (the walk has looked at `path` itself), and those
    // inside it with a bind() of any sequence whose destroy on_window_event
    // has seen, until the next idle turn releases them.
    const auto [first, end] = paths_inside(leaves_in_use_, path);
    if (std::any_of(first, end, [this](const auto& leaf) { return dying(leaf.first); })) return true;
    return std::any_of(dying_.begin(), dying_.end(),
                       [&](const auto& entry) { return within(entry->path, path) && dying(entry->path); });
}

void Interp::destroy_postponed() noexcept {
    for (;;) {
        const auto ready = std::find_if(postponed_.begin(), postponed_.end(), [this](const std::string& p) {
            return !held(p);
        });
        if (ready == postponed_.end()) break;
        const std::string top = std::move(*ready);
        postponed_.erase(ready);
        destroy_now(top);  // may run handlers that postpone more
    }
    if (!postponed_.empty()) return;
    std::erase_if(unset_after_, [this](const std::string& name) { return unset_for_good(name); });
    // Every caller holds a reference of its own.
    keep_alive_.reset();
}

bool Interp::unset_for_good(const std::string& name) noexcept {
    Tcl_UnsetVar2(interp_, name.c_str(), nullptr, TCL_GLOBAL_ONLY);
    if (!Tcl_GetVar2Ex(interp_, name.c_str(), nullptr, TCL_GLOBAL_ONLY)) return true;
    // A Tk widget that reads it set it again: one Tk is still destroying
    // (the widget was dropped from a <Destroy> handler inside its own
    // windows' destroy), tried again once that destroy may have ended.
    // Outside any command no destroy is under way: a window that no destroy
    // takes down reads it, and it stays.
    return !Tcl_InterpActive(interp_);
}

void Interp::unset_global(const std::string& name) noexcept {
    if (Tcl_InterpDeleted(interp_)) return;
    // The windows of a postponed destroy may still read it.
    if (postponed_.empty() && unset_for_good(name)) return;
    unset_after_.push_back(name);
    retry_when_idle();
}

void Interp::retry_postponed() noexcept {
    // Held while it runs: a handler that a postponed destroy runs may drop
    // the host's last reference.
    const std::shared_ptr<Interp> keep = self_.lock();
    if (!keep) return;
    destroy_postponed();
    // Still under way: a handler runs an event loop of its own inside that
    // destroy. Tried again a little later, not at every idle turn, which
    // would keep that loop busy for ever.
    if ((!postponed_.empty() || !unset_after_.empty()) && !postponed_timer_)
        postponed_timer_ = Tcl_CreateTimerHandler(10, &Interp::on_postponed_timer, this);
}

void Interp::on_postponed_idle(void* data) {
    Interp& in = *static_cast<Interp*>(data);
    in.postponed_idle_ = false;
    in.retry_postponed();
}

void Interp::on_postponed_timer(void* data) {
    Interp& in = *static_cast<Interp*>(data);
    in.postponed_timer_ = nullptr;
    in.retry_postponed();
}

void Interp::destroy_now(const std::string& top) noexcept {
    if (alive()) call_quietly({"destroy"_w, top});
    release_leaves(top);
    // Postponed windows inside it went with it: their names, free now, must
    // not be destroyed later.
    std::erase_if(postponed_, [&top](const std::string& p) { return within(p, top); });
}

Tk_Window Interp::named_window(const std::string& path) const noexcept {
    Tk_Window main = Tk_MainWindow(interp_);
    if (!main) {
        Tcl_ResetResult(interp_);
        return nullptr;
    }
    // No interpreter: Tk then formats no message for a name it lacks.
    return Tk_NameToWindow(nullptr, path.c_str(), main);
}

bool Interp::path_exists(const std::string& path) const noexcept { return named_window(path) != nullptr; }

bool Interp::alive() const noexcept {
    if (Tcl_InterpDeleted(interp_)) return false;
    const bool ok = Tk_MainWindow(interp_) != nullptr;
    if (!ok) Tcl_ResetResult(interp_);
    return ok;
}

void Interp::give_back(std::span<const std::string> taken) noexcept {
    for (const std::string& path : taken) {
        if (owned_.contains(path) || path_exists(path)) continue;
        if (const auto it = leaves_in_use_.find(path); it != leaves_in_use_.end()) free_leaf(it);
    }
}

Interp::LeavesInUse::iterator Interp::free_leaf(LeavesInUse::iterator it) noexcept {
    free_leaves_.push_back(it->second);
    return leaves_in_use_.erase(it);
}

std::string Interp::give_leaf(std::string path, std::uint64_t n) {
    leaves_in_use_.emplace(path, n);
    return path;
}

std::string Interp::child_path(std::string_view parent) {
    std::string p(parent == "." ? "" : parent);
    p += ".v";
    const std::size_t base = p.size();
    // A free number's name may still be in Tk's table while its window is
    // being destroyed (a <Destroy> binding may make widgets), so it is
    // checked. A few tries, then a new number.
    const std::size_t tries = std::min<std::size_t>(free_leaves_.size(), 4);
    for (std::size_t i = 1; i <= tries; ++i) {
        const std::size_t at = free_leaves_.size() - i;
        const std::uint64_t n = free_leaves_[at];
        p.resize(base);
        p += std::to_string(n);
        if (path_exists(p)) continue;
        free_leaves_.erase(free_leaves_.begin() + static_cast<std::ptrdiff_t>(at));
        return give_leaf(std::move(p), n);
    }
    for (;;) {
        const std::uint64_t n = ++next_leaf_;
        p.resize(base);
        p += std::to_string(n);
        // A number a host's own window has by name is passed over.
        if (!path_exists(p)) return give_leaf(std::move(p), n);
    }
}

std::string Interp::new_name(std::string_view prefix) {
    std::string n("::vistrel_");
    n += prefix;
    n += std::to_string(++counter_);
    return n;
}

namespace {

using Handler = std::shared_ptr<std::function<void()>>;

int run_handler(void* data, Tcl_Interp* interp, int, Tcl_Obj* const*) {
    // A copy keeps the handler alive while it runs, even if it binds the same
    // event again or destroys its window, which deletes this command.
    const Handler handler = *static_cast<Handler*>(data);
    // Exceptions must not unwind through Tcl's C frames: they become a Tcl
    // error, which Tk reports as a background error.
    try {
        (*handler)();
        return TCL_OK;
    } catch (const std::exception& e) {
        Tcl_SetObjResult(interp, Tcl_NewStringObj(e.what(), -1));
    } catch (...) {
        Tcl_SetObjResult(interp, Tcl_NewStringObj("unknown exception in an event handler", -1));
    }
    return TCL_ERROR;
}

void delete_handler(void* data) { delete static_cast<Handler*>(data); }

}  // namespace

void Interp::bind(const std::string& path, std::string_view sequence, std::function<void()> handler) {
    if (!handler) throw WrongTypeError("bind: the handler is empty");
    // The window first: Tk's bind takes any other text as a binding tag
    // ("Entry", "all"), whose bindings are Tk's own.
    Tk_Window main = Tk_MainWindow(interp_);  // with a message when the application has gone
    Tk_Window win = main ? Tk_NameToWindow(interp_, path.c_str(), main) : nullptr;
    if (!win) throw_error();
    // The handler gets a command of its own, bound in one step: Tk reads
    // the whole sequence before it changes anything, so a sequence it
    // refuses leaves what was bound, and the earlier handler, in place.
    const std::string command = new_name("bind");
    auto owned = std::make_unique<Handler>(std::make_shared<std::function<void()>>(std::move(handler)));
    Tcl_CreateObjCommand(interp_, command.c_str(), run_handler, owned.get(), delete_handler);
    owned.release();  // Tcl owns it now
    try {
        call({"bind"_w, path, sequence, command});
    } catch (...) {
        Tcl_DeleteCommand(interp_, command.c_str());
        throw;
    }
    auto it = bindings_.find(path);
    if (it == bindings_.end()) {
        auto entry = std::make_unique<WindowBindings>(WindowBindings{this, path, win, {}});
        Tk_CreateEventHandler(win, StructureNotifyMask, &Interp::on_window_event, entry.get());
        it = bindings_.emplace(path, std::move(entry)).first;
    }
    // The earlier handler of the same sequence goes with its command (a
    // handler that binds its own event again still runs to its end: it
    // holds itself while it runs).
    std::string& bound = it->second->commands[std::string(sequence)];
    if (!bound.empty()) Tcl_DeleteCommand(interp_, bound.c_str());
    bound = command;
}

void Interp::on_window_event(void* data, XEvent* event) {
    if (event->type != DestroyNotify) return;
    auto* entry = static_cast<WindowBindings*>(data);
    Interp& in = *entry->interp;
    const auto it = in.bindings_.find(entry->path);
    if (it == in.bindings_.end() || it->second.get() != entry) return;
    // The window's handlers go with it: their closures may hold the objects
    // that hold this interpreter. Not at once, though: Tk runs the window's
    // <Destroy> bindings after this handler, and they may be the host's.
    in.dying_.push_back(std::move(it->second));
    in.bindings_.erase(it);
    if (!in.release_scheduled_) {
        Tcl_DoWhenIdle(&Interp::release_dying, &in);
        in.release_scheduled_ = true;
    }
}

void Interp::release_dying(void* data) {
    Interp& in = *static_cast<Interp*>(data);
    in.release_scheduled_ = false;
    // Held while it runs: a released handler may hold the host's last reference.
    const std::shared_ptr<Interp> keep = in.self_.lock();
    if (!keep) return;
    const auto dying = std::move(in.dying_);
    in.dying_.clear();
    for (const auto& entry : dying)
        for (const auto& [sequence, command] : entry->commands) Tcl_DeleteCommand(in.interp_, command.c_str());
}

// ---- Variable ----

Variable::Variable(std::shared_ptr<Interp> interp, const Value& initial)
    : interp_(std::move(interp)), name_(interp_->new_name("var")), name_obj_(to_tcl(std::string_view(name_))) {
    set(initial);
}

Variable::~Variable() { interp_->unset_global(name_); }

void Variable::set(const Value& v) {
    if (!Tcl_ObjSetVar2(interp_->raw(), name_obj_.get(), nullptr, to_tcl(v).get(), TCL_GLOBAL_ONLY | TCL_LEAVE_ERR_MSG))
        interp_->throw_error();
}

TclObj Variable::get() const {
    Tcl_Obj* o = Tcl_ObjGetVar2(interp_->raw(), name_obj_.get(), nullptr, TCL_GLOBAL_ONLY | TCL_LEAVE_ERR_MSG);
    if (!o) interp_->throw_error();
    return TclObj(o);
}

std::string Variable::get_string() const {
    // Read at once, while the variable holds the value.
    Tcl_Obj* o = Tcl_ObjGetVar2(interp_->raw(), name_obj_.get(), nullptr, TCL_GLOBAL_ONLY | TCL_LEAVE_ERR_MSG);
    if (!o) interp_->throw_error();
    Tcl_Size len = 0;
    const char* s = Tcl_GetStringFromObj(o, &len);
    return host_text(std::string_view(s, static_cast<std::size_t>(len)));
}

std::int64_t Variable::get_int() const {
    TclObj o = get();
    Tcl_WideInt w = 0;
    if (Tcl_GetWideIntFromObj(interp_->raw(), o.get(), &w) != TCL_OK) {
        // A value such as "3.0" still reads as an integer, as Tk's own
        // integer variables allow.
        double d = 0;
        if (Tcl_GetDoubleFromObj(nullptr, o.get(), &d) != TCL_OK) interp_->throw_error();
        Tcl_ResetResult(interp_->raw());
        // Beyond 64 bits (1e300, inf, a 20-digit integer) there is no
        // integer to give, and the cast would be undefined.
        if (!(d >= -0x1p63 && d < 0x1p63))
            throw ToolkitError("expected integer but got \"" + o.str() + "\": integer value too large to represent");
        return static_cast<std::int64_t>(d);
    }
    return static_cast<std::int64_t>(w);
}

bool Variable::get_bool() const {
    TclObj o = get();
    int b = 0;
    if (Tcl_GetBooleanFromObj(interp_->raw(), o.get(), &b) != TCL_OK) interp_->throw_error();
    return b != 0;
}

// ---- Photo ----

Photo::Photo(std::shared_ptr<Interp> interp) : interp_(std::move(interp)), name_(interp_->new_name("photo")) {
    interp_->call({"image"_w, "create"_w, "photo"_w, name_});
}

Photo::~Photo() {
    if (interp_->alive()) interp_->call_quietly({"image"_w, "delete"_w, name_});
}

namespace {

constexpr const char* kNoApplication = "a window needs a Tk application";
constexpr const char* kBelongsToNoApplication = "missing member 'interp': this window belongs to no Tk application";

}  // namespace

const Window& with_application(const Window& win) {
    if (!win.interp()) throw WrongTypeError(kNoApplication);
    return win;
}

}  // namespace vistrel::detail

namespace vistrel {

Window::Window(std::shared_ptr<detail::Interp> interp, std::string path)
    : interp_(std::move(interp)), path_(std::move(path)) {
    if (!interp_) throw WrongTypeError(detail::kNoApplication);
}

Window::Window(const Window& relative, std::string path) : Window(relative.interp_, std::move(path)) {}

Window::~Window() = default;

std::string Window::tk_call(std::initializer_list<Value> words) const {
    if (!interp_) throw MissingMemberError("interp", detail::kBelongsToNoApplication);
    std::vector<detail::TclObj> objs;
    objs.reserve(words.size());
    std::vector<Tcl_Obj*> objv;
    objv.reserve(words.size());
    for (const Value& w : words) {
        objs.push_back(detail::to_tcl(w));
        objv.push_back(objs.back().get());
    }
    return interp_->call(objv).str();
}

bool Window::exists() const noexcept {
    return interp_ && interp_->alive() && interp_->path_exists(path_);
}

void Window::bind(std::string_view sequence, std::function<void()> handler) const {
    if (!interp_) throw MissingMemberError("interp", detail::kBelongsToNoApplication);
    interp_->bind(path_, sequence, std::move(handler));
}

void main_loop() {
    detail::set_up_tcl();
    // Tk's own loop over every event of the thread, but for a Screen the
    // host dropped from a <Destroy> handler: its window can go only once no
    // destroy in its application is under way. From then on it goes at the
    // first of: the library destroying any window of that application (at
    // once, as the destroy ends, when dropping one of the library's objects
    // started it); the next idle turn; a 10 ms timer, when a loop run inside
    // the destroy took that turn. While a destroy is under way the Screen
    // counts as gone, so a loop run inside one returns when no other Tk
    // main window (another Screen's, a host's own) is open; once none is,
    // it counts again and this loop turns, timers included, until the
    // window has gone.
    while (Tk_GetNumMainWindows() > detail::Interp::held_screens()) Tcl_DoOneEvent(0);
    // Inside the destroy, the waiting idle turns run before this returns:
    // the retry finds the destroy still under way and leaves it to the timer.
    while (detail::Interp::held_screens() > 0 && Tcl_DoOneEvent(TCL_IDLE_EVENTS | TCL_DONT_WAIT) != 0) {
    }
}

void process_events() {
    detail::set_up_tcl();
    while (Tcl_DoOneEvent(TCL_DONT_WAIT) != 0) {
    }
}

}  // namespace vistrel
