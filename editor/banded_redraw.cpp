// Each band draws through a port of its own thread (a copy of the caller's
// with the band's rows as its clip), so clips, pens and dash walks do not meet.
// Where each object may ink is found first, also on all threads, and each band
// draws only the objects whose ink reaches into it.
#include "editor/banded_redraw.h"

#include <algorithm>
#include <vector>

#include "editor/ink_extent.h"
#include "editor/rendering.h"
#include "kit/kit.h"
#include "kit/thread_port.h"
#include "kit/worker_pool.h"
#include "services/port_cover.h"

namespace {

// Window pixels of the current port's drawing area: the port rectangle cut by
// its clip (port rectangle and clip as the object routines leave them, with
// the port's origin at the window's top left).
PixelBox drawingArea(const KitPort& port) {
    PixelBox a{port.portRect.left, port.portRect.top, port.portRect.right, port.portRect.bottom};
    if (port.clipOn)
        a = {std::max<int32>(a.x0, port.clipRect.left), std::max<int32>(a.y0, port.clipRect.top),
             std::min<int32>(a.x1, port.clipRect.right),
             std::min<int32>(a.y1, port.clipRect.bottom)};
    return a;
}

bool holds(const PixelBox& outer, const PixelBox& inner) {
    return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && outer.x1 >= inner.x1 &&
           outer.y1 >= inner.y1;
}

// The last object from `from` on whose fill paints over all of the band:
// nothing drawn before it shows there, so the band's drawing starts with it.
// A fill lies within its object's ink extent, which sifts out the others.
size_t firstShown(const View& view, const Form& form, size_t from, const PixelBox* extents,
                  const PixelBox& band) {
    for (size_t i = form.objects.size(); i-- > from;) {
        const FormObject& o = form.objects[i];
        if (o.kind != ObjectKind::box || o.fillKind == FillKind::none || !holds(extents[i], band))
            continue;
        if (holds(boxFillCover(inchesToPixels(view, inchesOf(o)), o.lineStyle, o.fillKind), band))
            return i;
    }
    return from;
}

void drawBand(const View& view, const Form& form, int from, const PixelBox* extents,
              const KitPort& caller, const PixelBox& band) {
    KitPort own = caller;
    own.clipOn = true;
    own.clipRect = {static_cast<int16>(band.x0), static_cast<int16>(band.y0),
                    static_cast<int16>(band.x1), static_cast<int16>(band.y1)};
    kitUseThreadPort(&own);
    for (size_t i = firstShown(view, form, static_cast<size_t>(from), extents, band);
         i < form.objects.size(); ++i)
        if (boxesMeet(extents[i], band)) drawFormObject(view, form.objects[i]);
    kitUseThreadPort(nullptr);
}

} // namespace

int redrawBands() {
    return sharedWorkers().threads();
}

int bandsFor(size_t objects) {
    // Measured on 15 cores with the pool asleep beforehand: 1,000 objects take
    // about 1.4 ms on one thread; on the pool 0.34 ms on a quiet machine but
    // 2.8 - 3.7 ms with the machine loaded, far more than it saves. 10,000 objects
    // gain on the pool either way (1.5 x loaded, 4.2 x quiet).
    constexpr size_t smallForm = 3000;
    return objects < smallForm ? 1 : redrawBands();
}

std::vector<PixelBox> drawObjectsInBands(const View& view, const Form& form, int from, int bands,
                                         const std::vector<PixelBox>* extents) {
    from = std::max(0, from);
    const size_t first = static_cast<size_t>(from), count = form.objects.size();
    std::vector<PixelBox> measured;
    if (first >= count) return measured;
    // The port as the caller set it; each band draws through a copy of it.
    KitPort caller;
    kitSavePort(&caller);
    coverRect(view.window);
    KitPort covered;
    kitSavePort(&covered);
    kitRestorePort(&caller);
    const PixelBox area = drawingArea(covered);
    if (area.empty()) return measured;
    WorkerPool& pool = sharedWorkers();
    const int parts = std::max(1, bands);
    if (extents == nullptr) {
        measured.resize(count);
        const size_t slice =
            (count - first + static_cast<size_t>(parts) - 1) / static_cast<size_t>(parts);
        pool.run(parts, [&](int part) {
            KitPort own = caller;
            kitUseThreadPort(&own);
            const size_t begin = first + static_cast<size_t>(part) * slice;
            for (size_t i = begin; i < std::min(count, begin + slice); ++i)
                measured[i] = inkExtent(view, form.objects[i]);
            kitUseThreadPort(nullptr);
        });
        extents = &measured;
    }
    // The window's rows shared out evenly, cut by the drawing area.
    const int32 rows = covered.portRect.bottom - covered.portRect.top;
    pool.run(parts, [&](int part) {
        const int32 top = covered.portRect.top;
        const PixelBox band{area.x0, std::max(area.y0, top + rows * part / parts), area.x1,
                            std::min(area.y1, top + rows * (part + 1) / parts)};
        if (!band.empty()) drawBand(view, form, from, extents->data(), caller, band);
    });
    kitRestorePort(&caller);
    return measured;
}
