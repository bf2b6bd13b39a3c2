// The form's operations: appending, deleting, reordering and clearing its
// objects. Nothing here draws.
#include "editor/form_objects.h"

#include <bit>
#include <cmath>
#include <limits>
#include <utility>

const FontMetric fontMetrics[3] = {{"a", 0.0f, -1.0f}, {"b", 8.1f, 12.0f}, {"c", 0.0f, 0.0f}};

namespace {

bool sameBits(float a, float b) {
    return std::bit_cast<uint32>(a) == std::bit_cast<uint32>(b);
}

} // namespace

bool numberFits(double value) {
    // The limit itself still fits. A double such as 1e39 is finite but lies beyond the float
    // range, about 3.4e38, so it is refused.
    return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max();
}

bool numbersFit(const FormObject& o) {
    return numberFits(o.left) && numberFits(o.top) && numberFits(o.right) && numberFits(o.bottom) &&
           numberFits(o.charsPerInch) && numberFits(o.pointSize);
}

bool sameObject(const FormObject& a, const FormObject& b) {
    // With == a NaN field would make an object differ from its own copy, so an untouched design
    // would look changed.
    return sameBits(a.left, b.left) && sameBits(a.top, b.top) && sameBits(a.right, b.right) &&
           sameBits(a.bottom, b.bottom) && a.lineStyle == b.lineStyle && a.fillKind == b.fillKind &&
           a.kind == b.kind && a.text == b.text && a.fontIndex == b.fontIndex &&
           sameBits(a.charsPerInch, b.charsPerInch) && sameBits(a.pointSize, b.pointSize) &&
           a.emphasis == b.emphasis;
}

bool sameDesign(const Form& a, const Form& b) {
    // Equal sizes let one index walk both lists. The selection and the revision take no part, so
    // forms with different revisions can still be the same design.
    if (a.orientation != b.orientation || a.objects.size() != b.objects.size()) return false;
    for (std::size_t i = 0; i < a.objects.size(); ++i)
        if (!sameObject(a.objects[i], b.objects[i])) return false;
    return true;
}

void appendObject(Form& form, FormObject object) {
    // The object came in by value, so the append may move the list's storage without harm, even
    // when the caller passed one of the form's own objects.
    form.objects.push_back(std::move(object));
    designChanged(form);
}

bool deleteSelected(Form& form) {
    if (form.selected == noSelection) return false;
    // The guard above matters here, as noSelection is -1 and would point before the first object.
    // Later objects move down one index.
    form.objects.erase(form.objects.begin() + form.selected);
    designChanged(form);
    // The last object, not a neighbour, becomes the selection.
    form.selected = form.empty() ? noSelection : form.lastIndex();
    return true;
}

void bringToFront(Form& form) {
    // An object already on top leaves the revision as it is.
    if (form.selected == noSelection || form.selected == form.lastIndex()) return;
    // Taken out before the erase closes its place: with objects A, B, C and A selected, the order
    // becomes B, C, A and the selection goes from 0 to 2.
    FormObject moved = std::move(form.objects[form.selected]);
    form.objects.erase(form.objects.begin() + form.selected);
    form.objects.push_back(std::move(moved));
    designChanged(form);
    form.selected = form.lastIndex();
}

void clearObjects(Form& form) {
    form.objects.clear();
    designChanged(form);
    form.selected = noSelection;
}
