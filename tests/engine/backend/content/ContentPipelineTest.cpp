// The content pipeline: what the build puts into build/content (pictures at the SVG's own size,
// sounds from every recipe, committed files as they are), that it is incremental, and that a
// missing tool or a bad recipe stops it with a message that says what to do.

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "engine/resources/Resources.h"
#include "tests/support/TestContent.h"

namespace fs = std::filesystem;

namespace {

// The folder above the tests folder. CELLBREAK_TEST_DIR must not end in a slash, or parent_path
// would strip just the slash.
const fs::path kSource = fs::path(CELLBREAK_TEST_DIR).parent_path();
const fs::path kBuilt = fs::u8path(CELLBREAK_CONTENT_DIR);

// Reads in binary mode so the bytes can be compared exactly. A file that can't be opened gives an
// empty string, not an error.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Reads the size straight from the header: 8 bytes of signature, 8 of chunk length and type, then
// width at 16 and height at 20. Returns false and leaves w and h alone if the file is missing, too
// short or not a PNG.
bool PngSize(const fs::path& file, int& w, int& h) {
    std::string b = ReadAll(file);
    if (b.size() < 24 || b.compare(1, 3, "PNG") != 0) return false;
    // PNG numbers are big-endian: 00 00 00 1E is 30. The casts to unsigned char keep bytes of 0x80
    // and up from being sign-extended over the others.
    auto be = [&b](size_t i) {
        return int((unsigned char)b[i] << 24 | (unsigned char)b[i + 1] << 16 |
                   (unsigned char)b[i + 2] << 8 | (unsigned char)b[i + 3]);
    };
    w = be(16);
    h = be(20);
    return true;
}

// Runs a shell command; returns its exit status and fills output with stdout and stderr.
int Shell(const std::string& command, std::string& output, const fs::path& log) {
    int status = std::system((command + " >" + log.string() + " 2>&1").c_str());
    output = ReadAll(log);
    // A command ended by a signal has no exit status; -1 makes it count as a failure for callers
    // that compare with 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The extension is given with its dot. The order of the result is unspecified, and a missing
// folder throws.
std::vector<fs::path> FilesUnder(const fs::path& dir, const std::string& ext) {
    std::vector<fs::path> out;
    for (auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ext) out.push_back(e.path());
    return out;
}

// The size rsvg-convert gives an SVG: its root's width and height (in pixels), else its viewBox.
bool SvgSize(const std::string& text, int& w, int& h) {
    std::smatch root;
    // Limits the search to the root tag, so the width of a shape inside the drawing can't be taken
    // for the picture's.
    if (!std::regex_search(text, root, std::regex("<svg\\b[^>]*>"))) return false;
    std::string tag = root.str();
    std::smatch m;
    auto number = [&tag, &m](const char* attribute) {
        // The leading whitespace keeps names such as stroke-width from matching as width. A value
        // in another unit, such as 100% or 10mm, does not match and gives -1.
        std::regex re(std::string("\\s") + attribute + "=\"([0-9.]+)(px)?\"");
        return std::regex_search(tag, m, re) ? static_cast<int>(std::ceil(std::stod(m[1]))) : -1;
    };
    w = number("width");
    h = number("height");
    // Both must be present; with just one of them, both come from the viewBox.
    if (w > 0 && h > 0) return true;
    if (!std::regex_search(
            tag, m,
            std::regex(R"re(viewBox="[-0-9.]+[ ,]+[-0-9.]+[ ,]+([0-9.]+)[ ,]+([0-9.]+)")re")))
        return false;
    // The third and fourth numbers of the viewBox are its width and height, and fractions round
    // up: "0 0 24 24.5" gives 24 x 25.
    w = static_cast<int>(std::ceil(std::stod(m[1])));
    h = static_cast<int>(std::ceil(std::stod(m[2])));
    return true;
}

TEST(ContentPipeline, EverySvgBecomesAPngOfTheSvgsOwnSize) {
    auto svgs = FilesUnder(kSource / "content/art", ".svg");
    // With no SVG found the loop would check nothing and the test would still pass.
    ASSERT_FALSE(svgs.empty());
    for (const fs::path& svg : svgs) {
        fs::path rel = fs::relative(svg, kSource / "content/art");
        SCOPED_TRACE(rel.string());
        int sw = 0, sh = 0, w = 0, h = 0;
        ASSERT_TRUE(SvgSize(ReadAll(svg), sw, sh));
        // replace_extension changes rel itself; the trace above already holds its own copy of the
        // SVG's name.
        ASSERT_TRUE(PngSize(kBuilt / "resources" / rel.replace_extension(".png"), w, h));
        EXPECT_EQ(w, sw);
        EXPECT_EQ(h, sh);
    }
}

TEST(ContentPipeline, EveryRecipeBecomesAPlayableWav) {
    engine::Resources::SetRoot((kBuilt / "resources").string());
    int recipes = 0;
    for (auto& e : fs::recursive_directory_iterator(kSource / "content/sound")) {
        std::string ext = e.path().extension().string();
        if (ext != ".sox" && ext != ".espeak") continue;
        ++recipes;
        // Clips are loaded by their path under the root without an extension, so the recipe's is
        // dropped.
        std::string rel =
            fs::relative(e.path(), kSource / "content/sound").replace_extension("").string();
        SCOPED_TRACE(rel);
        auto clip = engine::Resources::LoadClip(rel);
        ASSERT_TRUE(clip);
        // A WAV with a valid header but next to no sound would load too, so the length is checked
        // as well.
        EXPECT_GT(clip->length, 0.05f);
    }
    EXPECT_GT(recipes, 0);
    // The resource path with the Cyrillic "С" the game uses.
    EXPECT_TRUE(engine::Resources::LoadClip("Chapter3/Sound/\u0421onnect3Item"));
}

TEST(ContentPipeline, CommittedContentIsCopiedAsItIsAndSourcesAreNot) {
    int copied = 0;
    for (auto& e : fs::recursive_directory_iterator(kSource / "content")) {
        if (!e.is_regular_file()) continue;
        fs::path rel = fs::relative(e.path(), kSource / "content");
        // The first folder of the relative path, or the file's own name at the top level. It
        // decides whether the file is a source for the pipeline or content to copy.
        std::string top = rel.begin()->string();
        if (top == "art" || top == "sound" || rel == "CMakeLists.txt" ||
            rel.filename().string()[0] == '.') {
            // Sources, the build script and dotfiles must be absent from the built folder, not
            // merely left unchecked.
            EXPECT_FALSE(fs::exists(kBuilt / rel)) << rel;
            continue;
        }
        ++copied;
        // Compared inside EXPECT_TRUE so that a failure prints the path; EXPECT_EQ would print the
        // contents of both files.
        EXPECT_TRUE(ReadAll(kBuilt / rel) == ReadAll(e.path()))
            << rel << " differs from its source";
    }
    EXPECT_GT(copied, 0);
    EXPECT_FALSE(fs::exists(kBuilt / "art"));
    EXPECT_FALSE(fs::exists(kBuilt / "sound"));
}

// A small project of its own that uses the pipeline on a content folder of the test's.
class ContentProject : public ::testing::Test {
protected:
    // Writes a project that declares no languages, so configuring it needs no compiler. Its
    // content has one file of each kind and folder names outside ASCII; the recipe has a comment
    // line, a trailing comment and effects spread over two lines.
    void SetUp() override {
        dir.Write("project/CMakeLists.txt",
                  "cmake_minimum_required(VERSION 3.25)\nproject(ContentTest NONE)\n"
                  "include(\"" +
                      (kSource / "cmake/Content.cmake").string() +
                      "\")\n"
                      "cellbreak_content(TARGET content SOURCE \"" +
                      dir.path() + "/content\" DESTINATION \"" + dir.path() + "/out\")\n");
        dir.Write("content/art/A.svg", Svg(10, 20));
        dir.Write("content/art/Ä/B.svg", Svg(30, 40));
        dir.Write("content/sound/\u0421/Beep.sox",
                  "# comment\nsynth 0.1 sine 440\n gain -6 # trailing\n");
        dir.Write("content/scenes/S.json", "{}");
    }
    // The rect has a width and height of its own, so a picture of 5 x 5 would show that the wrong
    // size was used.
    static std::string Svg(int w, int h) {
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) +
               "\" height=\"" + std::to_string(h) +
               "\"><rect width=\"5\" height=\"5\" fill=\"#123456\"/></svg>\n";
    }
    // Ninja is fixed as the generator because a test looks for its "no work to do" message. Needs
    // SetUp's project file, and must succeed before Build can run.
    int Configure(const std::string& extra, std::string& output) {
        return Shell(
            "cmake -S '" + dir.path() + "/project' -B '" + dir.path() + "/build' -G Ninja " + extra,
            output, dir.path() + "/configure.log");
    }
    int Build(std::string& output) {
        return Shell("cmake --build '" + dir.path() + "/build'", output, dir.path() + "/build.log");
    }
    testing_support::TempDir dir;
};

TEST_F(ContentProject, BuildsEachOutputOnceAndAgainOnlyWhenItsSourceChanges) {
    std::string out;
    ASSERT_EQ(Configure("", out), 0) << out;
    ASSERT_EQ(Build(out), 0) << out;
    int w = 0, h = 0;
    ASSERT_TRUE(PngSize(fs::u8path(dir.path() + "/out/resources/Ä/B.png"), w, h));
    EXPECT_EQ(w, 30);
    EXPECT_EQ(h, 40);
    EXPECT_TRUE(fs::exists(fs::u8path(dir.path() + "/out/resources/\u0421/Beep.wav")));
    EXPECT_TRUE(fs::exists(fs::u8path(dir.path() + "/out/scenes/S.json")));

    // Nothing has changed since the first build, so any step that runs again here has a wrong
    // output or dependency.
    ASSERT_EQ(Build(out), 0);
    EXPECT_NE(out.find("no work to do"), std::string::npos) << out;

    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a newer mtime
    dir.Write("content/art/A.svg", Svg(12, 20));
    ASSERT_EQ(Build(out), 0);
    EXPECT_NE(out.find("Art: A.png"), std::string::npos) << out;
    // Ninja prints the steps it runs, so a name missing from the output means that file was not
    // made again.
    EXPECT_EQ(out.find("B.png"), std::string::npos) << out;
    EXPECT_EQ(out.find("Beep.wav"), std::string::npos) << out;
    ASSERT_TRUE(PngSize(fs::u8path(dir.path() + "/out/resources/A.png"), w, h));
    EXPECT_EQ(w, 12);
}

// A file deleted from content/ goes from the built folder too: a stale copy would let what
// names it pass on this machine and fail on a clean checkout. What another step puts into
// resources/Store stays.
TEST_F(ContentProject, AFileNoLongerMadeIsRemovedFromTheBuiltFolder) {
    std::string out;
    ASSERT_EQ(Configure("", out), 0) << out;
    ASSERT_EQ(Build(out), 0) << out;
    dir.Write("out/resources/Store/settings.json", "{}");
    // Makes sure the picture was there, so that its absence below comes from the removal.
    ASSERT_TRUE(fs::exists(fs::u8path(dir.path() + "/out/resources/\u00c4/B.png")));
    fs::remove(fs::u8path(dir.path() + "/content/scenes/S.json"));
    fs::remove(fs::u8path(dir.path() + "/content/art/\u00c4/B.svg"));
    // Just the build is run again, with no call to Configure: deleting a source must be noticed by
    // the build itself.
    ASSERT_EQ(Build(out), 0) << out;
    EXPECT_FALSE(fs::exists(fs::u8path(dir.path() + "/out/scenes/S.json")));
    EXPECT_FALSE(fs::exists(fs::u8path(dir.path() + "/out/resources/\u00c4/B.png")));
    EXPECT_TRUE(fs::exists(fs::u8path(dir.path() + "/out/resources/A.png")));
    EXPECT_TRUE(fs::exists(fs::u8path(dir.path() + "/out/resources/\u0421/Beep.wav")));
    EXPECT_TRUE(fs::exists(fs::u8path(dir.path() + "/out/resources/Store/settings.json")));
}

TEST_F(ContentProject, MissingToolStopsTheConfigurationNamingTheDebianPackage) {
    std::string out, ninja;
    // Ninja is located before the search paths are turned off, since CMake could then no longer
    // find it and would fail for that reason instead of the missing tool.
    ASSERT_EQ(Shell("command -v ninja", ninja, dir.path() + "/which.log"), 0);
    // The shell's output ends in a newline, which would otherwise become part of the program's
    // path.
    while (!ninja.empty() && std::isspace(static_cast<unsigned char>(ninja.back())))
        ninja.pop_back();
    // Programs are looked for nowhere, as on a machine without the tools.
    EXPECT_NE(Configure("-DCMAKE_MAKE_PROGRAM='" + ninja +
                            "' -DCMAKE_FIND_USE_SYSTEM_ENVIRONMENT_PATH=OFF "
                            "-DCMAKE_FIND_USE_CMAKE_SYSTEM_PATH=OFF",
                        out),
              0);
    EXPECT_NE(out.find("librsvg2-bin"), std::string::npos) << out;
}

TEST_F(ContentProject, BadRecipeFailsNamingItAndLeavesNoSound) {
    // Two recipes for each tool: one with a bad argument or an unknown key, and one that leaves
    // nothing to play or say.
    struct Case {
        const char* file;
        const char* text;
    } cases[] = {
        {"Bad.sox", "synth banana\n"},
        {"Empty.sox", "# nothing but a comment\n"},
        {"Bad.espeak", "voice: en\ncolour: blue\ntext: hello\n"},
        {"Mute.espeak", "voice: en\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        dir.Write(c.file, c.text);
        std::string recipe = dir.path() + "/" + c.file, wav = dir.path() + "/out.wav", out;
        // Runs the script by itself, without a project. The -D definitions come before -P because
        // CMake requires that order for a script to see them.
        int status = Shell("cmake -DRECIPE='" + recipe + "' -DOUT='" + wav +
                               "' -DSOX=sox -DESPEAK=espeak-ng -P '" +
                               (kSource / "tools/content/MakeSound.cmake").string() + "'",
                           out, dir.path() + "/sound.log");
        EXPECT_NE(status, 0);
        // The message must hold the recipe's full path, not just say that some sound failed.
        EXPECT_NE(out.find(recipe), std::string::npos) << out;
        EXPECT_FALSE(fs::exists(wav));
        // The unfinished file must be gone too. All cases share one output path, so a leftover
        // from one would also show up in the next.
        EXPECT_FALSE(fs::exists(wav + ".part.wav"));
    }
}

}  // namespace
