// Reading MAT files: valid files, run expansion, every refusal and its log line.
#include <gtest/gtest.h>

#include "framework/zukDataFile.h"
#include "framework/zukLog.h"
#include "framework/zukMat.h"
#include "framework/zukUtilities.h"
#include "tests/support/logLines.h"
#include "tests/support/testFolders.h"
#include "tools/writers/matBuilder.h"

namespace {

// Checks the MAT reader by writing file bytes to a temporary folder, opening them and comparing
// the resulting structure and the error log. A matFileSpec is turned into bytes by matFileBytes,
// saved through file() and read back by MatOpenRaw, which keeps the runs as stored, or by MatOpen,
// which expands them into cells. The tests share one fixture that starts the units before a test
// and stops them in reverse order afterwards. The folders member is constructed before SetUp and
// destroyed after TearDown, so it outlives the units that use it.
class MatTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UtilUnitInitialization();
        DataFileUnitInitialization();
        LogUnitInitialization();
        MatUnitInitialization();
    }

    void TearDown() override {
        MatUnitFinalization();
        LogUnitFinalization();
        DataFileUnitFinalization();
        UtilUnitFinalization();
    }

    // Writes to the same name on each call, so a new call replaces the previous file and its
    // result must be opened first. The returned path differs from the written one in letter case
    // and separators, so these tests also rely on the reader resolving both.
    std::string file(const std::string& bytes) const {
        folders.writeFile("Bin/Menus/Test.mat", bytes);
        return "Bin\\Menus\\test.mat";
    }
    std::string file(const matFileSpec& spec) const { return file(matFileBytes(spec)); }
    // Reads the log afresh on each call. Lines from earlier failures in the same test are still
    // there, so a loop must compare against a running total.
    std::vector<std::string> errors() const { return logErrorLines(folders.userDataFolder()); }

    TestFolders folders;
};

// A grid of 8 cells with three entries, so valid run indexes are 0 to 2. The caller's runs decide
// how the cells are filled.
matFileSpec fourByTwo(std::vector<matFileRun> runs) {
    matFileSpec spec;
    spec.width = 4;
    spec.height = 2;
    spec.entries = {{0x000000, "TRANSPARENT"}, {0xFF0000, "Red"}, {0x00FF00, "Green"}};
    spec.runs = std::move(runs);
    return spec;
}

TEST_F(MatTest, ReadsEntriesAndRunsAsStored) {
    // The raw form neither trims nor merges: 65535 is kept although the grid has 8 cells, and so
    // is the run of length 0. Read as a signed 16-bit number, 65535 would come back as -1.
    matFileSpec spec = fourByTwo({{3, 1}, {65535, 2}, {0, 0}});
    // A name of length zero and a negative colour are both legal in an entry.
    spec.entries.push_back({-1, ""});
    matRaw raw;
    MatOpenRaw(file(spec), raw);
    ASSERT_TRUE(MatRawValid(raw));
    EXPECT_EQ(raw.width, 4);
    EXPECT_EQ(raw.height, 2);
    ASSERT_EQ(raw.entries.size(), 4U);
    EXPECT_EQ(raw.entries[1].name, "Red");
    EXPECT_EQ(raw.entries[1].colour, 0xFF0000);
    EXPECT_EQ(raw.entries[3].name, "");
    EXPECT_EQ(raw.entries[3].colour, -1);
    ASSERT_EQ(raw.runs.size(), 3U);
    EXPECT_EQ(raw.runs[1].length, 65535);
    EXPECT_EQ(raw.runs[1].index, 2);
    EXPECT_TRUE(errors().empty());
}

TEST_F(MatTest, ExpandsRunsRowByRowWithOneCursor) {
    const struct {
        std::vector<matFileRun> runs;
        // Expected cells with row 0 first, so column x of row y is at y * 4 + x. The run {5, 1}
        // fills row 0 and the first cell of row 1, because a run carries on across the row end.
        std::vector<uint8_t> cells;
    } cases[] = {
        {{{3, 1}, {10, 2}}, {1, 1, 1, 2, 2, 2, 2, 2}}, // excess of the last run dropped
        {{{5, 1}}, {1, 1, 1, 1, 1, 0, 0, 0}},          // unreached cells stay region 0
        {{{2, 2}, {0, 1}, {1, 1}, {8, 2}}, {2, 2, 1, 2, 2, 2, 2, 2}}, // an empty run covers nothing
        {{{8, 1}, {4, 2}}, {1, 1, 1, 1, 1, 1, 1, 1}}, // runs past the last row dropped
        {{{65535, 2}}, {2, 2, 2, 2, 2, 2, 2, 2}},     // the length is unsigned
    };
    for (const auto& c : cases) {
        matData mat;
        MatOpen(file(fourByTwo(c.runs)), mat);
        ASSERT_TRUE(MatValid(mat));
        EXPECT_EQ(mat.width, 4);
        EXPECT_EQ(mat.height, 2);
        EXPECT_EQ(mat.entries.size(), 3U);
        EXPECT_EQ(mat.entries[2].name, "Green");
        EXPECT_EQ(mat.cells, c.cells);
    }
}

TEST_F(MatTest, FileEndingAfterItsEntriesGivesAnEmptyMatSilently) {
    matData mat;
    // A stale value, so that the zero width below proves MatOpen resets its target even when it
    // logs nothing.
    mat.width = 9;
    MatOpen(file(fourByTwo({})), mat);
    EXPECT_FALSE(MatValid(mat));
    EXPECT_EQ(mat.width, 0);
    EXPECT_TRUE(mat.entries.empty());
    EXPECT_TRUE(errors().empty());
}

// The length is the number of bytes kept: cut(good, 13) keeps offsets 0 to 12 and ends just before
// the entry count.
std::string cut(const std::string& bytes, size_t length) { return bytes.substr(0, length); }

TEST_F(MatTest, RefusesBadFilesWithOneLineEach) {
    const std::string good = matFileBytes(fourByTwo({{3, 1}}));
    // Offsets in good: signature 0, major 3, minor 4, width 5, height 9, count 13,
    // entry 1 at 14 (colour, length 15 + 4 = 18, name 19..29), entry 2 at 30.
    auto with = [](auto change) {
        // Each case starts from a fresh spec, so one change can't leak into another. The parameter
        // is auto because each lambda passed in has its own type.
        matFileSpec spec = fourByTwo({{3, 1}});
        change(spec);
        return matFileBytes(spec);
    };
    const struct {
        std::string bytes;
        std::string message;
    } cases[] = {
        {"MA", "MatOpenRaw - Unable to read mat header."},
        {with([](matFileSpec& s) { s.signature = "mat"; }),
         "MatOpenRaw - Unrecognized mat header."},
        {cut(good, 3), "MatOpenRaw - Unable to read mat major version."},
        {with([](matFileSpec& s) { s.major = 2; }),
         "MatOpenRaw - Unsupported mat major version \"2\"."},
        {cut(good, 4), "MatOpenRaw - Unable to read mat minor version."},
        {with([](matFileSpec& s) { s.minor = 1; }),
         "MatOpenRaw - Unsupported mat minor version \"1\"."},
        {cut(good, 8), "MatOpenRaw - Unable to read mat width."},
        {with([](matFileSpec& s) { s.width = 0; }), "MatOpenRaw - No mat width."},
        {cut(good, 12), "MatOpenRaw - Unable to read mat height."},
        {with([](matFileSpec& s) { s.height = 0; }), "MatOpenRaw - No mat height."},
        {cut(good, 13), "MatOpenRaw - Unable to read mat entry count."},
        {with([](matFileSpec& s) { s.entryCountOverride = 0; }), "MatOpenRaw - No mat entries."},
        {cut(good, 32), "MatOpenRaw - Unable to read mat color for entry \"2\"."},
        {cut(good, 18), "MatOpenRaw - Unable to read mat name length for entry \"1\"."},
        {cut(good, 25), "MatOpenRaw - Unable to read mat name for entry \"1\"."},
        {cut(good, good.size() - 2), "MatOpenRaw - Unable to read mat run length."},
        {cut(good, good.size() - 1), "MatOpenRaw - Unable to read mat run index."},
        {with([](matFileSpec& s) {
             // Index 3 is the first one past the three entries. The run before it is valid, so the
             // refusal comes after reading has begun to collect runs.
             s.runs.push_back({1, 3});
         }),
         "MatOpenRaw - Invalid mat run index \"3\"."},
        {with([](matFileSpec& s) { s.entryCountOverride = 4; }),
         "MatOpenRaw - Unable to read mat color for entry \"4\"."},
        // Sizes that no grid can hold are refused before anything is allocated.
        {with([](matFileSpec& s) { s.width = -4; }),
         "MatOpenRaw - Invalid mat size \"-4\" x \"2\"."},
        {with([](matFileSpec& s) { s.height = -1; }),
         "MatOpenRaw - Invalid mat size \"4\" x \"-1\"."},
        {with([](matFileSpec& s) { s.width = 8193, s.height = 8192; }),
         "MatOpenRaw - Invalid mat size \"8193\" x \"8192\"."},
        {with([](matFileSpec& s) { s.width = 65536, s.height = 65536; }),
         "MatOpenRaw - Invalid mat size \"65536\" x \"65536\"."},
    };
    int32_t count = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        matRaw raw;
        // Leftovers from an earlier read: a refused file must clear them along with whatever it
        // had read before failing.
        raw.width = 7;
        raw.runs.push_back({1, 1});
        MatOpenRaw(file(c.bytes), raw);
        EXPECT_FALSE(MatRawValid(raw));
        EXPECT_EQ(raw.width, 0);
        EXPECT_EQ(raw.height, 0);
        EXPECT_TRUE(raw.entries.empty());
        EXPECT_TRUE(raw.runs.empty());
        const std::vector<std::string> lines = errors();
        // The log grows through the loop, so the total must rise by exactly one per case. A
        // mismatch ends the test, since later counts would be off too.
        ASSERT_EQ(lines.size(), size_t(++count));
        EXPECT_EQ(lines.back(), c.message);
    }
}

// 8192 x 8192 is 67108864 cells, exactly the limit, while the refused 8193 x 8192 is 8192 cells
// over it. MatOpenRaw suffices here, as its result holds the single run and not the expanded grid.
TEST_F(MatTest, LargestAcceptedSizeIsTwoToTheTwentySixCells) {
    matFileSpec spec = fourByTwo({{1, 1}});
    spec.width = 8192;
    spec.height = 8192;
    matRaw raw;
    MatOpenRaw(file(spec), raw);
    EXPECT_TRUE(MatRawValid(raw));
    EXPECT_TRUE(errors().empty());
}

TEST_F(MatTest, MissingFileIsNamedInTheLog) {
    matData mat;
    MatOpen("Bin\\Menus\\nothing.mat", mat);
    EXPECT_FALSE(MatValid(mat));
    ASSERT_EQ(errors().size(), 1U);
    // The log repeats the path as the caller gave it, backslashes included.
    EXPECT_EQ(errors()[0], "MatOpenRaw - Unable to open \"Bin\\Menus\\nothing.mat\".");
}

TEST_F(MatTest, ValidityNeedsEveryPart) {
    matData full;
    full.entries.push_back({});
    full.width = 1;
    full.height = 1;
    full.cells.push_back(0);
    EXPECT_TRUE(MatValid(full));
    // Filled by position: entries, width, height, runs. The entries are copied, so clearing full
    // later leaves this record intact.
    matRaw fullRaw{full.entries, 1, 1, {{1, 0}}};
    EXPECT_TRUE(MatRawValid(fullRaw));
    // Takes the record by value, so each check removes one part from a complete copy and the
    // original stays valid for the next.
    const auto without = [](auto record, auto change) {
        change(record);
        return record;
    };
    EXPECT_FALSE(MatValid(without(full, [](matData& m) { m.entries.clear(); })));
    EXPECT_FALSE(MatValid(without(full, [](matData& m) { m.width = 0; })));
    EXPECT_FALSE(MatValid(without(full, [](matData& m) { m.height = 0; })));
    EXPECT_FALSE(MatValid(without(full, [](matData& m) { m.cells.clear(); })));
    EXPECT_FALSE(MatRawValid(without(fullRaw, [](matRaw& m) { m.runs.clear(); })));
    // Clearing comes last because it changes the originals that the checks above copy from.
    MatClear(full);
    MatRawClear(fullRaw);
    EXPECT_FALSE(MatValid(full));
    EXPECT_TRUE(full.cells.empty() && full.entries.empty() && full.width == 0 && full.height == 0);
    EXPECT_FALSE(MatRawValid(fullRaw));
    EXPECT_TRUE(fullRaw.runs.empty() && fullRaw.entries.empty() && fullRaw.width == 0);
}

} // namespace
