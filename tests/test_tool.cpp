// Tools of a manufacturing model through the toolkit layer, against the
// simulated Creo session: parameter reads with and without a default,
// existence, the list of a model's tools, and the tool requests of the
// stand-in themselves.
#include <string>
#include <vector>

#include "plov2p/error.h"
#include "support.h"
#include "zorvtk/tool.h"

namespace {

// Provides an attached session and a manufacturing model without tools. Tests put tools into the
// simulation with AddTool and address them through records from Tool; a record is a name plus a
// model and does not prove that the tool exists.
class Tools : public testsupport::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        session_ = testsupport::AttachClient();
        mfg_ = kitsim::AddMfgModel(session_, L"MILL01");
    }

    void AddTool(const std::wstring& id, int type, std::vector<kitsim::ToolParamState> params = {},
                 ProMdl model = nullptr) {
        kitsim::ToolState t;
        t.id = id;
        t.type = type;
        t.params = std::move(params);
        t.model = model;
        kitsim::AddTool(mfg_, t);
    }

    // Succeeds for unknown identifiers as well, which is how the tests get a record of a missing
    // tool. EXPECT is used because the fatal ASSERT macros need a function returning void.
    ProTool Tool(const std::wstring& id) const {
        ProTool t{};
        EXPECT_EQ(ProToolInit(id.c_str(), mfg_, &t), PRO_TK_NO_ERROR);
        return t;
    }

    int session_ = 0;
    ProMdl mfg_ = nullptr;
};

// A name of 40 characters; a tool parameter is named by its first 31.
const std::string kLong40 = "TIP_DIAMETER_OF_THE_VERY_LONG_NAME_X1234";
// Widened character by character, which is enough for plain ASCII. It must stay below kLong40, as
// globals in one file are initialised in order.
const std::wstring kFirst31(kLong40.begin(), kLong40.begin() + 31);

// A default replaces a parameter or tool that is not found, and nothing else: a wrong type or a
// failed request still throws. Without a default, not found throws too. The std::string and const
// char* overloads differ in how they treat long names.
TEST_F(Tools, ParameterReads) {
    ASSERT_EQ(kLong40.size(), 40u);
    AddTool(L"T1", 10,
            {{L"GAUGE_Z_LENGTH", kitsim::DoubleParam(120.5)},
             {L"GAUGE_X_LENGTH", kitsim::StringParam(L"12.0")},
             {L"TIP_COUNT", kitsim::IntegerParam(2)},
             {L"COMMENT", kitsim::StringParam(L"Schaft \xe4")},
             {kFirst31, kitsim::DoubleParam(8.25)}});
    const ProTool t1 = Tool(L"T1");
    const ProTool missing = Tool(L"NO_SUCH_TOOL");

    // Reads that answer a double.
    EXPECT_EQ(zorvtk::ToolParamDoubleGet(t1, "GAUGE_Z_LENGTH"), 120.5);
    EXPECT_EQ(zorvtk::ToolParamDoubleGet(t1, std::string("GAUGE_Z_LENGTH")), 120.5);
    EXPECT_EQ(zorvtk::ToolParamDoubleGet(t1, "GAUGE_Z_LENGTH", -1.0), 120.5);
    EXPECT_EQ(zorvtk::ToolParamDoubleGet(t1, "TIP1_DIAMETER", -1.0), -1.0) << "missing, with a default";
    EXPECT_EQ(zorvtk::ToolParamDoubleGet(missing, "GAUGE_Z_LENGTH", 7.0), 7.0) << "no such tool";
    EXPECT_EQ(zorvtk::ToolParamDoubleGet(t1, std::string("TIP1_DIAMETER"), 3.0), 3.0);
    // A std::string name is looked up by its first 31 characters ...
    kitsim::ClearJournal();
    EXPECT_EQ(zorvtk::ToolParamDoubleGet(t1, kLong40), 8.25);
    EXPECT_EQ(zorvtk::ToolParamDoubleGet(t1, kLong40, 0.0), 8.25);
    EXPECT_EQ(kitsim::CallsOf("ProToolParamGet").at(0).args.at("name"), kLong40.substr(0, 31));
    // ... a const char* name whole.
    EXPECT_EQ(zorvtk::ToolParamDoubleGet(t1, kLong40.c_str(), 0.5), 0.5);
    EXPECT_EQ(kitsim::CallsOf("ProToolParamGet").at(2).args.at("name"), kLong40);

    // Reads that throw.
    EXPECT_THROW_CODE_TEXT(zorvtk::ToolParamDoubleGet(t1, "TIP1_DIAMETER"), zorvtk::Error, PRO_TK_E_NOT_FOUND, "");
    EXPECT_THROW_CODE_TEXT(zorvtk::ToolParamDoubleGet(missing, std::string("GAUGE_Z_LENGTH")), zorvtk::Error,
                           PRO_TK_E_NOT_FOUND, "");
    // A null name is reported as bad input rather than dereferenced.
    EXPECT_THROW_CODE_TEXT(zorvtk::ToolParamDoubleGet(t1, nullptr), zorvtk::Error, PRO_TK_BAD_INPUTS, "");
    // A parameter of another type throws in every form, the default forms too.
    EXPECT_THROW_CODE_TEXT(zorvtk::ToolParamDoubleGet(t1, "GAUGE_X_LENGTH", 0.0), zorvtk::Error, 0,
                           "wrong parametertype");
    EXPECT_THROW_CODE_TEXT(zorvtk::ToolParamDoubleGet(t1, std::string("GAUGE_X_LENGTH"), 0.0), zorvtk::Error, 0,
                           "wrong parametertype");
    // An integer parameter is not converted to double; 2 is refused just like a text.
    EXPECT_THROW_CODE_TEXT(zorvtk::ToolParamDoubleGet(t1, "TIP_COUNT"), zorvtk::Error, 0, "wrong parametertype");
    // A lost connection is no missing parameter.
    kitsim::FailCall("ProToolParamGet", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::ToolParamDoubleGet(t1, "GAUGE_Z_LENGTH", 0.0), zorvtk::Error,
                           PRO_TK_COMM_ERROR, "");

    // Texts.
    EXPECT_EQ(zorvtk::ToolParamStringGet(t1, "GAUGE_X_LENGTH"), "12.0");
    EXPECT_EQ(zorvtk::ToolParamStringGet(t1, "comment"), "Schaft \xe4") << "names compare without regard to case";
    EXPECT_THROW_CODE_TEXT(zorvtk::ToolParamStringGet(t1, "GAUGE_Z_LENGTH"), zorvtk::Error, 0,
                           "wrong parametertype");
    // The type 10 given to AddTool is no parameter and cannot be read as one.
    EXPECT_THROW_CODE_TEXT(zorvtk::ToolParamStringGet(t1, "TOOL_TYPE"), zorvtk::Error, PRO_TK_E_NOT_FOUND, "");
    EXPECT_THROW_CODE_TEXT(zorvtk::ToolParamStringGet(missing, "COMMENT"), zorvtk::Error, PRO_TK_E_NOT_FOUND, "");
}

TEST_F(Tools, Existence) {
    AddTool(L"T1", 10);
    EXPECT_TRUE(zorvtk::ToolExists(Tool(L"T1")));
    EXPECT_TRUE(zorvtk::ToolExists(Tool(L"t1"))) << "identifiers compare without regard to case";
    EXPECT_FALSE(zorvtk::ToolExists(Tool(L"T2")));
    ProTool broken = Tool(L"T1");
    broken.owner_mfg = kitsim::MfgSolidOf(mfg_);
    // Only "not found" means absent: a tool of a model that is no
    // manufacturing model, a failing or lost Creo are thrown.
    EXPECT_THROW_CODE_TEXT(zorvtk::ToolExists(broken), zorvtk::Error, PRO_TK_BAD_INPUTS, "zorvtk::ToolExists");
    for (KitStatus status : {PRO_TK_GENERAL_ERROR, PRO_TK_COMM_ERROR}) {
        kitsim::FailCall("ProToolVerify", status);
        EXPECT_THROW_CODE_TEXT(zorvtk::ToolExists(Tool(L"T1")), zorvtk::Error, status, "zorvtk::ToolExists");
    }
}

TEST_F(Tools, ListInVisitOrder) {
    // A model without tools gives an exception, not an empty vector, so callers have to handle
    // that case.
    EXPECT_THROW_CODE_TEXT(zorvtk::ToolList(mfg_), zorvtk::Error, PRO_TK_E_NOT_FOUND, "zorvtk::ToolList");
    AddTool(L"T3", 10);
    AddTool(L"T1", 11);
    AddTool(L"DRILL_8", 13);
    const std::vector<ProTool> tools = zorvtk::ToolList(mfg_);
    ASSERT_EQ(tools.size(), 3u);
    // The order is that of adding, not alphabetical: T3 comes before T1.
    EXPECT_STREQ(tools[0].tool_id, L"T3");
    EXPECT_STREQ(tools[1].tool_id, L"T1");
    EXPECT_STREQ(tools[2].tool_id, L"DRILL_8");
    for (const ProTool& t : tools) EXPECT_EQ(t.owner_mfg, mfg_);
    int type = 0;
    EXPECT_EQ(ProToolTypeGet(&tools[2], &type), PRO_TK_NO_ERROR);
    EXPECT_EQ(type, 13);

    EXPECT_THROW_CODE_TEXT(zorvtk::ToolList(kitsim::MfgSolidOf(mfg_)), zorvtk::Error, PRO_TK_BAD_INPUTS,
                           "zorvtk::ToolList");
    kitsim::FailCall("ProMfgToolVisit", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::ToolList(mfg_), zorvtk::Error, PRO_TK_GENERAL_ERROR, "zorvtk::ToolList");
}

// The stand-in's tool record: filled whether or not the tool exists.
TEST_F(Tools, ToolInitFillsTheRecord) {
    // 81 characters is the longest identifier accepted; one more gives PRO_TK_LINE_TOO_LONG.
    const std::wstring id81(81, L'T');
    ProTool t;
    // The byte pattern removes any accidental zeros, so a correct text and owner below prove that
    // ProToolInit wrote both, including the terminator.
    std::fill(reinterpret_cast<unsigned char*>(&t), reinterpret_cast<unsigned char*>(&t) + sizeof t, 0xAB);
    ASSERT_EQ(ProToolInit(id81.c_str(), mfg_, &t), PRO_TK_NO_ERROR);
    EXPECT_EQ(std::wstring(t.tool_id), id81);
    EXPECT_EQ(t.owner_mfg, mfg_);
    EXPECT_EQ(ProToolVerify(&t), PRO_TK_E_NOT_FOUND);

    const ProTool before = t;
    const std::wstring tooLong = id81 + L"T";
    struct Case {
        const wchar_t* id;
        ProMdl model;
        KitStatus expected;
    } const cases[] = {
        {tooLong.c_str(), mfg_, PRO_TK_LINE_TOO_LONG},
        {L"", mfg_, PRO_TK_BAD_INPUTS},
        {nullptr, mfg_, PRO_TK_BAD_INPUTS},
        {L"T1", kitsim::MfgSolidOf(mfg_), PRO_TK_BAD_INPUTS},
        {L"T1", nullptr, PRO_TK_BAD_INPUTS},
        {L"T1", reinterpret_cast<ProMdl>(static_cast<std::uintptr_t>(0x7)), PRO_TK_INVALID_PTR},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProToolInit(c.id, c.model, &t), c.expected);
        // Each rejected call reuses the same record, so a partial write in one case would show up
        // here.
        EXPECT_EQ(std::wstring(t.tool_id), std::wstring(before.tool_id)) << "left as it was";
    }
    EXPECT_EQ(ProToolInit(L"T1", mfg_, nullptr), PRO_TK_BAD_INPUTS);

    // A record whose identifier has no terminator in its field.
    std::fill(std::begin(t.tool_id), std::end(t.tool_id), L'X');
    EXPECT_EQ(ProToolVerify(&t), PRO_TK_BAD_INPUTS);
}

KitStatus StopAtSecond(ProTool* tool, void* data) {
    auto* seen = static_cast<std::vector<std::wstring>*>(data);
    seen->push_back(tool->tool_id);
    return seen->size() == 2 ? PRO_TK_USER_ABORT : PRO_TK_NO_ERROR;
}

TEST_F(Tools, VisitStopsWhereTheActionSays) {
    // A model without tools: no error, the action is never called.
    std::vector<std::wstring> none;
    EXPECT_EQ(ProMfgToolVisit(mfg_, StopAtSecond, &none), PRO_TK_NO_ERROR);
    EXPECT_TRUE(none.empty());
    AddTool(L"A", 10);
    AddTool(L"B", 10);
    AddTool(L"C", 10);
    std::vector<std::wstring> seen;
    EXPECT_EQ(ProMfgToolVisit(mfg_, StopAtSecond, &seen), PRO_TK_USER_ABORT);
    EXPECT_EQ(seen, (std::vector<std::wstring>{L"A", L"B"}));
    EXPECT_EQ(ProMfgToolVisit(mfg_, nullptr, &seen), PRO_TK_BAD_INPUTS);
}

}  // namespace
