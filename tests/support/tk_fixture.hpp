#pragma once
// Test fixture: a fresh Screen per test, with Tk's background-error dialog
// replaced by a handler that fails the test (the dialog would hang a
// headless run).
//
// A fixture of its own derives from TkTest (or ResourcesTest) and calls the
// base SetUp first:
//
//     void SetUp() override {
//         ResourcesTest::SetUp();
//         label = std::make_unique<CompiledLabel>(*screen, ...);
//     }
//
// Without an X display the base SetUp throws, so the rest of the derived
// SetUp and the test body never run: the test fails with the "no X display"
// message instead of using a null `screen`. Nothing else is needed for that;
// only a TearDown of its own must not assume that SetUp got to its end.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "vistrel.hpp"

namespace vistrel::testing {

class TkTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs one Tk command (each element one word) and returns its result.
    std::string tk(std::initializer_list<Value> words) { return screen->tk_call(words); }
    /// Lets Tk process pending events and idle tasks (geometry, redraws).
    void update() { tk({"update"}); }
    /// The option `option` of window `path`.
    std::string cget(const std::string& path, const std::string& option) { return tk({path, "cget", option}); }
    /// `place info` of `path` as a dictionary read by key.
    std::string place_value(const std::string& path, const std::string& key);

    /// Installs the failing background-error handler on `screen`.
    static void guard_background_errors(Screen& screen);

    std::unique_ptr<Screen> screen;
};

}  // namespace vistrel::testing
