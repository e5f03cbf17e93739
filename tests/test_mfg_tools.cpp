// The manufacturing model's tools through the object layer: a tool's model,
// adding and redefining tools, and the tools' records in the model file.
#include <filesystem>
#include <string>
#include <vector>

#include "mfg_support.h"
#include "objects/mfg.h"
#include "objects/tool.h"
#include "plov2p/error.h"

namespace {

using Calls = std::vector<std::string>;

// A manufacturing model MILL with tool T1 (parameter form, no model) and
// tool BALL whose model is the part BALL saying "BALL MILL".
class MfgTools : public testsupport::MfgTest {
protected:
    MfgTools() : MfgTest(L"MILL") {}
    void SetUp() override {
        MfgTest::SetUp();
        mfg = Zorv::Mfg(mfg_);
        ball = kitsim::AddModel(session_, L"BALL", PRO_MDL_PART);
        kitsim::AddParam(kitsim::OwnItem(ball), L"TOOL_TYPE", kitsim::StringParam(L"BALL MILL"));
        kitsim::ToolState t1;
        t1.id = L"T1";
        kitsim::ToolParamState length;
        length.name = L"LENGTH";
        length.value = kitsim::DoubleParam(40.0);
        t1.params = {length};
        kitsim::AddTool(mfg_, t1);
        testsupport::AddBallTool(mfg_, ball);
        kitsim::ClearJournal();
    }

    kitsim::ToolState ToolOf(const std::wstring& id) const { return testsupport::ToolNamed(mfg_, id); }

    ProMdl ball = nullptr;
    Zorv::Mfg mfg;
};

TEST_F(MfgTools, AMissingToolHasNoModelAndIsNotRedefined) {
    EXPECT_FALSE(mfg.ToolExist(L"T9"));
    EXPECT_FALSE(mfg.ToolHasModelGet("T9"));
    EXPECT_EQ(mfg.Status(), PRO_TK_E_NOT_FOUND);
    EXPECT_THROW_CODE_TEXT(mfg.ToolModelGet("T9"), Zorv::Error, PRO_TK_E_NOT_FOUND, "no tool model");
    Zorv::Tool tool;
    tool.IdSet(L"T9");
    tool.ToolParamAdd("LENGTH", 1.0);
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(mfg.ToolRedefine(tool), Zorv::Error, -4, "Zorv::Mfg::ToolRedefine");
    EXPECT_EQ(kitsim::CallNames(), (Calls{"ProToolInit", "ProToolVerify"}));
    EXPECT_EQ(ToolOf(L"T9").type, -99);
}

// Only "not found" means no tool or no tool model: any other failing read
// is thrown with the operation's name, and the tools stay as they were.
TEST_F(MfgTools, OnlyNotFoundIsAbsent) {
    const std::vector<kitsim::ToolState> before = kitsim::Tools(mfg_);
    for (KitStatus status : {PRO_TK_GENERAL_ERROR, PRO_TK_BAD_CONTEXT, PRO_TK_COMM_ERROR}) {
        kitsim::FailCall("ProToolVerify", status);
        EXPECT_THROW_CODE_TEXT(mfg.ToolExist(L"T1"), Zorv::Error, status, "Zorv::Mfg::ToolExist");
        kitsim::FailCall("ProToolModelGet", status);
        EXPECT_THROW_CODE_TEXT(mfg.ToolHasModelGet("BALL"), Zorv::Error, status, "Zorv::Mfg::ToolHasModelGet");
        EXPECT_EQ(mfg.Status(), status);
    }
    kitsim::FailCall("ProToolVerify", PRO_TK_E_NOT_FOUND);
    EXPECT_FALSE(mfg.ToolExist(L"T1"));
    kitsim::FailCall("ProToolModelGet", PRO_TK_E_NOT_FOUND);
    EXPECT_FALSE(mfg.ToolHasModelGet("BALL"));
    EXPECT_TRUE(mfg.ToolExist(L"T1"));
    EXPECT_TRUE(mfg.ToolHasModelGet("BALL"));
    EXPECT_EQ(kitsim::Tools(mfg_).size(), before.size());
}

TEST_F(MfgTools, TheToolModelIsLoadedOrNamed) {
    // A tool without a model.
    EXPECT_FALSE(mfg.ToolHasModelGet("T1"));
    EXPECT_THROW_CODE_TEXT(mfg.ToolModelGet("T1"), Zorv::Error, PRO_TK_E_NOT_FOUND, "no tool model");
    EXPECT_EQ(mfg.Status(), PRO_TK_E_NOT_FOUND);

    // A model in the session comes back loaded (identifiers without regard
    // to case).
    EXPECT_TRUE(mfg.ToolHasModelGet("ball"));
    EXPECT_EQ(mfg.Status(), PRO_TK_NO_ERROR);
    kitsim::ClearJournal();
    Zorv::Solid model = mfg.ToolModelGet("BALL");
    EXPECT_EQ(model.HandleGet(), ball);
    EXPECT_EQ(kitsim::CallNames(), (Calls{"ProToolInit", "ProToolModelGet", "ProMdlLoad"}));

    // One that cannot be loaded comes back with its name and type only.
    ASSERT_EQ(ProMdlErase(ball), PRO_TK_NO_ERROR);
    EXPECT_TRUE(mfg.ToolHasModelGet("BALL"));
    Zorv::Solid named = mfg.ToolModelGet("BALL");
    EXPECT_EQ(named.HandleGet(), nullptr);
    EXPECT_STREQ(named.NameGet(), "BALL");
    EXPECT_EQ(named.TypeGet(), PRO_MDL_PART);

    // A lost Creo is never taken for a missing model or a failed load.
    kitsim::FailCall("ProToolModelGet", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(mfg.ToolHasModelGet("BALL"), Zorv::Error, PRO_TK_COMM_ERROR,
                           "Zorv::Mfg::ToolHasModelGet");
    kitsim::FailCall("ProMdlLoad", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(mfg.ToolModelGet("BALL"), Zorv::Error, PRO_TK_COMM_ERROR, "Zorv::Mdl::Load");
    kitsim::FailCall("ProToolInit", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(mfg.ToolModelGet("BALL"), Zorv::Error, PRO_TK_GENERAL_ERROR, "Zorv::Mfg::ToolModelGet");
    EXPECT_EQ(mfg.Status(), PRO_TK_GENERAL_ERROR);
}

// Without a handle, with an identifier over 81 characters: refused before
// any request; 81 characters are taken.
TEST_F(MfgTools, ChecksComeBeforeAnyRequest) {
    Zorv::Mfg none;
    Zorv::Tool tool;
    EXPECT_THROW_CODE_TEXT(none.ToolHasModelGet("T1"), Zorv::Error, PRO_TK_EMPTY, "Zorv::Mdl::IsInit");
    EXPECT_THROW_CODE_TEXT(none.ToolModelGet("T1"), Zorv::Error, PRO_TK_EMPTY, "Zorv::Mdl::IsInit");
    EXPECT_THROW_CODE_TEXT(none.ToolAdd(tool), Zorv::Error, PRO_TK_EMPTY, "Zorv::Mdl::IsInit");
    EXPECT_THROW_CODE_TEXT(none.ToolRedefine(tool), Zorv::Error, PRO_TK_EMPTY, "Zorv::Mdl::IsInit");
    EXPECT_THROW_CODE_TEXT(none.ToolSetCutData(tool), Zorv::Error, PRO_TK_EMPTY, "Zorv::Mdl::IsInit");
    const std::string id82(82, 'T');
    EXPECT_THROW_CODE_TEXT(mfg.ToolHasModelGet(id82.c_str()), Zorv::Error, PRO_TK_LINE_TOO_LONG,
                           "Zorv::Mfg::ToolHasModelGet");
    EXPECT_THROW_CODE_TEXT(mfg.ToolModelGet(id82.c_str()), Zorv::Error, PRO_TK_LINE_TOO_LONG,
                           "Zorv::Mfg::ToolModelGet");
    mfg.ToolSetCutData(tool);
    EXPECT_TRUE(kitsim::Journal().empty());

    const std::string id81(81, 'T');
    EXPECT_FALSE(mfg.ToolHasModelGet(id81.c_str()));
    EXPECT_THROW_CODE_TEXT(mfg.ToolModelGet(id81.c_str()), Zorv::Error, PRO_TK_E_NOT_FOUND, "no tool model");
    // Null is the empty identifier, which Creo refuses.
    EXPECT_THROW_CODE_TEXT(mfg.ToolHasModelGet(nullptr), Zorv::Error, PRO_TK_BAD_INPUTS,
                           "Zorv::Mfg::ToolHasModelGet");
}

TEST_F(MfgTools, ToolAddCreatesUnlessTheToolExists) {
    Zorv::Tool tool;
    tool.IdSet(L"T1");
    const ProTool existing = mfg.ToolAdd(tool);
    EXPECT_EQ(existing.owner_mfg, mfg_);
    EXPECT_EQ(kitsim::CallNames(), (Calls{"ProToolVerify"}));
    Zorv::Tool fresh;
    fresh.IdSet(L"T2");
    fresh.TypeSet(0);
    fresh.ToolParamAdd("CUTTER_DIAM", 8.0);
    EXPECT_STREQ(mfg.ToolAdd(fresh).tool_id, L"T2");
    ASSERT_EQ(ToolOf(L"T2").params.size(), 1u);
    EXPECT_EQ(ToolOf(L"T2").params[0].value.d, 8.0);
}

// The form follows whether the tool's model is set, not its type: a type
// without a model sends the parameters, a set model only attribute and
// model.
TEST_F(MfgTools, RedefineSendsTheParametersOrTheModel) {
    Zorv::Tool params;
    params.IdSet(L"T1");
    params.TypeSet(8);
    params.ToolParamAdd("LENGTH", 55.0);
    params.ToolParamAdd("COMMENTS", L"finishing");
    mfg.ToolRedefine(params);
    EXPECT_EQ(kitsim::CallNames(),
              (Calls{"ProToolInit", "ProToolVerify", "ProToolInit", "ProToolinputAlloc", "ProToolinputTypeSet",
                     "ProElementAlloc", "ProToolElemParamAdd", "ProToolElemParamAdd", "ProToolinputElemAdd",
                     "ProToolRedefine", "ProToolinputFree"}));
    kitsim::ToolState t = ToolOf(L"T1");
    EXPECT_EQ(t.type, 8);
    ASSERT_EQ(t.params.size(), 2u);
    EXPECT_EQ(t.params[0].value.d, 55.0);
    EXPECT_EQ(t.params[1].value.s, L"finishing");
    EXPECT_EQ(mfg.Status(), PRO_TK_NO_ERROR);

    Zorv::Tool model;
    model.ModelSet(Zorv::Solid(ball), 0, false, false);
    model.IdSet(L"T1");
    model.ToolParamAdd("LENGTH", 1.0);   // not sent
    kitsim::ClearJournal();
    mfg.ToolRedefine(model);
    EXPECT_EQ(kitsim::CallNames(),
              (Calls{"ProToolInit", "ProToolVerify", "ProToolInit", "ProToolinputAlloc", "ProToolinputTypeSet",
                     "ProElementAlloc", "ProToolElemAttrSet", "ProToolinputElemAdd", "ProElementAlloc",
                     "ProToolElemModelSet", "ProToolinputElemAdd", "ProToolRedefine", "ProToolinputFree"}));
    t = ToolOf(L"T1");
    EXPECT_EQ(t.type, 11);
    EXPECT_EQ(t.attribute, 0);
    EXPECT_EQ(t.model, ball);
}

// Each failing request is thrown with the status kept in the model part;
// the tool stays as it was unless only the free failed, and nothing stays
// live (checked by the fixture).
TEST_F(MfgTools, RedefineFailuresAreThrownAndReleaseEverything) {
    struct Case {
        const char* fn;
        int nth;
        bool modelForm;
        bool redefined;
    };
    const Case cases[] = {{"ProToolInit", 1, false, false},        {"ProToolInit", 2, false, false},
                          {"ProToolinputAlloc", 1, false, false},  {"ProToolinputTypeSet", 1, false, false},
                          {"ProElementAlloc", 1, false, false},    {"ProToolElemParamAdd", 2, false, false},
                          {"ProToolinputElemAdd", 1, false, false}, {"ProToolRedefine", 1, false, false},
                          {"ProToolinputFree", 1, false, true},    {"ProElementAlloc", 2, true, false},
                          {"ProToolElemModelSet", 1, true, false}, {"ProToolinputElemAdd", 2, true, false}};
    for (const Case& c : cases) {
        SetUp();
        Zorv::Tool tool;
        if (c.modelForm) tool.ModelSet(Zorv::Solid(ball), 0, false, false);
        tool.IdSet(L"T1");
        tool.TypeSet(12);
        tool.ToolParamAdd("LENGTH", 70.0);
        tool.ToolParamAdd("WIDTH", 3.0);
        kitsim::FailCall(c.fn, PRO_TK_GENERAL_ERROR, c.nth);
        const std::string what = std::string(c.fn) + " #" + std::to_string(c.nth);
        EXPECT_THROW_CODE_TEXT(mfg.ToolRedefine(tool), Zorv::Error, PRO_TK_GENERAL_ERROR, "Zorv::Mfg::ToolRedefine");
        EXPECT_EQ(mfg.Status(), PRO_TK_GENERAL_ERROR) << what;
        EXPECT_EQ(ToolOf(L"T1").type == 12, c.redefined) << what;
        EXPECT_EQ(kitsim::LiveAllocations(), 0) << what;
    }
    // A lost Creo is no missing tool.
    Zorv::Tool tool;
    tool.IdSet(L"T1");
    kitsim::FailCall("ProToolVerify", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(mfg.ToolRedefine(tool), Zorv::Error, PRO_TK_COMM_ERROR, "Zorv::Mfg::ToolRedefine");
    // Nor is any other failing test of existence.
    kitsim::FailCall("ProToolVerify", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(mfg.ToolRedefine(tool), Zorv::Error, PRO_TK_GENERAL_ERROR, "Zorv::Mfg::ToolRedefine");
}

// A failing step of the attribute element is thrown like every other: the
// tool is not redefined without its attribute, and nothing stays live.
TEST_F(MfgTools, TheAttributeStepsAreThrown) {
    Zorv::Tool tool;
    tool.ModelSet(Zorv::Solid(ball), 0, true, false);
    const int before = ToolOf(L"BALL").attribute;
    ASSERT_NE(before, 0);
    for (const char* fn : {"ProElementAlloc", "ProToolElemAttrSet", "ProToolinputElemAdd"}) {
        for (KitStatus status : {PRO_TK_GENERAL_ERROR, PRO_TK_COMM_ERROR}) {
            kitsim::FailCall(fn, status);
            EXPECT_THROW_CODE_TEXT(mfg.ToolRedefine(tool), Zorv::Error, status, "Zorv::Mfg::ToolRedefine");
            EXPECT_EQ(mfg.Status(), status) << fn;
            EXPECT_EQ(ToolOf(L"BALL").attribute, before) << fn;
            EXPECT_EQ(kitsim::LiveAllocations(), 0) << fn;
        }
    }
    mfg.ToolRedefine(tool);
    EXPECT_EQ(ToolOf(L"BALL").attribute, 0);
}

// A tool's attribute, model and parameters are kept in the model file.
TEST_F(MfgTools, ToolsAreSavedErasedAndLoadedBack) {
    const std::filesystem::path folder = testsupport::OwnTempFolder("plov2p_test_mfg_tools");
    kitsim::SetWorkingFolder(session_, folder.wstring());
    ASSERT_EQ(ProMdlSave(ball), PRO_TK_NO_ERROR);
    Zorv::Tool zero;
    zero.ModelSet(Zorv::Solid(ball), 0, false, false);
    zero.IdSet(L"BALL0");
    (void)mfg.ToolAdd(zero);
    const std::vector<kitsim::ToolState> before = kitsim::Tools(mfg_);
    ASSERT_EQ(before.size(), 3u);

    mfg.Save();
    mfg.Erase();
    Zorv::Mfg loaded;
    loaded.Load("MILL");
    const std::vector<kitsim::ToolState> after = kitsim::Tools(loaded.HandleGet());
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].id, before[i].id);
        EXPECT_EQ(after[i].type, before[i].type);
        EXPECT_EQ(after[i].attribute, before[i].attribute) << i;
        EXPECT_EQ(after[i].modelName, before[i].modelName);
        EXPECT_EQ(after[i].modelType, before[i].modelType);
        ASSERT_EQ(after[i].params.size(), before[i].params.size());
        for (std::size_t p = 0; p < before[i].params.size(); ++p)
            EXPECT_EQ(after[i].params[p].name, before[i].params[p].name);
    }
    EXPECT_EQ(after[1].attribute, 1);
    EXPECT_EQ(after[2].attribute, 0);
    EXPECT_TRUE(loaded.ToolHasModelGet("BALL0"));
    EXPECT_STREQ(loaded.ToolModelGet("BALL0").NameGet(), "BALL");
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

}  // namespace
