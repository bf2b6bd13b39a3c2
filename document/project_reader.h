// Reading a project file back into a form. The reader returns the form or
// what is wrong and where (line and column, both from 1, the column in
// bytes), and refuses files past its limits with a message naming the limit.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "editor/form_objects.h"

struct ProjectFailure {
    int line = 0; // 0: the file as a whole (no position)
    int column = 0;
    std::string message;
};

struct ProjectRead {
    std::optional<Form> form; // none: failure says why
    ProjectFailure failure;
};

constexpr std::size_t projectSizeLimit = 64u << 20;
constexpr int projectDepthLimit = 16;

// A file as the program writes it is read plainly (project_plain_reader.h);
// any other is read again by readPositionedProject, which decides.
ProjectRead readProjectText(std::string_view bytes);
// The reader that keeps where every value stands, so that what it refuses
// comes with its line and column; the size limit is readProjectText's.
ProjectRead readPositionedProject(std::string_view bytes);

// A project on the disk: read, not there at all (a new project), or refused.
// The memory a large read took is given back to the system.
struct ProjectFile {
    bool exists = false;
    ProjectRead read; // when it exists
};
ProjectFile readProjectFile(const std::string& path);

// "FORM:LINE:COLUMN: what is wrong", or "FORM: what is wrong" without a position.
std::string describeFailure(const std::string& path, const ProjectFailure& failure);
