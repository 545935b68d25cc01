#pragma once
// Answers Tk's colour chooser from inside its modal wait, so that tests (and
// anything else that runs without a user) can call CompiledColorPicker's
// show and get_property.
//
// While it lives, a Tk timer looks for an open colour dialog in the
// application of the window it was given and answers each dialog it finds
// with the next answer of its list, as a user would: a colour typed into the
// selection field and OK pressed, Cancel pressed, or the window closed
// through the window manager's close request. A dialog it has no answer for,
// or one still open a few seconds after it was found, is closed by a
// watchdog, so that the modal call returns (with "") instead of hanging the
// run; watchdog_fired() then tells the test that its answer went missing.
//
// Make it before the call that opens the dialog and keep it until the call
// has returned; it must not outlive the window's Screen.

#include <chrono>
#include <string>
#include <vector>

#include "vistrel.hpp"

namespace vistrel::testing {

class ColorDialogAnswers {
public:
    struct Answer {
        enum class Kind { Choose, Cancel, Close };
        Kind kind;
        std::string colour;  // typed into the selection field, for Choose
    };
    /// Types `colour` into the selection field, presses Return there, then OK.
    static Answer choose(std::string colour) { return {Answer::Kind::Choose, std::move(colour)}; }
    static Answer cancel() { return {Answer::Kind::Cancel, {}}; }
    /// The window manager's close request (WM_DELETE_WINDOW).
    static Answer close() { return {Answer::Kind::Close, {}}; }

    /// What a dialog showed when it was found.
    struct Seen {
        std::string initial;    // the selection field's text
        std::string transient;  // `wm transient` of the dialog: its parent's toplevel
    };

    /// Answers the dialogs of `win`'s application with `answers`, in order.
    /// With `repeat_last`, the last answer serves every further dialog (for
    /// code that opens any number of them).
    ColorDialogAnswers(const Window& win, std::vector<Answer> answers, bool repeat_last = false,
                       std::chrono::milliseconds watchdog = std::chrono::seconds(5));
    ~ColorDialogAnswers();
    ColorDialogAnswers(const ColorDialogAnswers&) = delete;
    ColorDialogAnswers& operator=(const ColorDialogAnswers&) = delete;

    /// Every dialog found, in order.
    const std::vector<Seen>& dialogs() const noexcept { return seen_; }
    /// Whether the watchdog had to close a dialog.
    bool watchdog_fired() const noexcept { return watchdog_fired_; }
    /// Failures met while answering (a dialog built differently than expected).
    const std::vector<std::string>& errors() const noexcept { return errors_; }

private:
    static void on_tick(void* self);
    void tick();
    bool ready(const std::string& dialog) const;
    void answer(const std::string& dialog, const Answer& a);
    void arm();

    Window win_;
    std::vector<Answer> answers_;
    bool repeat_last_;
    std::chrono::milliseconds watchdog_;
    std::size_t next_ = 0;
    std::vector<Seen> seen_;
    std::vector<std::string> errors_;
    bool watchdog_fired_ = false;
    // The X window of the dialog last found, when it was found, and whether
    // it has had its answer.
    std::string current_;
    bool answered_ = false;
    std::chrono::steady_clock::time_point found_at_{};
    void* timer_ = nullptr;
};

}  // namespace vistrel::testing
