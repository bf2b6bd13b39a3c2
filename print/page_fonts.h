// The printer's default font on the page: a 12-point monospace with Courier's
// metrics found through fontconfig, and for characters it lacks (box drawing,
// the PC's pictures) the monospace font fontconfig offers for them.
#pragma once

#include <cairo.h>

#include <map>
#include <string>
#include <vector>

class PageFonts {
  public:
    PageFonts() = default;
    ~PageFonts();
    PageFonts(const PageFonts&) = delete;
    PageFonts& operator=(const PageFonts&) = delete;

    // Finds the font; false with a reason when there is none with Courier's metrics.
    bool open(std::string& error);
    // The face that draws c, the font's own when it has the character; null
    // when no installed font has it.
    cairo_font_face_t* faceFor(char32_t c);
    cairo_font_face_t* primary() const { return faces_.empty() ? nullptr : faces_[0].face; }
    // The file and family of the font found, for the summary and the tests.
    const std::string& primaryFile() const { return primaryFile_; }
    const std::string& primaryFamily() const { return primaryFamily_; }

  private:
    struct Face {
        std::string file;
        int index = 0;
        void* charset = nullptr; // the font's FcCharSet, owned
        cairo_font_face_t* face = nullptr;
    };
    int faceOf(void* match); // takes the fontconfig match; index in faces_
    std::vector<Face> faces_;
    std::map<char32_t, int> chosen_; // character -> face, -1 none
    std::string primaryFile_, primaryFamily_;
};

// The font's size: the printer's default 12 points, 10 characters an inch.
constexpr double pagePointSize = 12.0;
constexpr double pageCharacterPitch = 0.1; // inches a character cell is wide
