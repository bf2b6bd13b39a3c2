// What the print command warns of in a page it prints all the same: calls
// that put ink off the paper or none at all, each with its program line.
#pragma once

#include <string>
#include <vector>

#include "print/printed_page.h"

struct PageWarning {
    int line = 0; // the call's line in the program
    std::string message;
};

// In the calls' order: a box or line wholly or partly off the page, a box or
// line of line style 0, a text that runs past the page's edge or lies off it.
std::vector<PageWarning> pageWarnings(const PrintedPage& page);
