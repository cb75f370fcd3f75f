// Data files: lookup order, buffered reading, seeking, lines, handles,
// memory copies, existence and the library search.
#include "foundationFixture.h"

#include "framework/zukDataFileTables.h"
#include "platform/platformLibrary.h"
#include "tools/writers/qzaBuilder.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace {

using DataFile = FoundationTest;

// Reads a file with the standard streams and not with the data file unit, so the expected bytes do
// not come from the code being tested. Binary mode keeps CR and LF as they are. A missing or empty
// file gives an empty string.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Letters that step by 7 through the alphabet: a, h, o, v, c and so on. 7 and 26 share no factor,
// so the run repeats after 26 bytes. A read off by 4096 would still show, as 4096 is not a
// multiple of 26.
std::string pattern(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>('a' + (i * 7) % 26);
    }
    return bytes;
}

// Each source holds different text under the same name, so the bytes read tell which source
// answered. The archive stores its names in capitals while the test asks in mixed case, so archive
// names must match without regard to case.
TEST_F(DataFile, LookupPrefersMemoryCopyThenArchiveThenDisk) {
    folders.writeFile("Bin/x.bmp", "disk");
    folders.writeFile("Bin/y.bmp", "disk y");
    folders.writeFile("Bin/z.bmp", "disk z");
    folders.writeFile(
        "data.qza",
        QzaBuilder().add("BIN\\X.BMP", "archive").add("BIN\\Y.BMP", "archive y").build());
    start({"-startinfo"});
    // With this on, opening a file from disk leaves a line in the log, which gives a second sign
    // of the source besides the bytes.
    DataFileSetLogSource(true);

    int32_t handle = DataFileOpen("Bin\\y.bmp");
    EXPECT_EQ(readAll(handle), "archive y");
    DataFileClose(handle);
    // Must come before z.bmp is opened: that open writes the same phrase, and the log text is
    // searched as a whole.
    EXPECT_EQ(logText().find("read from disk"), std::string::npos);

    handle = DataFileOpen("Bin\\z.bmp");
    EXPECT_EQ(readAll(handle), "disk z");
    DataFileClose(handle);
    EXPECT_NE(logText().find("File \"Bin\\z.bmp\" read from disk.\r\n"), std::string::npos);

    // The copy is made from the archive; with the archive gone the name
    // would fall through to the disk, so "archive" can only be the copy.
    ASSERT_TRUE(DataFileMemoryLoad("Bin\\x.bmp"));
    std::filesystem::remove(folders.programFolder() + "data.qza");
    handle = DataFileOpen("Bin\\x.bmp");
    EXPECT_EQ(readAll(handle), "archive");
    DataFileClose(handle);
    // Dropping the copy sends the next open down the order again. The archive is already deleted,
    // so the name reaches the disk file without a restart of the unit.
    DataFileMemoryUnload("Bin\\x.bmp");
    handle = DataFileOpen("Bin\\x.bmp");
    EXPECT_EQ(readAll(handle), "disk");
    DataFileClose(handle);
}

// 0 is the answer for a name that cannot be opened, so no open file may get it as a handle. An
// empty name counts as missing too and must not open the program folder itself.
TEST_F(DataFile, MissingNamesOpenNothing) {
    start();
    EXPECT_EQ(DataFileOpen("missing.txt"), 0);
    EXPECT_FALSE(DataFileMemoryLoad("missing.txt"));
    EXPECT_EQ(DataFileOpen(""), 0);
}

// A drive letter, two leading separators of either kind or one leading forward slash make a name
// absolute. A single leading backslash does not, so "\x.bmp" is still relative, while "/" alone is
// absolute.
TEST_F(DataFile, AbsoluteNames) {
    const struct {
        const char* name;
        bool absolute;
    } cases[] = {{"C:\\x.bmp", true}, {"\\\\server\\share\\x.bmp", true},
                 {"//x.bmp", true},   {"/tmp/x.bmp", true},
                 {"\\x.bmp", false},  {"Bin\\x.bmp", false},
                 {"x", false},        {"", false},
                 {"/", true}};
    for (const auto& c : cases) {
        EXPECT_EQ(DataFileIsAbsolutePath(c.name), c.absolute) << c.name;
    }
}

TEST_F(DataFile, AbsoluteNameIsUsedUnchanged) {
    // The file lies beside the program folder, not in it. Putting the program folder in front of
    // the name would miss it.
    folders.writeFile(folders.root() + "elsewhere/file.txt", "outside");
    start();
    const int32_t handle = DataFileOpen(folders.root() + "elsewhere/file.txt");
    EXPECT_EQ(readAll(handle), "outside");
    DataFileClose(handle);
}

TEST_F(DataFile, CaseBlindBackslashNamesFindTheDiskFile) {
    folders.writeFile("Bin/Menus/Scripts/mainmenu.vmc", "menu");
    start();
    // The two folders above Scripts, Scripts itself and the file name all differ in case from the
    // disk, so each part of the path has to be matched on its own.
    const int32_t handle = DataFileOpen("BIN\\menus\\SCRIPTS\\MainMenu.VMC");
    EXPECT_EQ(readAll(handle), "menu");
    DataFileClose(handle);
    EXPECT_TRUE(DataFileExists("bin\\menus\\scripts\\MAINMENU.vmc"));
}

// Names that differ only in case can stand side by side on Linux: the exact
// name wins, else the first in byte order, whatever order the folder lists.
TEST_F(DataFile, OfNamesDifferingOnlyInCaseTheExactThenTheLowestWins) {
    // Each file holds its own name, with "upper " in front for those under SFX, so the content
    // read shows which folder and which file were picked. They are created in an order that is not
    // byte order.
    for (const char* name : {"sound.wav", "Sound.wav", "SOUND.wav", "sound.WAV", "souND.wav"}) {
        folders.writeFile(std::string("Sfx/") + name, name);
        folders.writeFile(std::string("SFX/") + name, std::string("upper ") + name);
    }
    start();
    struct pickCase {
        const char* asked;
        const char* read;
    };
    // Capitals sort before small letters in byte order. "sfx" has no exact folder, so SFX wins
    // over Sfx, and inside it "sound.wav" matches exactly. For "SoUnD.wav" nothing is exact, so
    // SOUND.wav, the lowest, is read. The choice is made afresh for each part of the path.
    for (auto c : {pickCase{"Sfx\\Sound.wav", "Sound.wav"},
                   {"Sfx\\sound.WAV", "sound.WAV"},
                   {"Sfx\\SOUND.WAV", "SOUND.wav"},
                   {"sfx\\sound.wav", "upper sound.wav"},
                   {"sfx\\SoUnD.wav", "upper SOUND.wav"}}) {
        const int32_t handle = DataFileOpen(c.asked);
        EXPECT_EQ(readAll(handle), c.read) << c.asked;
        DataFileClose(handle);
    }
}

// The entry sits between two others, so a wrong start or a read past its end would bring in bytes
// of "first" or "after". Its 4097 bytes are one more than 4096, which leaves a single byte over
// when data moves in blocks of that size.
TEST_F(DataFile, ArchiveEntryReadInOneCallAcrossTheBuffer) {
    const std::string big = pattern(4097);
    folders.writeFile(
        "a.qza", QzaBuilder().add("first", "xyz").add("big", big).add("after", "tail").build());
    start();
    const int32_t handle = DataFileOpen("BIG");
    std::string out(5000, '\0');
    EXPECT_EQ(DataFileRead(handle, out.data(), 4097), 4097);
    EXPECT_EQ(out.substr(0, 4097), big);
    // The end is reported as soon as the last byte has been handed out; no failed read is needed
    // first.
    EXPECT_TRUE(DataFileEof(handle));
    EXPECT_EQ(DataFileRead(handle, out.data(), 10), 0);

    ASSERT_TRUE(DataFileSeek(handle, 4090));
    // From 4090 to the end at 4097 there are 7 bytes. The other 93 asked for must not be filled
    // from the entry that follows.
    EXPECT_EQ(DataFileRead(handle, out.data(), 100), 7);
    EXPECT_EQ(out.substr(0, 7), big.substr(4090));
    DataFileClose(handle);
}

// 20000 bytes in which no short run repeats.
std::string scrambled() {
    std::string bytes(20000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        // The low byte of i * 131 repeats every 256 bytes; the XOR with the block number makes the
        // blocks differ. Byte 0 is 0 and byte 256 is 1, byte 1 is 131 and byte 257 is 130. Data
        // taken from the wrong block therefore shows.
        bytes[i] = static_cast<char>((i * 131) ^ (i >> 8));
    }
    return bytes;
}

// Small reads are served from the buffer and large ones past it; a mix of
// both must give the bytes in order from disk and from an archive entry.
TEST_F(DataFile, SmallAndLargeReadsMixedKeepTheBytesInOrder) {
    const std::string bytes = scrambled();
    folders.writeFile("mixed.bin", bytes);
    folders.writeFile("m.qza", QzaBuilder().add("entry", bytes).add("after", "tail").build());
    start();
    for (const char* name : {"mixed.bin", "ENTRY"}) {
        SCOPED_TRACE(name);
        const int32_t handle = DataFileOpen(name);
        std::string got;
        // The sizes add up to 19147 and change between small and large, so bytes left in the
        // buffer by a small read must be used up before a large read goes on from there.
        for (int32_t count : {3, 9000, 1, 2047, 4096, 4000}) {
            std::string out(static_cast<size_t>(count), '\0');
            ASSERT_EQ(DataFileRead(handle, out.data(), count), count);
            got += out;
            // The position counts the bytes handed to the caller, not those already fetched into
            // the buffer.
            EXPECT_EQ(DataFileTell(handle), static_cast<int32_t>(got.size()));
        }
        std::string rest(5000, '\0');
        // Only 853 of the 20000 bytes are left, so a request for 5000 comes back short and the
        // string has to be trimmed before it is compared.
        EXPECT_EQ(DataFileRead(handle, rest.data(), 5000),
                  20000 - static_cast<int32_t>(got.size()));
        EXPECT_TRUE(DataFileEof(handle));
        got += rest.substr(0, bytes.size() - got.size());
        EXPECT_EQ(got, bytes);
        DataFileClose(handle);
    }
}

// Seeks back and forth near the position, some answered from the buffer,
// after small reads and after large ones that bypass it.
TEST_F(DataFile, SeeksNearThePositionGiveTheBytesThere) {
    const std::string bytes = scrambled();
    folders.writeFile("seek.bin", bytes);
    folders.writeFile("s.qza", QzaBuilder().add("entry", bytes).add("after", "tail").build());
    start();
    // Read count bytes, then seek to the position plus move and read 10.
    struct seekCase {
        int32_t count;
        int32_t move;
    };
    // The moves are counted from the position after the read. Starting at 0, the first step reads
    // 10, goes back to 0 and reads 10 again; the second reads to 20, goes back to 17 and ends at
    // 27. The position never leaves the 20000 bytes, so every read is expected to be full.
    const seekCase steps[] = {{10, -10}, {10, -3},   {5000, -2}, {5000, -4999}, {1, 100},
                              {2, 4000}, {3, -5000}, {9000, -5}, {20, -20}};
    for (const char* name : {"seek.bin", "ENTRY"}) {
        SCOPED_TRACE(name);
        const int32_t handle = DataFileOpen(name);
        int32_t at = 0;
        for (const seekCase& step : steps) {
            std::string out(static_cast<size_t>(step.count), '\0');
            ASSERT_EQ(DataFileRead(handle, out.data(), step.count), step.count);
            EXPECT_EQ(out, bytes.substr(static_cast<size_t>(at), out.size())) << at;
            at += step.count + step.move;
            ASSERT_TRUE(DataFileSeek(handle, at));
            std::string ten(10, '\0');
            ASSERT_EQ(DataFileRead(handle, ten.data(), 10), 10);
            EXPECT_EQ(ten, bytes.substr(static_cast<size_t>(at), 10)) << at;
            // The check itself reads 10 bytes, so the expected position has to move with it before
            // the next step.
            at += 10;
        }
        DataFileClose(handle);
    }
}

// Both handles draw on one archive file, so each must keep its own position. One entry is letters
// in a pattern and the other all Q, so bytes that went to the wrong handle are plain to see.
TEST_F(DataFile, TwoEntriesOfOneArchiveReadInterleaved) {
    const std::string one = pattern(9000);
    const std::string two = std::string(9000, 'Q');
    folders.writeFile("a.qza", QzaBuilder().add("one", one).add("two", two).build());
    start();
    const int32_t first = DataFileOpen("one");
    const int32_t second = DataFileOpen("two");
    std::string a;
    std::string b;
    char chunk[700];
    // 9000 bytes in chunks of 700 take 13 rounds: twelve full ones make 8400 and the last gives
    // 600.
    for (int i = 0; i < 13; ++i) {
        const int32_t gotA = DataFileRead(first, chunk, sizeof chunk);
        a.append(chunk, static_cast<size_t>(gotA));
        const int32_t gotB = DataFileRead(second, chunk, sizeof chunk);
        b.append(chunk, static_cast<size_t>(gotB));
    }
    EXPECT_EQ(a, one);
    EXPECT_EQ(b, two);
    DataFileClose(first);
    // The shared archive file stays open for the remaining user.
    ASSERT_TRUE(DataFileSeek(second, 8999));
    EXPECT_EQ(readAll(second), "Q");
    DataFileClose(second);
    // Both users are closed by now, so this open has to bring the archive file back into use.
    const int32_t again = DataFileOpen("one");
    EXPECT_EQ(readAll(again), one);
    DataFileClose(again);
}

// The text after the last CR counts as a line even when it is empty, so "a\rb\r" gives "a", "b"
// and "", and an empty file gives one empty line. In "a\n\nb" the line feeds vanish and the
// letters join to "ab".
TEST_F(DataFile, ReadLineEndsAtCarriageReturnsAndDropsLineFeeds) {
    const struct {
        const char* bytes;
        std::vector<std::string> lines;
    } cases[] = {{"a\r\nb", {"a", "b", ""}},
                 {"a\n\nb", {"ab", ""}},
                 {"a\rb\r", {"a", "b", ""}},
                 {"", {""}},
                 {"\r\r", {"", "", ""}}};
    start();
    for (const auto& c : cases) {
        folders.writeFile("lines.txt", c.bytes);
        const int32_t handle = DataFileOpen("lines.txt");
        for (const std::string& expected : c.lines) {
            // Old text in the string shows that the line replaces it and is not added to it, also
            // when the line is empty.
            std::string line = "junk";
            DataFileReadLine(handle, line);
            EXPECT_EQ(line, expected) << c.bytes;
        }
        EXPECT_TRUE(DataFileEof(handle));
        DataFileClose(handle);
    }
}

TEST_F(DataFile, SeekPastTheEndIsAcceptedNegativeIsRefused) {
    folders.writeFile("f.txt", "0123456789");
    folders.writeFile("f.qza", QzaBuilder().add("e.txt", "0123456789").build());
    start();
    // Written after the start, as a loose file is looked up when it is opened or loaded. The three
    // names cover disk, archive and memory copy, which must behave alike.
    folders.writeFile("m.txt", "0123456789");
    ASSERT_TRUE(DataFileMemoryLoad("m.txt"));
    for (const char* name : {"f.txt", "e.txt", "m.txt"}) {
        const int32_t handle = DataFileOpen(name);
        char out[4] = {};
        ASSERT_TRUE(DataFileSeek(handle, 3)) << name;
        EXPECT_EQ(DataFileRead(handle, out, 2), 2);
        EXPECT_EQ(std::string(out, 2), "34");

        EXPECT_FALSE(DataFileSeek(handle, -1)) << name;
        // Seeking to 3 and reading 2 left the position at 5. A refused seek must not move it, so
        // the next byte read is '5'.
        EXPECT_EQ(DataFileTell(handle), 5) << name;
        EXPECT_EQ(DataFileRead(handle, out, 1), 1);
        EXPECT_EQ(out[0], '5');
        EXPECT_EQ(DataFileRead(handle, out, 0), 0);
        // A count of zero or less reads nothing and moves nothing, so the position stays at 6.
        EXPECT_EQ(DataFileRead(handle, out, -4), 0);
        EXPECT_EQ(DataFileTell(handle), 6) << name;

        // Past the end, reads give nothing and the end is reported, but the size stays 10: a seek
        // does not make the file longer.
        EXPECT_TRUE(DataFileSeek(handle, 1000)) << name;
        EXPECT_EQ(DataFileRead(handle, out, 4), 0) << name;
        EXPECT_TRUE(DataFileEof(handle)) << name;
        EXPECT_EQ(DataFileSize(handle), 10);
        DataFileClose(handle);
    }
}

TEST_F(DataFile, InvalidHandlesGiveNeutralResults) {
    folders.writeFile("f.txt", "abc");
    start();
    const int32_t closed = DataFileOpen("f.txt");
    DataFileClose(closed);
    // Zero, a negative number, a handle already closed and one never given out take the same path.
    // Callers may therefore skip the check after a failed open. -1 as a position keeps a bad
    // handle apart from the start of a file.
    for (int32_t handle : {0, -3, closed, 999}) {
        char out[4];
        std::string line = "junk";
        EXPECT_EQ(DataFileTell(handle), -1);
        EXPECT_EQ(DataFileSize(handle), 0);
        EXPECT_TRUE(DataFileEof(handle));
        EXPECT_EQ(DataFileRead(handle, out, 4), 0);
        EXPECT_FALSE(DataFileReadExact(handle, out, 1));
        EXPECT_FALSE(DataFileSeek(handle, 0));
        DataFileReadLine(handle, line);
        EXPECT_EQ(line, "");
        DataFileClose(handle);
    }
}

// A failed open uses up no number, so the handle after the missing file is 2. Closing everything
// does not set the count back either, so the next one is 4. An old handle kept by mistake thus
// cannot come to mean another file while the unit runs.
TEST_F(DataFile, HandlesCountUpAndAreNeverReused) {
    folders.writeFile("f.txt", "abc");
    start();
    const int32_t first = DataFileOpen("f.txt");
    EXPECT_EQ(first, 1);
    DataFileClose(first);
    EXPECT_EQ(DataFileOpen("missing"), 0);
    const int32_t second = DataFileOpen("f.txt");
    const int32_t third = DataFileOpen("f.txt");
    EXPECT_EQ(second, 2);
    EXPECT_EQ(third, 3);
    DataFileCloseAll();
    EXPECT_EQ(DataFileOpen("f.txt"), 4);
}

TEST_F(DataFile, UnloadClosesReadersOfTheCopyOnly) {
    folders.writeFile("a.txt", "AAAA");
    folders.writeFile("b.txt", "BBBB");
    folders.writeFile("c.txt", "CCCC");
    start();
    ASSERT_TRUE(DataFileMemoryLoad("a.txt"));
    ASSERT_TRUE(DataFileMemoryLoad("b.txt"));
    ASSERT_TRUE(DataFileMemoryLoad("c.txt"));
    // The two readers of b.txt are not next to each other in the order of opening. Closing both
    // means going on past the first one without touching the readers of the other copies.
    const int32_t b1 = DataFileOpen("b.txt");
    const int32_t c1 = DataFileOpen("c.txt");
    const int32_t b2 = DataFileOpen("b.txt");
    const int32_t a1 = DataFileOpen("a.txt");
    char out[2];
    // Leaves this reader in the middle of its copy. Getting "CC" after the unload shows that its
    // position was kept as well as its data.
    ASSERT_EQ(DataFileRead(c1, out, 2), 2);

    DataFileMemoryUnload("b.txt");
    EXPECT_EQ(DataFileTell(b1), -1);
    EXPECT_EQ(DataFileTell(b2), -1);
    EXPECT_EQ(readAll(c1), "CC");
    EXPECT_EQ(readAll(a1), "AAAA");
    const int32_t c2 = DataFileOpen("c.txt");
    EXPECT_EQ(readAll(c2), "CCCC");
    // Back on disk once its copy is gone.
    folders.writeFile("b.txt", "disk");
    const int32_t b3 = DataFileOpen("b.txt");
    EXPECT_EQ(readAll(b3), "disk");
}

TEST_F(DataFile, ExistsMeansArchiveEntryOrRegularFile) {
    folders.writeFile("only.qza", QzaBuilder().add("Bin\\packed.bmp", "x").build());
    folders.writeFile("loose.bmp", "x");
    // A folder whose name looks like a file: neither the existence check nor the open may accept
    // it.
    std::filesystem::create_directories(folders.programFolder() + "Folder.bmp");
    start();
    EXPECT_TRUE(DataFileExists("BIN\\PACKED.BMP"));
    EXPECT_TRUE(DataFileExists("loose.bmp"));
    EXPECT_FALSE(DataFileExists("Folder.bmp"));
    EXPECT_EQ(DataFileOpen("Folder.bmp"), 0);
    EXPECT_FALSE(DataFileExists("nothing.bmp"));
    ASSERT_TRUE(DataFileMemoryLoad("loose.bmp"));
    std::filesystem::remove(folders.programFolder() + "loose.bmp");
    // Memory copies do not count.
    EXPECT_FALSE(DataFileExists("loose.bmp"));
}

TEST_F(DataFile, LibrarySearchUsesProgramFolderAndMapping) {
    // Plain text is enough here, since the search only asks whether the file is there and does not
    // load it.
    folders.writeFile("zukprivate.dll", "not really a library");
    start();
    EXPECT_TRUE(DataFileLibraryExists("zukprivate.dll"));
    EXPECT_FALSE(DataFileLibraryExists("zukabsent.dll"));
    EXPECT_EQ(PlatformLibraryMapName("OpenAL32.DLL"), "libopenal.so.1");
    // The library is asked for by its Windows name but found under the mapped one, and the mapping
    // ignores case.
    folders.writeFile("libopenal.so.1", "stand-in");
    EXPECT_TRUE(DataFileLibraryExists("openal32.dll"));
    // The mark wins over a file that is present, and it holds for opening as well as for the
    // search.
    PlatformLibrarySetMissing("openal32.dll", true);
    EXPECT_FALSE(DataFileLibraryExists("openal32.dll"));
    EXPECT_EQ(PlatformLibraryOpen("openal32.dll"), nullptr);
    // Taken back by hand so that it cannot carry over to another test in the same process. The
    // checks above use EXPECT, so this line is reached even when one of them fails.
    PlatformLibrarySetMissing("openal32.dll", false);
}

TEST_F(DataFile, EntryRunningPastTheArchiveEndEndsTheRead) {
    qzaEntry cut;
    cut.name = "cut.bin";
    cut.bytes = "abcdef";
    // The archive claims 100000 bytes for the entry but holds only 6, and nothing follows them.
    // The size reported is the claimed one, so it cannot be used to tell how much can be read.
    cut.size = 100000;
    folders.writeFile("a.qza", QzaBuilder().add(cut).build());
    start();
    const int32_t handle = DataFileOpen("cut.bin");
    ASSERT_GT(handle, 0);
    EXPECT_EQ(DataFileSize(handle), 100000);
    char out[64];
    EXPECT_EQ(DataFileRead(handle, out, sizeof out), 6);
    EXPECT_EQ(std::string(out, 6), "abcdef");
    // The end is reported at position 6, far below the claimed size, because the data ran out. A
    // loop that waits for the end would otherwise never finish.
    EXPECT_TRUE(DataFileEof(handle));
    EXPECT_EQ(DataFileRead(handle, out, sizeof out), 0);
    std::string line;
    DataFileReadLine(handle, line);
    EXPECT_EQ(line, "");
    // A copy must be whole, so an entry that cannot be read in full is not loaded at all.
    EXPECT_FALSE(DataFileMemoryLoad("cut.bin"));
    // A seek starts afresh and reads what there is again.
    ASSERT_TRUE(DataFileSeek(handle, 4));
    EXPECT_FALSE(DataFileEof(handle));
    // From position 4 only "ef" is left.
    EXPECT_EQ(DataFileRead(handle, out, sizeof out), 2);
    DataFileClose(handle);
}

TEST_F(DataFile, DiskFileCutShortWhileOpenEndsTheRead) {
    folders.writeFile("shrinks.bin", pattern(10000));
    start();
    const int32_t handle = DataFileOpen("shrinks.bin");
    // The file is cut after the open and before the first read. The result of 100 also means that
    // opening fetches no data ahead, as a buffer filled then would still hold bytes from past the
    // cut.
    std::filesystem::resize_file(folders.programFolder() + "shrinks.bin", 100);
    std::string out(10000, '\0');
    EXPECT_EQ(DataFileRead(handle, out.data(), 10000), 100);
    EXPECT_TRUE(DataFileEof(handle));
    DataFileClose(handle);
}

TEST_F(DataFile, DiskFileGrowingPastTwoGigabytesStopsAtTheLargestPosition) {
    folders.writeFile("grows.bin", "small");
    start();
    const int32_t handle = DataFileOpen("grows.bin");
    // Sparse: no disk space is used.
    std::filesystem::resize_file(folders.programFolder() + "grows.bin", 3ULL << 30);
    constexpr int32_t largest = std::numeric_limits<int32_t>::max();
    // Positions are 32-bit signed, so the largest is 2147483647, while the file now has 3221225472
    // bytes. From two below the limit a read of 10 may take only 2, or the position would
    // overflow.
    ASSERT_TRUE(DataFileSeek(handle, largest - 2));
    char out[10];
    EXPECT_EQ(DataFileRead(handle, out, 10), 2);
    EXPECT_EQ(DataFileTell(handle), largest);
    EXPECT_EQ(DataFileRead(handle, out, 10), 0);
    std::string line;
    // There is more data on disk, but the line reader must stop at the limit as well and leave the
    // position there.
    DataFileReadLine(handle, line);
    EXPECT_EQ(DataFileTell(handle), largest);
    EXPECT_EQ(DataFileSize(handle), largest);
    DataFileClose(handle);
}

TEST_F(DataFile, DebianTextsReadByLineAndByBlock) {
    // A CR LF text and a long LF text as Debian ships them.
    const std::string crlf = "/usr/share/doc/libxv1/copyright";
    const std::string lf = "/usr/share/common-licenses/GPL-3";
    // A missing text fails the test at once, as the checks below would mean nothing without it.
    ASSERT_TRUE(std::filesystem::exists(crlf));
    ASSERT_TRUE(std::filesystem::exists(lf));
    start();

    const std::string crlfBytes = fileBytes(crlf);
    std::vector<std::string> expected;
    std::string current;
    // Splits the text by the rule DataFileReadLine follows: CR ends a line, LF is dropped. What is
    // left after the last CR is pushed too, even if empty, so a text ending in CR LF expects one
    // more empty line.
    for (char c : crlfBytes) {
        if (c == '\r') {
            expected.push_back(current);
            current.clear();
        } else if (c != '\n') {
            current += c;
        }
    }
    expected.push_back(current);
    int32_t handle = DataFileOpen(crlf);
    ASSERT_GT(handle, 0);
    for (const std::string& line : expected) {
        std::string got;
        DataFileReadLine(handle, got);
        // Stops at the first difference, since one missed line end would put all later lines out
        // of step.
        ASSERT_EQ(got, line);
    }
    EXPECT_TRUE(DataFileEof(handle));
    DataFileClose(handle);

    handle = DataFileOpen(lf);
    EXPECT_EQ(DataFileSize(handle), static_cast<int32_t>(fileBytes(lf).size()));
    EXPECT_EQ(readAll(handle), fileBytes(lf));
    DataFileClose(handle);
    // A lone LF ends no line: the whole licence is one line.
    handle = DataFileOpen(lf);
    std::string whole;
    DataFileReadLine(handle, whole);
    std::string noLf = fileBytes(lf);
    std::erase(noLf, '\n');
    EXPECT_EQ(whole, noLf);
    DataFileClose(handle);
}

TEST_F(DataFile, UnitCanStartAgainWithFreshTables) {
    folders.writeFile("f.txt", "abc");
    start();
    EXPECT_EQ(DataFileOpen("f.txt"), 1);
    ASSERT_TRUE(DataFileMemoryLoad("f.txt"));
    // Stops with a handle open and a memory copy loaded. After the next start the count begins at
    // 1 again and the new disk text is read, so neither the handle nor the copy lived on.
    stop();
    folders.writeFile("f.txt", "new");
    start();
    const int32_t handle = DataFileOpen("f.txt");
    EXPECT_EQ(handle, 1);
    EXPECT_EQ(readAll(handle), "new");
}

} // namespace
