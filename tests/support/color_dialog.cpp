/*
 * Answers Tk colour dialogs from inside their modal wait. A Tcl timer re-arms itself every tick
 * and polls the root's children for a TkColorDialog. Once that dialog is viewable and its canvases
 * are drawn, it records the selection text and `wm transient`, then drives the dialog's own
 * widgets and scripts with the next queued answer. tick tells dialogs apart by X window id, so
 * each dialog gets one answer and its own watchdog clock. on_tick turns any exception into an
 * entry of errors_, and the destructor cancels a pending timer.
 */
#include "support/color_dialog.hpp"

#include <tcl.h>

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "core/tk.hpp"

namespace vistrel::testing {

namespace {

// Poll period in milliseconds; each tick makes several Tk calls, so a shorter period adds load
// while a dialog is open.
constexpr int kTickMs = 20;

// Runs a script that Tk itself registered (a binding or a protocol
// handler), as Tk would when the event came.
void run_tk_script(const Window& win, const std::string& script) {
    Tcl_Interp* raw = win.interp()->raw();
    // Evaluated at global level, as Tk runs bindings; a failure becomes an exception, which
    // on_tick records in errors_.
    if (Tcl_EvalEx(raw, script.c_str(), -1, TCL_EVAL_GLOBAL) != TCL_OK) win.interp()->throw_error();
}

// The open colour dialog of the application, or "".
std::string find_dialog(const Window& win) {
    // Only the root's direct children are checked, because the dialog is expected as a toplevel
    // child of "."; the first one of class TkColorDialog wins.
    const std::string list = win.tk_call({"winfo", "children", "."});
    const int n = std::stoi(win.tk_call({"llength", list}));
    for (int i = 0; i < n; ++i) {
        const std::string child = win.tk_call({"lindex", list, i});
        if (win.tk_call({"winfo", "class", child}) == "TkColorDialog") return child;
    }
    return {};
}

// The first descendant of `root` of Tk class `cls` whose option `option`
// contains `text`, or "".
std::string find_descendant(const Window& win, const std::string& root, const std::string& cls,
                            const std::string& option, const std::string& text) {
    // Depth-first, pre-order: a child is tested before its descendants, and one sibling's whole
    // subtree before the next sibling. The option value only has to contain `text`, so a -command
    // of "… OkCmd" matches "OkCmd".
    const std::string list = win.tk_call({"winfo", "children", root});
    const int n = std::stoi(win.tk_call({"llength", list}));
    for (int i = 0; i < n; ++i) {
        const std::string child = win.tk_call({"lindex", list, i});
        if (win.tk_call({"winfo", "class", child}) == cls &&
            win.tk_call({child, "cget", option}).find(text) != std::string::npos)
            return child;
        if (std::string found = find_descendant(win, child, cls, option, text); !found.empty()) return found;
    }
    return {};
}

// Turns the empty "not found" result into a runtime_error that names the missing part.
std::string need(std::string path, const char* what) {
    if (path.empty()) throw std::runtime_error(std::string("the colour dialog has no ") + what);
    return path;
}

}  // namespace

ColorDialogAnswers::ColorDialogAnswers(const Window& win, std::vector<Answer> answers, bool repeat_last,
                                       std::chrono::milliseconds watchdog)
    : win_(win), answers_(std::move(answers)), repeat_last_(repeat_last), watchdog_(watchdog) {
    // Armed at construction, so polling is already running when the opening call enters its modal
    // wait.
    arm();
}

ColorDialogAnswers::~ColorDialogAnswers() {
    // timer_ is null while on_tick runs or once the interpreter is gone; a pending timer is
    // deleted so it cannot call back into a destroyed object.
    if (timer_) Tcl_DeleteTimerHandler(static_cast<Tcl_TimerToken>(timer_));
}

void ColorDialogAnswers::arm() { timer_ = Tcl_CreateTimerHandler(kTickMs, &ColorDialogAnswers::on_tick, this); }

void ColorDialogAnswers::on_tick(void* self) {
    auto* me = static_cast<ColorDialogAnswers*>(self);
    // A Tcl timer fires once, so the token is stale from here; it is re-armed below only while the
    // interpreter is alive.
    me->timer_ = nullptr;
    try {
        me->tick();
    } catch (const std::exception& e) {
        me->errors_.push_back(e.what());
    }
    if (me->win_.interp()->alive()) me->arm();
}

void ColorDialogAnswers::tick() {
    if (!win_.interp()->alive()) return;
    const std::string dialog = find_dialog(win_);
    if (dialog.empty()) return;
    // Each dialog is a new toplevel, with a new X window.
    const std::string id = win_.tk_call({"winfo", "id", dialog});
    // A new id restarts the watchdog clock and clears answered_, so a reopened dialog gets a fresh
    // answer.
    if (id != current_) {
        current_ = id;
        found_at_ = std::chrono::steady_clock::now();
        answered_ = false;
    }
    if (!answered_ && ready(dialog)) {
        answered_ = true;
        const std::string entry =
            need(find_descendant(win_, dialog, "Entry", "-textvariable", "(selection)"), "selection field");
        seen_.push_back({win_.tk_call({entry, "get"}), win_.tk_call({"wm", "transient", dialog})});
        // With answers {A, B} and no repeat, dialogs one and two get A and B; the third has next_
        // 2, gets no answer and waits for the watchdog. With repeat_last, min(2, 1) picks B again.
        if (next_ < answers_.size() || (repeat_last_ && !answers_.empty())) {
            const Answer a = answers_[std::min(next_, answers_.size() - 1)];
            ++next_;
            // The dialog goes away within the event that answers it.
            answer(dialog, a);
            return;
        }
    }
    // Reached while the dialog is not yet ready, when it outlives its answer, or when no answer is
    // left; the time is measured from found_at_.
    if (std::chrono::steady_clock::now() - found_at_ < watchdog_) return;
    watchdog_fired_ = true;
    // Its <Destroy> binding cancels it: the call returns "".
    win_.tk_call({"destroy", dialog});
}

bool ColorDialogAnswers::ready(const std::string& dialog) const {
    // A user meets the dialog once it shows with its colour bars drawn,
    // which it does when each canvas has had its first <Configure>.
    if (win_.tk_call({"winfo", "viewable", dialog}) != "1") return false;
    // Iterative depth-first walk over the dialog and every descendant. A dialog with no canvas at
    // all never counts as ready.
    std::vector<std::string> pending = {dialog};
    int canvases = 0;
    while (!pending.empty()) {
        const std::string w = pending.back();
        pending.pop_back();
        if (win_.tk_call({"winfo", "class", w}) == "Canvas") {
            ++canvases;
            if (win_.tk_call({w, "find", "all"}).empty()) return false;
        }
        const std::string list = win_.tk_call({"winfo", "children", w});
        const int n = std::stoi(win_.tk_call({"llength", list}));
        for (int i = 0; i < n; ++i) pending.push_back(win_.tk_call({"lindex", list, i}));
    }
    return canvases > 0;
}

void ColorDialogAnswers::answer(const std::string& dialog, const Answer& a) {
    switch (a.kind) {
        case Answer::Kind::Choose: {
            const std::string entry = find_descendant(win_, dialog, "Entry", "-textvariable", "(selection)");
            // The Return binding is run after the text is replaced, so the dialog takes the typed
            // colour before OK reads it.
            win_.tk_call({entry, "delete", 0, "end"});
            win_.tk_call({entry, "insert", 0, a.colour});
            run_tk_script(win_, win_.tk_call({"bind", entry, "<Return>"}));
            win_.tk_call({need(find_descendant(win_, dialog, "Button", "-command", "OkCmd"), "OK button"), "invoke"});
            break;
        }
        case Answer::Kind::Cancel:
            win_.tk_call(
                {need(find_descendant(win_, dialog, "Button", "-command", "CancelCmd"), "Cancel button"), "invoke"});
            break;
        case Answer::Kind::Close:
            // Runs the handler script registered for WM_DELETE_WINDOW, as the window manager's
            // close request would.
            run_tk_script(win_, win_.tk_call({"wm", "protocol", dialog, "WM_DELETE_WINDOW"}));
            break;
    }
}

}  // namespace vistrel::testing
