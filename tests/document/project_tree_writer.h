// The project writer of earlier versions, which built nlohmann-json's
// ordered tree of the form and dumped it with an indent of two: the bytes
// writeProjectText must give (project_writer_test.cpp), and what its speed
// is measured against (bench/project_file_bench.cpp).
#pragma once

#include <string>

#include "editor/form_objects.h"

std::string treeProjectText(const Form& form);
