// The element-tree dump. Each test runs in a process of its own, in a
// temporary current folder (the dump writes "elemtree.inf" there, and the
// kit writes "fixt.xml" into Creo's working folder, the same one here).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kitsim/control.h"
#include "support.h"
#include "zorvtk/elemtree.h"

namespace fs = std::filesystem;

namespace {

using kitsim::ElementSpec;
using kitsim::ValueSpec;

// Draws element trees into a text file and compares the result character by character with the
// expected drawing. A test describes a tree with ElementSpec; Dumped builds it, has it dumped,
// frees it and reads the file back. The file name is relative and the current folder belongs to
// the whole process, so the fixture moves into a folder of its own first and leaves it before
// deleting it. Failures must be injected before Dumped is called, and their numbers count the
// calls made during the dump, where the root comes first.
const char kHeading[] = "Element tree\n============\n\n";

class ElemdumpTest : public testsupport::SimTest {
protected:
    // The old current folder is noted before it is changed, so that TearDown can go back. The
    // simulated session gets the same folder, which puts the XML file beside the dump.
    void SetUp() override {
        SimTest::SetUp();
        creo = testsupport::AttachClient();
        home = fs::current_path();
        folder = testsupport::OwnTempFolder("plov2p_test_elemdump");
        fs::current_path(folder);
        kitsim::SetWorkingFolder(creo, folder.wstring());
    }
    // The current folder is left first, because Windows does not remove a folder that a process is
    // working in. With the error code argument, a removal that fails does not throw out of the
    // clean-up.
    void TearDown() override {
        fs::current_path(home);
        std::error_code ec;
        fs::remove_all(folder, ec);
        SimTest::TearDown();
    }

    // Dumps a tree made from the description; answers the file's text.
    std::string Dumped(const ElementSpec& tree, int expectedStatus = PRO_TK_NO_ERROR) {
        ProElement root = kitsim::MakeElementTree(tree);
        // A failed check here does not end the function, so the tree is still freed and the text
        // still answered. Tests of failing dumps need that text to see how far the drawing got.
        EXPECT_EQ(zorvtk::ElemtreeDump(root), expectedStatus);
        EXPECT_EQ(ProElementFree(&root), PRO_TK_NO_ERROR);
        return FileText("elemtree.inf");
    }

    // A file that cannot be opened gives an empty string, not an error.
    static std::string FileText(const fs::path& file) {
        std::ifstream in(file);   // text mode: line ends as written
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    int creo = 0;
    fs::path home;
    fs::path folder;
};

ElementSpec Root(const std::vector<ElementSpec>& children) {
    return ElementSpec::Node(PRO_E_FEATURE_TREE, children);
}

// An array at level 1, the last element of its level, with two compound
// entries of one integer each.
const char kExampleGolden[] =
    "Element tree\n"
    "============\n"
    "\n"
    "FEATURE_TREE   (COMPOUND) \n"
    " |---FEATURE_TYPE  VALUE (INT)       = 1102\n"
    " |---TOOL_TABLES   (ARRAY) \n"
    "      |---MFG_TOOL_TABLE   (COMPOUND) \n"
    "      |    |---MACH_HEAD  VALUE (INT)       = 5\n"
    "      |---MFG_TOOL_TABLE   (COMPOUND) \n"
    "           |---MACH_HEAD  VALUE (INT)       = 5\n";

TEST_F(ElemdumpTest, AnArrayOfTwoCompoundsIsDrawnAsTheGoldenFile) {
    // The same entry is used twice to show the indentation. Each level adds five characters, a bar
    // while more elements follow at that level and blanks after the last one: the array is last,
    // so its column is blank, and the first entry keeps a bar that the second no longer has.
    const ElementSpec entry = ElementSpec::Node(PRO_E_MFG_TOOL_TABLE, {ElementSpec::Int(492, 5)});
    const ElementSpec tree =
        Root({ElementSpec::Int(PRO_E_FEATURE_TYPE, 1102), ElementSpec::Node(PRO_E_TOOL_TABLES, {entry, entry})});
    EXPECT_EQ(Dumped(tree), kExampleGolden);
}

TEST_F(ElemdumpTest, LabelsMarksAndValuesOfEveryType) {
    // A node with this id is drawn as an array; setting compound as well must give both marks on
    // one line.
    ElementSpec both = ElementSpec::Node(PRO_E_TOOL_TABLES, {});
    both.compound = true;
    // Id 77 has no name and is shown by number. The string full of percent signs must come out
    // unchanged, which it would not if it were used as a format.
    ElementSpec tree = Root({ElementSpec::Int(77, 1), ElementSpec::Int(458, 2), both,
                             ElementSpec::Double(333, 2.5), ElementSpec::String(489, "100%d %s%n"),
                             ElementSpec::Wstring(153, L"T\u00e9"),
                             ElementSpec::Of(3186, ValueSpec::Null(PRO_VALUE_TYPE_STRING)),
                             ElementSpec::Of(608, ValueSpec::Selection(ProModelitem{PRO_CSYS, 3, nullptr})),
                             ElementSpec::Of(609, ValueSpec::Null(PRO_VALUE_TYPE_SELECTION)),
                             ElementSpec::Of(612, ValueSpec::Pointer(reinterpret_cast<void*>(0x40)))});
    ::testing::internal::CaptureStdout();
    const std::string text = Dumped(tree);
    const std::string out = ::testing::internal::GetCapturedStdout();
    // A null string or selection leaves the line empty after the equals sign, while a set
    // selection or pointer is shown as two asterisks. The accented letter is written as the single
    // byte E9.
    EXPECT_EQ(text, std::string(kHeading) +
                        "FEATURE_TREE   (COMPOUND) \n"
                        " |---Elem Id:  77  VALUE (INT)       = 1\n"
                        " |---SKETCHER  VALUE (INT)       = 2\n"
                        " |---TOOL_TABLES   (COMPOUND)  (ARRAY) \n"
                        " |---SETUP_TIME  VALUE (DOUBLE)    = 2.500000\n"
                        " |---MFG_PARAM_NAME  VALUE (STRING)    = 100%d %s%n\n"
                        " |---TOOL  VALUE (WSTRING)   = T\xe9\n"
                        " |---POCKET_NUMBER  VALUE (STRING)    = \n"
                        " |---COMPONENT_COMP_CONSTR_REF  VALUE (SELECTION) = **\n"
                        " |---COMPONENT_ASSEM_CONSTR_REF  VALUE (SELECTION) = \n"
                        " |---COMPONENT_MODEL  POINTER           = **\n");
    // This is the text ElementIdNameGet leaves for an id without a name; the dump must print the
    // number in its place.
    EXPECT_EQ(text.find("not exist"), std::string::npos);
    // How a pointer is printed depends on the platform, so only the closing line end is checked,
    // and that something stands before it.
    EXPECT_EQ(out.size() > 1 ? out.back() : ' ', '\n') << "the pointer on standard output";
}

TEST_F(ElemdumpTest, ATransformWritesItsRowsToStandardOutput) {
    // Numbers that binary fractions hold exactly, so five decimals print without rounding. Each
    // column is eight wide, which 10.00000 and -1.00000 fill completely.
    const double m[4][4] = {{1, 0, 0, 0}, {0, 0.5, 0, 0}, {0, 0, -1, 0}, {10, 20.125, -3, 1}};
    ::testing::internal::CaptureStdout();
    const std::string text = Dumped(Root({ElementSpec::Of(2136, ValueSpec::Transform(m))}));
    const std::string out = ::testing::internal::GetCapturedStdout();
    // The file gets only the label; the sixteen numbers must not appear in it.
    EXPECT_EQ(text, std::string(kHeading) + "FEATURE_TREE   (COMPOUND) \n |---CSYS_ORIGIN_CONSTR_REF  VALUE (TRANSFORM)\n");
    EXPECT_EQ(out,
              " 1.00000  0.00000  0.00000  0.00000\n"
              " 0.00000  0.50000  0.00000  0.00000\n"
              " 0.00000  0.00000 -1.00000  0.00000\n"
              "10.00000 20.12500 -3.00000  1.00000\n");
}

TEST_F(ElemdumpTest, FurtherValuesAreIndentedByTheMoreToComeFlag) {
    const ElementSpec many = ElementSpec::Multi(PRO_E_FIXT_COMPONENTS, {ValueSpec::Int(4), ValueSpec::Int(5)});
    // The 15 letters of FIXT_COMPONENTS and the two blanks after it make 17, so with the five
    // characters of the prefix the second VALUE stands right below the first.
    const std::string blanks17(17, ' ');
    // More to come at level 1: the bar stays.
    EXPECT_EQ(Dumped(Root({many, ElementSpec::Int(492, 1)})),
              std::string(kHeading) + "FEATURE_TREE   (COMPOUND) \n" + " |---FIXT_COMPONENTS  VALUE (INT)       = 4\n" +
                  " |   " + blanks17 + "VALUE (INT)       = 5\n" + " |---MACH_HEAD  VALUE (INT)       = 1\n");
    // The last element: every character of the prefix becomes a blank.
    EXPECT_EQ(Dumped(Root({ElementSpec::Int(492, 1), many})),
              std::string(kHeading) + "FEATURE_TREE   (COMPOUND) \n" + " |---MACH_HEAD  VALUE (INT)       = 1\n" +
                  " |---FIXT_COMPONENTS  VALUE (INT)       = 4\n" + "     " + blanks17 + "VALUE (INT)       = 5\n");
    // No values end the line; so do values that cannot be counted.
    EXPECT_EQ(Dumped(Root({ElementSpec::Multi(PRO_E_FIXT_COMPONENTS, {})})),
              std::string(kHeading) + "FEATURE_TREE   (COMPOUND) \n |---FIXT_COMPONENTS  \n");
    kitsim::FailCall("KitArraySizeGet", PRO_TK_GENERAL_ERROR, 2);   // the first is the root's
    // The drawing equals that of an empty list and the dump still answers success, so the failed
    // count shows in neither.
    EXPECT_EQ(Dumped(Root({many})), std::string(kHeading) + "FEATURE_TREE   (COMPOUND) \n |---FIXT_COMPONENTS  \n");
}

TEST_F(ElemdumpTest, AnElementWithoutAValueIsNonStandardOnBothStreams) {
    ::testing::internal::CaptureStderr();
    // The element has no value and is neither compound nor array. The sibling after it shows that
    // the dump carries on.
    const std::string text = Dumped(Root({ElementSpec::Node(153, {}), ElementSpec::Int(492, 1)}));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(text, std::string(kHeading) + "FEATURE_TREE   (COMPOUND) \n" + " |---TOOL   |---NON-STANDARD ELEMENT\n\n" +
                        " |---MACH_HEAD  VALUE (INT)       = 1\n");
    // The error stream names the element by id, while the file shows its name.
    EXPECT_EQ(err, "Element id 153 is bad valued \n");
}

TEST_F(ElemdumpTest, FailingReadsShapeTheOutput) {
    // An id that cannot be read: only a line end.
    kitsim::FailCall("ProElementIdGet", PRO_TK_E_NOT_FOUND, 2);
    // Call 2 is the child's, since the root's id is read first. The dump still answers success.
    EXPECT_EQ(Dumped(Root({ElementSpec::Int(492, 1)})), std::string(kHeading) + "FEATURE_TREE   (COMPOUND) \n\n");
    // A Creo that stops answering stops the dump, which answers so.
    kitsim::FailCall("ProElementIdGet", PRO_TK_COMM_ERROR, 2);
    // The second child is missing from the drawing, and only the status tells this case from the
    // one before.
    EXPECT_EQ(Dumped(Root({ElementSpec::Int(492, 1), ElementSpec::Int(493, 1)}), PRO_TK_COMM_ERROR),
              std::string(kHeading) + "FEATURE_TREE   (COMPOUND) \n\n");
    // A kind that cannot be read stops the visit with -2, nothing written.
    kitsim::FailCall("ProElementIsArray", PRO_TK_GENERAL_ERROR, 2);
    EXPECT_EQ(Dumped(Root({ElementSpec::Int(492, 1), ElementSpec::Int(493, 1)}), PRO_TK_BAD_INPUTS),
              std::string(kHeading) + "FEATURE_TREE   (COMPOUND) \n");
    // A value that cannot be read leaves its text out.
    kitsim::FailCall("ProValueDataGet", PRO_TK_GENERAL_ERROR);
    // The name is written before the value is read, so it stays on the line when the read fails.
    EXPECT_EQ(Dumped(Root({ElementSpec::Int(492, 1)})),
              std::string(kHeading) + "FEATURE_TREE   (COMPOUND) \n |---MACH_HEAD  \n");
    // A children array that cannot be released: the element is not written.
    kitsim::FailCall("KitArrayFree", PRO_TK_GENERAL_ERROR);
    // Only the root's line is missing; its child is drawn at level 1 and the status is still
    // success.
    EXPECT_EQ(Dumped(Root({ElementSpec::Int(492, 1)})), std::string(kHeading) + " |---MACH_HEAD  VALUE (INT)       = 1\n");
    // (the array the failed release kept is the stand-in's to drop)
    kitsim::Reset();
}

TEST_F(ElemdumpTest, ASecondDumpReplacesTheFirstAndAFolderInTheWayFails) {
    // The first dump is the longer one, so text left over from it would show behind the second.
    Dumped(Root({ElementSpec::Int(492, 1), ElementSpec::Int(492, 2)}));
    EXPECT_EQ(Dumped(Root({})), std::string(kHeading) + "FEATURE_TREE   (COMPOUND) \n");

    fs::remove("elemtree.inf");
    // A folder of that name makes opening the file for writing fail.
    fs::create_directory("elemtree.inf");
    ProElement root = kitsim::MakeElementTree(Root({}));
    kitsim::ClearJournal();
    EXPECT_EQ(zorvtk::ElemtreeDump(root), -1);
    // The file is opened before the tree is touched, so a failure there costs no visit. The tree
    // still belongs to the caller, who frees it next.
    EXPECT_EQ(kitsim::CountOf("ProElemtreeElementVisit"), 0);
    ASSERT_EQ(ProElementFree(&root), PRO_TK_NO_ERROR);
}

TEST_F(ElemdumpTest, ATreeSixHundredLevelsDeepIsDrawnWithoutCountingPastItsCounters) {
    ElementSpec deepest = ElementSpec::Int(492, 7);
    // Built from the inside out, each round wrapping the tree so far in one more node, so the
    // integer ends up 600 levels below the root.
    for (int level = 0; level < 600; ++level) deepest = ElementSpec::Node(PRO_E_MFG_TOOL_TABLE, {deepest});
    const std::string text = Dumped(deepest);
    std::istringstream lines(text);
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);) all.push_back(line);
    // Three lines of heading, 600 nodes and the integer. The assertion also makes sure that there
    // is a last line to look at.
    ASSERT_EQ(all.size(), 3u + 601u);
    // Each of the 599 levels between the root and the integer holds a last element and so adds
    // five blanks; the integer's own branch follows.
    EXPECT_EQ(all.back(), std::string(5 * 599, ' ') + " |---MACH_HEAD  VALUE (INT)       = 7");
}

TEST_F(ElemdumpTest, AFeatureDumpWritesBothFilesOrNeitherWhenItsTreeCannotBeHad) {
    ProMdl part = nullptr;
    ASSERT_EQ(ProSolidCreate(L"FIXT", PRO_MDL_PART, &part), PRO_TK_NO_ERROR);
    kitsim::FeatureSpec desc;
    desc.type = 1106;
    const ProFeature feature{PRO_FEATURE,
                             kitsim::AddTreeFeature(part, desc, Root({ElementSpec::Int(PRO_E_FEATURE_TYPE, 1106)})),
                             part};
    // The tree is extracted before either file is opened, so this failure leaves neither behind.
    kitsim::FailCall("ProFeatureElemtreeExtract", PRO_TK_COMM_ERROR);
    EXPECT_EQ(zorvtk::FeatureElemtreeDump(feature), PRO_TK_COMM_ERROR);
    EXPECT_FALSE(fs::exists("elemtree.inf"));
    EXPECT_FALSE(fs::exists("fixt.xml"));

    EXPECT_EQ(zorvtk::FeatureElemtreeDump(feature), PRO_TK_NO_ERROR);
    EXPECT_EQ(FileText("elemtree.inf"),
              std::string(kHeading) + "FEATURE_TREE   (COMPOUND) \n |---FEATURE_TYPE  VALUE (INT)       = 1106\n");
    // Only one element is looked for, because the rest of the XML is laid out by the kit and not
    // by the dump.
    EXPECT_NE(FileText("fixt.xml").find("<Element id=\"387\">"), std::string::npos);
    kitsim::FailCall("ProElemtreeWrite", PRO_TK_GENERAL_ERROR);
    // A failure to write the XML file is answered as the status of the whole dump.
    EXPECT_EQ(zorvtk::FeatureElemtreeDump(feature), PRO_TK_GENERAL_ERROR);
}

TEST_F(ElemdumpTest, IdNamesAreCutToTheBuffer) {
    char name[8];
    // Eight characters hold the seven letters of FEATURE and the closing zero. Cutting
    // FEATURE_TREE short still counts as success, so a caller cannot tell from the status that the
    // name is incomplete.
    EXPECT_EQ(zorvtk::ElementIdNameGet(PRO_E_FEATURE_TREE, name, sizeof name), 0);
    EXPECT_STREQ(name, "FEATURE");
    char wide[64];
    EXPECT_EQ(zorvtk::ElementIdNameGet(3198, wide, sizeof wide), 0);
    EXPECT_STREQ(wide, "TRAJECTORY_CURVE_FEAT");
    // The buffer still holds the name from the call above, so the check shows that it is
    // overwritten even when the id is not found. Zero and negative ids are handled like other
    // unnamed ones.
    for (int unnamed : {154, 331, 3280, 3304, 0, -1}) {
        EXPECT_EQ(zorvtk::ElementIdNameGet(unnamed, wide, sizeof wide), PRO_TK_E_NOT_FOUND) << unnamed;
        EXPECT_STREQ(wide, "not exist");
    }
}

}  // namespace
