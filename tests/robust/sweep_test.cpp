// Hostile strings and extreme numbers through every parameter of every
// operation, driven by the calling-by-name table: a class that is built is
// swept as soon as it is registered, with no test code of its own. Each call
// either works or fails with a vistrel::Error; no string is ever run as Tcl,
// a text that is shown is shown literally, and X is never asked for what it
// cannot do (which would end the process).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/color_dialog.hpp"
#include "support/resources_fixture.hpp"

using namespace vistrel;
using namespace vistrel::testing;

namespace {

// A value each parameter takes, by its name in the table. A new class whose
// constructor has a parameter missing here fails the sweep, naming it.
const std::map<std::string_view, Value>& usual_values() {
    static const std::map<std::string_view, Value> v = {
        {"id", "w"},           {"title", "t"},          {"width", 60},          {"height", 40},
        {"back_color", "#ffffff"}, {"fore_color", "#000000"}, {"pos_x", 5},    {"pos_y", 5},
        {"border_enabled", true}, {"border_size", 1},   {"border_color", "#000000"},
        {"password_char", ""}, {"read_only", false},    {"check_state", false}, {"checked", false},
        {"checked_btn", 0},    {"year", 2024},          {"month", 2},           {"day", 29},
        {"customFormat", "%d/%m/%Y"},
        {"text", "hi"},        {"coords", Value::list({10, 10})}, {"font_family", "Arial"}, {"font_size", 10},
        {"color", "#000000"},  {"is_bold", false},      {"is_italic", false},   {"anchor", "center"},
        {"text_align", "MiddleCenter"}, {"img_name", "a.png"}, {"image_align", "MiddleCenter"},
        {"val", "a"},          {"minimum_val", 0},      {"maximum_val", 100},   {"step", 1},
        {"value", "v"},        {"min_date", Value()},   {"max_date", Value()},  {"hour", 0},
        {"minute", 0},         {"second", 0},           {"column_headers", Value::list({"a"})},
        {"name", "c"},         {"justify", "left"},     {"values", Value::list({"a", "b"})},
        {"state", "readonly"}, {"min", 0},              {"max", 10},            {"increment", 1},
        {"up_down_align", "right"}, {"separator", false}, {"property_name", "text"},
        {"sub_property", Value()},
    };
    return v;
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// Texts that would do something if they were ever evaluated or parsed, and
// texts Tk's C code might mishandle.
std::vector<Value> hostile_strings(const std::string& marker) {
    return {
        "[exec touch " + marker + "]",
        "[set ::vistrel_pwned 1]",
        "[destroy .]",
        "$::env(HOME)",
        "{",
        "}",
        "\\",
        "\"",
        "a;exit 3",
        "%W %x",
        "-text",
        "",
        std::string("a\0b", 3),
        "\xff\xfe bad \xc3",
        "\xed\xa0\x80 surrogate",
        std::string(1 << 16, 'x'),
        "#ffffff\n}",
        "1e400",
    };
}

// Numbers at and past every edge that a size, position or count may meet.
std::vector<Value> extreme_numbers() {
    return {
        Value(std::numeric_limits<std::int64_t>::max()), Value(std::numeric_limits<std::int64_t>::min()),
        -1, 0, 32000, 32001, 32767, 32768, 65536, std::int64_t{1} << 31, 1e308, -1e308, kInf, -kInf,
        std::numeric_limits<double>::quiet_NaN(), 0.5,
        Value::list({1e308, -1e308}), Value::list({Value(std::numeric_limits<std::int64_t>::max()), 0}),
        Value::list({std::numeric_limits<double>::quiet_NaN(), kInf}),
    };
}

bool is_window_parameter(std::string_view name) { return name == "win" || name == "canvas"; }

class Sweep : public ResourcesTest, public ::testing::WithParamInterface<std::string_view> {
protected:
    void SetUp() override {
        ResourcesTest::SetUp();
        write_image("a.png", "png", 8, 8);
        marker = (work_dir / "pwned").string();
    }

    // The arguments of `params` with the usual values, `value` in place of
    // parameter `replaced` (none for no replacement).
    std::vector<Arg> arguments(std::span<const Parameter> params, std::size_t replaced, const Value& value) {
        std::vector<Arg> args;
        for (std::size_t i = 0; i < params.size(); ++i) {
            const std::string_view name = params[i].name;
            if (is_window_parameter(name)) {
                args.emplace_back(static_cast<const vistrel::Window&>(*screen));
            } else if (name == "on_load_callback") {
                args.emplace_back(Value());
            } else if (i == replaced) {
                args.emplace_back(value);
            } else {
                const auto it = usual_values().find(name);
                if (it == usual_values().end()) {
                    ADD_FAILURE() << "add a usual value for the parameter '" << name << "' to usual_values()";
                    args.emplace_back(Value());
                } else {
                    args.emplace_back(it->second);
                }
            }
        }
        return args;
    }

    // Every text Tk shows in the application of `win`: its title, the -text
    // or -textvariable of every window, and every canvas text item's -text.
    std::vector<std::string> shown_texts(const vistrel::Window& win) {
        std::vector<std::string> texts{win.tk_call({"wm", "title", "."})};
        std::vector<std::string> todo{"."};
        while (!todo.empty()) {
            const std::string w = todo.back();
            todo.pop_back();
            if (win.tk_call({"catch", Value::list({w, "cget", "-text"}), "::vistrel_text"}) == "0")
                texts.push_back(win.tk_call({"set", "::vistrel_text"}));
            // An entry or spin box shows its variable.
            if (win.tk_call({"catch", Value::list({w, "cget", "-textvariable"}), "::vistrel_text"}) == "0") {
                const std::string variable = win.tk_call({"set", "::vistrel_text"});
                if (!variable.empty() && win.tk_call({"info", "exists", variable}) == "1")
                    texts.push_back(win.tk_call({"set", variable}));
            }
            if (win.tk_call({"winfo", "class", w}) == "Canvas")
                for (const std::string& item : split(win.tk_call({w, "find", "all"})))
                    if (win.tk_call({w, "type", item}) == "text")
                        texts.push_back(win.tk_call({w, "itemcget", item, "-text"}));
            for (const std::string& child : split(win.tk_call({"winfo", "children", w}))) todo.push_back(child);
        }
        return texts;
    }

    static std::vector<std::string> split(const std::string& words) {
        std::vector<std::string> out;
        std::istringstream in(words);
        for (std::string w; in >> w;) out.push_back(w);
        return out;
    }

    // One call: it works or fails as a vistrel::Error, runs nothing, and
    // leaves X alive (update makes X answer now).
    template <class F>
    bool survives(const std::string& what, const vistrel::Window& app, F&& call) {
        bool worked = false;
        if (std::getenv("VISTREL_SWEEP_TRACE")) std::fprintf(stderr, "call %s\n", what.c_str());
        try {
            call();
            worked = true;
        } catch (const Error&) {
        } catch (const std::exception& e) {
            ADD_FAILURE() << what << ": not a vistrel::Error: " << e.what();
        }
        if (app.exists()) app.tk_call({"update"});
        EXPECT_FALSE(std::filesystem::exists(marker)) << what;
        if (app.exists()) {
            EXPECT_EQ(app.tk_call({"info", "exists", "::vistrel_pwned"}), "0") << what;
        }
        EXPECT_TRUE(screen->exists()) << what;
        return worked;
    }

    void sweep(const std::vector<Value>& values, bool strings) {
        const std::string_view class_name = GetParam();
        if (!class_available(class_name)) GTEST_SKIP() << class_name << " is not built yet";
        const ClassInterface& cls = *find_class(class_name);
        const auto npos = static_cast<std::size_t>(-1);

        // The colour picker's operations wait for the user's answer in a
        // modal dialog: cancel every one of them.
        std::optional<ColorDialogAnswers> answers;
        if (class_name == "CompiledColorPicker") answers.emplace(*screen, std::vector{ColorDialogAnswers::cancel()}, true);

        const std::vector<Arg> usual = arguments(cls.constructor, npos, {});
        std::shared_ptr<Object> obj = construct(class_name, usual);
        ASSERT_NE(obj, nullptr);
        const vistrel::Window& app = obj->window() ? *obj->window() : static_cast<const vistrel::Window&>(*screen);

        for (std::size_t p = 0; p < cls.constructor.size(); ++p) {
            const std::string_view param = cls.constructor[p].name;
            if (is_window_parameter(param) || param == "on_load_callback") continue;
            for (const Value& v : values) {
                const std::string what = std::string(class_name) + "(" + std::string(param) + "=" + v.str().substr(0, 40) + ")";
                std::shared_ptr<Object> made;
                const bool worked = survives(what, app, [&] { made = construct(class_name, arguments(cls.constructor, p, v)); });
                if (worked && strings && made && made->window() && (param == "title" || param == "text")) {
                    const auto texts = shown_texts(*made->window());
                    EXPECT_NE(std::find(texts.begin(), texts.end(), v.as_string()), texts.end()) << what;
                }
            }
        }
        for (const Operation& op : cls.operations) {
            for (std::size_t p = 0; p < op.parameters.size(); ++p) {
                const std::string_view param = op.parameters[p].name;
                if (is_window_parameter(param)) continue;
                for (const Value& v : values) {
                    const std::string what = std::string(class_name) + "." + std::string(op.name) + "(" +
                                             std::string(param) + "=" + v.str().substr(0, 40) + ")";
                    const std::vector<Arg> args = arguments(op.parameters, p, v);
                    const bool worked = survives(what, app, [&] { obj->call(op.name, args); });
                    if (!worked || !strings || !app.exists()) continue;
                    if (param == "text" || param == "title") {
                        const auto texts = shown_texts(app);
                        EXPECT_NE(std::find(texts.begin(), texts.end(), v.as_string()), texts.end()) << what;
                    }
                    if (op.name == "set_property" && param == "value") {
                        EXPECT_EQ(obj->call("get_property", {"text"}), v) << what;
                    }
                }
            }
        }
    }

    std::string marker;
};

std::vector<std::string_view> class_names() {
    std::vector<std::string_view> names;
    for (const ClassInterface& c : interface_classes()) names.push_back(c.name);
    return names;
}

}  // namespace

TEST_P(Sweep, HostileStringsAreShownLiterallyOrRefusedAndNothingRuns) { sweep(hostile_strings(marker), true); }

TEST_P(Sweep, ExtremeNumbersWorkOrFailCleanlyAndXStaysUp) { sweep(extreme_numbers(), false); }

INSTANTIATE_TEST_SUITE_P(EveryClass, Sweep, ::testing::ValuesIn(class_names()),
                         [](const ::testing::TestParamInfo<std::string_view>& info) {
                             return std::string(info.param);
                         });
