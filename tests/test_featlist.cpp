// Feature and geometry-item lists through the toolkit layer, against the
// simulated Creo session: a feature's geometry items and surfaces, children
// and parents, groups, the features of a solid by type and name, the search
// by name, and the items of a flexible feature.
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "plov2p/error.h"
#include "support.h"
#include "zorvtk/featlist.h"
#include "zorvtk/feature.h"

namespace {

// Checks the list and search functions of zorvtk on a part built up by the fixtures: FeatureLists
// brings an empty part, SolidFeatures fills it with seven features of different type and status,
// and FeatureGeometry gives one feature its geometry items. Results are compared as identifiers in
// a fixed order, which here is the order of creation. The journal shows how many requests an
// answer took, and failures are armed directly before the call under test. An armed failure stays
// in place until its call is made, so it must be used up before the next step.
const int kNcType = 1100;

// The message of the regular-expression error a pattern raises.
std::string PatternError(const wchar_t* pattern) {
    // Compiles the same pattern with the same grammar to learn the library's own message, so the
    // expected text follows whichever standard library is in use. For a valid pattern the fixed
    // text at the end makes the comparison fail visibly.
    try {
        std::wregex compiled(pattern, std::regex_constants::ECMAScript);
    } catch (const std::regex_error& e) {
        return e.what();
    }
    return "(no error)";
}

class FeatureLists : public testsupport::SimTest {
protected:
    // Leaves a session with one part and no features, so a test decides the whole content of the
    // part by itself.
    void SetUp() override {
        SimTest::SetUp();
        session_ = testsupport::AttachClient();
        part_ = kitsim::AddModel(session_, L"BRACKET", PRO_MDL_PART);
    }

    // Adds a feature with as little as a name and a type; the defaults give status 0, no NC
    // sequence, no parents and no group. Returns the identifier, which tests keep because results
    // are compared by it.
    int Add(const std::wstring& name, int type, int status = 0, bool ncseq = false,
            std::vector<int> parents = {}, int group = 0) {
        kitsim::FeatureSpec desc;
        desc.type = type;
        desc.name = name;
        desc.status = status;
        desc.ncseq = ncseq;
        desc.parents = std::move(parents);
        desc.group = group;
        return kitsim::AddFeature(part_, desc);
    }

    // Builds the record without asking the kit, so it can also name a feature that does not exist,
    // such as 999 in the failure tests.
    ProFeature Of(int id) const { return ProFeature{PRO_FEATURE, id, part_}; }

    // Works for features, geometry items and model items alike, as it needs nothing but an id
    // member. The order is kept, so comparing the result also checks the order of the list.
    template <typename Item>
    static std::vector<int> Ids(const std::vector<Item>& items) {
        std::vector<int> out;
        for (const Item& item : items) out.push_back(item.id);
        return out;
    }

    int session_ = 0;
    ProMdl part_ = nullptr;
};

// ------------------------------------------------------- features of a solid

class SolidFeatures : public FeatureLists {
protected:
    void SetUp() override {
        FeatureLists::SetUp();
        // The expected lists of this fixture follow the order of these calls, and the request
        // counts follow their number. Adding or moving a feature changes both.
        f1_ = Add(L"F1", PRO_FEAT_PROTRUSION);
        // Status 5 is left out when only active features are wanted, and so is the 2 of ODD.
        // Status 6 of HOLE_2 is kept by the lists, though a search by name that asks for an active
        // feature refuses it.
        f2_ = Add(L"F2", PRO_FEAT_PROTRUSION, 5);
        hole1_ = Add(L"HOLE_1", PRO_FEAT_HOLE);
        hole2_ = Add(L"HOLE_2", PRO_FEAT_HOLE, 6);
        nc_ = Add(L"NC_SEQ", kNcType, 0, true);
        // The kit has no name to give for this one. Lists treat it as having the empty name, so
        // ".*" and "" match it and "F.*" does not.
        unnamed_ = Add(L"", PRO_FEAT_PROTRUSION);
        odd_ = Add(L"ODD", PRO_FEAT_HOLE, 2);
    }

    int f1_ = 0, f2_ = 0, hole1_ = 0, hole2_ = 0, nc_ = 0, unnamed_ = 0, odd_ = 0;
};

TEST_F(SolidFeatures, ByTypeAndPattern) {
    const std::set<int> holesAndProtrusions{PRO_FEAT_HOLE, PRO_FEAT_PROTRUSION};
    const std::set<int> any{-1};
    // With -2 in the set the other members have no effect: the expected list is the NC sequence
    // alone, without the holes, even though inactive features are allowed.
    const std::set<int> ncAndHoles{-2, PRO_FEAT_HOLE};
    struct Case {
        const char* what;
        // -1 stands for features of any type and -2 for NC sequences; other values are compared
        // with the feature's type.
        int type;
        const std::set<int>* types;   // the set form when given (or useSet)
        // Needed because a null set is itself a case: it goes to the set form of the function and
        // means no restriction by type.
        bool useSet;
        // Has to match the whole name: "F" finds nothing although F1 and F2 begin with it, while
        // "F.*" finds F1.
        const char* pattern;
        bool activeOnly;
        std::vector<int> expected;
    } const cases[] = {
        {"every active", -1, nullptr, false, ".*", true, {f1_, hole1_, hole2_, nc_, unnamed_}},
        {"every feature", -1, nullptr, false, ".*", false, {f1_, f2_, hole1_, hole2_, nc_, unnamed_, odd_}},
        {"NC sequences", -2, nullptr, false, ".*", true, {nc_}},
        {"one type", PRO_FEAT_HOLE, nullptr, false, ".*", true, {hole1_, hole2_}},
        {"one type, all statuses", PRO_FEAT_HOLE, nullptr, false, ".*", false, {hole1_, hole2_, odd_}},
        {"prefix only", -1, nullptr, false, "F", true, {}},
        {"pattern", -1, nullptr, false, "F.*", true, {f1_}},
        {"exact name", -1, nullptr, false, "HOLE_1", true, {hole1_}},
        {"unreadable name is the empty name", PRO_FEAT_PROTRUSION, nullptr, false, "", true, {unnamed_}},
        {"set of types", 0, &holesAndProtrusions, true, ".*", true, {f1_, hole1_, hole2_, unnamed_}},
        {"-1 in the set", 0, &any, true, "HOLE.*", true, {hole1_, hole2_}},
        {"-2 in the set", 0, &ncAndHoles, true, ".*", false, {nc_}},
        {"no set", 0, nullptr, true, ".*", true, {f1_, hole1_, hole2_, nc_, unnamed_}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The two forms are overloads told apart by their second argument, a number or a pointer
        // to a set.
        const std::vector<ProFeature> found = c.useSet
                                                  ? zorvtk::SolidFeatList(part_, c.types, c.pattern, c.activeOnly)
                                                  : zorvtk::SolidFeatList(part_, c.type, c.pattern, c.activeOnly);
        EXPECT_EQ(Ids(found), c.expected);
        for (const ProFeature& f : found) {
            EXPECT_EQ(f.type, PRO_FEATURE);
            EXPECT_EQ(f.owner, part_);
        }
    }
}

TEST_F(SolidFeatures, PatternRefusals) {
    // A malformed pattern is reported with code 0 and the library's message, since no kit status
    // belongs to it.
    EXPECT_THROW_CODE_TEXT(zorvtk::SolidFeatList(part_, -1, "[", true), zorvtk::Error, 0,
                           PatternError(L"[").c_str());
    EXPECT_THROW_CODE_TEXT(zorvtk::SolidFeatList(part_, nullptr, "(", true), zorvtk::Error, 0,
                           PatternError(L"(").c_str());
    // The limit lies between these two: 31 characters are accepted, 32 are refused.
    const std::string longest(31, '.'), tooLong(32, '.');
    EXPECT_NO_THROW(zorvtk::SolidFeatList(part_, -1, longest.c_str(), true));
    // Cleared so that the empty journal at the end shows that both refusals came before any
    // request to the kit.
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(zorvtk::SolidFeatList(part_, -1, tooLong.c_str(), true), zorvtk::Error,
                           PRO_TK_LINE_TOO_LONG, "zorvtk::SolidFeatList");
    EXPECT_THROW_CODE_TEXT(zorvtk::SolidFeatList(part_, nullptr, tooLong.c_str(), true), zorvtk::Error,
                           PRO_TK_LINE_TOO_LONG, "zorvtk::SolidFeatList");
    EXPECT_TRUE(kitsim::CallNames().empty());
}

TEST_F(SolidFeatures, WhatTheFilterThrowsReachesTheCaller) {
    // The second query is broken, so the failure occurs inside the visit after one feature has
    // already been handled. The list gathered so far is dropped.
    kitsim::FailCall("ProFeatureIsNcseq", PRO_TK_COMM_ERROR, 2);
    EXPECT_THROW_CODE_TEXT(zorvtk::SolidFeatList(part_, -2, ".*", true), zorvtk::Error, PRO_TK_COMM_ERROR, "");
    // The visit stopped at the throw; nothing crossed into the kit.
    EXPECT_EQ(kitsim::CountOf("ProFeatureIsNcseq"), 2);
    // A visit that fails is thrown: it is no solid without features.
    const ProMdl stale = reinterpret_cast<ProMdl>(static_cast<std::uintptr_t>(0x7));
    // This handle belongs to no model. The exact code is left open; what counts is that an error
    // comes and not an empty list.
    EXPECT_THROW(zorvtk::SolidFeatList(stale, -1, ".*", true), zorvtk::Error);
    kitsim::FailCall("ProSolidFeatVisit", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::SolidFeatList(part_, -1, ".*", true), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
    // Nothing visited is no features; a name or status that cannot be read
    // is thrown.
    kitsim::FailCall("ProSolidFeatVisit", PRO_TK_E_NOT_FOUND);
    // "Not found" from the visit itself is the one failure here that reads as an empty list.
    EXPECT_TRUE(zorvtk::SolidFeatList(part_, -1, ".*", true).empty());
    kitsim::FailCall("ProModelitemNameGet", PRO_TK_GENERAL_ERROR);
    // The pattern must not be ".*", because that one is answered without reading names and the
    // armed failure would never be met.
    EXPECT_THROW_CODE_TEXT(zorvtk::SolidFeatList(part_, -1, "F.*", true), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
    kitsim::FailCall("ProFeatureStatusGet", PRO_TK_GENERAL_ERROR);
    // Active features are asked for here because that is what makes the filter read a status.
    EXPECT_THROW_CODE_TEXT(zorvtk::SolidFeatList(part_, -1, ".*", true), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
}

// A search has to end in exactly one feature. No hit and several hits share the code -1 and the
// text "nothing found", so a caller cannot tell them apart.
TEST_F(SolidFeatures, FeatureByName) {
    // One character more than the 31 that are accepted, in both character widths.
    const std::wstring wide32(32, L'F');
    const std::string narrow32(32, 'F');
    struct Case {
        const char* what;
        const wchar_t* wide;   // null: the narrow form
        const char* narrow;
        // Matters for status 6 only: HOLE_2 is returned without it and refused as "NOT ACTIVE"
        // with it. Statuses 5 and 2 are not found either way.
        bool mustBeActive;
        int expected;          // 0: it throws
        int code;
        std::string text;
    } const cases[] = {
        {"wide", L"HOLE_1", nullptr, true, hole1_, 0, ""},
        {"narrow", nullptr, "HOLE_1", true, hole1_, 0, ""},
        {"a pattern with one hit", L"N.*", nullptr, true, nc_, 0, ""},
        {"two hits", L"HOLE_.", nullptr, false, 0, -1, "nothing found"},
        {"no hit", L"NONE", nullptr, false, 0, -1, "nothing found"},
        {"suppressed is never found", L"F2", nullptr, false, 0, -1, "nothing found"},
        {"status 2 is never found", nullptr, "ODD", false, 0, -1, "nothing found"},
        {"status 6 when activity is not required", L"HOLE_2", nullptr, false, hole2_, 0, ""},
        {"status 6 when it is", L"HOLE_2", nullptr, true, 0, 0, "NOT ACTIVE"},
        {"unbalanced parenthesis", L"HOLE_(", nullptr, true, 0, 0, PatternError(L"HOLE_(")},
        {"wide too long", wide32.c_str(), nullptr, true, 0, PRO_TK_LINE_TOO_LONG, "zorvtk::FeatureByName"},
        {"narrow too long", nullptr, narrow32.c_str(), true, 0, PRO_TK_LINE_TOO_LONG, "zorvtk::FeatureByName"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kitsim::ClearJournal();
        // One callable for both widths, so that the good and the failing cases run the same
        // expression.
        auto find = [&] {
            return c.wide ? zorvtk::FeatureByName(part_, c.wide, c.mustBeActive)
                          : zorvtk::FeatureByName(part_, c.narrow, c.mustBeActive);
        };
        // Relies on the simulated kit not giving a feature the identifier 0, which marks the
        // failing cases.
        if (c.expected) {
            EXPECT_EQ(find().id, c.expected);
        } else {
            EXPECT_THROW_CODE_TEXT(find(), zorvtk::Error, c.code, c.text.c_str());
        }
        if (c.code == PRO_TK_LINE_TOO_LONG) {
            // A name that is too long must be refused before the kit is asked anything.
            EXPECT_TRUE(kitsim::CallNames().empty());
        }
    }
}

// The least requests each search needs: names first (they rule out nearly
// every feature), a status only where the name matches, and the visit
// stopping once the answer is known.
TEST_F(SolidFeatures, FeatureByNameAsksOnlyWhatItsAnswerNeeds) {
    using Names = std::vector<std::string>;
    const std::string name = "ProModelitemNameGet", status = "ProFeatureStatusGet";
    struct Case {
        const char* what;
        const wchar_t* name;
        int expected;   // 0: (-1, "nothing found")
        // The exact sequence, not just the counts. For "HOLE_." the names of F1, F2 and HOLE_1 are
        // read, then the status of HOLE_1, then the name and status of HOLE_2, and the visit ends
        // with three features unseen. "N.*" has one hit, so the names after NC_SEQ must be read as
        // well, to rule out a second.
        Names calls;
    } const cases[] = {
        // A plain name names one feature at most: Creo's lookup by name and
        // the status, whatever the feature's place.
        {"plain name", L"HOLE_1", hole1_, {"ProModelitemByNameInit", status}},
        {"plain name, suppressed", L"F2", 0, {"ProModelitemByNameInit", status}},
        {"plain name, missing", L"NONE", 0, {"ProModelitemByNameInit"}},
        // A pattern: a second hit settles it.
        {"pattern, two hits", L"HOLE_.", 0,
         {"ProSolidFeatVisit", name, name, name, status, name, status}},
        {"pattern, one hit", L"N.*", nc_,
         {"ProSolidFeatVisit", name, name, name, name, name, status, name, name}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kitsim::ClearJournal();
        if (c.expected) {
            EXPECT_EQ(zorvtk::FeatureByName(part_, c.name, true).id, c.expected);
        } else {
            EXPECT_THROW_CODE_TEXT(zorvtk::FeatureByName(part_, c.name, true), zorvtk::Error, -1,
                                   "nothing found");
        }
        EXPECT_EQ(kitsim::CallNames(), c.calls);
    }

    // A status that cannot be read is thrown, never "nothing found"; so is a
    // lookup by name that fails other than "not found", and a Creo that does
    // not answer wherever it happens.
    kitsim::FailCall(status, PRO_TK_GENERAL_ERROR);
    // The failure meets the status query that follows a successful lookup by name.
    EXPECT_THROW_CODE_TEXT(zorvtk::FeatureByName(part_, L"HOLE_1", false), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
    kitsim::FailCall("ProModelitemByNameInit", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::FeatureByName(part_, L"HOLE_1", false), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
    kitsim::FailCall("ProModelitemByNameInit", PRO_TK_E_NOT_FOUND);
    // "Not found" from the lookup is an ordinary answer and becomes the usual -1, unlike the
    // general error above.
    EXPECT_THROW_CODE_TEXT(zorvtk::FeatureByName(part_, L"HOLE_1", false), zorvtk::Error, -1, "nothing found");
    kitsim::FailCall(status, PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::FeatureByName(part_, L"HOLE_1", true), zorvtk::Error, PRO_TK_COMM_ERROR, "");
    kitsim::ClearJournal();
    // Armed for the second name, so F1 is read and F2 is not. A pattern is used because a plain
    // name goes through the lookup and reads no names.
    kitsim::FailCall(name, PRO_TK_COMM_ERROR, 2);
    EXPECT_THROW_CODE_TEXT(zorvtk::FeatureByName(part_, L"HOLE_.", true), zorvtk::Error, PRO_TK_COMM_ERROR, "");
    EXPECT_EQ(kitsim::CountOf(name), 2) << "the visit stopped at the lost request";
    kitsim::FailCall("ProFeatureTypeGet", PRO_TK_COMM_ERROR);
    // Inactive features are allowed here, so no status is read and the type query is the one that
    // fails.
    EXPECT_THROW_CODE_TEXT(zorvtk::SolidFeatList(part_, PRO_FEAT_HOLE, ".*", false), zorvtk::Error, PRO_TK_COMM_ERROR,
                           "");

    // ".*" needs no name; the type is asked only of an active feature.
    kitsim::ClearJournal();
    EXPECT_EQ(Ids(zorvtk::SolidFeatList(part_, PRO_FEAT_HOLE, ".*", true)), (std::vector<int>{hole1_, hole2_}));
    EXPECT_EQ(kitsim::CountOf(name), 0);
    // All seven features are asked for their status. F2 with 5 and ODD with 2 drop out, which
    // leaves five type queries; the status is therefore tested before the type.
    EXPECT_EQ(kitsim::CountOf(status), 7);
    EXPECT_EQ(kitsim::CountOf("ProFeatureTypeGet"), 5);

    // A lost Creo never looks like a solid without features.
    kitsim::SetAnswering(session_, false);
    EXPECT_THROW_CODE_TEXT(zorvtk::SolidFeatList(part_, -1, ".*", false), zorvtk::Error, PRO_TK_COMM_ERROR, "");
    EXPECT_THROW_CODE_TEXT(zorvtk::FeatureByName(part_, L"HOLE_1", false), zorvtk::Error, PRO_TK_COMM_ERROR, "");
    kitsim::SetAnswering(session_, true);
}

// These functions take a name and find the feature by the search tested above, so its refusals
// come through unchanged, as the last step shows.
TEST_F(SolidFeatures, OperationsOnAFeatureFoundByName) {
    // F2 stands directly before HOLE_1 but has status 5, so it is passed over and F1 is the
    // answer.
    EXPECT_EQ(zorvtk::FeaturePrevious(part_, L"HOLE_1").id, f1_);
    // The last argument goes with the status of the answer: 6 leads to HOLE_2, which has status 6,
    // and 0 in the next line leads to NC_SEQ, which has status 0.
    EXPECT_EQ(zorvtk::FeatureNext(part_, L"HOLE_1", 6).id, hole2_);
    EXPECT_EQ(zorvtk::FeatureNext(part_, L"HOLE_2", 0).id, nc_);   // status 6 is found here
    // F1 is the first feature. The -1 comes with an empty text here, so it can be told from the
    // "nothing found" of a failed search.
    EXPECT_THROW_CODE_TEXT(zorvtk::FeaturePrevious(part_, L"F1"), zorvtk::Error, -1, "");
    // Must follow the steps above, which still need HOLE_1 as their starting point.
    zorvtk::FeatureDelete(part_, L"HOLE_1", 0);
    EXPECT_EQ(kitsim::CallsOf("ProFeatureDelete").at(0).args.at("ids"), std::to_string(hole1_));
    EXPECT_EQ(kitsim::FeatureIds(part_), (std::vector<int>{f1_, f2_, hole2_, nc_, unnamed_, odd_}));
    EXPECT_THROW_CODE_TEXT(zorvtk::FeatureDelete(part_, L"HOLE_1", 0), zorvtk::Error, -1, "nothing found");
}

// ------------------------------------------------------ geometry items ----

class FeatureGeometry : public FeatureLists {
protected:
    // Builds a feature with nine items of six types, two of them inactive. As with the features,
    // the expected lists follow the order of these calls.
    void SetUp() override {
        FeatureLists::SetUp();
        f_ = Add(L"BOSS", PRO_FEAT_PROTRUSION);
        top_ = kitsim::AddSurface(part_, PRO_SRF_PLANE, {{0, 0, 1}}, {{0, 0, 5}}, f_);
        // Belongs to the part but must not turn up in any of the feature's lists, so a list taken
        // from the whole part would be noticed.
        kitsim::AddSurface(part_, PRO_SRF_PLANE);   // no feature's
        side_ = kitsim::AddSurface(part_, PRO_SRF_CYL, {{0, 0, 1}}, {{0, 0, 0}}, f_);
        bottom_ = kitsim::AddSurface(part_, PRO_SRF_PLANE, {{0, 0, -1}}, {{0, 0, 0}}, f_);
        quilt_ = kitsim::AddQuilt(part_, f_);
        edge_ = kitsim::AddFeatureItem(part_, f_, PRO_EDGE);
        // The last argument makes the item inactive. This edge and the coordinate system are the
        // only two, so they are what a list of inactive items must give.
        hiddenEdge_ = kitsim::AddFeatureItem(part_, f_, PRO_EDGE, L"", true);
        point_ = kitsim::AddFeatureItem(part_, f_, PRO_POINT, L"PNT0");
        csys_ = kitsim::AddFeatureItem(part_, f_, PRO_CSYS, L"CS0", true);
        axis_ = kitsim::AddFeatureItem(part_, f_, PRO_AXIS);
    }

    // Surfaces are kept as handles, whereas the lists hold identifiers; this turns one into the
    // other for the comparison.
    int Sid(ProSurface s) const { return kitsim::SurfaceId(s); }

    int f_ = 0;
    ProSurface top_ = nullptr, side_ = nullptr, bottom_ = nullptr;
    ProQuilt quilt_ = nullptr;
    int edge_ = 0, hiddenEdge_ = 0, point_ = 0, csys_ = 0, axis_ = 0;
};

TEST_F(FeatureGeometry, GeomitemLists) {
    // Points, axes and surfaces.
    const std::set<int> three{66, 21, 5};
    const std::vector<ProGeomitem> all = zorvtk::FeatureGeomitemList(Of(f_));
    // Must stop the test when the count is wrong, because the fourth entry is read by its index
    // next.
    ASSERT_EQ(all.size(), 9u);
    // The quilt is known by its handle only, so its identifier is taken from the list. It is the
    // fourth item added, hence index 3, and the type check after it confirms the place.
    const int quiltId = all[3].id;
    EXPECT_EQ(all[3].type, PRO_QUILT);
    struct Case {
        const char* what;
        // Filled while the table is being built, so the kit calls of all eight cases are over
        // before the loop begins. That is why the activity queries can only be compared as a
        // total.
        std::vector<ProGeomitem> found;
        std::vector<int> expected;
        // How many items get as far as the activity test: none without an activity filter, 9
        // without a type filter, 2 for the edges, 5 for the set. The column adds up to 39.
        int inactiveQueries;
    } const cases[] = {
        {"every item, no filter", all,
         {Sid(top_), Sid(side_), Sid(bottom_), quiltId, edge_, hiddenEdge_, point_, csys_, axis_}, 0},
        {"one type", zorvtk::FeatureGeomitemList(Of(f_), PRO_EDGE), {edge_, hiddenEdge_}, 0},
        {"active only", zorvtk::FeatureGeomitemList(Of(f_), -1, true),
         {Sid(top_), Sid(side_), Sid(bottom_), quiltId, edge_, point_, axis_}, 9},
        {"inactive only", zorvtk::FeatureGeomitemList(Of(f_), -1, false), {hiddenEdge_, csys_}, 9},
        {"one type, inactive", zorvtk::FeatureGeomitemList(Of(f_), PRO_EDGE, false), {hiddenEdge_}, 2},
        // The type is tested first: only the six items of the set's types
        // are asked for their activity.
        {"set, active", zorvtk::FeatureGeomitemList(Of(f_), &three, true),
         {Sid(top_), Sid(side_), Sid(bottom_), point_, axis_}, 5},
        {"set, inactive", zorvtk::FeatureGeomitemList(Of(f_), &three, false), {}, 5},
        {"no set", zorvtk::FeatureGeomitemList(Of(f_), nullptr, false), {hiddenEdge_, csys_}, 9},
    };
    std::size_t queries = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Ids(c.found), c.expected);
        for (const ProGeomitem& item : c.found) EXPECT_EQ(item.owner, part_);
        queries += static_cast<std::size_t>(c.inactiveQueries);
    }
    EXPECT_EQ(kitsim::CallsOf("ProGeomitemIsInactive").size(), queries);
    // Index 1 is the second case of the table: a single type is passed on to the kit, which then
    // visits the edges alone.
    EXPECT_EQ(kitsim::CallsOf("ProFeatureGeomitemVisit").at(1).args.at("type"), std::to_string(PRO_EDGE));
    // Index 5 is the first case with a set. The kit takes one type, so all items are visited with
    // -1 and the set is applied afterwards. Reordering the table breaks both index checks.
    EXPECT_EQ(kitsim::CallsOf("ProFeatureGeomitemVisit").at(5).args.at("type"), "-1");
    // An activity that cannot be read is thrown, never taken for either
    // answer; so is a visit that fails other than by finding nothing.
    for (KitStatus st : {PRO_TK_GENERAL_ERROR, PRO_TK_E_NOT_FOUND}) {
        kitsim::FailCall("ProGeomitemIsInactive", st);
        EXPECT_THROW_CODE_TEXT(zorvtk::FeatureGeomitemList(Of(f_), PRO_SURFACE, true), zorvtk::Error, st, "");
        // Breaks the second query, to show that the failure also comes through after one item has
        // already been tested.
        kitsim::FailCall("ProGeomitemIsInactive", st, 2);
        EXPECT_THROW_CODE_TEXT(zorvtk::FeatureGeomitemList(Of(f_), &three, false), zorvtk::Error, st, "");
    }
    kitsim::FailCall("ProFeatureGeomitemVisit", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::FeatureGeomitemList(Of(f_), -1, true), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
    kitsim::FailCall("ProFeatureGeomitemVisit", PRO_TK_E_NOT_FOUND);
    // As with the features of a solid, "not found" from the visit means an empty list, although
    // the same status from the activity query is an error.
    EXPECT_TRUE(zorvtk::FeatureGeomitemList(Of(f_), -1, true).empty());
    kitsim::FailCall("ProGeomitemIsInactive", PRO_TK_COMM_ERROR, 2);
    EXPECT_THROW_CODE_TEXT(zorvtk::FeatureGeomitemList(Of(f_), -1, true), zorvtk::Error, PRO_TK_COMM_ERROR, "");
    kitsim::SetAnswering(session_, false);
    EXPECT_THROW_CODE_TEXT(zorvtk::FeatureGeomitemList(Of(f_), -1, false), zorvtk::Error, PRO_TK_COMM_ERROR, "");
    // Without this the next query would fail for the lost session and not tell anything about an
    // unknown feature.
    kitsim::SetAnswering(session_, true);
    // A feature the kit does not know yields nothing.
    EXPECT_TRUE(zorvtk::FeatureGeomitemList(Of(999)).empty());
}

TEST_F(FeatureGeometry, Surfaces) {
    ProFeature f = Of(f_);
    EXPECT_EQ(zorvtk::FeatureSurfaces(&f, {PRO_SRF_PLANE}), (std::vector<ProSurface>{top_, bottom_}));
    // The types only select. The result follows the feature's own order, so the plane on top comes
    // before the cylinder although the cylinder's type is named first.
    EXPECT_EQ(zorvtk::FeatureSurfaces(&f, {PRO_SRF_CYL, PRO_SRF_PLANE}),
              (std::vector<ProSurface>{top_, side_, bottom_}));
    // The optional last argument restricts the result by activity, as in the item lists; leaving
    // it out gives surfaces of either kind.
    EXPECT_EQ(zorvtk::FeatureSurfaces(&f, {PRO_SRF_CYL}, true), (std::vector<ProSurface>{side_}));
    EXPECT_TRUE(zorvtk::FeatureSurfaces(&f, {PRO_SRF_CYL}, false).empty());   // no inactive surface
    EXPECT_TRUE(zorvtk::FeatureSurfaces(&f, {PRO_SRF_CONE}).empty());
    // A null feature gives an empty list and no error, unlike FeatureParentsGet, which throws for
    // null.
    EXPECT_TRUE(zorvtk::FeatureSurfaces(nullptr, {PRO_SRF_PLANE}).empty());
    EXPECT_EQ(zorvtk::SurfaceTypeGet(side_), PRO_SRF_CYL);

    // The first surface is converted and the second fails. The caller gets the error and not a
    // list with one surface missing.
    kitsim::FailCall("ProGeomitemToSurface", PRO_TK_GENERAL_ERROR, 2);
    EXPECT_THROW_CODE_TEXT(zorvtk::FeatureSurfaces(&f, {PRO_SRF_PLANE}), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
    kitsim::FailCall("ProSurfaceTypeGet", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::FeatureSurfaces(&f, {PRO_SRF_PLANE}, true), zorvtk::Error, PRO_TK_COMM_ERROR, "");
}

// Calls the kit functions directly, without the toolkit layer, to pin down the answers of the
// simulation that the other tests build on.
TEST_F(FeatureGeometry, ItemQueriesOfTheKit) {
    ProGeomitem hidden{PRO_EDGE, hiddenEdge_, part_};
    ProGeomitem top{PRO_SURFACE, Sid(top_), part_};
    // The right identifier with the wrong type, so the kit must look at both to refuse it.
    ProGeomitem wrongType{PRO_POINT, hiddenEdge_, part_};
    int flag = -1;
    ASSERT_EQ(ProGeomitemIsInactive(&hidden, &flag), PRO_TK_NO_ERROR);
    EXPECT_EQ(flag, 1);
    ASSERT_EQ(ProGeomitemIsInactive(&top, &flag), PRO_TK_NO_ERROR);
    EXPECT_EQ(flag, 0);
    // Set back to a value the call does not give as an answer, so the check after the failure
    // shows that the output was left alone.
    flag = -1;
    EXPECT_EQ(ProGeomitemIsInactive(&wrongType, &flag), PRO_TK_E_NOT_FOUND);
    EXPECT_EQ(flag, -1);
    ProSurface surface = nullptr;
    ASSERT_EQ(ProGeomitemToSurface(&top, &surface), PRO_TK_NO_ERROR);
    EXPECT_EQ(surface, top_);
    // An edge cannot become a surface: it exists, so the status is one for bad input and not "not
    // found".
    EXPECT_EQ(ProGeomitemToSurface(&hidden, &surface), PRO_TK_BAD_INPUTS);
    // Items with names, by name and by identifier.
    ProModelitem item{};
    ASSERT_EQ(ProModelitemByNameInit(part_, PRO_CSYS, L"CS0", &item), PRO_TK_NO_ERROR);
    EXPECT_EQ(item.id, csys_);
    // A type of -1 lets the identifier alone decide, and the record comes back with the type that
    // was found.
    ASSERT_EQ(ProModelitemInit(part_, point_, -1, &item), PRO_TK_NO_ERROR);
    EXPECT_EQ(item.type, PRO_POINT);
    EXPECT_EQ(ProModelitemInit(part_, point_, PRO_CSYS, &item), PRO_TK_E_NOT_FOUND);
}

// ----------------------------------------------------- children, parents --

TEST_F(FeatureLists, ChildrenAndParents) {
    const int a = Add(L"A", PRO_FEAT_PROTRUSION);
    const int b = Add(L"B", PRO_FEAT_HOLE, 0, false, {a});
    // The parents are given with the newer one first, so the test below can see that their order
    // is kept and not sorted. The status 5 does not remove C from the children of A.
    const int c = Add(L"C", PRO_FEAT_HOLE, 5, false, {b, a});
    ProFeature fa = Of(a), fb = Of(b), fc = Of(c);
    EXPECT_EQ(Ids(zorvtk::FeatureChildrenGet(&fa)), (std::vector<int>{b, c}));
    EXPECT_EQ(Ids(zorvtk::FeatureParentsGet(&fc)), (std::vector<int>{b, a}));
    EXPECT_TRUE(zorvtk::FeatureChildrenGet(&fc).empty());
    EXPECT_TRUE(zorvtk::FeatureParentsGet(&fa).empty());
    EXPECT_EQ(zorvtk::FeatureParentsGet(&fb).at(0).owner, part_);

    struct Case {
        const char* fn;
        // ProFeatureInit is broken at its second call: A has the two children B and C, so the
        // first record is already built and the kit's array still has to be freed when the error
        // occurs.
        int nth;
    } const failures[] = {{"ProFeatureChildrenGet", 1}, {"ProFeatureParentsGet", 1}, {"ProFeatureInit", 2},
                          {"KitArrayFree", 1}};
    for (const Case& f : failures) {
        SCOPED_TRACE(f.fn);
        kitsim::FailCall(f.fn, PRO_TK_COMM_ERROR, f.nth);
        // Only one of the failing calls belongs to the parents; the others are met through the
        // children.
        const bool parents = std::string(f.fn) == "ProFeatureParentsGet";
        if (parents) {
            EXPECT_THROW_CODE_TEXT(zorvtk::FeatureParentsGet(&fc), zorvtk::Error, PRO_TK_COMM_ERROR,
                                   "zorvtk::FeatureParentsGet");
        } else {
            EXPECT_THROW_CODE_TEXT(zorvtk::FeatureChildrenGet(&fa), zorvtk::Error, PRO_TK_COMM_ERROR,
                                   "zorvtk::FeatureChildrenGet");
        }
        // Holds for each failure, even when the free itself is the call that reports an error.
        EXPECT_EQ(kitsim::LiveAllocations(), 0);
    }
    // The kit's own array is no allocation of the application's.
    kitsim::FailCall("KitArrayAlloc", PRO_TK_OUT_OF_MEMORY);
    EXPECT_EQ(zorvtk::FeatureChildrenGet(&fa).size(), 2u);
    KitArray probe = nullptr;   // the failure is still armed for the application
    // Uses up the armed failure, which both proves that the list above did not allocate and keeps
    // it away from the steps that follow.
    EXPECT_EQ(KitArrayAlloc(0, static_cast<int>(sizeof(int)), 1, &probe), PRO_TK_OUT_OF_MEMORY);
    ProFeature gone = Of(999);
    EXPECT_THROW_CODE_TEXT(zorvtk::FeatureChildrenGet(&gone), zorvtk::Error, PRO_TK_E_NOT_FOUND,
                           "zorvtk::FeatureChildrenGet");
    EXPECT_THROW_CODE_TEXT(zorvtk::FeatureParentsGet(nullptr), zorvtk::Error, PRO_TK_BAD_INPUTS,
                           "zorvtk::FeatureParentsGet");
}

TEST_F(FeatureLists, GroupFeatures) {
    // Groups are numbered by the kit and features name their group when they are added, so the
    // group has to come first.
    const int g = kitsim::AddGroup(part_);
    const int a = Add(L"A", PRO_FEAT_PROTRUSION, 0, false, {}, g);
    Add(L"B", PRO_FEAT_PROTRUSION);
    // An inactive member still belongs to the group: the list does not look at the status.
    const int c = Add(L"C", PRO_FEAT_HOLE, 5, false, {}, g);
    ProGroup group{PRO_GROUP, g, part_};
    EXPECT_EQ(Ids(zorvtk::GroupFeatureList(&group)), (std::vector<int>{a, c}));
    ProGroup empty{PRO_GROUP, kitsim::AddGroup(part_), part_};
    EXPECT_TRUE(zorvtk::GroupFeatureList(&empty).empty());
    // A record of the wrong type, though its identifier exists. It gives an empty list and no
    // error, so a caller cannot tell it from a group without members.
    ProGroup notAGroup{PRO_FEATURE, a, part_};
    EXPECT_TRUE(zorvtk::GroupFeatureList(&notAGroup).empty());
    kitsim::FailCall("ProGroupFeatureVisit", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::GroupFeatureList(&group), zorvtk::Error, PRO_TK_COMM_ERROR, "");
    // No filter is handed to the kit for the visit; the journal writes the missing function as
    // "(null)".
    EXPECT_EQ(kitsim::CallsOf("ProGroupFeatureVisit").at(0).args.at("filter"), "(null)");
}

// ------------------------------------------------------- variant items ----

TEST_F(FeatureLists, VariantItems) {
    const int named = Add(L"FLANGE", PRO_FEAT_PROTRUSION);
    const int unnamed = Add(L"", PRO_FEAT_PROTRUSION);
    const int other = Add(L"OTHER", PRO_FEAT_PROTRUSION);
    // Belongs to OTHER but has a name of its own, so the cases can tell whether the pattern looks
    // at the item or at its feature.
    const int point = kitsim::AddFeatureItem(part_, other, PRO_POINT, L"FPNT");
    const ProLayer layer = kitsim::AddLayer(session_, part_, L"FLAYER");
    kitsim::FeatureSpec desc;
    desc.name = L"FLEX";
    // The visit of variant items needs a flexible feature. The rigid one used further down is
    // refused for lack of this flag.
    desc.flexible = true;
    const int flex = kitsim::AddFeature(part_, desc);
    // Fixes the order of the expected lists. Features, a point and a layer are mixed so that the
    // type argument has something to separate.
    kitsim::SetVariantItems(part_, flex, {{PRO_FEATURE, named}, {PRO_FEATURE, unnamed}, {PRO_FEATURE, other},
                                          {PRO_POINT, point}, {PRO_LAYER, layer.id}});
    ProFeature f = Of(flex);
    struct Case {
        int type;
        const char* pattern;
        // With "F.*" the items FLANGE, FPNT and FLAYER match, the unnamed feature stays, and OTHER
        // drops out. The point is not found under "OTHER", the name of its feature.
        std::vector<int> expected;
    } const cases[] = {
        {-1, ".*", {named, unnamed, other, point, layer.id}},
        {-1, "F.*", {named, unnamed, point, layer.id}},   // the unnamed item is kept
        {PRO_FEATURE, "F.*", {named, unnamed}},
        {PRO_POINT, "OTHER", {}},
        {PRO_LAYER, "FLAYER", {layer.id}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        const std::vector<ProModelitem> found = zorvtk::VariantfeatItemList(&f, c.type, c.pattern);
        EXPECT_EQ(Ids(found), c.expected);
        for (const ProModelitem& item : found) EXPECT_EQ(item.owner, part_);
    }
    EXPECT_THROW_CODE_TEXT(zorvtk::VariantfeatItemList(&f, -1, "["), zorvtk::Error, 0, PatternError(L"[").c_str());
    const std::string tooLong(32, '.');
    // Clears the calls of the cases above, so the empty journal shows that the long pattern was
    // refused before the visit.
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(zorvtk::VariantfeatItemList(&f, -1, tooLong.c_str()), zorvtk::Error,
                           PRO_TK_LINE_TOO_LONG, "zorvtk::VariantfeatItemList");
    EXPECT_TRUE(kitsim::CallNames().empty());
    // -1 and -2 from the visit are failures; nothing visited is not.
    ProFeature rigid = Of(named);
    EXPECT_THROW_CODE_TEXT(zorvtk::VariantfeatItemList(&rigid, -1, ".*"), zorvtk::Error, PRO_TK_BAD_INPUTS, "");
    kitsim::FailCall("ProVariantfeatItemsVisit", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::VariantfeatItemList(&f, -1, ".*"), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
    kitsim::FailCall("ProVariantfeatItemsVisit", PRO_TK_USER_ABORT);
    // An abort reported by the visit gives an empty list here, while the general error and bad
    // input are thrown.
    EXPECT_TRUE(zorvtk::VariantfeatItemList(&f, -1, ".*").empty());
    // A Creo that did not answer, the visit or a name query, is thrown.
    kitsim::FailCall("ProVariantfeatItemsVisit", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::VariantfeatItemList(&f, -1, ".*"), zorvtk::Error, PRO_TK_COMM_ERROR, "");
    kitsim::FailCall("ProModelitemNameGet", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::VariantfeatItemList(&f, -1, "F.*"), zorvtk::Error, PRO_TK_COMM_ERROR, "");
    // So is any name read that fails other than "not found" (an item
    // without a name, kept): an unread name is no missing one.
    kitsim::FailCall("ProModelitemNameGet", PRO_TK_GENERAL_ERROR);
    // The pattern is one that depends on the name, so an unread name could neither be kept nor
    // dropped with any reason.
    EXPECT_THROW_CODE_TEXT(zorvtk::VariantfeatItemList(&f, -1, "F.*"), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
    // A type that no item has gives an empty list and is not treated as a wrong argument.
    EXPECT_TRUE(zorvtk::VariantfeatItemList(&f, 999, ".*").empty());
}

}  // namespace
