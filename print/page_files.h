// The printed page as the bytes of a file: a one-page vector PDF in points, or
// a PNG picture at a given resolution (300 dots an inch for printing).
#pragma once

#include <string>

#include "print/page_fonts.h"
#include "print/printed_page.h"

enum class PageFileKind : int { pdf, png };

constexpr double printDotsPerInch = 300.0;

// False with a reason when cairo fails; bytes then hold nothing of use.
bool pagePdf(const PrintedPage& page, PageFonts& fonts, std::string& bytes, std::string& error);
bool pagePng(const PrintedPage& page, PageFonts& fonts, double dotsPerInch, std::string& bytes,
             std::string& error);
