#pragma once
// The vistrel forms' side of the scene: one Screen for the run, the size and
// colour of the floor's root window, and the mixed screen built through the
// typed interface.

#include <vistrel.hpp>

#include <memory>
#include <vector>

#include "harness.hpp"

namespace bench {

vistrel::Screen& vistrel_screen();
/// Tk's "update" in the Screen's application.
void vistrel_settle();
/// A vistrel Case: the operation, settling through the Screen's application.
Case vistrel_case(std::function<void(std::uint64_t)> op, std::shared_ptr<void> hold = nullptr,
                  std::function<void(std::uint64_t)> after = [](std::uint64_t) {});

/// The mixed screen's widgets in the order they were made.
using Widgets = std::vector<std::unique_ptr<vistrel::CompiledWidget>>;
/// Builds the mixed screen on `screen` (no drawing: the caller settles).
Widgets build_mixed(vistrel::Screen& screen);
/// Destroys its widgets, the last made first, as a host's scopes unwind.
void tear_down(Widgets& widgets);

}  // namespace bench
