// External data in the toolkit layer against the simulated Creo: the
// registration rules, reads of every kind in both forms, writes that
// create their slot, the tagged value record, and the filtered name lists.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kitsim/control.h"
#include "plov2p/error.h"
#include "support.h"
#include "zorvtk/extdata.h"
#include "zorvtk/text.h"

namespace {

// Drives the external-data functions of zorvtk through one part whose class TOOLDATA is registered
// before each test, and judges them by the values read back, the kit calls recorded in the
// journal, and the codes and texts of what is thrown. The slot calls take the address of the
// fixture's class record. The journal is cleared right before a step whose calls are compared, and
// a failure is armed right before the call that should meet it, so steps cannot be moved freely
// within a test. The slot reads and writes here pass kKey, which the journal shows as 4098.
const int kKey = KEY_BY_NAME;

class Extdata : public testsupport::SimTest {
protected:
    // The session must exist before the part, and the part before the class. The journal is
    // cleared last, so a test that compares call names does not see the registration made here.
    void SetUp() override {
        SimTest::SetUp();
        creo = testsupport::AttachClient();
        part = kitsim::AddModel(creo, L"PLATE", PRO_MDL_PART);
        cls = zorvtk::ExtdataClassRegister(part, L"TOOLDATA", true);
        kitsim::ClearJournal();
    }

    // Looks only in the class TOOLDATA and answers null when the slot is missing. The match is
    // copied into a static, so the pointer outlives the loops, but the next match overwrites the
    // same object: use one result before asking for another, and ask again after a write to see
    // the new value.
    const kitsim::ExtdataSlotState* Slot(const std::wstring& name) {
        static kitsim::ExtdataSlotState found;
        for (const kitsim::ExtdataClassState& c : kitsim::Extdata(part))
            for (const kitsim::ExtdataSlotState& s : c.slots)
                if (c.name == L"TOOLDATA" && s.name == name) return &(found = s);
        return nullptr;
    }

    int creo = 0;
    ProMdl part = nullptr;
    // Slot records keep a pointer to this record rather than its name, so it has to live as long
    // as the slots a test builds from it.
    ProExtdataClass cls{};
};

TEST_F(Extdata, EveryKindRoundTripsInBothForms) {
    // The leading 0 would end the data early if it were handled as text, and 254 and 255 would
    // show a byte turned negative on its way.
    const std::vector<unsigned char> bytes = {0, 1, 2, 254, 255};
    zorvtk::ExtdataSlotWrite(&cls, L"COUNT", 42, kKey);
    zorvtk::ExtdataSlotWrite(&cls, L"LENGTH", 12.5, kKey);
    // 12.5, like -0.25 below, has an exact binary form, so the doubles can be compared with plain
    // equality after the round trip.
    zorvtk::ExtdataSlotWrite(&cls, L"LABEL", L"Schaftfr\u00e4ser", kKey);
    zorvtk::ExtdataSlotWrite(&cls, L"BLOB", bytes.data(), static_cast<std::int32_t>(bytes.size()), kKey);
    zorvtk::ExtdataValue record;
    // The type chooses which member is stored: with 2 the doubleValue goes into the slot, and an
    // ordinary double read gets it back.
    record.type = 2;
    record.doubleValue = -0.25;
    zorvtk::ExtdataSlotWrite(&cls, L"RECORD", record, kKey);

    EXPECT_EQ(zorvtk::ExtdataSlotIntegerRead(&cls, L"COUNT", kKey), 42);
    EXPECT_EQ(zorvtk::ExtdataSlotDoubleRead(&cls, L"LENGTH", kKey), 12.5);
    EXPECT_EQ(zorvtk::ExtdataSlotWstringRead(&cls, L"LABEL", kKey), L"Schaftfr\u00e4ser");
    // This read answers the kind of value in the slot, not the value itself.
    EXPECT_EQ(zorvtk::ExtdataSlotRead(&cls, L"BLOB", kKey), PRO_STREAM_TYPE);
    EXPECT_EQ(zorvtk::ExtdataSlotDoubleRead(&cls, L"RECORD", kKey), -0.25);

    // The slot-record forms read the same slots.
    ProExtdataSlot slot{&cls, L"COUNT", 0};
    EXPECT_EQ(zorvtk::ExtdataSlotRead(&slot, kKey), PRO_INTEGER_TYPE);
    EXPECT_EQ(zorvtk::ExtdataSlotIntegerRead(&slot, kKey), 42);
    // Changing the name inside the record is enough to point it at another slot; the class pointer
    // stays the same.
    zorvtk::CopyCut(slot.slot_name, L"LABEL");
    EXPECT_EQ(zorvtk::ExtdataSlotWstringRead(&slot, kKey), L"Schaftfr\u00e4ser");
    zorvtk::ExtdataValue text;
    text.type = 3;
    text.stringValue = L"neu";
    // LABEL already holds text, so this also shows that a tagged record replaces an earlier value.
    zorvtk::ExtdataSlotWrite(&slot, text, kKey);
    EXPECT_EQ(zorvtk::ExtdataSlotValueRead(&slot, kKey).stringValue, L"neu");

    // The value read owns a copy of a stream's bytes; a copy of the record
    // copies them.
    zorvtk::ExtdataValue blob = zorvtk::ExtdataSlotValueRead(&cls, L"BLOB", kKey);
    EXPECT_EQ(blob.type, PRO_STREAM_TYPE);
    // Must stop the test on a mismatch, because the pointer and size are used as a range below.
    ASSERT_EQ(blob.size, 5);
    zorvtk::ExtdataValue copy = blob;
    // Emptying the source before the copy is read is what proves the copy: had both records shared
    // one buffer, the comparison below would read bytes the source had already given up.
    blob = zorvtk::ExtdataValue();
    EXPECT_EQ(std::vector<unsigned char>(copy.stream, copy.stream + copy.size), bytes);
    const zorvtk::ExtdataValue number = zorvtk::ExtdataSlotValueRead(&cls, L"COUNT", kKey);
    EXPECT_EQ(number.type, PRO_INTEGER_TYPE);
    EXPECT_EQ(number.intValue, 42);
    // The stream pointer stays null for other kinds, so a caller can tell that there are no bytes
    // to look at.
    EXPECT_EQ(number.stream, nullptr);
    EXPECT_EQ(zorvtk::ExtdataSlotValueRead(&cls, L"LENGTH", kKey).doubleValue, 12.5);
}

TEST_F(Extdata, TheFirstWriteCreatesTheSlotAndTheSecondDoesNot) {
    zorvtk::ExtdataSlotWrite(&cls, L"COUNT", 1, kKey);
    // The slot is not looked up beforehand. The write is tried, its failure on the missing slot
    // leads to the creation, and the write is repeated: three calls for a new slot, one for an
    // existing slot.
    EXPECT_EQ(kitsim::CallNames(),
              (std::vector<std::string>{"ProExtdataSlotWrite", "ProExtdataSlotCreate", "ProExtdataSlotWrite"}));
    kitsim::ClearJournal();
    zorvtk::ExtdataSlotWrite(&cls, L"COUNT", 2, kKey);
    EXPECT_EQ(kitsim::CallNames(), std::vector<std::string>{"ProExtdataSlotWrite"});
    // Guards the dereference in the next line, since the lookup answers null for a missing slot.
    ASSERT_NE(Slot(L"COUNT"), nullptr);
    EXPECT_EQ(Slot(L"COUNT")->i, 2);

    // A failing creation, and a failing second write, are thrown.
    kitsim::FailCall("ProExtdataSlotCreate", PROEXTDATA_TK_ERROR);
    // NEW does not exist, so the first write fails by itself and leads to the creation, which is
    // the armed call. NEW is still missing afterwards, and the next step relies on that.
    EXPECT_THROW_CODE_TEXT(zorvtk::ExtdataSlotWrite(&cls, L"NEW", 1, kKey), zorvtk::Error, -11, "");
    // The 2 skips the first attempt, which fails anyway because NEW is missing. The creation then
    // succeeds and the repeated write meets the failure. With an existing slot there would be no
    // second write to break.
    kitsim::FailCall("ProExtdataSlotWrite", PROEXTDATA_TK_ERROR, 2);
    EXPECT_THROW_CODE_TEXT(zorvtk::ExtdataSlotWrite(&cls, L"NEW", 1, kKey), zorvtk::Error, -11, "");
    // A write's other failures are thrown without a creation.
    kitsim::ClearJournal();
    kitsim::FailCall("ProExtdataSlotWrite", PROEXTDATA_TK_INVALID_OBJ_OR_CLASS);
    EXPECT_THROW_CODE_TEXT(zorvtk::ExtdataSlotWrite(&cls, L"COUNT", 3, kKey), zorvtk::Error, -1, "");
    // Only a missing slot may lead to a creation. A write refused for its object or class would
    // otherwise be answered by adding a slot.
    EXPECT_EQ(kitsim::CountOf("ProExtdataSlotCreate"), 0);
}

TEST_F(Extdata, WritesPassTheValuesOwnByteCount) {
    const unsigned char bytes[3] = {7, 8, 9};
    struct Case {
        const char* what;
        // Kept as a callable so that the loop can clear the journal directly before the write
        // runs.
        std::function<void()> write;
        int type;
        // Bytes, not elements. For the text the terminating null counts too: L"abc" gives 4
        // characters times sizeof(wchar_t), which is 16 where wchar_t has 4 bytes and 8 where it
        // has 2.
        int size;
    } cases[] = {
        {"integer", [&] { zorvtk::ExtdataSlotWrite(&cls, L"A", 5, kKey); }, 1, static_cast<int>(sizeof(std::int32_t))},
        {"double", [&] { zorvtk::ExtdataSlotWrite(&cls, L"B", 5.0, kKey); }, 2, static_cast<int>(sizeof(double))},
        {"text", [&] { zorvtk::ExtdataSlotWrite(&cls, L"C", L"abc", kKey); }, 3,
         static_cast<int>(4 * sizeof(wchar_t))},
        {"stream", [&] { zorvtk::ExtdataSlotWrite(&cls, L"D", bytes, 3, kKey); }, 4, 3},
    };
    for (const Case& c : cases) {
        kitsim::ClearJournal();
        c.write();
        // Each case writes to a new slot, so the journal holds a failed attempt and a repeated
        // one. The last one is the write that stored the value.
        const kitsim::Call write = kitsim::CallsOf("ProExtdataSlotWrite").back();
        EXPECT_EQ(write.args.at("type"), std::to_string(c.type)) << c.what;
        EXPECT_EQ(write.args.at("size"), std::to_string(c.size)) << c.what;
        EXPECT_EQ(write.args.at("key"), "4098") << c.what;
    }

    // A type outside 1 to 4 is refused before any request.
    kitsim::ClearJournal();
    zorvtk::ExtdataValue chapter;
    chapter.type = PRO_CHAPTER_TYPE;
    EXPECT_THROW_CODE_TEXT(zorvtk::ExtdataSlotWrite(&cls, L"E", chapter, kKey), zorvtk::Error, -2, "");
    // The empty journal shows that the type was checked before the kit was asked, so no slot E was
    // created on the way.
    EXPECT_TRUE(kitsim::Journal().empty());
}

TEST_F(Extdata, ReadsOfAnotherKindThrowAndFreeTheBlock) {
    zorvtk::ExtdataSlotWrite(&cls, L"COUNT", 3, kKey);
    zorvtk::ExtdataSlotWrite(&cls, L"LENGTH", 3.0, kKey);
    struct Case {
        const wchar_t* slot;
        // The accessor does not match the kind stored in the slot: no conversion is made, not even
        // from the integer 3 to a double.
        std::function<void()> read;
        const char* text;
    } cases[] = {
        {L"COUNT", [&] { zorvtk::ExtdataSlotDoubleRead(&cls, L"COUNT", kKey); }, "no double"},
        {L"COUNT", [&] { zorvtk::ExtdataSlotWstringRead(&cls, L"COUNT", kKey); }, "no wstring"},
        {L"LENGTH", [&] { zorvtk::ExtdataSlotIntegerRead(&cls, L"LENGTH", kKey); }, "no integer"},
    };
    for (const Case& c : cases) {
        kitsim::ClearJournal();
        EXPECT_THROW_CODE_TEXT(c.read(), zorvtk::Error, -1, c.text);
        // The block is given back before the error leaves, so a wrong guess of the kind costs one
        // read and one free and leaks nothing.
        EXPECT_EQ(kitsim::CallNames(), (std::vector<std::string>{"ProExtdataSlotRead", "ProExtdataFree"})) << c.text;
        EXPECT_EQ(kitsim::LiveAllocations(), 0) << c.text;
    }
    // Creo's refusals pass with their codes: no slot, a slot never written,
    // a failing free.
    kitsim::AddEmptyExtdataSlot(part, L"TOOLDATA", L"EMPTY");
    EXPECT_THROW_CODE_TEXT(zorvtk::ExtdataSlotRead(&cls, L"NONE", kKey), zorvtk::Error, -4, "");
    // A slot that exists without a value has its own code, -7, apart from -4 for a missing slot.
    EXPECT_THROW_CODE_TEXT(zorvtk::ExtdataSlotRead(&cls, L"EMPTY", kKey), zorvtk::Error, -7, "");
    kitsim::FailCall("ProExtdataFree", PROEXTDATA_TK_ERROR);
    // COUNT does hold an integer and the read succeeds, so the failing free alone causes the
    // error: the value is given up rather than returned.
    EXPECT_THROW_CODE_TEXT(zorvtk::ExtdataSlotIntegerRead(&cls, L"COUNT", kKey), zorvtk::Error, -11, "");
}

TEST_F(Extdata, RegistrationAndUnregistrationRules) {
    // Injected failures of registration: strict throws each; without strict
    // only a failed request throws, the rest answer the arguments' record.
    for (int status : {-1, -2, -3, -11}) {
        for (bool strict : {true, false}) {
            kitsim::FailCall("ProExtdataClassRegister", status);
            // Of these codes -11 throws in both modes; -1, -2 and -3 throw only with strict.
            const bool throws = strict || status == -11;
            if (throws) {
                EXPECT_THROW_CODE_TEXT(zorvtk::ExtdataClassRegister(part, L"OTHER", strict), zorvtk::Error, status, "");
            } else {
                const ProExtdataClass got = zorvtk::ExtdataClassRegister(part, L"OTHER", strict);
                // Nothing was registered in this branch, so the record can only come from the
                // arguments. It has to be filled well enough to serve as a class in later calls.
                EXPECT_EQ(got.p_model, part) << status;
                EXPECT_EQ(std::wstring(got.class_name), L"OTHER") << status;
            }
        }
    }
    // Creo's own -2 for a class that exists.
    EXPECT_THROW_CODE_TEXT(zorvtk::ExtdataClassRegister(part, L"TOOLDATA", true), zorvtk::Error, -2, "");
    // Without strict the same refusal gives a usable record, so a caller can ask for a class
    // without knowing whether it is already there.
    EXPECT_EQ(std::wstring(zorvtk::ExtdataClassRegister(part, L"TOOLDATA", false).class_name), L"TOOLDATA");

    // Unregistration: -11 throws always, -1 with strict; the rest answer.
    for (int status : {-1, -4, -11}) {
        for (bool strict : {true, false}) {
            kitsim::FailCall("ProExtdataClassUnregister", status);
            // Worked through: -11 throws twice, -1 throws with strict and is returned without it,
            // -4 is returned twice. The injected failures leave TOOLDATA registered, which the
            // last steps need.
            if (status == -11 || (status == -1 && strict)) {
                EXPECT_THROW_CODE_TEXT(zorvtk::ExtdataClassUnregister(part, L"TOOLDATA", strict), zorvtk::Error,
                                       status, "");
            } else {
                EXPECT_EQ(zorvtk::ExtdataClassUnregister(part, L"TOOLDATA", strict), status);
            }
        }
    }
    EXPECT_EQ(zorvtk::ExtdataClassUnregister(part, L"UNKNOWN", false), -1);
    // Has to come last, as it really removes the class. No other class was registered for good, so
    // the part ends with none.
    EXPECT_EQ(zorvtk::ExtdataClassUnregister(part, L"TOOLDATA", true), 0);
    EXPECT_TRUE(kitsim::Extdata(part).empty());
}

TEST_F(Extdata, NameListsFilterCreosNames) {
    zorvtk::ExtdataClassRegister(part, L"ALPHA", true);
    zorvtk::ExtdataClassRegister(part, L"BETA", true);
    // All four go into TOOLDATA in an order that is not alphabetical, so the sorted result below
    // cannot be a coincidence.
    for (const wchar_t* name : {L"BORE", L"ANGLE", L"AXIS", L"LENGTH"}) zorvtk::ExtdataSlotWrite(&cls, name, 1, kKey);
    kitsim::ClearJournal();

    std::vector<ProExtdataClass> classes = zorvtk::ExtdataClassNamesList(part, L".*");
    ASSERT_EQ(classes.size(), 3u);
    EXPECT_EQ(std::wstring(classes[0].class_name), L"TOOLDATA") << "in registration order";
    EXPECT_EQ(std::wstring(classes[2].class_name), L"BETA");
    EXPECT_EQ(classes[1].p_model, part);
    // One request brings the whole list and its array is freed once; the pattern is applied
    // without further requests.
    EXPECT_EQ(kitsim::CallNames(), (std::vector<std::string>{"ProExtdataClassNamesList", "KitArrayFree"}));

    // The slots come in a map keyed by name, so they are sorted, while the classes keep the order
    // in which they were registered.
    std::map<std::wstring, ProExtdataSlot> slots = zorvtk::ExtdataSlotNamesList(&cls, L".*");
    std::vector<std::wstring> names;
    for (const auto& s : slots) names.push_back(s.first);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"ANGLE", L"AXIS", L"BORE", L"LENGTH"})) << "by name";
    // The slot record points at the caller's own class record, not at a copy, so the result may
    // not be used after that record is gone.
    EXPECT_EQ(slots.at(L"AXIS").p_class, &cls);
    slots = zorvtk::ExtdataSlotNamesList(&cls, L"A.*");
    EXPECT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots.count(L"BORE"), 0u);

    // A malformed pattern, after Creo's names were read; the array goes.
    kitsim::ClearJournal();
    bool thrown = false;
    // Written out by hand because the text comes from the regular-expression library: the test can
    // ask that it is not empty, but not what it says.
    try {
        zorvtk::ExtdataSlotNamesList(&cls, L"[");
    } catch (const zorvtk::Error& e) {
        thrown = true;
        EXPECT_EQ(e.code, 0);
        EXPECT_STRNE(e.text, "");
    }
    EXPECT_TRUE(thrown);
    EXPECT_EQ(kitsim::CountOf("KitArrayFree"), 1);

    // Creo's failures pass; a model without classes lists none.
    kitsim::FailCall("ProExtdataClassNamesList", PROEXTDATA_TK_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::ExtdataClassNamesList(part, L".*"), zorvtk::Error, -11, "");
    ProExtdataClass unknown{part, L"NONE"};
    // A class the part does not have is an error, unlike the part without classes below, which
    // gives an empty list.
    EXPECT_THROW_CODE_TEXT(zorvtk::ExtdataSlotNamesList(&unknown, L".*"), zorvtk::Error, -1, "");
    const ProMdl bare = kitsim::AddModel(creo, L"BARE", PRO_MDL_PART);
    EXPECT_TRUE(zorvtk::ExtdataClassNamesList(bare, L".*").empty());
}

}  // namespace
