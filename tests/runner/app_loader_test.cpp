/*
 * Tests runApp and libraryDefect. runApp looks in dir for a "data" folder holding libapp.so, loads
 * that library and calls it with the arguments. Each failure returns kLoadFailure and describes
 * the problem in error. The fixture gives each test a fresh temporary folder and removes it
 * afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app_loader.h"
#include "library_check.h"

namespace vorlen::runner {
namespace {

namespace fs = std::filesystem;

class AppLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random seed and the test name keep folders apart between tests and runs, and
        // remove_all first clears anything left from an earlier run.
        dir =
            fs::temp_directory_path() /
            ("vorlen_runner_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    int run(std::string& error) {
        char name[] = "vorlen";
        // Only the program name is passed, and dir is the folder runApp searches.
        return runApp(dir, {name}, error);
    }
    fs::path dir;
};

TEST_F(AppLoaderTest, MissingDataFolderIsAClearFailure) {
    std::string error;
    EXPECT_EQ(run(error), kLoadFailure);
    EXPECT_NE(error.find("\"data\" is missing"), std::string::npos) << error;
}

TEST_F(AppLoaderTest, MissingLibraryIsAClearFailure) {
    fs::create_directories(dir / "data");
    std::string error;
    EXPECT_EQ(run(error), kLoadFailure);
    EXPECT_NE(error.find("library is missing"), std::string::npos) << error;
}

TEST_F(AppLoaderTest, BrokenLibraryIsAClearFailure) {
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "libapp.so") << "not a library";
    std::string error;
    EXPECT_EQ(run(error), kLoadFailure);
    EXPECT_NE(error.find("could not be loaded"), std::string::npos) << error;
}

TEST_F(AppLoaderTest, TruncatedLibraryIsAClearFailureNotACrash) {
    // This test program is itself a whole shared object (position-independent).
    const fs::path whole = programDir() / "runner_tests";
    // An empty answer from libraryDefect means the file is whole, which the truncated copies below
    // are checked against.
    ASSERT_EQ(libraryDefect(whole), "");
    std::ifstream in(whole, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::create_directories(dir / "data");
    // Cuts at 20 bytes, 200 bytes, half and one byte short of whole. Each must be reported by
    // libraryDefect and make runApp fail with a message instead of crashing.
    for (const std::size_t size :
         {std::size_t{20}, std::size_t{200}, bytes.size() / 2, bytes.size() - 1}) {
        SCOPED_TRACE(size);
        std::ofstream(dir / "data" / "libapp.so", std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(size));
        EXPECT_NE(libraryDefect(dir / "data" / "libapp.so"), "");
        std::string error;
        EXPECT_EQ(run(error), kLoadFailure);
        EXPECT_NE(error.find("could not be loaded"), std::string::npos) << error;
    }
}

TEST_F(AppLoaderTest, HandsTheArgumentsToTheAppAndAnswersItsExitCode) {
    fs::create_directories(dir / "data");
    // The fake app library records its arguments to the file named by VORLEN_FAKE_APP_RECORD and
    // returns 7 when argv ends in nullptr.
    fs::copy_file(FAKE_APP_LIBRARY, dir / "data" / "libapp.so");
    const auto record = dir / "arguments.txt";
    setenv("VORLEN_FAKE_APP_RECORD", record.c_str(), 1);
    // The arguments include one with a space, an empty one and a non-ASCII UTF-8 one. All must
    // arrive unsplit, unquoted and byte for byte.
    std::vector<std::string> given = {"vorlen", "--a", "b c", "", "\xD9\x81\xD9\x88\xD8\xB1"};
    std::vector<char*> args;
    for (auto& argument : given) args.push_back(argument.data());
    std::string error;
    // 7 comes only from the fake app, so it shows that the library ran and that its exit code was
    // handed back.
    EXPECT_EQ(runApp(dir, args, error), 7) << error;
    unsetenv("VORLEN_FAKE_APP_RECORD");

    std::ifstream file(record);
    std::vector<std::string> received;
    for (std::string line; std::getline(file, line);) received.push_back(line);
    // One line per argument: the order, the empty argument and the bytes must all survive.
    EXPECT_EQ(received, given);
}

TEST(ProgramDir, IsTheFolderOfTheRunningProgram) {
    const auto here = programDir();
    // The test binary is named runner_tests, so finding it shows that programDir is the folder of
    // the running program.
    EXPECT_TRUE(fs::exists(here / "runner_tests"));
}

}  // namespace
}  // namespace vorlen::runner
