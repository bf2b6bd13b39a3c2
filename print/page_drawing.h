// Draws a printed page on a cairo context whose user space is the page in
// inches, origin at the top left: the boxes and lines in their line styles and
// the texts in the printer's default font. Black on the paper, which the
// caller provides.
#pragma once

#include <cairo.h>

#include "print/page_fonts.h"
#include "print/printed_page.h"

void drawPrintedPage(cairo_t* cr, const PrintedPage& page, PageFonts& fonts);

// Where a text's characters stand: the cell of the character at index i has
// its left edge at column + i x 0.1 in and its top at the row; the base line
// lies the font's ascent below the top.
double textBaseLine(double row, PageFonts& fonts);
