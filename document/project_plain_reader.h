// Reading a project file straight into the form: no tree and no record of
// where each value stands, which a good file never needs. It takes only what
// it is sure of, a root object of the four fields and objects of the twelve,
// each once and each valid, and leaves anything else (an unknown or repeated
// field, a byte order mark, any value the positioned reader would refuse) to
// that reader, which then decides as it always has.
#pragma once

#include <optional>
#include <string_view>

#include "editor/form_objects.h"

// The form, the very one the positioned reader gives for these bytes; none
// when this reader does not take them, which says nothing about the file.
std::optional<Form> readPlainProject(std::string_view bytes);
