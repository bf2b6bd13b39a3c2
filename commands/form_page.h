// The page a form's test3.prg prints, without a file: the program written to
// memory and read back as the print command reads it, so that a thumbnail
// or a job sent from the window is the page `rovavororo print` draws.
#pragma once

#include "editor/form_objects.h"
#include "print/program_reader.h"

ProgramRead formPage(const Form& form);
