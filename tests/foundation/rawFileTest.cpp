// Raw files: buffered files by path, for writers and the index reader.
#include "foundationFixture.h"

#include <filesystem>

namespace {

using RawFile = FoundationTest;

TEST_F(RawFile, ShortFileDeliversWhatItHasAndReportsFailure) {
    folders.writeFile("six.bin", "123456");
    start();
    const int32_t raw = DataFileRawOpen(folders.programFolder() + "six.bin");
    ASSERT_GT(raw, 0);
    char out[10] = {};
    // The result tells whether the whole request was met and is not a byte count: 10 bytes asked
    // of 6 give 0, yet the 6 are in the buffer.
    EXPECT_EQ(DataFileRawRead(raw, out, 10), 0);
    EXPECT_EQ(std::string(out, 6), "123456");
    EXPECT_EQ(DataFileRawRead(raw, out, 1), 0);
    // A request for nothing succeeds even at the end of the file.
    EXPECT_EQ(DataFileRawRead(raw, out, 0), 1);
    DataFileRawClose(raw);
}

TEST_F(RawFile, WrittenBytesReadBackInSmallPieces) {
    start();
    const std::string path = folders.root() + "Shots/screen.bin";
    std::filesystem::create_directories(folders.root() + "Shots");
    std::string bytes(10000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        // The pattern repeats every 251 bytes, which fits neither the 3000-byte write nor the
        // 7-byte reads, so a lost or repeated piece shows up in the comparison.
        bytes[i] = static_cast<char>(i * 31 % 251);
    }
    const int32_t out = DataFileRawCreate(path);
    ASSERT_GT(out, 0);
    EXPECT_TRUE(DataFileRawWrite(out, bytes.data(), 3000));
    EXPECT_TRUE(DataFileRawWrite(out, bytes.data() + 3000, 7000));
    EXPECT_TRUE(DataFileRawWrite(out, bytes.data(), 0));
    DataFileRawClose(out);

    const int32_t in = DataFileRawOpen(path);
    std::string back;
    char piece[7];
    // Stops before a piece would pass the end, since a short read counts as a failure: 1428 pieces
    // make 9996 bytes and the last 4 are read separately.
    while (back.size() + sizeof piece <= bytes.size()) {
        ASSERT_EQ(DataFileRawRead(in, piece, sizeof piece), 1);
        back.append(piece, sizeof piece);
    }
    const size_t rest = bytes.size() - back.size();
    ASSERT_EQ(DataFileRawRead(in, piece, static_cast<int32_t>(rest)), 1);
    back.append(piece, rest);
    EXPECT_EQ(back, bytes);
    DataFileRawCloseAll();
    // The handle must be dead after the call that closes all, though it was never closed by
    // itself.
    EXPECT_EQ(DataFileRawRead(in, piece, 1), 0);

    // Creating an existing file empties it.
    const int32_t again = DataFileRawCreate(path);
    DataFileRawClose(again);
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

TEST_F(RawFile, FailuresAndInvalidHandles) {
    folders.writeFile(folders.root() + "blocker", "a file where a folder belongs");
    std::filesystem::create_directories(folders.root() + "folder.bin");
    start();
    // Fails because the parent in this path is a file.
    EXPECT_EQ(DataFileRawCreate(folders.root() + "blocker/x.bmp"), 0);
    EXPECT_EQ(DataFileRawOpen(folders.root() + "missing.bin"), 0);
    EXPECT_EQ(DataFileRawOpen(folders.root() + "folder.bin"), 0);
    char byte = 'x';
    // Zero, a negative number, one used up by a failed create, and one never handed out. Closing
    // them must do no harm either.
    for (int32_t handle : {0, -1, 1, 77}) {
        EXPECT_EQ(DataFileRawRead(handle, &byte, 1), 0);
        EXPECT_FALSE(DataFileRawWrite(handle, &byte, 1));
        DataFileRawClose(handle);
    }
    // Failed opens used up 1 to 3; raw and data-file numbers are apart.
    const int32_t raw = DataFileRawCreate(folders.root() + "ok.bin");
    EXPECT_EQ(raw, 4);
    // The handle is valid here, so it is the negative length that is refused.
    EXPECT_FALSE(DataFileRawWrite(raw, &byte, -1));
    folders.writeFile("f.txt", "x");
    EXPECT_EQ(DataFileOpen("f.txt"), 1);
    // A file opened for writing cannot be read.
    EXPECT_EQ(DataFileRawRead(raw, &byte, 1), 0);
}

} // namespace
