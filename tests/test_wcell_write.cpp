// Writing pending tool-table entries into a workcell, removing tables and
// rows, and the trail-file comment of the manufacturing model's write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support.h"

namespace {

using testsupport::SimTest;

using TrailFile = SimTest;

TEST_F(TrailFile, CommentsKeptInOrderPerSession) {
    const int creo = testsupport::AttachClient();
    const int other = kitsim::AddSession();
    EXPECT_TRUE(kitsim::TrailComments().empty());
    EXPECT_EQ(ProTrailfileCommentWrite(L"first"), PRO_TK_NO_ERROR);
    EXPECT_EQ(ProTrailfileCommentWrite(L""), PRO_TK_NO_ERROR);
    EXPECT_EQ(ProTrailfileCommentWrite(nullptr), PRO_TK_BAD_INPUTS);
    const std::vector<std::wstring> expected{L"first", L""};
    EXPECT_EQ(kitsim::TrailComments(creo), expected);
    EXPECT_EQ(kitsim::TrailComments(), expected);
    EXPECT_TRUE(kitsim::TrailComments(other).empty());
    ASSERT_EQ(kitsim::CallsOf("ProTrailfileCommentWrite").size(), 3u);
    EXPECT_EQ(kitsim::CallsOf("ProTrailfileCommentWrite")[0].args.at("comment"), "first");

    kitsim::SetAnswering(creo, false);
    EXPECT_EQ(ProTrailfileCommentWrite(L"lost"), PRO_TK_COMM_ERROR);
    kitsim::SetAnswering(creo, true);
    kitsim::FailCall("ProTrailfileCommentWrite", PRO_TK_GENERAL_ERROR);
    EXPECT_EQ(ProTrailfileCommentWrite(L"refused"), PRO_TK_GENERAL_ERROR);
    EXPECT_EQ(kitsim::TrailComments(creo), expected);
}

}  // namespace
