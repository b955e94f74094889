/*
 * Resolves file names against an ordered list of search directories and compares each answer with
 * a table, using real files and links on disk. For each row the fixture builds a small tree in the
 * temporary folder, and the test body puts that folder's path in place of "@" before it hands the
 * directories and the name to an AssetPaths. The tree is removed before and after each test, so no
 * row sees what another left behind.
 */
#include "engine/core/AssetPaths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace {

using engine::AssetPaths;
using testsupport::PrintTo;
namespace fs = std::filesystem;

// Search directories as a run may give them, in a fresh temporary folder ("@" stands for it), and
// what a name resolves to there.
struct ResolveRow {
    std::string name;
    std::vector<std::string> dirs;
    std::string asked;
    std::optional<std::string> found;
};

class AssetPathsResolve : public ::testing::TestWithParam<ResolveRow> {
protected:
    // a.png lies in two directories to show which one wins, dir.png is a directory named like a
    // picture, and above/x.png does exist, so a refused path to it cannot pass for a missing file.
    AssetPathsResolve() {
        // Without this, a tree left by a run that was cut short would make create_symlink throw,
        // as the links would already exist.
        fs::remove_all(root_);
        for (const char* dir : {"pack/sub", "pack/...", "placeholders/dir.png", "above"})
            fs::create_directories(root_ / dir);
        for (const char* file : {"pack/a.png", "pack/sub/b.png", "pack/.../d.png", "placeholders/a.png",
                                 "placeholders/c.png", "above/x.png"})
            std::ofstream(root_ / file) << "x";
        fs::create_symlink(root_ / "pack/a.png", root_ / "pack/link.png");
        fs::create_symlink(root_ / "nowhere.png", root_ / "pack/dangling.png");
    }
    ~AssetPathsResolve() override { fs::remove_all(root_); }

    std::string at(const std::string& text) const {
        std::string out = text;
        if (const size_t mark = out.find('@'); mark != std::string::npos) out.replace(mark, 1, root_.string());
        return out;
    }

    // The process id keeps test processes running at once out of each other's trees.
    fs::path root_ = fs::temp_directory_path() / ("vantaloo-asset-paths-" + std::to_string(::getpid()));
};

TEST_P(AssetPathsResolve, FindsRegularFilesInsideTheSearchDirectoriesOnly) {
    const ResolveRow& row = GetParam();
    AssetPaths paths;
    std::vector<std::string> dirs;
    for (const std::string& dir : row.dirs) dirs.push_back(at(dir));
    paths.setSearchPaths(dirs);
    const std::optional<std::string> found = paths.resolve(at(row.asked));
    EXPECT_EQ(found, row.found ? std::optional<std::string>(at(*row.found)) : std::nullopt);
}

const std::vector<std::string> kPacks = {"@/pack", "@/placeholders"};

// "sub/../a.png" would end at pack/a.png, which exists, and still finds nothing: a ".." part is
// refused wherever it leads, while "..." is an ordinary name.
INSTANTIATE_TEST_SUITE_P(
    Rows, AssetPathsResolve,
    ::testing::Values(ResolveRow{"FirstDirectoryWins", kPacks, "a.png", "@/pack/a.png"},
                      ResolveRow{"ThenTheNext", kPacks, "c.png", "@/placeholders/c.png"},
                      ResolveRow{"InASubdirectory", kPacks, "sub/b.png", "@/pack/sub/b.png"},
                      ResolveRow{"ADirectoryEndingInASlash", {"@/pack/", "@/placeholders"}, "a.png", "@/pack/a.png"},
                      ResolveRow{"DotAndDoubledSlashesKept", kPacks, "sub/.//b.png", "@/pack/sub/.//b.png"},
                      ResolveRow{"ThreeDotsAreAName", kPacks, ".../d.png", "@/pack/.../d.png"},
                      ResolveRow{"ASymlinkToAFile", kPacks, "link.png", "@/pack/link.png"},
                      ResolveRow{"ADanglingSymlink", kPacks, "dangling.png", std::nullopt},
                      ResolveRow{"ADirectoryIsNoFile", kPacks, "dir.png", std::nullopt},
                      ResolveRow{"Absent", kPacks, "none.png", std::nullopt},
                      ResolveRow{"Empty", kPacks, "", std::nullopt},
                      ResolveRow{"Absolute", kPacks, "@/above/x.png", std::nullopt},
                      ResolveRow{"ClimbingOut", kPacks, "../above/x.png", std::nullopt},
                      ResolveRow{"ClimbingOutAndBack", kPacks, "sub/../a.png", std::nullopt},
                      ResolveRow{"EndingInTwoDots", kPacks, "sub/..", std::nullopt},
                      ResolveRow{"NoDirectories", {}, "a.png", std::nullopt}),
    testsupport::ByName());

}  // namespace
