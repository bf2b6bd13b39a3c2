// Finding the page's fonts with fontconfig. Each face is made once per run
// and shared by every text of the page.
#include "print/page_fonts.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <strings.h>

namespace {

// Families drawn to Courier's metrics (advance 600/1000 of the size), in the
// order they are preferred.
const char* const courierFamilies[] = {"Nimbus Mono PS",  "Nimbus Mono L", "FreeMono",
                                       "Liberation Mono", "Courier New",   "Courier"};

// The caller owns the returned match, which may be null, and must destroy it or hand it to faceOf.
// A null needs puts no demand on the characters.
FcPattern* matchFor(const char* family, const FcCharSet* needs) {
    FcPattern* want = FcPatternCreate();
    FcPatternAddString(want, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(want, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(want, FC_SLANT, FC_SLANT_ROMAN);
    if (needs) FcPatternAddCharSet(want, FC_CHARSET, needs);
    // Fontconfig requires both substitutions before matching; they apply the configured rules and
    // fill in unset properties.
    FcConfigSubstitute(nullptr, want, FcMatchPattern);
    FcDefaultSubstitute(want);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, want, &result);
    FcPatternDestroy(want);
    return match;
}

// Returns a copy, since the pattern owns its string and may be destroyed first; a missing property
// gives an empty string.
std::string stringOf(FcPattern* p, const char* object) {
    FcChar8* s = nullptr;
    if (FcPatternGetString(p, object, 0, &s) != FcResultMatch || !s) return "";
    return reinterpret_cast<const char*>(s);
}

} // namespace

PageFonts::~PageFonts() {
    for (Face& f : faces_) {
        cairo_font_face_destroy(f.face);
        if (f.charset) FcCharSetDestroy(static_cast<FcCharSet*>(f.charset));
    }
}

// Takes over the match and destroys it on both paths, so callers must not use it afterwards.
int PageFonts::faceOf(void* found) {
    FcPattern* match = static_cast<FcPattern*>(found);
    const std::string file = stringOf(match, FC_FILE);
    int index = 0;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    // File and index together identify a face, as one font collection file can hold several.
    for (std::size_t i = 0; i < faces_.size(); ++i)
        if (faces_[i].file == file && faces_[i].index == index) {
            FcPatternDestroy(match);
            return static_cast<int>(i);
        }
    Face f;
    f.file = file;
    f.index = index;
    FcCharSet* charset = nullptr;
    // The match owns this set; the copy holds a reference that outlives it and is released in the
    // destructor.
    if (FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch)
        f.charset = FcCharSetCopy(charset);
    f.face = cairo_ft_font_face_create_for_pattern(match); // holds its own reference
    FcPatternDestroy(match);
    faces_.push_back(f);
    return static_cast<int>(faces_.size()) - 1;
}

bool PageFonts::open(std::string& error) {
    // A repeated call keeps the font already found. The first success puts it at index 0, where
    // primary() looks for it.
    if (!faces_.empty()) return true;
    for (const char* family : courierFamilies) {
        FcPattern* match = matchFor(family, nullptr);
        if (!match) continue;
        // fontconfig offers some font for any family: only the one asked for will do.
        if (strcasecmp(stringOf(match, FC_FAMILY).c_str(), family) != 0 ||
            stringOf(match, FC_FILE).empty()) {
            FcPatternDestroy(match);
            continue;
        }
        primaryFamily_ = family;
        // Read before faceOf destroys the match.
        primaryFile_ = stringOf(match, FC_FILE);
        faceOf(match);
        return true;
    }
    error = "no font with Courier's metrics is installed (fonts-urw-base35 has Nimbus Mono PS)";
    return false;
}

cairo_font_face_t* PageFonts::faceFor(char32_t c) {
    // Before open succeeds nothing is looked up, so a fallback font can never take index 0.
    if (faces_.empty()) return nullptr;
    // Failures are remembered as -1 too, which spares another fontconfig search for the same
    // character.
    auto known = chosen_.find(c);
    if (known != chosen_.end()) return known->second < 0 ? nullptr : faces_[known->second].face;
    int chosen = -1;
    // Searching from index 0 prefers the primary font, then fallbacks already loaded, before
    // asking for a new one.
    for (std::size_t i = 0; i < faces_.size() && chosen < 0; ++i)
        if (faces_[i].charset && FcCharSetHasChar(static_cast<FcCharSet*>(faces_[i].charset), c))
            chosen = static_cast<int>(i);
    if (chosen < 0) {
        FcCharSet* needs = FcCharSetCreate();
        FcCharSetAddChar(needs, c);
        FcPattern* match = matchFor("monospace", needs);
        FcCharSetDestroy(needs);
        FcCharSet* has = nullptr;
        // Fontconfig returns its nearest font even if that lacks the character, so the match's own
        // set is checked. An accepted match passes to faceOf; a rejected one is destroyed here.
        if (match && FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch &&
            FcCharSetHasChar(has, c) && !stringOf(match, FC_FILE).empty())
            chosen = faceOf(match);
        else if (match)
            FcPatternDestroy(match);
    }
    chosen_[c] = chosen;
    return chosen < 0 ? nullptr : faces_[chosen].face;
}
