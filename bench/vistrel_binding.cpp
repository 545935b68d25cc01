// vistrel's form of the calling convention: the same property changes as
// scenario (a), through the by-name entry point. Compiled once the entry
// point is in the tree (the button row also needs the button).

#if __has_include(<core/binding.hpp>)

#include <core/binding.hpp>

#include "harness.hpp"
#include "vistrel_scene.hpp"

namespace bench {

namespace {

using vistrel::Value;

// The two calls to adapt to the entry point's final names: construct a class
// by name in the run's Screen, and call one of its operations by name with
// positional and named arguments.
// The widget is made by name too, with the Screen as its window.
std::shared_ptr<vistrel::Object> make_by_name(const char* class_name, const vistrel::List& positional) {
    std::vector<vistrel::Arg> args{vistrel::Arg(vistrel_screen())};
    for (const Value& v : positional) args.emplace_back(v);
    return vistrel::construct(class_name, args);
}
void call_by_name(const std::shared_ptr<vistrel::Object>& object, const char* operation,
                  std::initializer_list<vistrel::Arg> positional, std::initializer_list<vistrel::NamedArg> named) {
    object->call(operation, positional, named);
}

void panel_posX(benchmark::State& state) {
    auto panel = make_by_name("CompiledPanel", {Value("p"), Value(kPanelBg), Value(kPanelX[1]), Value(kPanelY),
                                                Value(kPanelW), Value(kPanelH)});
    const Value xs[2] = {kPanelX[0], kPanelX[1]};
    timed(state, vistrel_interp(), [&](std::uint64_t i) { call_by_name(panel, "set_property", {Value("posX"), xs[i & 1]}, {}); });
}
VISTREL_BENCH(panel_posX, "e.byname_panel_posX/vistrel");

#if __has_include(<canvas/button.hpp>)
void button_text(benchmark::State& state) {
    auto button = make_by_name("CompiledButton", {Value("b"), Value(kButtonBg), Value(kButtonX), Value(kButtonY),
                                                  Value(kButtonW), Value(kButtonH), Value(true), Value(kBorderSize),
                                                  Value(kBorderColor)});
    call_by_name(button, "display_text",
                 {Value(kTexts[1]), Value::list({kButtonW / 2, kButtonH / 2}), Value(kFontFamily),
                  Value(kFontSizes[1]), Value(kForeColor), Value(false), Value(false)},
                 {});
    const Value texts[2] = {kTexts[0], kTexts[1]};
    timed(state, vistrel_interp(), [&](std::uint64_t i) {
        call_by_name(button, "set_property", {}, {{"property_name", Value("text")}, {"value", texts[i & 1]}});
    });
}
VISTREL_BENCH(button_text, "e.byname_button_text/vistrel");
#endif

}  // namespace

}  // namespace bench

#endif
