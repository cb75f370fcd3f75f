// Archives: discovery, the index reader's rules, entry lookup, and the
// patch folders on disk and inside archives.
#include "foundationFixture.h"

#include "framework/zukDataFileTables.h"
#include "tools/writers/qzaBuilder.h"

#include <filesystem>

namespace {

using Archive = FoundationTest;

std::string contentOf(const std::string& name) {
    const int32_t handle = DataFileOpen(name);
    if (handle < 1) {
        return "<none>";
    }
    char chunk[256];
    const int32_t got = DataFileRead(handle, chunk, sizeof chunk);
    DataFileClose(handle);
    return std::string(chunk, static_cast<size_t>(got));
}

TEST_F(Archive, FirstArchiveByUpperCasedNameServesASharedName) {
    // Byte order would put "B.QZA" before "a.qza"; upper-cased, A comes first.
    folders.writeFile("B.QZA", QzaBuilder().add("BIN\\X.BMP", "from B").build());
    // The same name twice in one archive: the entry added first is the one served.
    folders.writeFile("a.qza",
                      QzaBuilder().add("BIN\\X.BMP", "from a").add("BIN\\X.BMP", "second").build());
    start();
    EXPECT_EQ(contentOf("Bin\\x.bmp"), "from a");
}

TEST_F(Archive, NamesMatchInAnyCaseAndWithEitherSeparator) {
    folders.writeFile("Mixed.Qza", QzaBuilder()
                                       .add("Bin\\Menus\\Logo.bmp", "back")
                                       .add("bin/sounds/Hit.wav", "slash")
                                       .build());
    start();
    const struct {
        const char* name;
        const char* content;
    } cases[] = {{"BIN\\MENUS\\LOGO.BMP", "back"}, {"bin\\menus\\logo.bmp", "back"},
                 {"Bin/Menus/Logo.bmp", "back"},   {"BIN\\SOUNDS\\HIT.WAV", "slash"},
                 {"bin/Sounds\\hit.WAV", "slash"}, {"bin\\menus", "<none>"}};
    for (const auto& c : cases) {
        EXPECT_EQ(contentOf(c.name), c.content) << c.name;
        EXPECT_EQ(DataFileExists(c.name), std::string(c.content) != "<none>") << c.name;
    }
}

// The high byte of the version decides: 0x01FF still counts and 0x0200 does not. 0xFF01 would be
// negative as a signed 16-bit number, so it also shows that the version is not accepted merely for
// being below a signed limit. The magic must match in case and in all five letters.
TEST_F(Archive, HeaderRulesDecideWhetherAnArchiveCounts) {
    const struct {
        const char* magic;
        uint16_t version;
        bool counts;
    } cases[] = {{"QZARC", 0x0000, true},  {"QZARC", 0x01FF, true},  {"QZARC", 0x0100, true},
                 {"QZARC", 0x0200, false}, {"QZARC", 0xFF01, false}, {"qzarc", 0x0001, false},
                 {"QZARX", 0x0001, false}};
    int index = 0;
    for (const auto& c : cases) {
        // Each archive holds one entry with a name of its own, so finding that name tells whether
        // this archive was accepted.
        const std::string entry = "entry" + std::to_string(index++);
        folders.writeFile(entry + ".qza",
                          QzaBuilder().magic(c.magic).version(c.version).add(entry, "x").build());
    }
    start();
    index = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(DataFileExists("entry" + std::to_string(index++)), c.counts)
            << c.magic << " " << c.version;
    }
}

TEST_F(Archive, IndexCutShortKeepsTheCompleteEntries) {
    QzaBuilder builder;
    for (const char* name : {"one", "two", "three", "four", "five"}) {
        builder.add(name, name);
    }
    // Cuts the file four bytes into the header of the third entry. Reading this index stops there,
    // but the entries before it stay and the next archive is still read.
    builder.truncate(builder.headerOffset(2) + 4);
    folders.writeFile("cut.qza", builder.build());
    folders.writeFile("other.qza", QzaBuilder().add("safe", "yes").build());
    start();
    EXPECT_TRUE(DataFileExists("one"));
    EXPECT_TRUE(DataFileExists("two"));
    EXPECT_FALSE(DataFileExists("three"));
    EXPECT_EQ(contentOf("safe"), "yes");
}

TEST_F(Archive, CountIsSignedAndBoundsTheEntries) {
    // Read as unsigned, a count of -1 would be a large number and let the entry in.
    folders.writeFile("neg.qza", QzaBuilder().add("negative", "x").count(-1).build());
    folders.writeFile("few.qza", QzaBuilder().add("kept", "x").add("beyond", "y").count(1).build());
    // The length is given because the text contains zero bytes. The file ends after nine bytes,
    // before any entry, and must add nothing.
    folders.writeFile("short.qza", std::string("QZARC\x01\x00\x05\x00", 9));
    start();
    EXPECT_FALSE(DataFileExists("negative"));
    EXPECT_TRUE(DataFileExists("kept"));
    EXPECT_FALSE(DataFileExists("beyond"));
}

TEST_F(Archive, ExtraHeaderBytesAreSkippedAndEmptyNamesAllowed) {
    qzaEntry twelve;
    twelve.name = "twelve";
    twelve.bytes = "12";
    twelve.headerLength = 12;
    qzaEntry nine;
    nine.name = "nine";
    nine.bytes = "9";
    // The extra length is the header length less 10, kept in one byte: 12 gives 2 extra bytes, and
    // 9 gives -1, which becomes 255. Finding the entries that follow shows that the reader skipped
    // exactly that many.
    nine.headerLength = 9; // wraps to 255 extra bytes
    qzaEntry empty;
    empty.bytes = "nameless";
    folders.writeFile("h.qza",
                      QzaBuilder().add(twelve).add(nine).add(empty).add("last", "L").build());
    start();
    EXPECT_EQ(contentOf("twelve"), "12");
    EXPECT_EQ(contentOf("nine"), "9");
    EXPECT_EQ(contentOf("last"), "L");
    // Positions count from 0, so the third entry added is number 2.
    EXPECT_EQ(DataFileArchiveFindEntry(""), 2);
}

TEST_F(Archive, EntriesBeyondTwoGigabytesAreLeftOut) {
    // An entry is dropped if its offset, its size or their sum exceeds 0x7FFFFFFF. The case "end"
    // has both values in range, but they add up to 0x80000010. In "maxoffset" the sum does not
    // even fit 32 bits, so it must not be taken for a small one.
    const struct {
        const char* name;
        uint32_t offset;
        uint32_t size;
    } cases[] = {{"offset", 0x80000000u, 1},
                 {"size", 100, 0x80000000u},
                 {"end", 0x7FFFFFF0u, 0x20},
                 {"maxoffset", 0xFFFFFFFFu, 0xFFFFFFFFu}};
    QzaBuilder builder;
    for (const auto& c : cases) {
        qzaEntry entry;
        entry.name = c.name;
        entry.offset = c.offset;
        entry.size = c.size;
        builder.add(entry);
    }
    qzaEntry edge;
    edge.name = "edge";
    edge.offset = 0x7FFFFFFEu;
    edge.size = 1;
    // A valid entry after the dropped ones shows that leaving them out does not end the reading of
    // the index.
    builder.add(edge).add("good", "fine");
    folders.writeFile("big.qza", builder.build());
    start();
    for (const auto& c : cases) {
        EXPECT_FALSE(DataFileExists(c.name)) << c.name;
    }
    // Ends exactly at 2^31 - 1: kept, and reading it past the file's end
    // gives nothing rather than spinning.
    const int32_t handle = DataFileOpen("edge");
    ASSERT_GT(handle, 0);
    char out[4];
    EXPECT_EQ(DataFileRead(handle, out, 4), 0);
    EXPECT_TRUE(DataFileEof(handle));
    DataFileClose(handle);
    EXPECT_EQ(contentOf("good"), "fine");
}

TEST_F(Archive, VanishedArchiveFallsBackToTheDisk) {
    folders.writeFile("gone.qza", QzaBuilder().add("x.txt", "packed").build());
    folders.writeFile("x.txt", "loose");
    start();
    // The index from start still lists the entry, so the failure only appears when the archive
    // itself is to be opened.
    std::filesystem::remove(folders.programFolder() + "gone.qza");
    EXPECT_EQ(contentOf("x.txt"), "loose");
    EXPECT_EQ(DataFileArchiveOpenEntry("x.txt"), 0);
}

TEST_F(Archive, ArchivesAddedAfterStartAreNotSeen) {
    start();
    folders.writeFile("late.qza", QzaBuilder().add("late", "x").build());
    EXPECT_FALSE(DataFileExists("late"));
}

// The highest patch number wins, wherever the patch is kept: x.bmp is in patches 1, 2 and 10 and
// comes from 10 on disk, while y.bmp is in 1 and 2 and comes from 2 in the archive. The resolved
// name has the patch folder in upper case and the rest as the caller wrote it.
TEST_F(Archive, PatchListOrdersByNumberAcrossDiskAndArchives) {
    for (const char* patch : {"Patch000001", "Patch000010"}) {
        folders.writeFile(std::string(patch) + "/Bin/x.bmp", patch);
    }
    folders.writeFile("p.qza", QzaBuilder()
                                   .add("PATCH000002\\BIN\\X.BMP", "PATCH000002")
                                   .add("PATCH000002\\BIN\\Y.BMP", "PATCH000002 y")
                                   .add("patch000003/bin/z.bmp", "slashes")
                                   .build());
    folders.writeFile("Patch000001/Bin/y.bmp", "Patch000001 y");
    folders.writeFile("Patch000001/only.bmp", "one");
    start();
    std::string resolved;
    DataFilePatchResolve("Bin\\x.bmp", resolved);
    EXPECT_EQ(resolved, "PATCH000010\\Bin\\x.bmp");
    EXPECT_EQ(contentOf("Bin\\x.bmp"), "Patch000010");
    DataFilePatchResolve("Bin\\y.bmp", resolved);
    EXPECT_EQ(resolved, "PATCH000002\\Bin\\y.bmp");
    EXPECT_EQ(contentOf("Bin\\y.bmp"), "PATCH000002 y");
    EXPECT_EQ(contentOf("Bin\\z.bmp"), "slashes");
    EXPECT_TRUE(DataFileExists("only.bmp"));
    // A name that no patch holds comes back unchanged.
    DataFilePatchResolve("Bin\\none.bmp", resolved);
    EXPECT_EQ(resolved, "Bin\\none.bmp");
}

TEST_F(Archive, MalformedPatchNamesAreIgnored) {
    // A patch folder needs exactly six digits and a number above zero. The names with a sign have
    // six characters that a number parser would accept as 1 or -1, so the digits have to be
    // checked one by one.
    for (const char* patch : {"Patch0001", "Patch000000", "PatchABCDEF", "Patch-00001",
                              "Patch0000001", "Patch+00001"}) {
        folders.writeFile(std::string(patch) + "/x.txt", patch);
    }
    folders.writeFile("x.txt", "base");
    folders.writeFile(
        "p.qza",
        QzaBuilder().add("PATCH000000\\X.TXT", "zero").add("PATCH00000X\\X.TXT", "x").build());
    start();
    EXPECT_EQ(contentOf("x.txt"), "base");
}

// The path below the patch folder is matched without regard to case as well, and the patched file
// comes before the one in the base folder.
TEST_F(Archive, PatchFolderNameIsCaseBlindOnDisk) {
    folders.writeFile("pAtCh000004/Sub/File.txt", "patched");
    folders.writeFile("Sub/File.txt", "base");
    start();
    EXPECT_EQ(contentOf("SUB\\FILE.TXT"), "patched");
}

} // namespace
