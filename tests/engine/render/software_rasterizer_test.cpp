/*
 * Checks isSoftwareRasterizer against a table of renderer strings and prints the string of a row
 * that fails.
 */
#include <gtest/gtest.h>

#include "engine/render/window.hpp"

namespace {

TEST(SoftwareRasterizer, KnownByTheDriversRendererString) {
    struct Case {
        const char* renderer;
        bool software;
    };
    // One hardware row also names LLVM and another Mesa, so neither word alone may decide;
    // LLVMPIPE in capitals must still match.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI swrast", true},
        {"Software Rasterizer", true},
        {"LLVMPIPE (LLVM 12.0.0, 128 bits)", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::isSoftwareRasterizer(c.renderer), c.software) << c.renderer;
}

}  // namespace
