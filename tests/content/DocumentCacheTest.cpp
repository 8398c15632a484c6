#include <gtest/gtest.h>

#include <string>

#include "engine/content/DocumentCache.h"
#include "tests/platform/PlatformTestFiles.h"

namespace vs::test {
namespace {

int ValueIn(const std::string& path) {
    std::string error;
    auto doc = DocumentCache::Load(path, error);
    return doc ? doc->at("x").get<int>() : -1;
}

// The game itself must see a file as it is now; only runs inside a scope keep what they parsed, and never a
// file that failed.
TEST(DocumentCacheTest, KeepsParsedFilesOnlyWhileAScopeIsOpenAndNeverAFailure) {
    TempFolder folder("document-cache");
    std::string path = folder.Write("a.json", R"({"x": 1})");
    EXPECT_EQ(ValueIn(path), 1);
    folder.Write("a.json", R"({"x": 2})");
    EXPECT_EQ(ValueIn(path), 2);
    {
        DocumentCache::Scope outer;
        EXPECT_EQ(DocumentCache::Kept(path), nullptr);
        EXPECT_EQ(ValueIn(path), 2);
        folder.Write("a.json", R"({"x": 3})");
        {
            DocumentCache::Scope inner;
            EXPECT_EQ(ValueIn(path), 2);
        }
        EXPECT_EQ(ValueIn(path), 2);  // the inner scope closing keeps the outer one's documents
        std::string broken = folder.Write("b.json", R"({"x": )");
        std::string error;
        EXPECT_EQ(DocumentCache::Load(broken, error), nullptr);
        EXPECT_NE(error.find("b.json"), std::string::npos) << error;
        folder.Write("b.json", R"({"x": 4})");
        EXPECT_EQ(ValueIn(broken), 4);
    }
    EXPECT_EQ(DocumentCache::Kept(path), nullptr);
    EXPECT_EQ(ValueIn(path), 3);
}

}  // namespace
}  // namespace vs::test
