// Layers through the toolkit layer, against the simulated Creo session.
#include <regex>
#include <string>
#include <vector>

#include "plov2p/error.h"
#include "support.h"
#include "zorvtk/layer.h"

namespace {

// One session with two parts. The second part gets no layers, so tests can show that a layer is
// found only through the model that owns it.
class Layers : public testsupport::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        session_ = testsupport::AttachClient();
        part_ = kitsim::AddModel(session_, L"BRACKET", PRO_MDL_PART);
        other_ = kitsim::AddModel(session_, L"PLATE", PRO_MDL_PART);
    }

    // Asks the kit for each name in list order, so a comparison with the result checks both which
    // layers were found and their order.
    std::vector<std::wstring> Names(const std::vector<ProLayer>& layers) {
        std::vector<std::wstring> names;
        for (const ProLayer& l : layers) {
            ProName name{};
            EXPECT_EQ(ProModelitemNameGet(&l, name), PRO_TK_NO_ERROR);
            names.push_back(name);
        }
        return names;
    }

    int session_ = 0;
    ProMdl part_ = nullptr;
    ProMdl other_ = nullptr;
};

using Strings = std::vector<std::wstring>;

TEST_F(Layers, CreateGivesALayerItemOfTheModelAndChangesIt) {
    const ProLayer a = zorvtk::LayerCreate(part_, L"DATUMS");
    const ProLayer b = zorvtk::LayerCreate(part_, L"NOTES");
    EXPECT_EQ(a.type, PRO_LAYER);
    EXPECT_EQ(a.owner, part_);
    EXPECT_NE(a.id, b.id);
    const auto state = kitsim::Layers(session_, part_);
    ASSERT_EQ(state.size(), 2u);
    EXPECT_EQ(state[0].name, L"DATUMS");
    EXPECT_EQ(state[0].display, PRO_LAYER_DISPLAY_NORMAL);
    // The journal counts from 0, so entry 1 is the second creation; names are recorded there as
    // narrow text.
    EXPECT_EQ(kitsim::CallsOf("ProLayerCreate").at(1).args.at("name"), "NOTES");

    ProModelitem found{};
    ASSERT_EQ(ProModelitemByNameInit(part_, PRO_LAYER, L"NOTES", &found), PRO_TK_NO_ERROR);
    EXPECT_EQ(found.id, b.id);
    // Layer names are matched with regard to case, and a lookup in one part does not see the
    // layers of another.
    EXPECT_EQ(ProModelitemByNameInit(part_, PRO_LAYER, L"notes", &found), PRO_TK_E_NOT_FOUND);
    EXPECT_EQ(ProModelitemByNameInit(other_, PRO_LAYER, L"NOTES", &found), PRO_TK_E_NOT_FOUND);
}

TEST_F(Layers, CreateRefusals) {
    zorvtk::LayerCreate(part_, L"TAKEN");
    // A ProName has room for 32 wide characters with the terminator, so 31 is the longest name
    // that fits and 32 is the first that does not.
    const std::wstring longest(31, L'L');
    EXPECT_NO_THROW(zorvtk::LayerCreate(part_, longest.c_str()));
    const std::wstring tooLong(32, L'L');
    // A handle that is not null but was never given out. It tells the stale-handle answer
    // PRO_TK_INVALID_PTR apart from PRO_TK_BAD_INPUTS for null.
    const ProMdl stale = reinterpret_cast<ProMdl>(static_cast<std::uintptr_t>(0x7));
    struct Case {
        ProMdl model;
        const wchar_t* name;
        int code;
    } const cases[] = {
        {part_, L"TAKEN", PRO_TK_E_IN_USE},
        {part_, tooLong.c_str(), PRO_TK_LINE_TOO_LONG},
        {part_, L"", PRO_TK_BAD_INPUTS},
        {part_, nullptr, PRO_TK_BAD_INPUTS},   // null is the empty name
        {nullptr, L"X", PRO_TK_BAD_INPUTS},
        {stale, L"X", PRO_TK_INVALID_PTR},
    };
    for (const Case& c : cases)
        EXPECT_THROW_CODE_TEXT(zorvtk::LayerCreate(c.model, c.name), zorvtk::Error, c.code,
                               "zorvtk::LayerCreate");
    // Two layers remain, TAKEN and the one with the 31-character name; none of the refused calls
    // added another.
    EXPECT_EQ(kitsim::Layers(session_, part_).size(), 2u);
    // Entries 0 and 1 are the two successful creations, 2 to 4 the first three cases, so 5 is the
    // null name. The count also shows that the name that is too long does reach the kit.
    EXPECT_EQ(kitsim::CallsOf("ProLayerCreate").at(5).args.at("name"), "") << "null passed as empty";
}

TEST_F(Layers, DisplayStatusReadAndSet) {
    const ProLayer layer = zorvtk::LayerCreate(part_, L"L1");
    // A new layer starts at NORMAL, so with NORMAL placed last each step changes the value and a
    // set that did nothing would be noticed.
    for (int status : {PRO_LAYER_DISPLAY_SHOWN, PRO_LAYER_DISPLAY_BLANK, PRO_LAYER_DISPLAY_HIDDEN,
                       PRO_LAYER_DISPLAY_NORMAL}) {
        // The call with a status sets it and the call without one reads it. The value is also
        // compared with the session's own state, so two matching mistakes in setter and getter
        // cannot hide each other.
        zorvtk::LayerDisplaystatus(&layer, status);
        EXPECT_EQ(zorvtk::LayerDisplaystatus(&layer), status);
        EXPECT_EQ(kitsim::Layers(session_, part_).at(0).display, status);
    }
    EXPECT_THROW_CODE_TEXT(zorvtk::LayerDisplaystatus(&layer, 9), zorvtk::Error, PRO_TK_BAD_INPUTS,
                           "zorvtk::LayerDisplaystatus");
    // The type and the owner are right but no layer has this id, so the lookup itself has to fail.
    const ProLayer missing{PRO_LAYER, layer.id + 100, part_};
    EXPECT_THROW_CODE_TEXT(zorvtk::LayerDisplaystatus(&missing), zorvtk::Error, PRO_TK_E_NOT_FOUND,
                           "zorvtk::LayerDisplaystatus");
    EXPECT_THROW_CODE_TEXT(zorvtk::LayerDisplaystatus(nullptr, 1), zorvtk::Error, PRO_TK_BAD_INPUTS,
                           "zorvtk::LayerDisplaystatus");
    kitsim::FailCall("ProLayerDisplaystatusGet", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::LayerDisplaystatus(&layer), zorvtk::Error, PRO_TK_COMM_ERROR,
                           "zorvtk::LayerDisplaystatus");
}

TEST_F(Layers, ItemAddPutsTheItemOnTheLayer) {
    const ProLayer layer = zorvtk::LayerCreate(part_, L"L1");
    const ProModelitem feature{PRO_FEATURE, 40, part_};
    // The item's owner may be another model than the layer's, and the layer has to keep that
    // owner.
    const ProModelitem component{PRO_FEATURE, 7, other_};
    zorvtk::LayerItemAdd(&layer, feature);
    zorvtk::LayerItemAdd(&layer, component);
    const auto items = kitsim::Layers(session_, part_).at(0).items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].type, PRO_FEATURE);
    EXPECT_EQ(items[0].id, 40);
    EXPECT_EQ(items[1].owner, other_);
    // The wrapper first turns the model item into a layer item with this call; the journal holds
    // its numbers as decimal text.
    const auto init = kitsim::CallsOf("ProLayerItemInit").at(0);
    EXPECT_EQ(init.args.at("type"), "3");
    EXPECT_EQ(init.args.at("id"), "40");
    // Adding the same item a second time is an error, not a silent success.
    EXPECT_THROW_CODE_TEXT(zorvtk::LayerItemAdd(&layer, feature), zorvtk::Error, PRO_TK_E_IN_USE,
                           "zorvtk::LayerItemAdd");
}

TEST_F(Layers, ItemAddWhoseItemInitFailsAsksNothingMore) {
    const ProLayer layer = zorvtk::LayerCreate(part_, L"L1");
    const ProMdl stale = reinterpret_cast<ProMdl>(static_cast<std::uintptr_t>(0x7));
    // The first two items are bad in themselves. The third is valid, so only the injected status
    // can make it fail.
    struct Case {
        ProModelitem item;
        int injected;   // 0: none
        int code;
    } const cases[] = {
        {{PRO_FEATURE, 40, nullptr}, 0, PRO_TK_BAD_INPUTS},
        {{PRO_FEATURE, 40, stale}, 0, PRO_TK_INVALID_PTR},
        {{PRO_FEATURE, 40, part_}, PRO_TK_GENERAL_ERROR, PRO_TK_GENERAL_ERROR},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the journal must hold the init call alone: after it fails,
        // ProLayerItemAdd must not be asked.
        kitsim::ClearJournal();
        if (c.injected) kitsim::FailCall("ProLayerItemInit", c.injected);
        EXPECT_THROW_CODE_TEXT(zorvtk::LayerItemAdd(&layer, c.item), zorvtk::Error, c.code,
                               "zorvtk::LayerItemAdd");
        EXPECT_EQ(kitsim::CallNames(), std::vector<std::string>{"ProLayerItemInit"});
    }
    // Now the init succeeds and the second call fails. The error carries the same text, and the
    // layer must still be empty.
    kitsim::FailCall("ProLayerItemAdd", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::LayerItemAdd(&layer, ProModelitem{PRO_FEATURE, 40, part_}),
                           zorvtk::Error, PRO_TK_GENERAL_ERROR, "zorvtk::LayerItemAdd");
    EXPECT_TRUE(kitsim::Layers(session_, part_).at(0).items.empty());
}

TEST_F(Layers, ListMatchesTheWholeNameInCreationOrder) {
    // Created out of alphabetical order, so a sorted result would differ from creation order:
    // LAY_B has to come before LAY_A.
    for (const wchar_t* name : {L"LAY_B", L"OTHER", L"LAY_A"}) zorvtk::LayerCreate(part_, name);
    struct Case {
        const wchar_t* pattern;
        Strings names;
    } const cases[] = {
        {L".*", {L"LAY_B", L"OTHER", L"LAY_A"}},
        {L"LAY", {}},   // matches only the beginning of names
        {L"LAY_.*", {L"LAY_B", L"LAY_A"}},
        {L"", {}},
        {L"OTHER|LAY_A", {L"OTHER", L"LAY_A"}},
        {L"other", {}},
    };
    for (const Case& c : cases) {
        const auto found = zorvtk::MdlLayerList(part_, c.pattern);
        for (const ProLayer& l : found) EXPECT_EQ(l.owner, part_);
        // The pointer difference is the index of the case, shown when the comparison fails.
        EXPECT_EQ(Names(found), c.names) << &c - cases;
    }
    EXPECT_TRUE(zorvtk::MdlLayerList(other_, L".*").empty()) << "a model without layers";
}

// The regular-expression library's own message for a malformed pattern.
std::string RegexMessage(const wchar_t* pattern) {
    // The message text differs between standard libraries, so it is fetched at run time instead of
    // being written into the test. A pattern that compiles gives an empty string, which the caller
    // asserts against.
    try {
        std::wregex compiled(pattern, std::regex_constants::ECMAScript);
    } catch (const std::regex_error& e) {
        return e.what();
    }
    return "";
}

TEST_F(Layers, ListRefusesABadPatternBeforeAnyRequest) {
    zorvtk::LayerCreate(part_, L"L1");
    // Drops the creation from the journal, so the empty journal at the end shows that the pattern
    // is compiled before Creo is asked anything.
    kitsim::ClearJournal();
    // A malformed pattern: code -1 with the regular-expression error's text.
    for (const wchar_t* pattern : {L"[", L"(", L"a{2,1}"}) {
        const std::string message = RegexMessage(pattern);
        ASSERT_FALSE(message.empty()) << "a pattern the library cannot compile";
        EXPECT_THROW_CODE_TEXT(zorvtk::MdlLayerList(part_, pattern), zorvtk::Error, -1, message.c_str());
    }
    // Null has its own text because it never reaches the regular-expression library, which may not
    // be given a null pointer.
    EXPECT_THROW_CODE_TEXT(zorvtk::MdlLayerList(part_, nullptr), zorvtk::Error, -1, "null pattern");
    EXPECT_TRUE(kitsim::CallNames().empty());
}

TEST_F(Layers, ListVisitStatuses) {
    for (const wchar_t* name : {L"L1", L"L2", L"L3"}) zorvtk::LayerCreate(part_, name);
    // A failing visit throws its status with an empty text, only for -1 and -2.
    for (int status : {PRO_TK_GENERAL_ERROR, PRO_TK_BAD_INPUTS}) {
        kitsim::FailCall("ProMdlLayerVisit", status);
        EXPECT_THROW_CODE_TEXT(zorvtk::MdlLayerList(part_, L".*"), zorvtk::Error, status, "");
    }
    // So does a Creo that did not answer, the visit or a name query.
    kitsim::FailCall("ProMdlLayerVisit", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::MdlLayerList(part_, L".*"), zorvtk::Error, PRO_TK_COMM_ERROR, "");
    kitsim::FailCall("ProModelitemNameGet", PRO_TK_COMM_ERROR, 2);
    EXPECT_THROW_CODE_TEXT(zorvtk::MdlLayerList(part_, L".*"), zorvtk::Error, PRO_TK_COMM_ERROR, "");
    // A layer without a name ("not found") has the empty name: ".*" takes
    // it, "L.*" does not.
    kitsim::FailCall("ProModelitemNameGet", PRO_TK_E_NOT_FOUND, 3);
    EXPECT_EQ(Names(zorvtk::MdlLayerList(part_, L".*")), (Strings{L"L1", L"L2", L"L3"}));
    kitsim::FailCall("ProModelitemNameGet", PRO_TK_E_NOT_FOUND, 3);
    EXPECT_EQ(zorvtk::MdlLayerList(part_, L"L.*").size(), 2u);
    kitsim::ClearJournal();
    kitsim::FailCall("ProModelitemNameGet", PRO_TK_GENERAL_ERROR, 2);
    EXPECT_THROW_CODE_TEXT(zorvtk::MdlLayerList(part_, L".*"), zorvtk::Error, PRO_TK_GENERAL_ERROR,
                           "");
    EXPECT_EQ(kitsim::CountOf("ProModelitemNameGet"), 2) << "the visit stopped at the failure";
}

TEST_F(Layers, ModelItemNames) {
    const ProLayer layer = zorvtk::LayerCreate(part_, L"LONGEST_NAME_OF_31_CHARACTERS_X");
    ProName name{};
    ASSERT_EQ(ProModelitemNameGet(&layer, name), PRO_TK_NO_ERROR);
    EXPECT_EQ(std::wstring(name), L"LONGEST_NAME_OF_31_CHARACTERS_X");
    // Type, id and owner must all fit: the next id, the right id with another type and the right
    // id without an owner each fail.
    struct Case {
        ProModelitem item;
        int status;
    } const cases[] = {
        {{PRO_LAYER, layer.id + 1, part_}, PRO_TK_E_NOT_FOUND},
        {{PRO_FEATURE, layer.id, part_}, PRO_TK_E_NOT_FOUND},
        {{PRO_LAYER, layer.id, nullptr}, PRO_TK_BAD_INPUTS},
    };
    for (const Case& c : cases) {
        ProName out{};
        EXPECT_EQ(ProModelitemNameGet(&c.item, out), c.status);
        EXPECT_EQ(out[0], L'\0') << "no output on failure";
    }
}

}  // namespace
