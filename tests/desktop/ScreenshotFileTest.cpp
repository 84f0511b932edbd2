/*
 * Writes a small generated picture as a PNG, decodes it again to compare the bytes, then walks the
 * file's chunks by hand to check their checksums and order. A second test gives the writer input
 * it must refuse and looks for the logged error. Both tests use the same scratch folder, so the
 * names they write there must differ.
 */
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/desktop/DesktopWindow.h"
#include "engine/core/Log.h"

namespace {

// The process id keeps test processes running side by side apart; a folder that already exists is
// no error.
std::string Scratch() {
    const std::string dir = testing::TempDir() + "screenshot-" + std::to_string(getpid());
    std::filesystem::create_directories(dir);
    return dir;
}

// An odd width (rows not a multiple of 8 bytes), every channel varying, a transparent corner.
std::vector<unsigned char> Picture(int width, int height) {
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // The second term adds 11 per pixel: byte 0 is 0, and byte 4, the second pixel's red, is 4 *
    // 37 + 11 = 159.
    for (size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = static_cast<unsigned char>((i * 37 + i / 4 * 11) & 0xff);
    rgba[3] = 0;
    return rgba;
}

TEST(ScreenshotFileTest, AFrameReadsBackPixelForPixelFromANewFolder) {
    const int width = 37, height = 21;
    const std::vector<unsigned char> rgba = Picture(width, height);
    const std::string path = Scratch() + "/nested/frame.png";
    ASSERT_TRUE(desktop::WritePng(path, rgba, width, height));
    int w = 0, h = 0, channels = 0;
    unsigned char* read = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(read, nullptr) << stbi_failure_reason();
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    // This is the file's own channel count, not the 4 asked for, so it shows that alpha was
    // stored.
    EXPECT_EQ(channels, 4);
    EXPECT_EQ(std::vector<unsigned char>(read, read + rgba.size()), rgba);
    stbi_image_free(read);

    // The chunks' checksums, which the reader above passes over and stricter viewers do not.
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    auto be = [&file](size_t at) {
        return uint32_t{file[at]} << 24 | uint32_t{file[at + 1]} << 16 | uint32_t{file[at + 2]} << 8 |
               file[at + 3];
    };
    std::string types;
    // Chunks follow the 8-byte signature and take 12 bytes besides their data. IHDR holds 13, so
    // the next one starts at 8 + 25 = 33.
    for (size_t at = 8; at + 12 <= file.size();) {
        const uint32_t size = be(at);
        // A wrong length stops the test here, before the reads below run past the end.
        ASSERT_LE(at + 12 + size, file.size());
        types +=
            std::string(file.begin() + static_cast<long>(at + 4), file.begin() + static_cast<long>(at + 8)) +
            " ";
        // The checksum covers type and data but not the length field, hence size + 4 bytes.
        EXPECT_EQ(be(at + 8 + size), crc32(0, file.data() + at + 4, size + 4)) << types;
        at += 12 + size;
    }
    EXPECT_EQ(types, "IHDR IDAT IEND ");
}

TEST(ScreenshotFileTest, WhatCannotBeWrittenIsRefusedAndLogged) {
    const std::string dir = Scratch();
    // The temporary stream closes with the statement, leaving a plain file where the last case
    // needs a folder.
    std::ofstream(dir + "/file") << "x";
    struct Case {
        const char* name;
        std::string path;
        size_t bytes;
        int width, height;
    };
    const std::vector<Case> cases = {
        {"too few bytes for the size", dir + "/short.png", 4 * 4 * 3 - 1, 4, 3},
        {"no size", dir + "/empty.png", 0, 0, 0},
        {"a folder that is a file", dir + "/file/frame.png", 4 * 4 * 3, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        EXPECT_FALSE(desktop::WritePng(c.path, std::vector<unsigned char>(c.bytes, 7), c.width, c.height));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Screenshot: cannot write \"" + c.path + "\""));
    }
}

}  // namespace
