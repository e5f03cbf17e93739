// Tools made from tool models through the toolkit layer.
#include <string>
#include <vector>

#include "plov2p/error.h"
#include "support.h"
#include "zorvtk/toolcreate.h"

namespace {

// A manufacturing model MILL; the tool model DRILL_ASM (an assembly that
// says MILLING itself) holds SUB (an assembly holding PART_B, which says
// DRILLING) and PART_A (which says END MILL); the part TAP says TAPPING.
class ToolCreation : public testsupport::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        creo = testsupport::AttachClient();
        mfg = kitsim::AddMfgModel(creo, L"MILL");
        drill = kitsim::AddModel(creo, L"DRILL_ASM", PRO_MDL_ASSEMBLY);
        sub = kitsim::AddModel(creo, L"SUB", PRO_MDL_ASSEMBLY);
        partA = kitsim::AddModel(creo, L"PART_A", PRO_MDL_PART);
        partB = kitsim::AddModel(creo, L"PART_B", PRO_MDL_PART);
        tap = kitsim::AddModel(creo, L"TAP", PRO_MDL_PART);
        kitsim::AddComponent(drill, sub);
        kitsim::AddComponent(drill, partA);
        kitsim::AddComponent(sub, partB);
        kitsim::AddParam(kitsim::OwnItem(drill), L"TOOL_TYPE", kitsim::StringParam(L"MILLING"));
        kitsim::AddParam(kitsim::OwnItem(partB), L"TOOL_TYPE", kitsim::StringParam(L"DRILLING"));
        kitsim::AddParam(kitsim::OwnItem(partA), L"TOOL_TYPE", kitsim::StringParam(L"END MILL"));
        kitsim::AddParam(kitsim::OwnItem(tap), L"TOOL_TYPE", kitsim::StringParam(L"TAPPING"));
        kitsim::ClearJournal();
    }

    // The model's tool of that identifier; type -99 when there is none.
    kitsim::ToolState ToolOf(const std::wstring& id) const { return testsupport::ToolNamed(mfg, id); }

    int creo = 0;
    ProMdl mfg = nullptr, drill = nullptr, sub = nullptr, partA = nullptr, partB = nullptr, tap = nullptr;
};

TEST_F(ToolCreation, TheFirstComponentThatCarriesTheTypeGivesIt) {
    const ProTool tool = zorvtk::ToolCreate(mfg, drill, true);
    EXPECT_STREQ(tool.tool_id, L"DRILL_ASM");
    EXPECT_EQ(tool.owner_mfg, mfg);
    const kitsim::ToolState made = ToolOf(L"DRILL_ASM");
    EXPECT_EQ(made.type, 1);   // DRILLING, from PART_B below SUB, listed before PART_A
    EXPECT_EQ(made.model, drill);
    EXPECT_EQ(kitsim::CallsOf("ProToolElemAttrSet").at(0).args.at("attribute"), "0");
    // A part carries its own type.
    (void)zorvtk::ToolCreate(mfg, tap, false);
    EXPECT_EQ(ToolOf(L"TAP").type, 32768);
    EXPECT_EQ(kitsim::CallsOf("ProToolElemAttrSet").at(1).args.at("attribute"), "1");
}

TEST_F(ToolCreation, AnAssemblyWhoseComponentsLackTheTypeCarriesItItself) {
    const ProMdl bare = kitsim::AddModel(creo, L"BARE_ASM", PRO_MDL_ASSEMBLY);
    kitsim::AddComponent(bare, kitsim::AddModel(creo, L"PLAIN", PRO_MDL_PART));
    kitsim::AddParam(kitsim::OwnItem(bare), L"TOOL_TYPE", kitsim::StringParam(L"BORING"));
    (void)zorvtk::ToolCreate(mfg, bare, true);
    EXPECT_EQ(ToolOf(L"BARE_ASM").type, 16384);
}

TEST_F(ToolCreation, AnExistingToolIsAnsweredWithoutReadingAnything) {
    kitsim::ToolState t;
    t.id = L"DRILL_ASM";
    t.type = 8;
    kitsim::AddTool(mfg, t);
    const ProTool tool = zorvtk::ToolCreate(mfg, drill, true);
    EXPECT_STREQ(tool.tool_id, L"DRILL_ASM");
    EXPECT_EQ(kitsim::CallNames(), (std::vector<std::string>{"ProMdlNameGet", "ProToolInit", "ProToolVerify"}));
    EXPECT_EQ(kitsim::Tools(mfg).size(), 1u);
}

TEST_F(ToolCreation, ATypeThatCannotBeHadCreatesNothing) {
    const ProMdl unknown = kitsim::AddModel(creo, L"ODD", PRO_MDL_PART);
    kitsim::AddParam(kitsim::OwnItem(unknown), L"TOOL_TYPE", kitsim::StringParam(L"milling"));
    const ProMdl none = kitsim::AddModel(creo, L"NONE", PRO_MDL_PART);
    const ProMdl number = kitsim::AddModel(creo, L"NUMBER", PRO_MDL_PART);
    kitsim::AddParam(kitsim::OwnItem(number), L"TOOL_TYPE", kitsim::DoubleParam(8));
    // An unknown name reaches Creo as -1, which refuses it.
    EXPECT_THROW_CODE_TEXT(zorvtk::ToolCreate(mfg, unknown, true), zorvtk::Error, PRO_TK_BAD_INPUTS,
                           "zorvtk::ToolCreate");
    EXPECT_EQ(kitsim::CallsOf("ProToolinputTypeSet").at(0).args.at("type"), "-1");
    EXPECT_THROW_CODE_TEXT(zorvtk::ToolCreate(mfg, none, true), zorvtk::Error, PRO_TK_E_NOT_FOUND,
                           "Parameter TOOL_TYPE not defined");
    EXPECT_THROW_CODE_TEXT(zorvtk::ToolCreate(mfg, number, true), zorvtk::Error, 0,
                           "Parameter TOOL_TYPE not defined");
    EXPECT_TRUE(kitsim::Tools(mfg).empty());
}

// Each failing request of the creation is thrown, and the input and its
// elements are freed all the same (checked by the fixture): an element
// whose add failed by the library, the others with the input.
TEST_F(ToolCreation, FailingRequestsAreThrownAndReleaseEverything) {
    const struct {
        const char* fn;
        int nth;
    } steps[] = {{"ProToolInit", 1},         {"ProToolVerify", 1},       {"ProToolinputAlloc", 1},
                 {"ProToolinputTypeSet", 1}, {"ProElementAlloc", 1},     {"ProToolElemAttrSet", 1},
                 {"ProToolinputElemAdd", 1}, {"ProElementAlloc", 2},     {"ProToolElemModelSet", 1},
                 {"ProToolinputElemAdd", 2}, {"ProToolCreate", 1}};
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.fn) + " #" + std::to_string(step.nth));
        kitsim::FailCall(step.fn, PRO_TK_GENERAL_ERROR, step.nth);
        EXPECT_THROW_CODE_TEXT(zorvtk::ToolCreate(mfg, tap, true), zorvtk::Error, PRO_TK_GENERAL_ERROR,
                               "zorvtk::ToolCreate");
        EXPECT_TRUE(kitsim::Tools(mfg).empty());
        EXPECT_EQ(kitsim::LiveAllocations(), 0);
    }
    // A failing free is reported though the tool exists now.
    kitsim::FailCall("ProToolinputFree", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::ToolCreate(mfg, tap, true), zorvtk::Error, PRO_TK_GENERAL_ERROR,
                           "zorvtk::ToolCreate");
    EXPECT_EQ(ToolOf(L"TAP").type, 32768);
}

// The input owns the elements added to it: the library frees none of them
// (no element free in the journal), the input's free releases them.
TEST_F(ToolCreation, TheInputFreesTheElementsItHolds) {
    (void)zorvtk::ToolCreate(mfg, tap, true);
    EXPECT_EQ(kitsim::CallNames(),
              (std::vector<std::string>{"ProMdlNameGet", "ProToolInit", "ProToolVerify", "ProToolinputAlloc",
                                        "ProMdlTypeGet", "ProMdlToModelitem", "ProParameterInit", "ProParameterValueGet", "ProToolinputTypeSet",
                                        "ProElementAlloc", "ProToolElemAttrSet", "ProToolinputElemAdd",
                                        "ProElementAlloc", "ProToolElemModelSet", "ProToolinputElemAdd",
                                        "ProToolCreate", "ProToolinputFree"}));
    EXPECT_EQ(kitsim::LiveAllocations(), 0);
}

// A tool made under another identifier than the one asked for (Creo makes a
// clashing identifier unique) is reported; it stays made.
TEST_F(ToolCreation, AToolMadeUnderAnotherIdentifierIsReported) {
    kitsim::FailCall("ProToolVerify", PRO_TK_E_NOT_FOUND);   // the tool exists, Creo says otherwise
    kitsim::ToolState t;
    t.id = L"TAP";
    t.type = 8;
    kitsim::AddTool(mfg, t);
    EXPECT_THROW_CODE_TEXT(zorvtk::ToolCreate(mfg, tap, true), zorvtk::Error, PRO_TK_E_FOUND,
                           "zorvtk::ToolCreate");
    EXPECT_EQ(ToolOf(L"TAP").type, 8);
    EXPECT_EQ(ToolOf(L"TAP1").type, 32768);
}

// The stand-in's tool input: known codes and 0 only; it stores the element
// itself (what it holds at the creation counts) and owns it; an identifier
// that exists is made unique.
TEST_F(ToolCreation, TheToolInputStoresItsElements) {
    ProToolinputPtr input = nullptr;
    ASSERT_EQ(ProToolinputAlloc(&input), PRO_TK_NO_ERROR);
    ProTool tool{};
    ASSERT_EQ(ProToolInit(L"T9", mfg, &tool), PRO_TK_NO_ERROR);
    EXPECT_EQ(ProToolCreate(&tool, input, nullptr), PRO_TK_BAD_INPUTS);   // no type yet
    EXPECT_EQ(ProToolinputTypeSet(input, 3), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(ProToolinputTypeSet(input, -1), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(ProToolinputTypeSet(input, 0), PRO_TK_NO_ERROR);
    ProElement element = nullptr;
    ASSERT_EQ(ProElementAlloc(PRO_E_TOOL_MODEL, &element), PRO_TK_NO_ERROR);
    EXPECT_EQ(ProToolElemAttrSet(element, 0), PRO_TK_BAD_INPUTS);   // not an ATTRIBUTES element
    ASSERT_EQ(ProToolElemModelSet(element, tap), PRO_TK_NO_ERROR);
    ASSERT_EQ(ProToolinputElemAdd(input, element), PRO_TK_NO_ERROR);
    EXPECT_EQ(ProToolinputElemAdd(input, element), PRO_TK_BAD_CONTEXT);   // stored once
    EXPECT_EQ(ProElementFree(&element), PRO_TK_BAD_CONTEXT);              // the input's
    ASSERT_EQ(ProToolElemModelSet(element, partA), PRO_TK_NO_ERROR);      // after the add: seen
    ASSERT_EQ(ProToolCreate(&tool, input, nullptr), PRO_TK_NO_ERROR);
    EXPECT_EQ(ToolOf(L"T9").model, partA);
    EXPECT_EQ(ToolOf(L"T9").type, 0);
    ProErrorlist errors{};
    ASSERT_EQ(ProToolCreate(&tool, input, &errors), PRO_TK_NO_ERROR);
    EXPECT_STREQ(tool.tool_id, L"T91");
    EXPECT_EQ(errors.error_number, 0);
    EXPECT_EQ(ToolOf(L"T91").model, partA);
    const int live = kitsim::LiveAllocations();
    EXPECT_EQ(ProToolinputFreeAllElems(input), PRO_TK_NO_ERROR);
    EXPECT_EQ(kitsim::LiveAllocations(), live - 2);   // the element and its value
    EXPECT_EQ(ProToolinputFree(&input), PRO_TK_NO_ERROR);
    EXPECT_EQ(input, nullptr);
    EXPECT_EQ(ProToolinputFree(&input), PRO_TK_BAD_INPUTS);
}

}  // namespace
