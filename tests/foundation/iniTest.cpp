// Settings: the INI engine's profile-string rules, which copy is read and
// written, typed values, and outside files read as settings.
#include "foundationFixture.h"

#include "framework/zukIni.h"
#include "platform/platformIni.h"

#include <chrono>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Adds the settings unit on top of the foundation units. Tests that call only the PlatformIni
// functions pass their own paths and do not start any unit.
class Ini : public FoundationTest {
  protected:
    void startIni(const std::vector<std::string>& arguments = {}) {
        start(arguments);
        IniUnitInitialization();
    }

    // Runs before the base destructor, so the settings unit ends while the log, data file and
    // utility units are still up. It also runs for tests that never called startIni, so
    // finalization has to work without a start.
    ~Ini() override { IniUnitFinalization(); }

    // The user's settings file. The one beside the program is reached by the bare name
    // "settings.ini", as that is taken from the program folder.
    std::string userCopy() const { return folders.userDataFolder() + "settings.ini"; }
};

TEST_F(Ini, EngineReadsWithProfileStringRules) {
    const std::string path = folders.root() + "rules.ini";
    folders.writeFile(path, "top=outside\n"
                            " [ Video ] \r\n"
                            "  Width  =  800  \r\n"
                            "width=900\n"
                            "Quoted=\"  spaced  \"\r\n"
                            "Single='x'\n"
                            "Half=\"open\n"
                            "Empty=\r\n"
                            "no equals here\n"
                            "[video]\n"
                            "Height=600\n"
                            "[Other]\n"
                            "Width=1\n");
    // The first match wins, for sections as for keys: Width is 800 and not 900, and Height is not
    // found because it stands under a second [video]. Quotes go only in pairs, so "open keeps its
    // one. Spaces around names and values are trimmed, but those inside quotes stay.
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {{"VIDEO", "WIDTH", "800"},
                 {"Video", "Quoted", "  spaced  "},
                 {"Video", "Single", "x"},
                 {"Video", "Half", "\"open"},
                 {"Video", "Empty", ""},
                 {"Video", "Height", "dflt"},
                 {"other", "width", "1"},
                 {"Video", "top", "dflt"},
                 {"Missing", "Width", "dflt"},
                 {" Video ", " Width ", "800"},
                 {"Video", "no equals here", "dflt"}};
    for (const auto& c : cases) {
        EXPECT_EQ(PlatformIniRead(path, c.section, c.key, "dflt"), c.value)
            << c.section << "/" << c.key;
    }
    EXPECT_EQ(PlatformIniRead(folders.root() + "absent.ini", "Video", "Width", "dflt"), "dflt");
    folders.writeFile(path, "[Long]\nvalue=" + std::string(3000, 'v') + "\n");
    // A value is cut at 2047 characters, so the last 953 of these 3000 are lost to the reader.
    EXPECT_EQ(PlatformIniRead(path, "Long", "value", ""), std::string(2047, 'v'));
}

TEST_F(Ini, EngineWritesInPlaceAndKeepsOtherLines) {
    const std::string path = folders.root() + "write.ini";
    folders.writeFile(
        path,
        "; comment\n[Video]\nWidth=800\n\n# kept as is\r\nHeight=600\n\n[Audio]\nMaster Volume=50");
    // A changed line is written whole, with the key as the caller spells it and CR LF at the end.
    // The section header and all other lines keep their bytes.
    ASSERT_TRUE(PlatformIniWrite(path, "VIDEO", "width", "1024"));
    // A new key goes after the last line of the section that is not blank, so BPP lands under
    // Height and the blank line before [Audio] stays where it was.
    ASSERT_TRUE(PlatformIniWrite(path, "Video", "BPP", "32"));
    // The file's last line has no line end. It must get one first, or the new key would be joined
    // to "Master Volume=50".
    ASSERT_TRUE(PlatformIniWrite(path, "Audio", "Music Volume", "70"));
    ASSERT_TRUE(PlatformIniWrite(path, "Input Control Set Menu", "Action Count", "2"));
    EXPECT_EQ(folders.readFile(path),
              "; comment\n[Video]\nwidth=1024\r\n\n# kept as is\r\nHeight=600\nBPP=32\r\n\n"
              "[Audio]\nMaster Volume=50\r\nMusic Volume=70\r\n"
              "[Input Control Set Menu]\r\nAction Count=2\r\n");
    EXPECT_EQ(PlatformIniRead(path, "audio", "music volume", ""), "70");

    const std::string fresh = folders.root() + "fresh.ini";
    // A missing file is created with just the section and the key.
    ASSERT_TRUE(PlatformIniWrite(fresh, "Video", "Width", "640"));
    EXPECT_EQ(folders.readFile(fresh), "[Video]\r\nWidth=640\r\n");
}

TEST_F(Ini, SectionHeadersEndAtTheLastBracketAndNeedOne) {
    const std::string path = folders.root() + "headers.ini";
    folders.writeFile(path, "[First]\n"
                            "k=1\n"
                            "[x\n"
                            "afterOpen=2\n"
                            "[y=3\n"
                            "[a]b]\n"
                            "k=4\n"
                            "[c] tail\n"
                            "k=5\n"
                            "[ [d] ]\n"
                            "k=6\n"
                            "[]\n"
                            "k=7\n");
    // "[x" has no closing bracket and is no header, so afterOpen still belongs to First, and
    // "[y=3" is a plain key named "[y". The last bracket closes a header: "[a]b]" is "a]b", while
    // text after it, as in "[c] tail", is ignored. "[]" is a section with an empty name.
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {{"First", "afterOpen", "2"}, {"First", "[y", "3"}, {"x", "afterOpen", "-"},
                 {"a]b", "k", "4"},           {"a", "k", "-"},      {"c", "k", "5"},
                 {"c] tail", "k", "-"},       {"[d]", "k", "6"},    {"", "k", "7"}};
    for (const auto& c : cases) {
        EXPECT_EQ(PlatformIniRead(path, c.section, c.key, "-"), c.value)
            << "[" << c.section << "] " << c.key;
    }
    ASSERT_TRUE(PlatformIniWrite(path, "A]B", "added", "8"));
    // The line "[x" does not count as this section, so a proper [x] is added at the end of the
    // file.
    ASSERT_TRUE(PlatformIniWrite(path, "x", "k", "9"));
    EXPECT_EQ(folders.readFile(path), "[First]\nk=1\n[x\nafterOpen=2\n[y=3\n"
                                      "[a]b]\nk=4\nadded=8\r\n[c] tail\nk=5\n[ [d] ]\nk=6\n"
                                      "[]\nk=7\n[x]\r\nk=9\r\n");
}

TEST_F(Ini, CarriageReturnAloneEndsALine) {
    const std::string path = folders.root() + "cr.ini";
    folders.writeFile(path, "[Video]\rFullscreen=Yes\rWidth=800\r\r[Audio]\rApp Volume=5");
    EXPECT_EQ(PlatformIniRead(path, "Video", "Width", "-"), "800");
    EXPECT_EQ(PlatformIniRead(path, "Audio", "App Volume", "-"), "5");
    // Only the line written gets CR LF; the others keep their lone CR. The file then holds both
    // kinds of line end and must still split correctly.
    ASSERT_TRUE(PlatformIniWrite(path, "Video", "Fullscreen", "No"));
    ASSERT_TRUE(PlatformIniWrite(path, "Audio", "Music Volume", "6"));
    EXPECT_EQ(folders.readFile(path),
              "[Video]\rFullscreen=No\r\nWidth=800\r\r[Audio]\rApp Volume=5\r\nMusic Volume=6\r\n");
}

// The parsed file is kept between reads; what changes it on disk is seen,
// whether only its size or only its time tells.
TEST_F(Ini, KeptFileIsReadAgainWhenItChangesOnDisk) {
    const std::string path = folders.root() + "kept.ini";
    folders.writeFile(path, "[Video]\nWidth=800\n");
    EXPECT_EQ(PlatformIniRead(path, "Video", "Width", "-"), "800");
    const fs::file_time_type time = fs::last_write_time(path);
    folders.writeFile(path, "[Video]\nWidth=64\n");
    // "64" makes the file one byte shorter than "800" did. With the old time put back, the size is
    // the only sign of the change.
    fs::last_write_time(path, time);
    EXPECT_EQ(PlatformIniRead(path, "Video", "Width", "-"), "64");
    folders.writeFile(path, "[Video]\nWidth=32\n");
    // "32" is as long as "64", so now only the time tells. It is set by hand because two quick
    // writes could carry the same time.
    fs::last_write_time(path, time + std::chrono::seconds(1));
    EXPECT_EQ(PlatformIniRead(path, "Video", "Width", "-"), "32");
    // A deleted file must not be answered from the kept lines, and one created later must be read
    // again.
    fs::remove(path);
    EXPECT_EQ(PlatformIniRead(path, "Video", "Width", "-"), "-");
    folders.writeFile(path, "[Video]\nWidth=16\n");
    EXPECT_EQ(PlatformIniRead(path, "Video", "Width", "-"), "16");
}

// What the kept lines say after a write is what the file says when read
// afresh, also for names and values that break or start lines.
TEST_F(Ini, KeptFileAfterAWriteReadsAsTheFileDoes) {
    const std::string path = folders.root() + "exact.ini";
    folders.writeFile(path, "[Video]\nWidth=800\n");
    // The line break inside the value makes two lines of it, so Height becomes a key of its own.
    ASSERT_TRUE(PlatformIniWrite(path, "Video", "Width", "1\r\nHeight=2"));
    // Written out, this key gives the line "[Audio]=x", which reads as a header. The next write
    // must therefore find section Audio there and put Volume under it instead of adding a second
    // [Audio] at the end.
    ASSERT_TRUE(PlatformIniWrite(path, "Video", "[Audio]", "x"));
    ASSERT_TRUE(PlatformIniWrite(path, "Audio", "Volume", "3"));
    EXPECT_EQ(PlatformIniRead(path, "Video", "Height", "-"), "2");
    EXPECT_EQ(PlatformIniRead(path, "Audio", "Volume", "-"), "3");
    const std::string bytes = folders.readFile(path);
    EXPECT_EQ(bytes, "[Video]\nWidth=1\r\nHeight=2\r\n[Audio]=x\r\nVolume=3\r\n");
}

// A path through a regular file and a path that is a folder cannot be written whatever the
// permissions, so both cases fail for root as well.
TEST_F(Ini, EngineRefusedWriteReturnsFalseAndLeavesTheFile) {
    folders.writeFile(folders.root() + "blocked", "a file where a folder belongs");
    EXPECT_FALSE(PlatformIniWrite(folders.root() + "blocked/settings.ini", "Video", "Width", "1"));
    fs::create_directories(folders.root() + "folder.ini");
    EXPECT_FALSE(PlatformIniWrite(folders.root() + "folder.ini", "Video", "Width", "1"));
    EXPECT_TRUE(fs::is_directory(folders.root() + "folder.ini"));
}

TEST_F(Ini, NoSettingsAnywhereGivesDefaultsAndFirstWriteCreatesUserCopy) {
    startIni();
    EXPECT_EQ(IniReadInteger("Video", "Width", 1024), 1024);
    EXPECT_TRUE(IniReadBool("Video", "Fullscreen", true));
    std::string value;
    IniReadString("Audio", "App Volume", "100", value);
    EXPECT_EQ(value, "100");
    // Reading leaves nothing on disk; the user's file appears only with the first write.
    EXPECT_FALSE(fs::exists(userCopy()));
    IniWriteInteger("Video", "Width", 800);
    EXPECT_EQ(folders.readFile(userCopy()), "[Video]\r\nWidth=800\r\n");
    EXPECT_EQ(IniReadInteger("Video", "Width", 1024), 800);
}

TEST_F(Ini, FirstWriteStartsTheUserCopyFromTheOneBesideTheProgram) {
    folders.writeFile("settings.ini", "; shipped\r\n[Video]\r\nWidth=800\r\nHeight=600\r\n");
    startIni();
    EXPECT_EQ(IniReadInteger("Video", "Width", 1024), 800);
    // The user's copy begins as a full copy of the shipped file and then gets the change, so the
    // comment line and Width carry over. Width would otherwise fall back to 1024 after this write.
    IniWriteInteger("Video", "Height", 480);
    EXPECT_EQ(IniReadInteger("Video", "Width", 1024), 800);
    EXPECT_EQ(IniReadInteger("Video", "Height", 768), 480);
    EXPECT_EQ(folders.readFile(userCopy()), "; shipped\r\n[Video]\r\nWidth=800\r\nHeight=480\r\n");
    EXPECT_EQ(folders.readFile("settings.ini"),
              "; shipped\r\n[Video]\r\nWidth=800\r\nHeight=600\r\n");
    // Once the user's copy exists, the shipped one is never read again.
    folders.writeFile("settings.ini", "[Video]\r\nWidth=640\r\nBPP=16\r\n");
    IniWriteInteger("Audio", "App Volume", 50);
    // BPP=16 stands only in the shipped file, so getting the default 32 shows that a key missing
    // from the user's copy is not looked up there.
    EXPECT_EQ(IniReadInteger("Video", "BPP", 32), 32);
    EXPECT_EQ(folders.readFile(userCopy()), "; shipped\r\n[Video]\r\nWidth=800\r\nHeight=480\r\n"
                                            "[Audio]\r\nApp Volume=50\r\n");
}

TEST_F(Ini, UserDataInAppMakesBothCopiesOne) {
    folders.writeFile("settings.ini", "[Video]\r\nWidth=800\r\n");
    startIni({"-userdatainapp"});
    // With the option the user's file and the shipped one are the same, so the write changes it in
    // place and no second copy is made.
    IniWriteInteger("Video", "Height", 600);
    EXPECT_EQ(IniReadInteger("Video", "Width", 1024), 800);
    EXPECT_EQ(folders.readFile("settings.ini"), "[Video]\r\nWidth=800\r\nHeight=600\r\n");
}

TEST_F(Ini, TypedValues) {
    folders.writeFile(
        "settings.ini",
        "[Video]\nA=yes\nB=NO\nC=1\nD=abc\nE=-5\nF=5x\nG= 7 \nH=+5\nI=2147483648\nJ=\n");
    startIni();
    EXPECT_TRUE(IniReadBool("Video", "A", false));
    EXPECT_FALSE(IniReadBool("Video", "B", true));
    // "1" is neither yes nor no, so the default comes back. Asking with both defaults tells this
    // apart from a value read as true.
    EXPECT_TRUE(IniReadBool("Video", "C", true));
    EXPECT_FALSE(IniReadBool("Video", "C", false));
    EXPECT_FALSE(IniReadBool("Video", "J", false));
    // The whole value must be digits with at most a minus in front. "5x", "+5" and an empty value
    // give the default, and so does 2147483648, one more than a 32-bit integer holds. " 7 " passes
    // because the engine trims it first.
    const struct {
        const char* key;
        int32_t value;
    } cases[] = {{"D", 1024}, {"E", -5},   {"F", 1024}, {"G", 7},
                 {"H", 1024}, {"I", 1024}, {"J", 1024}, {"Z", 1024}};
    for (const auto& c : cases) {
        EXPECT_EQ(IniReadInteger("Video", c.key, 1024), c.value) << c.key;
    }
    IniWriteBool("Video", "Fullscreen", true);
    IniWriteBool("Video", "Jaggy Graphics", false);
    EXPECT_TRUE(IniReadBool("Video", "Fullscreen", false));
    EXPECT_FALSE(IniReadBool("Video", "Jaggy Graphics", true));
    // The old lines come over from the shipped file with their LF, and the two new ones are added
    // with CR LF.
    EXPECT_EQ(folders.readFile(userCopy()),
              "[Video]\nA=yes\nB=NO\nC=1\nD=abc\nE=-5\nF=5x\nG= 7 \nH=+5\nI=2147483648\nJ=\n"
              "Fullscreen=Yes\r\nJaggy Graphics=No\r\n");
}

TEST_F(Ini, RefusedWriteIsLoggedAndShutDownGoesOn) {
    startIni({"-startinfo"});
    // A folder in the place of the user's file makes the write fail. IniWriteString is called for
    // no result here, so the log is where the failure shows.
    fs::create_directories(userCopy());
    IniWriteString("Video", "Width", "1");
    EXPECT_NE(logText().find("Error: IniWriteString - "), std::string::npos);
}

TEST_F(Ini, DesktopFileReadsAsSettings) {
    // A desktop entry as a Debian package ships it, beside the program.
    const std::string desktop = "/usr/share/applications/display-im6.q16.desktop";
    ASSERT_TRUE(fs::exists(desktop));
    // Copied before the start, so that the unit finds it as the shipped settings file.
    fs::copy_file(desktop, folders.programFolder() + "settings.ini");
    startIni();
    std::string value;
    IniReadString("desktop entry", "TYPE", "none", value);
    EXPECT_EQ(value, "Application");
    IniReadString("Desktop Entry", "Name", "none", value);
    // The value has an equals sign of its own, so the line must be split at the first one.
    EXPECT_EQ(value, "ImageMagick (color depth=q16)");
    // "false" is neither Yes nor No: the default stands.
    EXPECT_TRUE(IniReadBool("Desktop Entry", "Terminal", true));
    IniReadString("Desktop Entry", "Comment[fr]", "none", value);
    // "Comment[fr]" has brackets but does not begin with one, so it is a key and no header.
    // Comparing 7 bytes is enough to know the French line, and a default of "none" would fail here
    // without an exception.
    EXPECT_EQ(value.substr(0, 7), "Affiche");
}

} // namespace
