// Image exchange format: sizes, header, plane layout, round trips and short buffers.
#include "tests/kit/raster_fixture.h"

#include <vector>

TEST_F(Raster, ImageSizeIsFourPlanesOfWholeBytes) {
    struct Case {
        Rect r;
        int32 size;
    } cases[] = {
        {{0, 0, 8, 1}, 12 + 4 * 1 * 1}, {{0, 0, 9, 2}, 12 + 4 * 2 * 2},        {{5, 5, 5, 9}, 12},
        {{10, 10, 0, 0}, 12},           {{0, 0, 640, 480}, 12 + 4 * 80 * 480},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kitImageSize(&c.r), c.size) << c.r;
}

// The file selector's box (188, 60, 452, 420) saved with its 10 x 10 margin.
TEST_F(Raster, FileSelectorSaveUnderFitsTheBuffer) {
    Rect saved{188, 60, 458, 427};
    EXPECT_EQ(kitImageSize(&saved), 12 + 4 * 34 * 367);
    EXPECT_LE(kitImageSize(&saved), 65535);
}

TEST_F(Raster, ReadImageWritesHeaderAndPlanes) {
    // Colour 5 = planes 0 and 2 at x = 1; colour 8 = plane 3 at x = 9.
    setPx(101, 50, 5);
    setPx(109, 50, 8);
    Rect r{100, 50, 110, 51};
    std::vector<uint8> buf(static_cast<size_t>(kitImageSize(&r)), 0xEE);
    kitReadImage(&r, buf.data(), static_cast<int32>(buf.size()));
    const uint8 header[12] = {10, 0, 1, 0, 0, 0, 2, 0, 1, 0, 4, 0};
    EXPECT_TRUE(std::equal(header, header + 12, buf.begin()));
    const uint8 planes[8] = {0x40, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x40};
    EXPECT_TRUE(std::equal(planes, planes + 8, buf.begin() + 12));
}

TEST_F(Raster, ImageRoundTripThroughAnotherPlace) {
    scramble();
    Rect src{13, 7, 13 + 37, 7 + 11};
    std::vector<uint8> buf(static_cast<size_t>(kitImageSize(&src)));
    kitReadImage(&src, buf.data(), static_cast<int32>(buf.size()));
    Rect dst{300, 200, 300, 200}; // only the top left matters
    kitWriteImage(&dst, buf.data(), static_cast<int32>(buf.size()));
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 37; ++x)
            ASSERT_EQ(px(300 + x, 200 + y), px(13 + x, 7 + y)) << x << "," << y;
}

TEST_F(Raster, WriteImageClipsAndHonoursTheRasterOp) {
    // A one-line image in the line-image form, bytes per plane row wider than the width.
    std::vector<uint8> line = {12, 0, 1, 0, 0, 0, 2, 0, 1, 0, 4, 0};
    for (int p = 0; p < 4; ++p) {
        line.push_back(p == 1 ? 0xFF : 0x00); // colour 2 everywhere
        line.push_back(p == 1 ? 0xFF : 0x00);
    }
    Rect at{634, 10, 0, 0};
    kitWriteImage(&at, line.data(), static_cast<int32>(line.size()));
    EXPECT_EQ(inkBox(), (Rect{634, 10, 639, 10}));
    kitRasterOp(kitOpXor);
    kitWriteImage(&at, line.data(), static_cast<int32>(line.size()));
    EXPECT_EQ(nonZero(), 0);
}

TEST_F(Raster, ShortOrBrokenImageBuffersAreSafe) {
    Rect r{0, 0, 16, 4};
    std::vector<uint8> buf(static_cast<size_t>(kitImageSize(&r)), 0xFF);
    std::vector<uint8> untouched = buf;
    kitReadImage(&r, buf.data(), 11);
    kitReadImage(&r, buf.data(), kitImageSize(&r) - 1);
    EXPECT_EQ(buf, untouched);
    kitReadImage(&r, nullptr, 1000);

    // Header claims 4 rows; the buffer holds one and a half: only row 0 is drawn.
    std::vector<uint8> img = {16, 0, 4, 0, 0, 0, 2, 0, 1, 0, 4, 0};
    img.resize(12 + 8 + 4, 0xFF);
    kitWriteImage(&r, img.data(), static_cast<int32>(img.size()));
    EXPECT_EQ(inkBox(), (Rect{0, 0, 15, 0}));
    kitWriteImage(&r, img.data(), 5);
    kitWriteImage(&r, nullptr, 100);
    std::vector<uint8> wrongPlanes = {16, 0, 1, 0,    0,    0,    2,    0,    1,
                                      0,  3, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    Rect below{0, 10, 0, 0};
    kitWriteImage(&below, wrongPlanes.data(), static_cast<int32>(wrongPlanes.size()));
    EXPECT_EQ(count(0, 0, 10, 640, 11), 640);
}
