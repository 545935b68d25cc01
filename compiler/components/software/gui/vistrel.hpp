#pragma once
// vistrel: a widget runtime on Tk. This header is the whole public interface.

#include "canvas/button.hpp"
#include "canvas/label.hpp"
#include "core/binding.hpp"
#include "core/coords.hpp"
#include "core/errors.hpp"
#include "core/panel.hpp"
#include "core/resources.hpp"
#include "core/screen.hpp"
#include "core/value.hpp"
#include "core/widget.hpp"
#include "core/window.hpp"
#include "native/listbox.hpp"
#include "native/table_layout.hpp"
#include "native/numeric_up_down.hpp"
#include "native/text_box.hpp"
