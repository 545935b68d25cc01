#pragma once
// The classes that can be constructed by name: one line each. A class's own
// .cpp defines its class_code<> (binding_code.hpp shows how); the table's
// rows of a class missing here stay, and constructing it fails as not
// available in this build.

#define VISTREL_REGISTERED_CLASSES(X) \
    X(Screen)                         \
    X(CompiledPanel)                  \
    X(CompiledButton)                 \
    X(CompiledLabel)                  \
    X(CompiledListbox)                \
    X(CompiledTableLayout)            \
    X(CompiledTextBox)                \
    X(CompiledNumericUpDown)
