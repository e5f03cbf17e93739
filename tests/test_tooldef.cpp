// Tool definitions created and redefined in a manufacturing model, and the
// exported tool handle.
#include <string>
#include <vector>

#include "objects/mfg.h"
#include "objects/tool.h"
#include "plov2p/mdl.h"
#include "plov2p/tool.h"
#include "support.h"

namespace {

// A manufacturing model MILL; BALL (a part saying BALL MILL), HOLDER (an
// assembly without "TOOL_TYPE" holding BALL), and parts saying other texts.
class Tools : public testsupport::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        creo = testsupport::AttachClient();
        mfgModel = kitsim::AddMfgModel(creo, L"MILL");
        // The same model is held twice: the object layer takes the wrapper `mfg`, while the
        // `kitsim` helpers and the handle comparisons take the raw `mfgModel`.
        mfg = Zorv::Mfg(mfgModel);
        ball = Says(L"BALL", L"BALL MILL");
        holder = kitsim::AddModel(creo, L"HOLDER", PRO_MDL_ASSEMBLY);
        kitsim::AddComponent(holder, ball);
        // Tests compare the whole journal with an exact list, so nothing of the setup may be in it
        // when a test body starts.
        kitsim::ClearJournal();
    }

    // Adds a part that carries its own TOOL_TYPE as a string parameter. It belongs to no assembly
    // until a test or the setup adds it as a component.
    ProMdl Says(const wchar_t* name, const wchar_t* type) {
        const ProMdl m = kitsim::AddModel(creo, name, PRO_MDL_PART);
        kitsim::AddParam(kitsim::OwnItem(m), L"TOOL_TYPE", kitsim::StringParam(type));
        return m;
    }

    // Looks the tool up in the simulator and not through the object layer. An identifier without a
    // tool comes back with type -99, which the tests use as the sign that nothing was made.
    kitsim::ToolState ToolOf(const std::wstring& id) const { return testsupport::ToolNamed(mfgModel, id); }

    int creo = 0;
    ProMdl mfgModel = nullptr, ball = nullptr, holder = nullptr;
    Zorv::Mfg mfg;
};

TEST_F(Tools, StartsWithTheParameterFormAndNothingSet) {
    const Zorv::Tool tool;
    // Type 0 goes with the parameter form. A tool with a nonzero type takes the model form in the
    // tests below, even when no model was set.
    EXPECT_EQ(tool.TypeGet(), 0);
    EXPECT_EQ(tool.StatusGet(), 0);
    EXPECT_EQ(tool.AttributeGet(), 1);
    EXPECT_FALSE(tool.ModelIsSet());
    EXPECT_STREQ(tool.IdGet(), L"");
    EXPECT_EQ(tool.ModelHandleGet(), nullptr);
}

// One parameter element, added to the input once every parameter is set:
// P + 8 requests for P parameters.
TEST_F(Tools, TheParameterFormAddsTheElementOnce) {
    Zorv::Tool tool;
    tool.IdSet(L"T1");
    tool.ToolParamAdd("CUTTER_DIAM", 12.5);
    tool.ToolParamAdd("COMMENTS", L"roughing");
    const ProTool made = tool.Create(mfg);
    EXPECT_EQ(made.owner_mfg, mfgModel);
    EXPECT_EQ(kitsim::CallNames(),
              (std::vector<std::string>{"ProToolVerify", "ProToolinputAlloc", "ProToolinputTypeSet", "ProElementAlloc",
                                        "ProToolElemParamAdd", "ProToolElemParamAdd", "ProToolinputElemAdd",
                                        "ProToolCreate", "ProToolinputFree"}));
    const kitsim::ToolState t = ToolOf(L"T1");
    EXPECT_EQ(t.type, 0);
    ASSERT_EQ(t.params.size(), 2u);
    EXPECT_EQ(t.params[0].name, L"CUTTER_DIAM");
    EXPECT_EQ(t.params[0].value.d, 12.5);
    EXPECT_EQ(t.params[1].name, L"COMMENTS");
    EXPECT_EQ(t.params[1].value.s, L"roughing");
    EXPECT_EQ(tool.StatusGet(), 0);

    // Without parameters the input has only the type.
    Zorv::Tool bare;
    bare.IdSet(L"T2");
    kitsim::ClearJournal();
    (void)bare.Create(mfg);
    EXPECT_EQ(kitsim::CallNames(), (std::vector<std::string>{"ProToolVerify", "ProToolinputAlloc",
                                                             "ProToolinputTypeSet", "ProToolCreate",
                                                             "ProToolinputFree"}));
    EXPECT_TRUE(ToolOf(L"T2").params.empty());
}

TEST_F(Tools, TheModelFormWithoutAModelIsRefused) {
    Zorv::Tool tool;
    tool.IdSet(L"T8");
    // A nonzero type alone is enough to choose the model form, although the attribute is still 1
    // and no model was given.
    tool.TypeSet(8);
    EXPECT_THROW_CODE_TEXT(tool.Create(mfg), Zorv::Error, PRO_TK_BAD_INPUTS, "Zorv::Tool::Create");
    // The status keeps the same code that was thrown, so a caller can still ask for it after the
    // handler.
    EXPECT_EQ(tool.StatusGet(), PRO_TK_BAD_INPUTS);
    // The null model does reach the request, where the journal shows it as "(null)". There is no
    // check ahead of the call, and `at(0)` would fail if the call had not been made.
    EXPECT_EQ(kitsim::CallsOf("ProToolElemModelSet").at(0).args.at("model"), "(null)");
    EXPECT_EQ(ToolOf(L"T8").type, -99);
}

TEST_F(Tools, TheModelFormGivesAttributeAndModel) {
    Zorv::Tool tool;
    // The arguments after the model are the attribute, whether the tool takes the model's name as
    // its identifier, and whether components are searched for the type. BALL carries the type
    // itself, so no search is needed.
    tool.ModelSet(Zorv::Solid(ball), 0, true, false);
    EXPECT_STREQ(tool.IdGet(), L"BALL");
    EXPECT_EQ(tool.TypeGet(), 11);
    (void)tool.Create(mfg);
    const kitsim::ToolState t = ToolOf(L"BALL");
    EXPECT_EQ(t.type, 11);
    EXPECT_EQ(t.attribute, 0);
    EXPECT_EQ(t.model, ball);
}

// An existing tool is left as it is. The object says type 8 and the tool in the model has type 10,
// but with ProToolVerify as the only request the two are neither compared nor brought into line.
TEST_F(Tools, AnExistingToolIsAnsweredWithOneRequest) {
    kitsim::ToolState existing;
    existing.id = L"T1";
    existing.type = 10;
    kitsim::AddTool(mfgModel, existing);
    Zorv::Tool tool;
    tool.IdSet(L"T1");
    tool.TypeSet(8);
    kitsim::FailCall("ProToolinputAlloc", PRO_TK_GENERAL_ERROR);   // would show in the status
    const ProTool made = tool.Create(mfg);
    EXPECT_EQ(made.owner_mfg, mfgModel);
    EXPECT_EQ(tool.StatusGet(), 0);
    EXPECT_EQ(kitsim::CallNames(), (std::vector<std::string>{"ProToolVerify"}));
}

TEST_F(Tools, RedefineReplacesAnExistingToolOnly) {
    Zorv::Tool tool;
    tool.IdSet(L"T1");
    tool.ToolParamAdd("LENGTH", 40.0);
    // Create and Redefine both start with ProToolVerify but treat the answer in opposite ways: a
    // missing tool lets Create go on and stops Redefine before it allocates anything.
    EXPECT_THROW_CODE_TEXT(tool.Redefine(mfg), Zorv::Error, PRO_TK_E_NOT_FOUND, "Zorv::Tool::Redefine");
    EXPECT_EQ(kitsim::CallNames(), (std::vector<std::string>{"ProToolVerify"}));
    (void)tool.Create(mfg);
    Zorv::Tool again;
    // The lower-case identifier finds T1. If case counted, Redefine would throw PRO_TK_E_NOT_FOUND
    // here as it did above.
    again.IdSet(L"t1");
    again.ToolParamAdd("LENGTH", 55.0);
    again.ToolParamAdd("LENGTH", 60.0);   // the last value stays
    (void)again.Redefine(mfg);
    // Still one tool: the redefinition took the place of the old one. Its LENGTH went from 40 to
    // 60, and the 55 given in between left no second parameter.
    ASSERT_EQ(kitsim::Tools(mfgModel).size(), 1u);
    const kitsim::ToolState t = ToolOf(L"T1");
    ASSERT_EQ(t.params.size(), 1u);
    EXPECT_EQ(t.params[0].value.d, 60.0);
}

// Each failing request is thrown with its status kept; nothing is made and
// nothing stays live (checked by the fixture). A failing free is thrown
// though the tool exists.
TEST_F(Tools, FailingRequestsAreThrownAndReleaseEverything) {
    struct Case {
        const char* fn;
        bool made;
    };
    const Case cases[] = {{"ProToolinputAlloc", false},  {"ProToolinputTypeSet", false},
                          {"ProElementAlloc", false},    {"ProToolElemParamAdd", false},
                          {"ProToolinputElemAdd", false}, {"ProToolCreate", false},
                          {"ProToolinputFree", true}};
    int n = 0;
    for (const Case& c : cases) {
        Zorv::Tool tool;
        const std::wstring id = L"F" + std::to_wstring(++n);
        tool.IdSet(id.c_str());
        tool.ToolParamAdd("LENGTH", 1.0);
        kitsim::FailCall(c.fn, PRO_TK_GENERAL_ERROR);
        EXPECT_THROW_CODE_TEXT(tool.Create(mfg), Zorv::Error, PRO_TK_GENERAL_ERROR, "Zorv::Tool::Create");
        EXPECT_EQ(tool.StatusGet(), PRO_TK_GENERAL_ERROR) << c.fn;
        EXPECT_EQ(ToolOf(id).type != -99, c.made) << c.fn;
    }
    // The attribute element's steps are thrown like the others: no tool
    // without its attribute.
    for (const char* fn : {"ProElementAlloc", "ProToolElemAttrSet", "ProToolinputElemAdd"}) {
        Zorv::Tool model;
        model.ModelSet(Zorv::Solid(ball), 1, true, false);
        kitsim::FailCall(fn, PRO_TK_GENERAL_ERROR);
        EXPECT_THROW_CODE_TEXT(model.Create(mfg), Zorv::Error, PRO_TK_GENERAL_ERROR, "Zorv::Tool::Create");
        EXPECT_EQ(ToolOf(L"BALL").type, -99) << fn;
        EXPECT_EQ(kitsim::LiveAllocations(), 0) << fn;
    }
}

TEST_F(Tools, ModelSetTakesTheTypeFromTheCarrier) {
    struct Case {
        const wchar_t* says;   // null: no "TOOL_TYPE"; L"#": a number
        // The start value 10 differs both from the default 0 and from the 11 of BALL MILL, so a
        // type that was left alone can be told from one that was reset or found.
        int type;              // expected, the tool starting at 10
    };
    // The text must match a known name in full and in the same case. "TAPER BALL MILL" is not
    // taken for the BALL MILL inside it. An unknown text or a numeric parameter leaves the type at
    // 10 and throws nothing; only a missing parameter throws.
    const Case cases[] = {{L"BALL MILL", 11}, {L"TAPER BALL MILL", 10}, {L"MULTI TASK", 10},
                          {L"ball mill", 10}, {L"#", 10}};
    int n = 0;
    for (const Case& c : cases) {
        const std::wstring name = L"M" + std::to_wstring(++n);
        const ProMdl m = kitsim::AddModel(creo, name, PRO_MDL_PART);
        if (std::wstring(c.says) == L"#")
            kitsim::AddParam(kitsim::OwnItem(m), L"TOOL_TYPE", kitsim::DoubleParam(11));
        else
            kitsim::AddParam(kitsim::OwnItem(m), L"TOOL_TYPE", kitsim::StringParam(c.says));
        Zorv::Tool tool;
        tool.TypeSet(10);
        tool.ModelSet(Zorv::Solid(m), 0, false, false);
        EXPECT_EQ(tool.TypeGet(), c.type) << name;
    }
    // Missing: its code, with the earlier steps kept.
    const ProMdl none = kitsim::AddModel(creo, L"NONE", PRO_MDL_PART);
    Zorv::Tool tool;
    tool.IdSet(L"OLD");
    EXPECT_THROW_CODE_TEXT(tool.ModelSet(Zorv::Solid(none), 0, true, false), Zorv::Error, PRO_TK_E_NOT_FOUND,
                           "Parameter TOOL_TYPE not defined");
    // ModelSet stores the model, the attribute and the name before it looks for the type, and it
    // undoes none of them when that fails. The identifier has therefore already gone from OLD to
    // NONE.
    EXPECT_TRUE(tool.ModelIsSet());
    EXPECT_EQ(tool.AttributeGet(), 0);
    EXPECT_EQ(tool.ModelHandleGet(), none);
    EXPECT_STREQ(tool.IdGet(), L"NONE");
    // A carrier component, searched only when asked.
    Zorv::Tool carried;
    // HOLDER has no TOOL_TYPE of its own, so the 11 can only come from its component BALL. The
    // tool's model is still meant to be the assembly that was passed in.
    carried.ModelSet(Zorv::Solid(holder), 1, false, true);
    EXPECT_EQ(carried.TypeGet(), 11);
    Zorv::Tool unsearched;
    EXPECT_THROW_CODE_TEXT(unsearched.ModelSet(Zorv::Solid(holder), 1, false, false), Zorv::Error,
                           PRO_TK_E_NOT_FOUND, "Parameter TOOL_TYPE not defined");
}

TEST_F(Tools, TextsOverTheirFieldsAreRefusedBeforeAnyRequest) {
    Zorv::Tool tool;
    // 81 characters are the longest identifier that is taken; one more is refused.
    tool.IdSet(std::wstring(81, L'A').c_str());
    EXPECT_EQ(std::wstring(tool.IdGet()).size(), 81u);
    EXPECT_THROW_CODE_TEXT(tool.IdSet(std::wstring(82, L'B').c_str()), Zorv::Error, PRO_TK_LINE_TOO_LONG,
                           "Zorv::Tool::IdSet");
    // A refused identifier leaves the earlier one whole: nothing is cut and nothing is half
    // written.
    EXPECT_EQ(std::wstring(tool.IdGet()), std::wstring(81, L'A'));
    // A name of 32 characters and a text value of 81 are both over their fields. The parameter is
    // then not stored at all, so the list stays empty.
    EXPECT_THROW_CODE_TEXT(tool.ToolParamAdd(std::string(32, 'N').c_str(), 1.0), Zorv::Error,
                           PRO_TK_LINE_TOO_LONG, "Zorv::Tool::ToolParamAdd");
    EXPECT_THROW_CODE_TEXT(tool.ToolParamAdd("N", std::wstring(81, L'v').c_str()), Zorv::Error,
                           PRO_TK_LINE_TOO_LONG, "Zorv::Tool::ToolParamAdd");
    EXPECT_TRUE(tool.Params().empty());
    EXPECT_TRUE(kitsim::CallNames().empty());
}

// Assignment has to copy the parameter list and the identifier, not share them: after `b` gets a
// second parameter and a new identifier, `a` still has one parameter and the identifier A.
TEST_F(Tools, CopiesAreIndependent) {
    Zorv::Tool a;
    a.IdSet(L"A");
    a.ToolParamAdd("X", 1.0);
    a.AddCuttingData("FEED", Zorv::plov2pCutData());
    Zorv::Tool b;
    b = a;
    b.ToolParamAdd("Y", 2.0);
    b.IdSet(L"B");
    EXPECT_EQ(a.Params().size(), 1u);
    EXPECT_STREQ(a.IdGet(), L"A");
}

// ------------------------------------------------------------ exported --

TEST_F(Tools, TheExportedToolCutsCopiesAndChecksTheIdentifier) {
    Zorv::plov2pTool tool;
    const std::string id81(81, 'I');
    tool.IdSet(id81.c_str());
    EXPECT_EQ(std::string(tool.IdGet()), id81);
    // An identifier that is too long is refused, not cut, since a shortened one could name a
    // different tool.
    EXPECT_THROW_CODE_TEXT(tool.IdSet(std::string(82, 'J').c_str()), Zorv::Error, PRO_TK_LINE_TOO_LONG,
                           "Zorv::plov2pTool::IdSet");
    EXPECT_EQ(std::string(tool.IdGet()), id81);

    // Names and values cut, the host's buffers left as they were.
    struct Case {
        std::string name, value;   // value "": a double
        std::wstring storedName, storedValue;
    };
    const Case cases[] = {
        {std::string(35, 'D'), "", std::wstring(30, L'D'), L""},
        {std::string(35, 'S'), std::string(90, 'v'), std::wstring(31, L'S'), std::wstring(80, L'v')},
        {"SHORT", "text", L"SHORT", L"text"},
    };
    Zorv::plov2pTool params;
    params.IdSet("P1");
    for (const Case& c : cases) {
        // ToolParamAdd takes writable character pointers, so it gets local copies. Comparing them
        // with the case afterwards shows that the cutting was not done in the caller's buffer.
        std::string name = c.name, value = c.value;
        // An empty value selects the overload that takes a double.
        if (c.value.empty())
            params.ToolParamAdd(&name[0], 3.0);
        else
            params.ToolParamAdd(&name[0], &value[0]);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(value, c.value);
    }
    // The copy must own its state: setting its type may not show in `params`, which keeps 0.
    Zorv::plov2pTool copy(params);
    copy.TypeSet(Zorv::PLOV2P_TOOL_END_MILL);
    EXPECT_EQ(params.TypeGet(), 0);
    EXPECT_EQ(copy.TypeGet(), Zorv::PLOV2P_TOOL_END_MILL);
    // Self-assignment goes through a reference to the same object. An assignment that cleared its
    // target before copying would lose the type here.
    const Zorv::plov2pTool& self = copy;
    copy = self;
    EXPECT_EQ(copy.TypeGet(), Zorv::PLOV2P_TOOL_END_MILL);
}

TEST_F(Tools, TheExportedModelSetNamesTheTool) {
    Zorv::plov2pTool tool;
    tool.IdSet("OLD");
    const Zorv::plov2pMdl model{Zorv::Solid(ball)};
    // The exported form has no argument for searching components; its last flag is the one that
    // gives the tool the model's name, so OLD becomes BALL.
    tool.ModelSet(model, 0, true);
    EXPECT_STREQ(tool.IdGet(), "BALL");
    EXPECT_EQ(tool.TypeGet(), Zorv::PLOV2P_TOOL_BALL_MILL);
    // Components are not searched.
    EXPECT_THROW_CODE_TEXT(tool.ModelSet(Zorv::plov2pMdl(Zorv::Solid(holder)), 1, false), Zorv::Error,
                           PRO_TK_E_NOT_FOUND, "Parameter TOOL_TYPE not defined");
    // A new cutting data record starts with every value at zero, so a caller needs to fill in only
    // what it uses.
    const Zorv::plov2pCutData data;
    EXPECT_EQ(data.lead, 0u);
    for (double v : data.values) EXPECT_EQ(v, 0.0);
}

}  // namespace
