// The exported model's features, insert mode and layers, end to end through
// the library against the simulated Creo: listings by type and pattern,
// search, navigation, deletion, children in the shared list, the length
// guards and a Creo that does not answer.
#include <functional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "plov2p.h"
#include "support.h"

using Zorv::plov2pMdl;

namespace {

using Names = std::vector<std::string>;

std::string Text(std::size_t n) { return std::string(n, 'x'); }

// What the standard library says of a malformed pattern.
std::string PatternError(const wchar_t* pattern) {
    // The wording of a pattern error differs between standard libraries, so it is taken at run
    // time from compiling the same pattern and not written into the tests. A pattern that compiles
    // gives an empty text.
    try {
        std::wregex compiled(pattern, std::regex::ECMAScript);
    } catch (const std::regex_error& e) {
        return e.what();
    }
    return "";
}

// A part with, in feature order: BASE; HOLE (child of BASE); CUT
// (suppressed); SLOT (child of HOLE); a feature without a name; HOLE_2
// (child of BASE).
class MdlFeatures : public testsupport::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        creo = testsupport::AttachClient();
        mdl.Create("BRACKET", Zorv::PLOV2P_MDL_PART);
        part = kitsim::FindModelByName(creo, L"BRACKET", PRO_MDL_PART);
        ASSERT_NE(part, nullptr);
        base = Feature(L"BASE", PRO_FEAT_PROTRUSION);
        hole = Feature(L"HOLE", PRO_FEAT_HOLE, {base});
        cut = Feature(L"CUT", PRO_FEAT_PROTRUSION, {}, PRO_FEAT_SUPPRESSED);
        slot = Feature(L"SLOT", PRO_FEAT_PROTRUSION, {hole});
        unnamed = Feature(L"", PRO_FEAT_PROTRUSION);
        hole2 = Feature(L"HOLE_2", PRO_FEAT_HOLE, {base});
        kitsim::ClearJournal();
    }

    // Adds the feature directly to the simulated part, past the handle. Unless told otherwise it
    // is active and has no parents.
    int Feature(const wchar_t* name, int type, std::vector<int> parents = {}, int status = PRO_FEAT_ACTIVE) {
        kitsim::FeatureSpec desc;
        desc.type = type;
        desc.name = name;
        desc.parents = std::move(parents);
        desc.status = status;
        return kitsim::AddFeature(part, desc);
    }

    // The feature list's identifiers as the host reads them.
    std::vector<int> Listed(int count) {
        // Reads by position through the second form of FeatureList, so a comparison with the
        // expected identifiers also checks their order. The count has to come from the listing
        // made just before.
        std::vector<int> ids;
        for (int i = 0; i < count; ++i) ids.push_back(mdl.FeatureList(i));
        return ids;
    }

    int creo = 0;
    ProMdl part = nullptr;
    // Constructed together with the fixture, before a client is attached; it holds no model until
    // SetUp calls Create.
    plov2pMdl mdl;
    int base = 0, hole = 0, cut = 0, slot = 0, unnamed = 0, hole2 = 0;
};

}  // namespace

TEST_F(MdlFeatures, FeatureListSelectsActiveFeaturesByTypeAndWholeName) {
    struct Row {
        const char* pattern;
        int type;
        std::vector<int> expected;
    };
    const std::vector<Row> rows = {
        {".*", Zorv::PLOV2P_FEAT_ANY, {base, hole, slot, unnamed, hole2}},  // CUT is suppressed
        {"HOLE.*", Zorv::PLOV2P_FEAT_ANY, {hole, hole2}},
        {"H", Zorv::PLOV2P_FEAT_ANY, {}},  // the whole name must match
        {".*", PRO_FEAT_HOLE, {hole, hole2}},
        {"S.*", PRO_FEAT_HOLE, {}},
        {".*", Zorv::PLOV2P_FEAT_NCSEQ, {}},
    };
    for (const Row& row : rows) {
        const int n = mdl.FeatureList(row.pattern, static_cast<Zorv::plov2pFeaturetype>(row.type));
        EXPECT_EQ(Listed(n), row.expected) << row.pattern << " " << row.type;
    }
    mdl.FeatureList(".*", Zorv::PLOV2P_FEAT_ANY);
    EXPECT_THROW(mdl.FeatureList(5), std::out_of_range);
    EXPECT_THROW(mdl.FeatureList(-1), std::out_of_range);
    // The list is the handle's own.
    plov2pMdl other(mdl);
    EXPECT_EQ(other.FeatureList("SLOT", Zorv::PLOV2P_FEAT_ANY), 1);
    EXPECT_EQ(mdl.FeatureList(4), hole2);
}

TEST_F(MdlFeatures, AFailedOrEmptyListingLeavesNothingToRead) {
    // The list is filled first, so that the failing call has something to clear. If it kept the
    // old entries, a host that missed the error would go on reading features of an earlier
    // pattern.
    mdl.FeatureList(".*", Zorv::PLOV2P_FEAT_ANY);
    EXPECT_THROW_CODE_TEXT(mdl.FeatureList("[", Zorv::PLOV2P_FEAT_ANY), zorvtk::Error, 0,
                           PatternError(L"[").c_str());
    // An empty list is reported by an error of its own with a text, while a wrong position in a
    // filled list gives std::out_of_range.
    EXPECT_THROW_CODE_TEXT(mdl.FeatureList(0), Zorv::Error, 0, "no features in list");
    EXPECT_EQ(mdl.FeatureList("NONE", Zorv::PLOV2P_FEAT_ANY), 0);
    EXPECT_THROW_CODE_TEXT(mdl.FeatureList(0), Zorv::Error, 0, "no features in list");
}

TEST_F(MdlFeatures, ExistenceAndSearchByNameOrIdentifier) {
    EXPECT_TRUE(mdl.FeatueExist(hole));
    EXPECT_TRUE(mdl.FeatueExist(cut));        // Creo knows it, suppressed or not
    EXPECT_FALSE(mdl.FeatueExist(9999));
    struct Row {
        const char* name;
        int found;   // 0: not found
    };
    // Names are patterns here too. HO.E_2 finds HOLE_2 because the dot stands for the L, and HOLE
    // finds one feature because the whole name must match. A hit needs exactly one active feature;
    // CUT is found by its identifier but not by its name.
    const std::vector<Row> rows = {
        {"SLOT", slot}, {"HOLE", hole}, {"HO.E_2", hole2},
        {"CUT", 0},       // suppressed
        {"HOLE.*", 0},    // two features
        {"[", 0},         // malformed: no hit, not a pattern error
        {"", unnamed},    // a name Creo cannot give counts as the empty name
    };
    for (const Row& row : rows) {
        // Both calls run on each row and have to agree: where FeatueExist answers false,
        // FeatureFind throws.
        EXPECT_EQ(mdl.FeatueExist(row.name), row.found != 0) << row.name;
        if (row.found) {
            EXPECT_EQ(mdl.FeatureFind(row.name), row.found) << row.name;
        } else {
            EXPECT_THROW_CODE_TEXT(mdl.FeatureFind(row.name), Zorv::Error, 0, "nothing found");
        }
    }
}

TEST_F(MdlFeatures, ALostCreoIsNeverAMissingFeature) {
    kitsim::FailCall("ProFeatureInit", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(mdl.FeatueExist(hole), Zorv::Error, PRO_TK_COMM_ERROR, "Zorv::Solid::FeatureExist");
    // Navigation answers -1 for no neighbour, but not for a lost Creo.
    kitsim::FailCall("ProSolidFeatstatusGet", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(mdl.FeatureNext(hole), Zorv::Error, PRO_TK_COMM_ERROR, "Zorv::plov2pMdl::FeatureNext");
    kitsim::FailCall("ProModelitemNameGet", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(mdl.FeatureName(hole), Zorv::Error, PRO_TK_COMM_ERROR, "Zorv::plov2pMdl::FeatureName");
}

TEST_F(MdlFeatures, TypeAndName) {
    EXPECT_EQ(mdl.FeatureType(hole), PRO_FEAT_HOLE);
    EXPECT_STREQ(mdl.FeatureName(hole), "HOLE");
    EXPECT_EQ(mdl.FeatureName(unnamed), "fid_" + std::to_string(unnamed));
    // Any name that cannot be read gives the same text.
    kitsim::FailCall("ProModelitemNameGet", PRO_TK_GENERAL_ERROR);
    EXPECT_EQ(mdl.FeatureName(slot), "fid_" + std::to_string(slot));
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(mdl.FeatureName(9999), Zorv::Error, PRO_TK_E_NOT_FOUND, "");
    EXPECT_THROW_CODE_TEXT(mdl.FeatureType(9999), Zorv::Error, PRO_TK_E_NOT_FOUND, "");
    EXPECT_EQ(kitsim::CallNames(), (Names{"ProFeatureInit", "ProFeatureInit"}));
}

TEST_F(MdlFeatures, NavigationStepsOverOtherStatusesAndAnswersMinusOneAtTheEnds) {
    struct Row {
        const char* what;
        std::function<int()> step;
        int expected;
    };
    // The order is BASE, HOLE, CUT, SLOT, the unnamed one, HOLE_2. From HOLE the next is CUT,
    // which is suppressed and passed over, so the answer is SLOT. A feature without a name is
    // still a stop on the way.
    const std::vector<Row> rows = {
        {"next of HOLE skips CUT", [&] { return mdl.FeatureNext(hole); }, slot},
        {"previous of SLOT skips CUT", [&] { return mdl.FeaturePrevious(slot); }, hole},
        {"next of the last", [&] { return mdl.FeatureNext(hole2); }, -1},
        {"previous of the first", [&] { return mdl.FeaturePrevious(base); }, -1},
        {"next of the unnamed", [&] { return mdl.FeatureNext(unnamed); }, hole2},
    };
    for (const Row& row : rows) EXPECT_EQ(row.step(), row.expected) << row.what;
    // An identifier that is no feature is an error, not an end.
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(mdl.FeatureNext(9999), Zorv::Error, PRO_TK_E_NOT_FOUND, "");
    EXPECT_THROW_CODE_TEXT(mdl.FeaturePrevious(9999), Zorv::Error, PRO_TK_E_NOT_FOUND, "");
    // The identifier is checked before the walk begins, so no status is read for a feature that
    // does not exist.
    EXPECT_EQ(kitsim::CallNames(), (Names{"ProFeatureInit", "ProFeatureInit"}));
}

TEST_F(MdlFeatures, DeletionByNameAndByIdentifier) {
    // Nothing found, nothing deleted.
    EXPECT_THROW_CODE_TEXT(mdl.FeatureDelete("HOLE.*"), Zorv::Error, 0, "nothing found");
    EXPECT_THROW_CODE_TEXT(mdl.FeatureDelete("CUT"), Zorv::Error, 0, "nothing found");
    EXPECT_THROW_CODE_TEXT(mdl.FeatureDelete(9999), Zorv::Error, PRO_TK_E_NOT_FOUND, "");
    // Three refused deletions: a pattern with two hits, a suppressed feature and an unknown
    // identifier. None of them reached the delete request, and all six features are still there.
    EXPECT_EQ(kitsim::CountOf("ProFeatureDelete"), 0);
    EXPECT_EQ(kitsim::FeatureIds(part).size(), 6u);

    // SLOT and HOLE_2 have no children, so each can be deleted without touching another feature.
    // HOLE, the parent of SLOT, must remain.
    mdl.FeatureDelete("SLOT");
    EXPECT_FALSE(mdl.FeatueExist(slot));
    mdl.FeatureDelete(hole2);
    EXPECT_FALSE(mdl.FeatueExist(hole2));
    // The journal holds both deletions in order, first the one by name, then the one by
    // identifier. The options argument is read from the first, the identifier from the second.
    EXPECT_EQ(kitsim::CallsOf("ProFeatureDelete").at(0).args.at("options"), "0");
    EXPECT_EQ(kitsim::CallsOf("ProFeatureDelete").at(1).args.at("ids"), std::to_string(hole2));
    EXPECT_TRUE(mdl.FeatueExist(hole));
}

TEST_F(MdlFeatures, ChildrenLandInTheSharedList) {
    // Direct children are counted and no further: SLOT depends on BASE through HOLE and is not in
    // the list.
    EXPECT_EQ(mdl.FeatureChildrenGet(base), 2);
    EXPECT_EQ(mdl.FeatureChildrenAt(0), hole);
    EXPECT_EQ(mdl.FeatureChildrenAt(1), hole2);
    EXPECT_THROW(mdl.FeatureChildrenAt(2), std::out_of_range);
    EXPECT_THROW(mdl.FeatureChildrenAt(-1), std::out_of_range);
    // By name; another handle replaces what this one listed.
    plov2pMdl other(mdl);
    // The list was read through one handle and is now replaced through another. A host has to read
    // the children it wants before any handle asks for others.
    EXPECT_EQ(other.FeatureChildrenGet("HOLE"), 1);
    EXPECT_EQ(mdl.FeatureChildrenAt(0), slot);
    // Not exactly one feature of the name: the list stays as it was.
    EXPECT_THROW_CODE_TEXT(mdl.FeatureChildrenGet("HOLE.*"), Zorv::Error, PRO_TK_EMPTY, "Feature not found");
    EXPECT_THROW_CODE_TEXT(mdl.FeatureChildrenGet("CUT"), Zorv::Error, PRO_TK_EMPTY, "Feature not found");
    EXPECT_EQ(mdl.FeatureChildrenAt(0), slot);
    EXPECT_THROW_CODE_TEXT(mdl.FeatureChildrenGet(9999), Zorv::Error, PRO_TK_E_NOT_FOUND, "");
    EXPECT_EQ(mdl.FeatureChildrenAt(0), slot);
    // A feature without children empties it.
    EXPECT_EQ(mdl.FeatureChildrenGet(slot), 0);
    EXPECT_THROW_CODE_TEXT(mdl.FeatureChildrenAt(0), Zorv::Error, 0, "no features in list");
}

TEST_F(MdlFeatures, InsertMode) {
    EXPECT_FALSE(mdl.InsertModeIsActive());
    mdl.InsertModeActivate(base);
    EXPECT_TRUE(mdl.InsertModeIsActive());
    EXPECT_EQ(kitsim::InsertPoint(part), base);
    // The argument is passed on as the resume flag, seen in the journal as 1.
    mdl.InsertModeCancel(true);
    EXPECT_FALSE(mdl.InsertModeIsActive());
    EXPECT_EQ(kitsim::CallsOf("ProInsertModeCancel").at(0).args.at("resume"), "1");
    // Insert mode is already off, so a second cancel is refused. The failed activation after it
    // must not turn the mode on either.
    EXPECT_THROW_CODE_TEXT(mdl.InsertModeCancel(false), Zorv::Error, PRO_TK_BAD_CONTEXT, "");
    EXPECT_THROW_CODE_TEXT(mdl.InsertModeActivate(9999), Zorv::Error, PRO_TK_E_NOT_FOUND, "");
    EXPECT_FALSE(mdl.InsertModeIsActive());
}

TEST_F(MdlFeatures, LayersCreatedListedSwitchedAndFilled) {
    // One layer is added directly to the simulated part and one through the handle, so the listing
    // has to cover layers that the library did not make itself.
    kitsim::AddLayer(creo, part, L"DRAFT");
    const int datums = mdl.LayerCreate("DATUMS");
    const std::vector<kitsim::LayerState> made = kitsim::Layers(creo, part);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[1].id, datums);
    EXPECT_EQ(made[1].name, L"DATUMS");

    EXPECT_EQ(mdl.LayerList(".*"), 2);
    // The literal 0 picks the form that takes a position, since int is an exact match and the
    // pattern form would need a conversion to a null pointer.
    EXPECT_STREQ(mdl.LayerList(0), "DRAFT");
    EXPECT_STREQ(mdl.LayerList(1), "DATUMS");
    EXPECT_THROW(mdl.LayerList(2), std::out_of_range);
    EXPECT_EQ(mdl.LayerList("DA.*"), 1);
    // D is the start of both names, but a pattern has to match a whole name, so nothing is listed.
    EXPECT_EQ(mdl.LayerList("D"), 0);

    EXPECT_EQ(mdl.LayerDisplaystatus("DATUMS"), Zorv::PLOV2P_LAYER_NORMAL);
    // Setting acts on every layer that fits, here DRAFT and DATUMS. Reading needs exactly one, so
    // the same pattern is refused below as "layer not found".
    mdl.LayerDisplaystatus("D.*", Zorv::PLOV2P_LAYER_BLANK);
    for (const kitsim::LayerState& layer : kitsim::Layers(creo, part))
        EXPECT_EQ(layer.display, PRO_LAYER_DISPLAY_BLANK);
    EXPECT_THROW_CODE_TEXT(mdl.LayerDisplaystatus("D.*"), Zorv::Error, 0, "layer not found");

    mdl.LayerItemAdd("DATUMS", hole);
    // Position 1 is DATUMS, the second layer made. The caller gave just an identifier, yet the
    // stored item carries the feature type as well.
    const std::vector<ProLayerItem> items = kitsim::Layers(creo, part)[1].items;
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].type, PRO_FEATURE);
    EXPECT_EQ(items[0].id, hole);
}

TEST_F(MdlFeatures, LayerItemOfAnUnknownIdentifierAsksNothingMore) {
    mdl.LayerCreate("DATUMS");
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(mdl.LayerItemAdd("DATUMS", 9999), Zorv::Error, PRO_TK_E_NOT_FOUND, "");
    // The item is looked up before the layer, and its failure ends the call. The type goes out as
    // -1 because the caller gives an identifier without a type.
    EXPECT_EQ(kitsim::CallNames(), (Names{"ProModelitemInit"}));
    EXPECT_EQ(kitsim::CallsOf("ProModelitemInit").at(0).args.at("type"), "-1");
    EXPECT_TRUE(kitsim::Layers(creo, part)[0].items.empty());
}

TEST_F(MdlFeatures, ALayerNameThatCannotBeReadIsThrownALayerWithoutOneIsEmpty) {
    kitsim::AddLayer(creo, part, L"DRAFT");
    ASSERT_EQ(mdl.LayerList(".*"), 1);
    ASSERT_STREQ(mdl.LayerList(0), "DRAFT");
    kitsim::FailCall("ProModelitemNameGet", PRO_TK_E_NOT_FOUND);
    EXPECT_STREQ(mdl.LayerList(0), "");
    kitsim::FailCall("ProModelitemNameGet", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(mdl.LayerList(0), Zorv::Error, PRO_TK_GENERAL_ERROR, "Zorv::plov2pMdl::LayerList");
    // The listing throws a name it cannot read and keeps the list as it was.
    kitsim::FailCall("ProModelitemNameGet", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(mdl.LayerList("D.*"), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
    EXPECT_STREQ(mdl.LayerList(0), "DRAFT");
    kitsim::FailCall("ProModelitemNameGet", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(mdl.LayerList(0), Zorv::Error, PRO_TK_COMM_ERROR, "Zorv::plov2pMdl::LayerList");
}

TEST_F(MdlFeatures, NamesAndPatternsOver31AreRefusedBeforeAnyRequest) {
    struct Row {
        const char* op;
        std::function<void(const char*)> call;
    };
    // LayerDisplaystatus has two rows because its reading and its setting form each need the
    // guard; both report the same name.
    const std::vector<Row> rows = {
        {"Zorv::plov2pMdl::FeatureList", [&](const char* t) { mdl.FeatureList(t, Zorv::PLOV2P_FEAT_ANY); }},
        {"Zorv::plov2pMdl::FeatueExist", [&](const char* t) { mdl.FeatueExist(t); }},
        {"Zorv::plov2pMdl::FeatureFind", [&](const char* t) { mdl.FeatureFind(t); }},
        {"Zorv::plov2pMdl::FeatureDelete", [&](const char* t) { mdl.FeatureDelete(t); }},
        {"Zorv::plov2pMdl::FeatureChildrenGet", [&](const char* t) { mdl.FeatureChildrenGet(t); }},
        {"Zorv::plov2pMdl::LayerCreate", [&](const char* t) { mdl.LayerCreate(t); }},
        {"Zorv::plov2pMdl::LayerDisplaystatus", [&](const char* t) { mdl.LayerDisplaystatus(t); }},
        {"Zorv::plov2pMdl::LayerDisplaystatus",
         [&](const char* t) { mdl.LayerDisplaystatus(t, Zorv::PLOV2P_LAYER_SHOWN); }},
        {"Zorv::plov2pMdl::LayerItemAdd", [&](const char* t) { mdl.LayerItemAdd(t, hole); }},
        {"Zorv::plov2pMdl::LayerList", [&](const char* t) { mdl.LayerList(t); }},
    };
    const std::string longest = Text(31), tooLong = Text(32);
    for (const Row& row : rows) {
        // The accepted call of the row before has left its requests in the journal, so it is
        // cleared on every round.
        kitsim::ClearJournal();
        EXPECT_THROW_CODE_TEXT(row.call(tooLong.c_str()), Zorv::Error, PRO_TK_LINE_TOO_LONG, row.op);
        EXPECT_TRUE(kitsim::CallNames().empty()) << row.op;
        // 31 characters pass the guard (what Creo then answers does not
        // matter here).
        try {
            // The calls may succeed, find nothing or fail. Errors of both namespaces are caught,
            // and each is accepted as long as it is not the one for length.
            row.call(longest.c_str());
        } catch (const Zorv::Error& e) {
            EXPECT_NE(e.code, PRO_TK_LINE_TOO_LONG) << row.op;
        } catch (const zorvtk::Error& e) {
            EXPECT_NE(e.code, PRO_TK_LINE_TOO_LONG) << row.op;
        }
    }
}

TEST_F(MdlFeatures, WithoutAModelTheIdentifierFormsAskNothing) {
    plov2pMdl empty;
    struct Row {
        const char* op;
        std::function<void()> call;
    };
    // The identifier belongs to a real feature of BRACKET, so the missing model is the one reason
    // to refuse. For the form by name this also fixes the order: the model is checked before the
    // search, which would otherwise answer "Feature not found".
    const std::vector<Row> rows = {
        {"Zorv::plov2pMdl::FeatureType", [&] { empty.FeatureType(hole); }},
        {"Zorv::plov2pMdl::FeatureName", [&] { empty.FeatureName(hole); }},
        {"Zorv::plov2pMdl::FeaturePrevious", [&] { empty.FeaturePrevious(hole); }},
        {"Zorv::plov2pMdl::FeatureNext", [&] { empty.FeatureNext(hole); }},
        {"Zorv::plov2pMdl::FeatureDelete", [&] { empty.FeatureDelete(hole); }},
        {"Zorv::Solid::FeatureChildrenGet", [&] { empty.FeatureChildrenGet(hole); }},
        {"Zorv::Solid::FeatureChildrenGet", [&] { empty.FeatureChildrenGet("HOLE"); }},
        {"Zorv::plov2pMdl::InsertModeActivate", [&] { empty.InsertModeActivate(hole); }},
        {"Zorv::Solid::FeatureList", [&] { empty.FeatureList(".*", Zorv::PLOV2P_FEAT_ANY); }},
    };
    for (const Row& row : rows) {
        kitsim::ClearJournal();
        EXPECT_THROW_CODE_TEXT(row.call(), Zorv::Error, PRO_TK_EMPTY, row.op);
        EXPECT_TRUE(kitsim::CallNames().empty()) << row.op;
    }
}
