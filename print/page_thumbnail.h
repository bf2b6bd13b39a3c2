// The printed page as a small picture for file managers: the page in its
// orientation on white paper with a grey edge, its longer side a given
// number of pixels, drawn as the 300 dots-an-inch PNG is, only smaller.
#pragma once

#include <string>

#include "print/page_fonts.h"
#include "print/printed_page.h"

// Thumbnails larger than this are refused: file managers ask for 1024 at most.
constexpr int thumbnailLargest = 4096;

// The PNG's bytes, longerSide from 1 to thumbnailLargest; false with a reason
// when cairo or the PNG writer fails.
bool pageThumbnailPng(const PrintedPage& page, PageFonts& fonts, int longerSide, std::string& bytes,
                      std::string& error);
