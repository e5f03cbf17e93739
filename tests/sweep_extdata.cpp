// Fault-sweep scenarios of the exported model's external data, colour,
// feature-tree printing and test edit.
#include <cstring>
#include <string>
#include <vector>

#include "kitsim/control.h"
#include "plov2p.h"
#include "support.h"
#include "sweep.h"

namespace {

using kitsim::ElementSpec;
using Zorv::plov2pMdl;
using sweep::Becomes;
using sweep::Lets;

// A part in an attached Creo with a class "TOOLDATA" holding the integer
// slot "COUNT", a feature "F1" whose manufacturing parameters hold
// "TOOL_ID", and a feature "BASE" with the tree every feature has.
// The slots of the model's first class (none without a class).
std::vector<kitsim::ExtdataSlotState> Slots(ProMdl model) {
    const std::vector<kitsim::ExtdataClassState> classes = kitsim::Extdata(model);
    // Without a class, classes[0] would read past the end, so the empty case answers an empty
    // list. The fixture registers one class before a scenario adds its own, so entry 0 is meant to
    // be TOOLDATA.
    return classes.empty() ? std::vector<kitsim::ExtdataSlotState>() : classes[0].slots;
}

// The scenarios' checks count on this starting state: one class, one slot with the value 3, and F1
// added before BASE. Another class, slot or earlier feature here would shift the expected sizes
// and the index that the check of Test uses.
struct Part {
    Part() {
        testsupport::AttachClient();
        mdl.Create("PLATE", Zorv::PLOV2P_MDL_PART);
        model = kitsim::FindModelByName(kitsim::AttachedSession(), L"PLATE", PRO_MDL_PART);
        mdl.ExtdataClassRegister("TOOLDATA", true);
        // The class has to be registered before its slot is written. The read scenario expects
        // this 3, and the delete scenario expects COUNT to be the only slot.
        mdl.ExtdataSlot("TOOLDATA", "COUNT", static_cast<std::int32_t>(3));
        // The parameters hold one entry with two children: the name at index 0 and the value at
        // index 1. The check of Test finds the value by these positions, so their order matters.
        ElementSpec params = ElementSpec::Node(
            PRO_E_MFG_PARAMS,
            {ElementSpec::Node(488, {ElementSpec::String(PRO_E_MFG_PARAM_NAME, "TOOL_ID"),
                                     ElementSpec::Wstring(PRO_E_MFG_PARAMVAL, L"T1")})});
        // Set before the tree is built below, because the braced list there copies params; a later
        // change would not reach the feature.
        params.array = true;
        kitsim::FeatureSpec desc;
        desc.type = 1100;
        desc.name = L"F1";
        kitsim::AddTreeFeature(model, desc,
                               ElementSpec::Node(PRO_E_FEATURE_TREE, {ElementSpec::Int(PRO_E_FEATURE_TYPE, 1100), params}));
        // The same description is reused: type and name are overwritten, and the other fields keep
        // what they had for F1.
        desc.type = PRO_FEAT_PROTRUSION;
        desc.name = L"BASE";
        base = kitsim::AddFeature(model, desc);
    }

    plov2pMdl mdl;
    // The simulator's own model behind the handle. The checks capture it by value and read the
    // state through kitsim, so they do not depend on the handle whose calls are being broken.
    ProMdl model = nullptr;
    int base = 0;
};

// Scenarios reach the fixture as p and the handle under test as m. Braces do not protect commas
// from the preprocessor, so a comma in setup or body must stand inside parentheses or it splits
// the argument.
#define EXTDATA_CASE(id, setup, body, ...) SWEEP_FIXTURE_CASE(Part, id, setup, body, __VA_ARGS__)

// A write whose slot Creo does not find creates it and writes again; for a
// slot that exists the creation then answers that it exists (-2).
#define CREATES_ON_NOT_FOUND \
    Lets("ProExtdataSlotWrite", "no such slot: the write creates it and writes again").Nth(1).On({PRO_TK_E_NOT_FOUND})
// For the scenarios that write COUNT, which the fixture has already made. Scenarios writing a new
// name take CREATES_ON_NOT_FOUND instead, since there the creation succeeds.
#define EXISTS_ON_NOT_FOUND                                                                          \
    Becomes("ProExtdataSlotWrite", PROEXTDATA_TK_CLASS_OR_SLOT_EXISTS, "",                           \
            "no such slot: the creation then finds the slot that exists (-2)")                       \
        .Nth(1)                                                                                      \
        .On({PRO_TK_E_NOT_FOUND})

// The feature lookup by name: only not found means no such feature.
#define FEATURE_BY_NAME                                                                         \
    Becomes("ProModelitemByNameInit", -1, "nothing found", "not found: no feature of that name") \
        .On({PRO_TK_E_NOT_FOUND})

// The element-tree dump writes what it cannot read as such and answers
// the status of its last write; only a Creo that did not answer reaches
// the host.
#define DUMP_LETS                                                                                    \
    Lets("ProFeatureElemtreeExtract", "a tree that cannot be extracted is not dumped"),             \
        Lets("ProElemtreeElementVisit", "the dump is diagnostic output: its status is not reported"), \
        Lets("ProElementIdGet", "an unread element is written as such"),                            \
        Lets("ProElementIsCompound", "an unread element is written as such"),                       \
        Lets("ProElementIsArray", "an unread element is written as such"),                          \
        Lets("ProElempathSizeGet", "an unread element is written as such"),                         \
        Lets("ProElementIsMultival", "an unread element is written as such"),                       \
        Lets("KitArrayAlloc", "children that cannot be listed are not counted"),                    \
        Lets("ProElementChildrenGet", "children that cannot be listed are not counted"),            \
        Lets("KitArraySizeGet", "children that cannot be listed are not counted"),                  \
        Lets("ProElementValueGet", "a value that cannot be read is written as such"),               \
        Lets("ProValueDataGet", "a value that cannot be read is written as such"),                  \
        Lets("ProElemtreeWrite", "the XML file's status is kept, not reported")

// ------------------------------------------------------- external data ----

EXTDATA_CASE(plov2pMdl_ExtdataClassRegister_strict,
             stage.After([model = p.model](const sweep::Run& run) {
                 // TOOLDATA is already there: a failed registration leaves 1 class, a successful
                 // one makes 2.
                 EXPECT_EQ(kitsim::Extdata(model).size(), run.failed ? 1u : 2u) << run.broken;
             }),
             m.ExtdataClassRegister("OTHER", true));
EXTDATA_CASE(plov2pMdl_ExtdataClassRegister, {}, m.ExtdataClassRegister("OTHER", false),
             Lets("ProExtdataClassRegister", "without strict only a failed request is reported"));
// The rule is limited to not found, while the case without strict below sets no such limit.
EXTDATA_CASE(plov2pMdl_ExtdataClassUnRegister_strict, {}, m.ExtdataClassUnRegister("TOOLDATA", true),
             Lets("ProExtdataClassUnregister", "with strict only -1 and a failed request are thrown")
                 .On({PRO_TK_E_NOT_FOUND}));
EXTDATA_CASE(plov2pMdl_ExtdataClassUnRegister, {}, m.ExtdataClassUnRegister("TOOLDATA", false),
             Lets("ProExtdataClassUnregister", "without strict only a failed request is thrown"));
// Comparing the value matters as much as the call returning: a failure swallowed on the way would
// show up as a wrong value.
EXTDATA_CASE(plov2pMdl_ExtdataSlot_read, {}, {
    if (m.ExtdataSlot("TOOLDATA", "COUNT").value.intValue != 3) throw sweep::Answer("wrong value");
});
EXTDATA_CASE(plov2pMdl_ExtdataSlot_int_new,
             stage.After([model = p.model](const sweep::Run& run) {
                 // A failed write leaves no value: the slot is missing, or
                 // created and empty when the write after the creation failed.
                 const std::vector<kitsim::ExtdataSlotState> slots = Slots(model);
                 if (run.failed) {
                     // With one slot, back() is still COUNT, which has a type, so the size is
                     // tested first. With two, back() is NEW, and type 0 means that it was created
                     // but never filled.
                     EXPECT_TRUE(slots.size() == 1 || slots.back().type == 0) << run.broken;
                 } else {
                     // New slots are expected at the end of the list, after COUNT, so back() is
                     // NEW.
                     EXPECT_EQ(slots.back().i, 7) << run.broken;
                 }
             }),
             m.ExtdataSlot("TOOLDATA", "NEW", static_cast<std::int32_t>(7)), CREATES_ON_NOT_FOUND);
// The 2.5 selects the double overload and goes to a slot that held an integer until now.
EXTDATA_CASE(plov2pMdl_ExtdataSlot_double, {}, m.ExtdataSlot("TOOLDATA", "COUNT", 2.5), EXISTS_ON_NOT_FOUND);
// The escape is the single byte E4, an a-umlaut in Latin-1 and not valid UTF-8 here. It ends
// before the "s" because that is no hex digit; a letter from a to f would be drawn into it.
EXTDATA_CASE(plov2pMdl_ExtdataSlot_text, {}, m.ExtdataSlot("TOOLDATA", "LABEL", "Fr\xe4ser"), CREATES_ON_NOT_FOUND);
// The braces zero the record first, so fields not set here have defined values. Type 3 accompanies
// the text in stringValue.
EXTDATA_CASE(plov2pMdl_ExtdataSlot_record, {}, {
    Zorv::plov2pExtdataSlotValue v{};
    v.type = 3;
    std::strcpy(v.value.stringValue, "neu");
    m.ExtdataSlot("TOOLDATA", "COUNT", v);
}, EXISTS_ON_NOT_FOUND);
EXTDATA_CASE(plov2pMdl_ExtdataDelete,
             stage.After([model = p.model](const sweep::Run& run) {
                 EXPECT_EQ(Slots(model).size(), run.failed ? 1u : 0u) << run.broken;
             }),
             m.ExtdataDelete("TOOLDATA", "COUNT"));
EXTDATA_CASE(plov2pMdl_ExtdataClassNames, {}, {
    if (m.ExtdataClassNames(".*") != 1) throw sweep::Answer("wrong count");
});
// The index form reads the list that the pattern form filled, so the setup has to list first.
EXTDATA_CASE(plov2pMdl_ExtdataClassNames_index, m.ExtdataClassNames(".*"), {
    if (std::strcmp(m.ExtdataClassNames(0), "TOOLDATA") != 0) throw sweep::Answer("wrong name");
});
// "C.*" matches COUNT, the fixture's only slot, hence a count of 1.
EXTDATA_CASE(plov2pMdl_ExtdataSlotList, {}, {
    if (m.ExtdataSlotList("TOOLDATA", "C.*") != 1) throw sweep::Answer("wrong count");
});
EXTDATA_CASE(plov2pMdl_ExtdataSlotList_index, m.ExtdataSlotList("TOOLDATA", ".*"), {
    if (std::strcmp(m.ExtdataSlotList(0), "COUNT") != 0) throw sweep::Answer("wrong name");
});

// -------------------------------------------------------------- colour ----

EXTDATA_CASE(plov2pMdl_ColorGet, {}, m.ColorGet());
EXTDATA_CASE(plov2pMdl_ColorSet_record,
             stage.After([model = p.model](const sweep::Run& run) {
                 double red = 0;
                 // The red value is read from bytes 48 to 55 of the raw properties, so the buffer
                 // needs at least 56 bytes. Copying the bytes avoids any demand on alignment, and
                 // the temporary buffer lives until the statement ends.
                 std::memcpy(&red, kitsim::SurfaceProps(model).data() + 48, sizeof red);
                 // In the record set below, 0.5 occurs only in the first triple, so no other field
                 // can be mistaken for it. It is exact in binary, so plain equality works.
                 EXPECT_EQ(red, run.failed ? 0.0 : 0.5) << run.broken;
             }),
             m.ColorSet(Zorv::plov2pModelColor{0.1, 0.2, 0.3, 0.4, 0.0, {0.5, 0.5, 0.5}, {1, 1, 1}}));
EXTDATA_CASE(plov2pMdl_ColorSet_rgb, {}, m.ColorSet(1, 0, 0));

// ------------------------------------------------- feature trees, test ----

EXTDATA_CASE(plov2pMdl_PrintFeatTree_id, {}, m.PrintFeatTree(p.base),
             Lets("ProFeatureInit", "a feature Creo does not know is not dumped"), DUMP_LETS);
// By name: a lookup that finds no single feature dumps nothing.
EXTDATA_CASE(plov2pMdl_PrintFeatTree_name, {}, m.PrintFeatTree("BASE"),
             Lets("ProModelitemByNameInit", "not found: no feature of that name, nothing is dumped")
                 .On({PRO_TK_E_NOT_FOUND}),
             DUMP_LETS);
EXTDATA_CASE(plov2pMdl_Test,
             stage.After([model = p.model](const sweep::Run& run) {
                 // The path runs from the first feature, F1, to child 1 (the parameters), entry 0,
                 // then child 1 (the value). at() throws if an edit changed that shape, where []
                 // would read out of range.
                 const ElementSpec value =
                     kitsim::FeatureTree(model, kitsim::FeatureIds(model).at(0)).children.at(1).children.at(0).children.at(1);
                 // Test replaces the value of TOOL_ID: T1 must survive a failed run, and 102572
                 // must be there after a good one.
                 EXPECT_EQ(value.values.at(0).w, run.failed ? L"T1" : L"102572") << run.broken;
             }),
             m.Test(m), FEATURE_BY_NAME);

}  // namespace
